#include "screens/otdr/trace/TraceRowMapping.h"

#include "platform/values/CodeTables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int32_t kTraceMarkScaleBits = 15;
constexpr int32_t kTraceStepThreshold = 17000;
constexpr int32_t kTraceStepThreshold1310 = 18000;
constexpr int32_t kTraceShortPulseCodeLimit = 20;
constexpr double kTraceNormaliseWeight = 5000.0;

// The level on the straight line through two samples at a column.
int32_t TraceLevelOnLine(int32_t c0, int32_t l0, int32_t c1, int32_t l1, int32_t column)
{
    if (c1 == c0) {
        return l0;
    }
    const double t = static_cast<double>(column - c0) / static_cast<double>(c1 - c0);
    return static_cast<int32_t>(std::lround(l0 + (l1 - l0) * t));
}

bool TraceSampleUsable(const TraceEdgeSample& sample)
{
    return sample.exists && sample.level != -1;
}

} // namespace

double LevelToRow(const TraceLevelAxis& axis, int32_t level, int32_t offset)
{
    if (level == -1 || !axis.IsUsable()) {
        return kTracePanelNoValue;
    }
    const int64_t shifted = static_cast<int64_t>(level) + offset;
    const int64_t bottom = static_cast<int64_t>(axis.top) - axis.range;
    if (shifted > axis.top) {
        return 0.0;
    }
    if (shifted <= bottom) {
        return static_cast<double>(axis.height + 1);
    }
    const double unitsPerRow = static_cast<double>(axis.range) / axis.height;
    return std::trunc(static_cast<double>(axis.top - shifted) / unitsPerRow + 0.5);
}

void ComputeTraceRows(const TraceLevelAxis& axis, int32_t offset, std::span<const int32_t> levels, int32_t width,
                      const TraceEdgeSample& left, const TraceEdgeSample& right, TraceRowBuffer& rows)
{
    rows.fill(kTracePanelNoValue);
    const int32_t columns =
        std::clamp(std::min(width, static_cast<int32_t>(levels.size())), 0, kTracePanelColumns);
    if (columns == 0 || !axis.IsUsable()) {
        return;
    }
    int32_t first = -1;
    int32_t last = -1;
    for (int32_t c = 0; c < columns; ++c) {
        const int32_t level = levels[static_cast<size_t>(c)];
        rows[static_cast<size_t>(c)] = LevelToRow(axis, level, offset);
        if (level != -1) {
            first = first < 0 ? c : first;
            last = c;
        }
    }
    const int32_t edge = columns - 1;
    if (first < 0) {
        // Zoomed between two samples: one straight segment across the panel.
        if (TraceSampleUsable(left) && TraceSampleUsable(right)) {
            rows[0] = LevelToRow(axis, TraceLevelOnLine(left.column, left.level, right.column, right.level, 0),
                                 offset);
            rows[static_cast<size_t>(edge)] = LevelToRow(
                axis, TraceLevelOnLine(left.column, left.level, right.column, right.level, edge), offset);
        }
        return;
    }
    if (TraceSampleUsable(left) && first > 0) {
        rows[0] = LevelToRow(
            axis, TraceLevelOnLine(left.column, left.level, first, levels[static_cast<size_t>(first)], 0), offset);
    }
    if (TraceSampleUsable(right) && last < edge) {
        rows[static_cast<size_t>(edge)] = LevelToRow(
            axis, TraceLevelOnLine(last, levels[static_cast<size_t>(last)], right.column, right.level, edge),
            offset);
    }
}

int32_t MapLevelMarks(const TraceLevelAxis& axis, std::span<const int32_t> marks,
                      std::array<int32_t, kTracePanelLevelMarks>& rows)
{
    rows.fill(0);
    if (!axis.IsUsable()) {
        return 0;
    }
    const int64_t scale = (static_cast<int64_t>(axis.height) << kTraceMarkScaleBits) / axis.range;
    const int64_t bottom = static_cast<int64_t>(axis.top) - axis.range;
    const int32_t count = std::min(static_cast<int32_t>(marks.size()), kTracePanelLevelMarks);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t level = marks[static_cast<size_t>(i)];
        int32_t row = 0;
        if (level == -1 || level < bottom) {
            row = axis.height + 1;
        } else if (level <= axis.top) {
            row = static_cast<int32_t>(((axis.top - static_cast<int64_t>(level)) * scale) >> kTraceMarkScaleBits);
        }
        rows[static_cast<size_t>(i)] = row;
    }
    return count;
}

int32_t BuildTraceOrder(int32_t n, int32_t current, bool stepped,
                        std::array<int32_t, 2 * kTracePanelPositions>& order)
{
    order.fill(0);
    const int32_t count = std::clamp(n, 0, kTracePanelPositions);
    if (stepped) {
        for (int32_t p = 0; p < count; ++p) {
            order[static_cast<size_t>(p)] = count - 1 - p;
            order[static_cast<size_t>(p + count)] = count - 1 - p;
        }
        return 2 * count;
    }
    int32_t p = 0;
    for (int32_t slot = count - 1; slot >= 0; --slot) {
        if (slot != current && p < count - 1) {
            order[static_cast<size_t>(p++)] = slot;
        }
    }
    if (count > 0) {
        order[static_cast<size_t>(count - 1)] = current;
    }
    return count;
}

