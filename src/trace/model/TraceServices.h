#pragma once
// The platform helpers the trace model and the file code rely on, reached
// through these few functions.

#include <cstddef>
#include <cstdint>

// Number of data points a trace holds room for.
inline constexpr int32_t kTraceCapacity = 256000;

// The process-wide data-point limit of traces (the trace sample count), never
// above kTraceCapacity, so that an index accepted against it always lies
// inside a trace's array.
int32_t TraceDataPointLimit();

// Copies the text into a field of the size, cut to size - 1 characters and
// terminated; a null text leaves the field as it was. True.
bool StoreTextBounded(char* field, size_t size, const char* text);

template <size_t N>
bool StoreText(char (&field)[N], const char* text)
{
    return StoreTextBounded(field, N, text);
}
