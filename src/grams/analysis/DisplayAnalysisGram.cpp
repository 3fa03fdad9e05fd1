/*
 * Carries the Display settings over to the trace viewers: scrolling, zoom, top level and vertical
 * scale. The handlers pass the Valid class's version of a function and the viewer work to
 * RunAfterValid. Scrolling, stepwise zoom and the left edge act on the current viewer, while zoom
 * span, scale and top level go to all display target viewers. The setters build on one another:
 * fitting ends in SetDivideDecibel, which can in turn set the top level through SetDecibelUpper.
 */
#include "grams/analysis/DisplayAnalysisGram.h"

#include "grams/analysis/AnalysisKindSupport.h"
#include "grams/valid/RomContainer.h"
#include "params/Gram.h"
#include "params/areas/MenuBaseGram.h"
#include "platform/values/MeasurementMath.h"
#include "platform/values/SettleSearch.h"
#include "trace/markers/IMarker.h"
#include "trace/markers/StandardEventMarker.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"

#include <algorithm>
#include <array>

namespace {

namespace values = lumidoc::values;

// The selectable vertical scales, thousandths of a dB per division (their
// labels are the message texts 2341 to 2391).
constexpr std::array<int32_t, 51> kDisplayVerticalScales = {
    200,  230,  260,  290,  320,  350,  380,  410,  440,  470,  500,  550,  600,  650,  700,  750,  800,
    850,  900,  950,  1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900, 2000, 2300, 2600, 2900,
    3200, 3500, 3800, 4100, 4400, 4700, 5000, 5250, 5500, 5750, 6000, 6250, 6500, 6750, 7000, 7250, 7500,
};
// Used both to spread a fitted span over the screen height and to find the lowest top level that
// still fills it.
constexpr int32_t kDisplayDivisions = 8;
// Fine level steps divide eight divisions into 310.
constexpr double kDisplayFineSteps = 310.0;
// The margin above and below the fitted span: 5 % each.
constexpr double kDisplayFitMargin = 0.05;
// The lowest top level InitializeScale leaves.
constexpr int32_t kDisplayInitialTopLevel = 60000;
// Scrolling moves ten times as far while function 6 reads 0.
constexpr int32_t kDisplayCoarseFactor = 10;

// An event marker's points as the analysis-range computation reads them.
class CDisplayMarkerPoints final : public values::IAnalysisMarkerSet {
public:
    explicit CDisplayMarkerPoints(const IMarker* marker) : marker_(marker) {}
    // A null marker reads as one with no point set, and its indexes as -1, so the computation
    // needs no special case for it.
    bool IsMarkerSet(int32_t marker) const override { return marker_ != nullptr && marker_->IsMarkerPointSet(marker); }
    int32_t GetMarkerIndex(int32_t marker) const override
    {
        return marker_ != nullptr ? marker_->GetMarkerPoint(marker) : -1;
    }

private:
    // Not owned. The adapter lives for a single range computation, and the marker has to outlast
    // it.
    const IMarker* marker_;
};

} // namespace

// Rounds up to the next selectable scale: 500 stays 500, 510 becomes 550, and 8000 is held at the
// largest, 7500. The binary search relies on the table being in ascending order.
int32_t CDisplayAnalysisGram::NextVerticalScale(int32_t value)
{
    const auto* found = std::lower_bound(kDisplayVerticalScales.begin(), kDisplayVerticalScales.end(), value);
    return found != kDisplayVerticalScales.end() ? *found : kDisplayVerticalScales.back();
}

