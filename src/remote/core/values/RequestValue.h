#pragma once
// The value field of a request as the value types and the conversion write
// and read it: a number in the low bytes (the rest cleared on store).

#include "params/GramFunctionRequest.h"

#include <cstring>
#include <type_traits>

template <typename T>
T LoadRequestValue(const GramFunctionRequest& request)
{
    static_assert(sizeof(T) <= sizeof request.value && std::is_trivially_copyable_v<T>);
    T v;
    std::memcpy(&v, request.value, sizeof v);
    return v;
}

template <typename T>
void StoreRequestValue(GramFunctionRequest& request, T v, uint32_t valueType)
{
    static_assert(sizeof(T) <= sizeof request.value && std::is_trivially_copyable_v<T>);
    std::memset(request.value, 0, sizeof request.value);
    std::memcpy(request.value, &v, sizeof v);
    request.valueType = valueType;
}
