#pragma once
// The rows of the Notify and OpticalPowerMeterNotify dispatchers. A
// notification runs only when the whole 32-bit get/set word is 1 (a set
// whose following bytes are not 0 runs nothing); otherwise the answer is 0.
// Nothing is written back into the request.

#include "params/GramFunctionRequest.h"

#include <cstdint>
#include <functional>

namespace notify_rows {

inline bool Runs(const GramFunctionRequest& request)
{
    return request.operation == kOperationSet;
}

template <typename Gram, typename Operation>
int32_t WithValue(const GramFunctionRequest& request, Gram& gram, Operation operation)
{
    return Runs(request) ? std::invoke(operation, gram, static_cast<int32_t>(request.GetValue32())) : 0;
}

template <typename Gram, typename Operation>
int32_t WithValue16(const GramFunctionRequest& request, Gram& gram, Operation operation)
{
    return Runs(request) ? std::invoke(operation, gram, request.GetValue16()) : 0;
}

template <typename Gram, typename Operation>
int32_t WithIndex(const GramFunctionRequest& request, Gram& gram, Operation operation)
{
    return Runs(request) ? std::invoke(operation, gram, request.Index16()) : 0;
}

template <typename Gram, typename Operation>
int32_t Plain(const GramFunctionRequest& request, Gram& gram, Operation operation)
{
    return Runs(request) ? std::invoke(operation, gram) : 0;
}

} // namespace notify_rows
