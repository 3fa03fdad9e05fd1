/*
 * Converts between zoom steps, spans, columns and points without keeping any state. The span table
 * is built at compile time from runs of equal increments; searches in it round up to the next step
 * that covers the request. The conversions between columns and points take the column distance
 * computed here and share one saturating rounding function.
 */
#include "trace/view/ZoomTable.h"

#include <array>
#include <climits>
#include <cmath>

namespace {

// Runs of equal increments: the last step of the run, its last span and the
// increment within it.
struct ZoomRun {
    int32_t lastStep;
    int32_t lastSpan;
    int32_t increment;
};

// Must stay in ascending order, because BuildSpans lets each run fill downwards until it meets the
// one before.
constexpr std::array<ZoomRun, 10> kRuns{{
    {50, 500, 10},
    {60, 1000, 50},
    {100, 5000, 100},
    {110, 10000, 500},
    {150, 50000, 1000},
    {160, 100000, 5000},
    {200, 500000, 10000},
    {210, 1000000, 50000},
    {240, 4000000, 100000},
    {250, 6000000, 200000},
}};

constexpr std::array<int32_t, CZoomTable::kStepCount + 1> BuildSpans()
{
    std::array<int32_t, CZoomTable::kStepCount + 1> spans{};
    for (const ZoomRun& run : kRuns) {
        // Fills backwards from the run's end and stops at the first step already set. The second
        // run writes 1000 to step 60 and goes down to 550 at step 51, then finds 500 at step 50.
        // Index 0 is never written.
        for (int32_t step = run.lastStep, span = run.lastSpan; step >= 1 && spans[step] == 0;
             --step, span -= run.increment) {
            spans[step] = span;
        }
    }
    return spans;
}

constexpr auto kSpans = BuildSpans();
// Checks first steps of runs, where a wrong increment or run end shows up: step 51 is 1000 - 9 *
// 50 = 550.
static_assert(kSpans[1] == 10 && kSpans[51] == 550 && kSpans[61] == 1100 && kSpans[111] == 11000);
static_assert(kSpans[201] == 550000 && kSpans[211] == 1100000 && kSpans[241] == 4200000);

// One below the table's last span of 6000000; anything larger takes the last step without a
// search.
constexpr int32_t kLargestFoundSpan = 5999999;

} // namespace

// Returns 0 for an invalid step, which no valid step has as its span.
int32_t CZoomTable::GetSpan(int32_t step)
{
    return IsStepValid(step) ? kSpans[step] : 0;
}

// Finds the smallest step whose span covers the request: 500 gives step 50, 505 gives step 51 with
// span 550. Requests of 10 or less, including zero and negative ones, give step 1.
int32_t CZoomTable::FindZoomStep(int32_t span)
{
    if (span <= kSpans[1]) {
        return 1;
    }
    if (span > kLargestFoundSpan) {
        return kStepCount;
    }
    for (int32_t step = 2; step <= kStepCount; ++step) {
        if (kSpans[step] >= span && kSpans[step - 1] < span) {
            return step;
        }
    }
    return kStepCount;
}

int32_t CZoomTable::GetWholeTraceZoomStep(int32_t interval, int32_t count)
{
    // The cast comes before the multiplication so that the product cannot overflow int32. An
    // interval of 50 with 20000 points gives 1000000 / 50 = 20000, which is step 120.
    const double span = static_cast<double>(interval) * count / 10.0 / 5.0 + 0.5;
    // Spans beyond the table all take the last step; the bound keeps the
    // conversion to int32 defined for any product.
    const int32_t step = span > kLargestFoundSpan ? kStepCount : FindZoomStep(static_cast<int32_t>(span));
    return IsStepValid(step) ? step : -1;
}

int32_t CZoomTable::GetMinimumZoomStep(int32_t interval)
{
    // With 50 points the division by 50 cancels out, so this finds the step that covers the
    // interval value itself: 100 gives step 10.
    return GetWholeTraceZoomStep(interval, 50);
}

// Rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3. NaN gives 0 and values outside
// int32 give its limits, since converting those directly would be undefined.
int32_t CZoomTable::NearestInteger(double x)
{
    if (std::isnan(x)) {
        return 0;
    }
    const double rounded = x >= 0 ? x + 0.5 : x - 0.5;
    if (rounded >= static_cast<double>(INT32_MAX)) {
        return INT32_MAX;
    }
    return rounded <= static_cast<double>(INT32_MIN) ? INT32_MIN : static_cast<int32_t>(rounded);
}

double CZoomTable::GetColumnDistance(int32_t span, int32_t columns)
{
    if (columns < 1) {
        return 0;
    }
    // Whole groups of ten columns count, so 805 columns are treated like 800, and fewer than ten
    // form one group. This also keeps the divisor above zero.
    const int32_t groups = columns / 10 > 0 ? columns / 10 : 1;
    return static_cast<double>(span) / groups * 100.0;
}

// Both distances must be in the same unit, as only their ratio counts. With 625 per column and 250
// per point, 3 columns are 7.5 points, rounded to 8.
int32_t CZoomTable::ColumnsToPoints(int32_t n, double columnDistance, double pointDistance)
{
    return NearestInteger(n * columnDistance / pointDistance);
}

// Rounding makes this only an approximate inverse: with the same distances, 1 point is 0.4 columns
// and gives 0.
int32_t CZoomTable::PointsToColumns(int32_t n, double columnDistance, double pointDistance)
{
    return NearestInteger(n * pointDistance / columnDistance);
}
