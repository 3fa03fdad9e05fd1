#pragma once
// Callbacks of the fibre end-face "Result" dialog: per row its limit box,
// count box and pass/fail mark, and the "Fiber Type" line. Row 1 to 11, top
// to bottom:
//   core:     1 scratch (<=3um, or Any), 2 scratch (>3um), 3 defect (small,
//             or Any), 4 defect (large);
//   cladding: 5 and 6 scratches, 7 to 9 defects;
//   contact:  10 scratches, 11 defects.
// Every redraw reads the criteria and the fibre-scope manager's last result
// again. Each callback writes the whole text into a kCallbackTextBytes buffer
// and returns its length. Menu task only.

#include "engine/fiberscope/EndFaceResult.h"

#include <cstdint>

inline constexpr int32_t kEndFaceResultRows = 11;

// The result record the rows read: the fibre-scope manager's last analysis
// unless a reader is installed (null restores it).
using EndFaceResultReader = EndFaceResult (*)();
void SetEndFaceResultReader(EndFaceResultReader reader);

// The row's limit: "%d", "No Limit" for -1; rows 2 and 4 are empty while
// their "Any" switch is on.
int32_t FormatEndFaceRowLimit(int32_t row, char* buffer);
// The row's count from the result record as "%d" (row 10: word 7 less words
// 15 to 18); rows 2 and 4 are empty while their "Any" switch is on.
int32_t FormatEndFaceRowCount(int32_t row, char* buffer);
// The pass mark "@@60019@@" when there is no limit or the count is within
// it, else the fail mark "@@60018@@"; empty where the row is empty.
int32_t FormatEndFaceRowMark(int32_t row, char* buffer);

template <int32_t Row>
int32_t GetEndFaceRowLimit(char* buffer)
{
    static_assert(Row >= 1 && Row <= kEndFaceResultRows);
    return FormatEndFaceRowLimit(Row, buffer);
}
template <int32_t Row>
int32_t GetEndFaceRowCount(char* buffer)
{
    static_assert(Row >= 1 && Row <= kEndFaceResultRows);
    return FormatEndFaceRowCount(Row, buffer);
}
template <int32_t Row>
int32_t GetEndFaceRowMark(char* buffer)
{
    static_assert(Row >= 1 && Row <= kEndFaceResultRows);
    return FormatEndFaceRowMark(Row, buffer);
}

// "SM" (4052) for fibre type 1, else "MM" (4053).
int32_t GetEndFaceFiberTypeText(char* buffer);