// Chooses the scale from the part of the trace around an event or, with a null marker, around the
// cursor. Without a trace or a computable range the scale is left alone; the result is 0 in every
// case.
int32_t CDisplayAnalysisGram::FitVerticalScale(const IMarker* marker)
{
    const IWaveformViewer* viewer = GetOwner()->GetCurrentWaveformViewer();
    const IWaveform* trace = viewer != nullptr ? viewer->GetWaveform() : nullptr;
    if (trace == nullptr) {
        return 0;
    }
    const CDisplayMarkerPoints points(marker);
    const uint16_t* levels = trace->GetDataPoints();
    values::AnalysisRange range;
    // Marker and cursor exclude each other: a marker passes -1 for the cursor, and a null marker
    // passes no point set.
    if (!values::ComputeAnalysisRange(marker != nullptr ? -1 : viewer->GetCursorPoint(),
                                      marker != nullptr ? &points : nullptr, levels, trace->GetDataPointCount(),
                                      trace->GetPulseWidth(), trace->GetSamplingInterval(), trace->GetAnalysisLevel(),
                                      &range)) {
        return 0;
    }
    int32_t highestIndex = -1;
    int32_t highest = -1;
    values::FindMaxSample(levels, range.left, range.right, &highestIndex, &highest);
    // The low side is taken from the two ends of the range, not searched for like the maximum.
    const int32_t lowest = std::min<int32_t>(levels[range.left], levels[range.right]);
    const int32_t reference = levels[range.start];
    // The span is the larger distance from the level at the range's start, upward or downward.
    // With a start level of 20000, a highest of 26000 and a lowest of 10000 it is 10000; margins
    // of 500 on both sides make 11000, an eighth of that is 1375, and the scale becomes 1400.
    const int64_t span = std::max(highest - reference, reference - lowest);
    const int64_t margin = values::TruncateToInt32(static_cast<double>(span) * kDisplayFitMargin);
    SetDivideDecibel(static_cast<uint16_t>(NextVerticalScale(static_cast<int32_t>((span + 2 * margin) / kDisplayDivisions))));
    return 0;
}

int32_t CDisplayAnalysisGram::ShiftLevel(int32_t steps)
{
    const IWaveformViewer* inUse = GetOwner()->GetCurrentWaveformViewer();
    if (inUse == nullptr) {
        return 0;
    }
    const int32_t scale = inUse->GetLevelScale();
    const int32_t top = inUse->GetLevelPosition();
    // A coarse step is one full division, a fine step eight divisions divided by 310. At scale
    // 1000 that is 1000 against about 25.8, so three fine steps up from 40000 give 40077 after
    // truncation.
    const double step = GetFunction6() != 0 ? scale * kDisplayDivisions / kDisplayFineSteps : scale;
    const int32_t moved = values::TruncateToInt32(top + steps * step);
    // The floor of eight divisions keeps the lower edge of the screen from going below level 0; at
    // scale 1000 the top cannot drop under 8000. It is applied after the upper limit and so wins
    // if the two conflict.
    const int32_t newTop = std::max(std::min(moved, kTopLevelLimit), kDisplayDivisions * scale);
    if (newTop != top) {
        // The new level is worked out from the current viewer and set as an absolute value, so the
        // target viewers end up with the same top.
        ForEachDisplayTargetViewer(*GetOwner(), [newTop](IWaveformViewer& viewer) { viewer.SetLevelPosition(newTop); });
    }
    return 0;
}

// ---- Handlers ----

int32_t CDisplayAnalysisGram::InitializeScale()
{
    return RunAfterValid([&] { return CDisplayValidGram::InitializeScale(); },
                         [&] {
                             // The default scale comes from the ROM container. If that or its
                             // Display area is missing, the present scale stays.
                             CGram* rom = GetRomContainer();
                             CDisplayBaseGram* romDisplay = rom != nullptr ? rom->GetDisplayGram() : nullptr;
                             ForEachDisplayTargetViewer(*GetOwner(), [&](IWaveformViewer& viewer) {
                                 viewer.ZoomWholeTrace();
                                 if (romDisplay != nullptr) {
                                     SetDivideDecibel(romDisplay->GetDivideDecibel());
                                 }
                                 // Set after the scale, because SetDivideDecibel may put an
                                 // estimated top level in place. A level range of 45000 is raised
                                 // to 60000, and one of 72000 is used as it is.
                                 SetDecibelUpper(std::max(viewer.GetLevelRange(), kDisplayInitialTopLevel));
                             });
                             return 0;
                         });
}

int32_t CDisplayAnalysisGram::RunFunction11(int32_t columns)
{
    return RunAfterValid([&] { return CDisplayValidGram::RunFunction11(columns); },
                         [&] {
                             if (IWaveformViewer* inUse = GetOwner()->GetCurrentWaveformViewer()) {
                                 inUse->ScrollColumns(GetFunction6() == 0 ? columns * kDisplayCoarseFactor : columns);
                             }
                             return 0;
                         });
}

