#pragma once
// Access to the array fields of the trace-file blocks by an index that comes
// from outside: a getter gives 0 and a setter stores nothing and refuses when
// the index lies outside the array.

#include "trace/model/TraceServices.h"

#include <cstddef>
#include <cstdint>

template <typename T, size_t N>
bool IsArrayIndex(const T (&)[N], int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < N;
}

template <typename T, size_t N>
T GetArrayField(const T (&array)[N], int32_t index)
{
    return IsArrayIndex(array, index) ? array[index] : T{};
}

template <typename T, size_t N>
bool SetArrayField(T (&array)[N], int32_t index, T value)
{
    if (!IsArrayIndex(array, index)) {
        return false;
    }
    array[index] = value;
    return true;
}

// Text arrays: a getter gives null and a setter refuses outside the array; a
// text is stored cut to its field as every text field is.
template <size_t N, size_t M>
const char* GetArrayText(const char (&array)[N][M], int32_t index)
{
    return IsArrayIndex(array, index) ? array[index] : nullptr;
}

template <size_t N, size_t M>
bool SetArrayText(char (&array)[N][M], int32_t index, const char* text)
{
    return IsArrayIndex(array, index) && StoreText(array[index], text);
}
