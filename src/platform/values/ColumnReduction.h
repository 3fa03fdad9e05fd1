#pragma once
// Reduction of a trace to screen columns (or sections): column i covers the
// samples [starts[i], starts[i + 1] - 1]; starts holds count + 1 entries. Only
// samples above the threshold count as signal; outputs hold count entries.

#include <cstdint>

namespace lumidoc::values {

// One sample per column: the first largest sample above the threshold, else
// the column's first sample (also for an empty column); -1 and -1 when a
// bound is negative. Returns true.
bool ReduceTraceToColumns(const uint16_t* samples, int32_t threshold, const int32_t* starts, int32_t* indexOut,
                          int32_t* valueOut, int32_t count);

// Per section the first largest and the first smallest sample above the
// threshold; all four -1 when a bound is negative, the section is empty or
// no sample is above the threshold.
void FindSectionMinMax(const uint16_t* samples, int32_t threshold, const int32_t* starts, int32_t* maxIndex,
                       int32_t* maxValue, int32_t* minIndex, int32_t* minValue, int32_t count);

// The sample drawn for each column, from the columns' maxima and minima
// (FindSectionMinMax): the maximum where it is not below either neighbour's
// maximum, else the minimum where it is not above the neighbours' minima,
// else the column's first sample; a column without maximum or minimum takes
// its first sample (-1 and -1 when a bound is negative). Returns count.
int32_t BuildColumnSegments(const uint16_t* samples, const int32_t* starts, const int32_t* maxIndex,
                            const int32_t* maxValue, const int32_t* minIndex, const int32_t* minValue,
                            int32_t* indexOut, int32_t* valueOut, int32_t count);
// The same with 16-bit levels (-1 is stored as 0xFFFF).
int32_t BuildColumnSegmentsShort(const uint16_t* samples, const int32_t* starts, const int32_t* maxIndex,
                                 const int32_t* maxValue, const int32_t* minIndex, const int32_t* minValue,
                                 int32_t* indexOut, uint16_t* valueOut, int32_t count);

} // namespace lumidoc::values
