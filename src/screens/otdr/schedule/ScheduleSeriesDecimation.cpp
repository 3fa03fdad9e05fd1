/*
 * Thins a window of samples to at most the requested number of plot points. A window that fits is
 * copied sample by sample; a longer one is split into groups that keep their extremes, so a short
 * spike survives.
 */
#include "screens/otdr/schedule/ScheduleSeriesDecimation.h"

#include "gfx/toolkit/GTTrendGraph.h"
#include "screens/otdr/schedule/ScheduleMeasurementRootContainer.h"

#include <algorithm>

namespace {

double ScheduleSample(int32_t value)
{
    return value == CScheduleMeasurementRootContainer::kNoValue ? kGtNoValue : static_cast<double>(value);
}

} // namespace

int32_t DecimateScheduleSeries(const int32_t* values, int32_t first, int32_t span, int32_t count, int32_t points,
                               double* out)
{
    if (values == nullptr || out == nullptr || points <= 0 || span <= 0) {
        return 0;
    }
    first = std::max(first, 0);
    if (span <= points) {
        int32_t written = 0;
        for (int32_t i = first; i < first + span && i < count; ++i) {
            out[written++] = ScheduleSample(values[i]);
        }
        return written;
    }
    // The group of points d and d + 1 ends before first + ((span x 256 /
    // points) x (d + 2)) / 256.
    const int64_t step = static_cast<int64_t>(span) * 256 / points;
    int32_t start = first;
    int32_t written = 0;
    // Points are written in pairs, so an odd budget leaves its last point unused: 5 points give
    // two groups and 4 values.
    for (int32_t d = 0; d + 1 < points; d += 2) {
        // Multiplying before dividing keeps the fraction from adding up: span 1000 in 300 points
        // gives step 853, and groups end at first + 6, then first + 13.
        const int32_t end = first + static_cast<int32_t>(step * (d + 2) / 256);
        bool any = false;
        int32_t maximum = 0;
        int32_t minimum = 0;
        for (int32_t i = start; i < end && i < count; ++i) {
            if (values[i] == CScheduleMeasurementRootContainer::kNoValue) {
                continue;
            }
            maximum = any ? std::max(maximum, values[i]) : values[i];
            minimum = any ? std::min(minimum, values[i]) : values[i];
            any = true;
        }
        // A group without samples still writes its pair, so later groups keep their place.
        out[written++] = any ? maximum : kGtNoValue;
        out[written++] = any ? minimum : kGtNoValue;
        start = std::max(start, end);
    }
    return written;
}
