#pragma once
// The viewer's zoom table and the distance arithmetic shared by the viewers
// and the overview. Spans are in tenths of a metre, point and column
// distances in tenths of a millimetre.

#include <cstdint>

class CZoomTable {
public:
    static constexpr int32_t kStepCount = 250;

    // Span of step 1 .. 250; 0 for step 0 or any step outside the table.
    static int32_t GetSpan(int32_t step);
    // 1 for spans up to 10, 250 above 5,999,999, else the first step whose
    // span reaches the given one.
    static int32_t FindZoomStep(int32_t span);
    // The step that shows interval x count of the trace; -1 when invalid.
    static int32_t GetWholeTraceZoomStep(int32_t interval, int32_t count);
    static int32_t GetMinimumZoomStep(int32_t interval);
    static bool IsStepValid(int32_t step) { return step >= 1 && step <= kStepCount; }

    // Nearest integer, halves away from zero; beyond the int32 range the
    // nearest end of it, and 0 for no number (a zero column distance divided
    // by itself), so that no conversion is undefined.
    static int32_t NearestInteger(double x);
    // Distance of one column when the span covers the given columns. The
    // column count goes in groups of ten; fewer than ten count as one group
    // so that narrow views do not divide by zero. 0 for no columns.
    static double GetColumnDistance(int32_t span, int32_t columns);
    static int32_t ColumnsToPoints(int32_t n, double columnDistance, double pointDistance);
    static int32_t PointsToColumns(int32_t n, double columnDistance, double pointDistance);
};