int32_t TraceGraphIdOfPosition(int32_t position)
{
    static constexpr std::array<int32_t, kTracePanelPositions> kIds = {100, 101, 102, 103, 109, 110, 111, 112};
    return position >= 1 && position < kTracePanelPositions ? kIds[static_cast<size_t>(position)] : 100;
}

TraceViewTypeState LookUpTraceViewType(int32_t type)
{
    using Show = TraceOverlayShow;
    using Manager = TraceManagerChoice;
    switch (type) {
    case 0: return {Show::Hidden, Manager::Free, 1, 1, 0, 0};
    case 1: return {Show::Shown, Manager::Free, 0, 0, 0, 0};
    case 3: return {Show::Hidden, Manager::Unchanged, 1, 1, 0, 1};
    case 4: return {Show::Hidden, Manager::Unchanged, 1, 1, 0, 4};
    case 5: return {Show::ShownWithoutSummary, Manager::Unchanged, 0, 0, 0, 4};
    case 6: return {Show::Hidden, Manager::Unchanged, 1, 1, 0, 2};
    case 7: return {Show::Hidden, Manager::Unchanged, 1, 1, 0, 3};
    case 8: return {Show::Hidden, Manager::Event, 0, 0, 1, 0};
    case 10: return {Show::ShownWithoutSummary, Manager::Free, 0, 0, 0, 0};
    default: return {Show::Shown, Manager::EventOfCurrent, 1, 1, 0, 0};
    }
}

const char* DistanceScaleFormat(double span)
{
    struct Format {
        double limit;
        const char* text;
    };
    static constexpr Format kFormats[] = {
        {0.01, "%.4f"}, {0.1, "%.3f"}, {1.0, "%.2f"}, {10.0, "%.1f"}, {100.0, "%.1f"}, {1000.0, "%.0f"},
    };
    for (const Format& format : kFormats) {
        if (format.limit >= span) {
            return format.text;
        }
    }
    return "%f";
}

bool ComputeNormalisedLevelOffset(int32_t code, int32_t referenceCode, int32_t secondCode,
                                  int32_t referenceSecondCode, int32_t& offset)
{
    offset = 0;
    const int32_t length = lumidoc::values::LookupPulseWidthLength(code, secondCode);
    const int32_t referenceLength = lumidoc::values::LookupPulseWidthLength(referenceCode, referenceSecondCode);
    const int32_t level = lumidoc::values::LookupPulseWidthLevel(code, secondCode);
    const int32_t referenceLevel = lumidoc::values::LookupPulseWidthLevel(referenceCode, referenceSecondCode);
    if (code <= 0 || referenceCode <= 0 || length <= 0 || referenceLength <= 0 || level <= 0 ||
        referenceLevel <= 0) {
        return false;
    }
    const double sum = kTraceNormaliseWeight * std::log10(static_cast<double>(code) / referenceCode) +
                       kTraceNormaliseWeight * std::log10(static_cast<double>(length) / referenceLength) +
                       kTraceNormaliseWeight * std::log10(static_cast<double>(level) / referenceLevel);
    offset = static_cast<int32_t>(std::trunc(-sum + 0.5));
    return true;
}

int32_t StepStartThreshold(int32_t wavelengthNm, int32_t pulseWidthCode)
{
    return wavelengthNm == 1310 && pulseWidthCode <= kTraceShortPulseCodeLimit ? kTraceStepThreshold1310
                                                                               : kTraceStepThreshold;
}

void SpliceLossSpread::Add(int32_t wavelength, int32_t loss)
{
    if (count_++ == 0) {
        shortest_ = longest_ = wavelength;
        shortestLoss_ = longestLoss_ = loss;
        return;
    }
    if (wavelength < shortest_) {
        shortest_ = wavelength;
        shortestLoss_ = loss;
    } else if (wavelength > longest_) {
        longest_ = wavelength;
        longestLoss_ = loss;
    }
}

void FormatLevelScaleLabels(const TraceLevelAxis& axis, std::array<TraceScaleLabel, 3>& labels)
{
    for (int32_t i = 1; i <= 3; ++i) {
        TraceScaleLabel& label = labels[static_cast<size_t>(i - 1)];
        const double level = (axis.top - static_cast<double>(axis.range) / 4.0 * i) / 1000.0;
        std::snprintf(label.text, sizeof label.text, "%3.1f", level);
        label.position = axis.height * i / 4;
    }
}

void FormatDistanceScaleLabels(double left, double right, int32_t width, std::array<TraceScaleLabel, 4>& labels)
{
    const double span = right - left;
    const char* const format = DistanceScaleFormat(span);
    for (int32_t i = 1; i <= 4; ++i) {
        TraceScaleLabel& label = labels[static_cast<size_t>(i - 1)];
        std::snprintf(label.text, sizeof label.text, format, left + span / 5.0 * i);
        label.position = width * i / 5;
    }
}