int32_t CDisplayAnalysisGram::RunFunction12(int32_t steps)
{
    return RunAfterValid([&] { return CDisplayValidGram::RunFunction12(steps); }, [&] { return ShiftLevel(steps); });
}

int32_t CDisplayAnalysisGram::RunFunction13(int32_t direction)
{
    return RunAfterValid([&] { return CDisplayValidGram::RunFunction13(direction); },
                         [&] {
                             if (IWaveformViewer* inUse = GetOwner()->GetCurrentWaveformViewer()) {
                                 // Zero counts as zooming in, together with the negative
                                 // directions.
                                 if (direction <= 0) {
                                     inUse->ZoomIn();
                                 } else {
                                     inUse->ZoomOut();
                                 }
                             }
                             return 0;
                         });
}

int32_t CDisplayAnalysisGram::SetDistanceLeft(int32_t distance)
{
    return RunAfterValid([&] { return CDisplayValidGram::SetDistanceLeft(distance); },
                         [&] {
                             const CGram& gram = *GetOwner();
                             if (IWaveformViewer* inUse = gram.GetCurrentWaveformViewer()) {
                                 // The viewer starts at a sample, so the distance is converted
                                 // first. Only the current viewer moves, unlike the zoom span
                                 // below.
                                 inUse->SetStartPoint(DistanceToTracePoint(gram, distance));
                                 inUse->Refresh();
                             }
                             return 0;
                         });
}

int32_t CDisplayAnalysisGram::SetDivideDistance(int32_t span)
{
    return RunAfterValid([&] { return CDisplayValidGram::SetDivideDistance(span); },
                         [&] {
                             ForEachDisplayTargetViewer(*GetOwner(), [span](IWaveformViewer& viewer) {
                                 viewer.SetZoomSpan(span);
                                 viewer.Refresh();
                             });
                             return 0;
                         });
}

int32_t CDisplayAnalysisGram::SetDecibelUpper(int32_t level)
{
    return RunAfterValid([&] { return CDisplayValidGram::SetDecibelUpper(level); },
                         [&] {
                             ForEachDisplayTargetViewer(*GetOwner(),
                                                        [level](IWaveformViewer& viewer) { viewer.SetLevelPosition(level); });
                             return 0;
                         });
}

int32_t CDisplayAnalysisGram::SetDivideDecibel(uint16_t scale)
{
    return RunAfterValid([&] { return CDisplayValidGram::SetDivideDecibel(scale); },
                         [&] {
                             const CGram& gram = *GetOwner();
                             ForEachDisplayTargetViewer(gram, [scale](IWaveformViewer& viewer) { viewer.SetLevelScale(scale); });
                             int32_t level = 0;
                             // The estimate comes after the viewers have received the new scale.
                             // If it fails, they keep their top level.
                             if (EstimateAutoLevelTop(gram, level)) {
                                 SetDecibelUpper(level);
                             }
                             return 0;
                         });
}

// Zooms onto the current event (while Menu function 121 reads 1 and the
// table has one), else onto the whole trace, then fits the vertical scale.
int32_t CDisplayAnalysisGram::GetFunction36()
{
    const CGram& gram = *GetOwner();
    CMenuBaseGram* menu = gram.GetMenuGram();
    IWaveformViewer* inUse = gram.GetCurrentWaveformViewer();
    if (menu == nullptr || inUse == nullptr) {
        return 0;
    }
    const IMarker* marker = menu->GetFunction121() == 1 ? gram.GetCurrentAnalysisEventMarker() : nullptr;
    if (marker != nullptr) {
        const CDisplayMarkerPoints points(marker);
        inUse->ZoomToAnalysisRange(&points);
    } else {
        inUse->ZoomWholeTrace();
    }
    // The marker is null after a whole-trace zoom, and the fit then works around the cursor
    // instead of an event.
    return FitVerticalScale(marker);
}

int32_t CDisplayAnalysisGram::SetFunction38(uint16_t value)
{
    return RunAfterValid([&] { return CDisplayValidGram::SetFunction38(value); },
                         [&] {
                             // Handed to the owner, which sets it for all traces rather than for
                             // the display targets alone.
                             GetOwner()->SetViewerFlagForAllTraces(value);
                             return 0;
                         });
}
