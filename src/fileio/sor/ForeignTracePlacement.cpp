#include "fileio/sor/ForeignTracePlacement.h"

#include "fileio/sor/SorVer2.h"

#include <algorithm>
#include <array>

namespace {

constexpr int32_t kMarkNoLevel = 65535;
// A reflection rises at least this far (thousandths of a dB) above the
// backscatter before it; a fibre's noise stays well below it.
constexpr int32_t kLeastReflectionRise = 1000;
// Points a mark may stand before the trace starts rising.
constexpr int32_t kMarkSlack = 2;
// The windows before and after a mark span one pulse length, at least a few
// points and at most this many.
constexpr int32_t kLeastMarkWindow = 4;
constexpr int32_t kLongestMarkWindow = 512;

// The trace as the marks are read against it.
struct MarkTraceView {
    const uint16_t* points = nullptr;
    int32_t count = 0;
    int32_t window = kLeastMarkWindow; // points, one pulse length
    int32_t interval = 0;              // 10 ps per point
};

enum class Mark { kOn, kOff, kUntold };

Mark ReflectionAt(const MarkTraceView& trace, int64_t index)
{
    const int64_t before = index - kMarkSlack - trace.window;
    const int64_t last = index + kMarkSlack + trace.window;
    if (before < 0 || last >= trace.count) {
        return Mark::kUntold;
    }
    int64_t sum = 0;
    int64_t levels = 0;
    for (int64_t i = before; i < index - kMarkSlack; ++i) {
        if (trace.points[i] != 0) {
            sum += kMarkNoLevel - trace.points[i];
            ++levels;
        }
    }
    int32_t peak = -1;
    for (int64_t i = index - kMarkSlack; i <= last; ++i) {
        if (trace.points[i] != 0) {
            peak = std::max(peak, kMarkNoLevel - trace.points[i]);
        }
    }
    if (levels == 0 || peak < 0) {
        return Mark::kUntold;
    }
    return (peak - kLeastReflectionRise) * levels >= sum ? Mark::kOn : Mark::kOff;
}

// How many of the file's marks stand on reflections with the points placed
// from `offset`.
int32_t MarksOnReflections(CSorVer2& sor, const MarkTraceView& trace, int64_t offset)
{
    const int64_t userOffset = sor.GetGeneralParametersBlock()->GetUserOffset();
    // A time counted from the user offset, as the point it falls on.
    const auto indexOf = [&](int64_t time) { return (userOffset + time - offset) * 10 / trace.interval; };
    const int32_t count =
        std::min<int32_t>(sor.GetKeyEventBlockHeader()->GetKeyEventCount(), CSorVer2::kKeyEventCapacity);
    if (count == 0) {
        return userOffset > 0 && ReflectionAt(trace, indexOf(0)) == Mark::kOn ? 1 : 0;
    }
    int32_t on = 0;
    for (int32_t k = 0; k < count; ++k) {
        const CSorKeyEventBlock& key = *sor.GetKeyEventBlock(static_cast<uint32_t>(k));
        if (IsReflectiveKeyEvent(key) && ReflectionAt(trace, indexOf(key.GetPropagationTime())) == Mark::kOn) {
            ++on;
        }
        if (key.GetEventCode()[0] != '\0' && key.GetEventCode()[1] == 'E') {
            break; // the end the file marks: events after it lie in the noise
        }
    }
    return on;
}

} // namespace

bool IsReflectiveKeyEvent(const CSorKeyEventBlock& key)
{
    const char kind = key.GetEventCode()[0];
    return kind == '1' || kind == '2' || key.GetReflectance() < 0;
}

void PlaceForeignPointsUnderMarks(CSorVer2& sor, int32_t fileAcquisitionOffset)
{
    CSorFixedParametersBlock& fixed = *sor.GetFixedParametersBlock();
    const CSorDataPointsBlock& data = *sor.GetDataPointsBlock();
    MarkTraceView trace;
    trace.points = data.GetPoints();
    trace.count = std::clamp(data.GetDataPointCount(), 0, CSorDataPointsBlock::kPointCapacity);
    trace.interval = static_cast<int32_t>(fixed.GetDataSpacing() / 1000);
    if (trace.interval <= 0 || trace.count < 2) {
        return;
    }
    // A pulse width in ns over a spacing in 10 fs.
    trace.window = static_cast<int32_t>(
        std::clamp<int64_t>(int64_t{fixed.GetPulseWidth()} * 100000 / fixed.GetDataSpacing(), kLeastMarkWindow, kLongestMarkWindow));
    const int64_t panel = std::max<int64_t>(fixed.GetFrontPanelOffset(), 0);
    const std::array<int64_t, 4> readings = {fixed.GetAcquisitionOffset(), fileAcquisitionOffset,
                                             fileAcquisitionOffset - panel, 0};
    int64_t best = readings[0];
    int32_t bestOn = MarksOnReflections(sor, trace, best);
    for (size_t r = 1; r < readings.size(); ++r) {
        if (readings[r] == best || readings[r] < INT32_MIN) {
            continue;
        }
        const int32_t on = MarksOnReflections(sor, trace, readings[r]);
        if (on > bestOn) {
            best = readings[r];
            bestOn = on;
        }
    }
    fixed.SetAcquisitionOffset(static_cast<int32_t>(best));
}
