#pragma once
// Local requests of one area function on a container, with a 32-bit value or
// a text address, for the Valid grams' tests.

#include "params/Gram.h"
#include "params/GramFunctionRequest.h"

#include <cstdint>

namespace lumidoc::test {

inline GramFunctionRequest LocalAreaRequest(int32_t area, uint16_t function, uint32_t operation, uint32_t index = 255)
{
    GramFunctionRequest request{};
    request.origin = kOriginLocal;
    request.operation = operation;
    request.area = area;
    request.function = function;
    request.index = index;
    return request;
}

inline int32_t SetOn(CGram& gram, int32_t area, uint16_t function, uint32_t value, uint32_t index = 255)
{
    GramFunctionRequest request = LocalAreaRequest(area, function, kOperationSet, index);
    request.SetValue32(value);
    return gram.Dispatch(&request);
}

inline uint32_t GetOn(CGram& gram, int32_t area, uint16_t function, uint32_t index = 255)
{
    GramFunctionRequest request = LocalAreaRequest(area, function, kOperationGet, index);
    gram.Dispatch(&request);
    return request.GetValue32();
}

// A text set (the text's address in the value) or a text get into buffer.
inline int32_t TextOn(CGram& gram, int32_t area, uint16_t function, uint32_t operation, const char* text,
                      uint32_t origin = kOriginLocal)
{
    GramFunctionRequest request = LocalAreaRequest(area, function, operation);
    request.origin = origin;
    request.SetValuePointer(text);
    return gram.Dispatch(&request);
}

} // namespace lumidoc::test
