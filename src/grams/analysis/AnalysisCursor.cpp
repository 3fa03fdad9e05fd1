// The cursor moves of the Analysis gram and what follows the cursor: the
// free marker, the entry of the multi-trace view, the automatic scale; the
// automatic free-marker placement and the recall of a stored marker set.

#include "grams/analysis/AnalysisAnalysisGram.h"
#include "grams/analysis/AnalysisKindSupport.h"
#include "params/Gram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/DisplayBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "platform/values/SettleSearch.h"
#include "trace/markers/IMarker.h"
#include "trace/markers/StandardEventMarker.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"

#include <array>

namespace {

// IWaveformViewer::MoveCursor: the view scrolled to another page.
constexpr int32_t kCursorPageScrolled = 2;
// Upper limit of markerRepeats_, which runs from 0 to 6 and then starts again at 0.
constexpr int32_t kCursorRepeatLimit = 6;
// The order in which a stored marker set is placed: the event point last,
// so that the cursor stays on it.
constexpr std::array<uint16_t, IMarker::kPointKinds> kRecalledMarkerKinds = {0, 1, 2, 4, 5, 3};

// Tests the points that RunFunction13 sets on a full placement. Kind 2 is left out because it is
// set only in marker mode 1.
bool HasAutomaticPlacement(const IMarker& marker)
{
    for (const int32_t kind : {0, 3, 5, 4}) {
        if (!marker.IsMarkerPointSet(kind)) {
            return false;
        }
    }
    return true;
}

} // namespace

// Steps are taken as they are when GetFunction6 of the display gram is not 0; otherwise, and also
// without a display gram, they are ten times as large: 1 becomes 10 and -3 becomes -30.
int32_t CAnalysisAnalysisGram::ScaleCursorStep(int32_t value)
{
    CDisplayBaseGram* display = GetOwner()->GetDisplayGram();
    return display != nullptr && display->GetFunction6() != 0 ? value : value * 10;
}

// Moves the cursor by a relative, scaled step and lets the marker and the entry follow; the scale
// is adapted only when the move scrolled the view to another page.
int32_t CAnalysisAnalysisGram::RunFunction1(int32_t value)
{
    const int32_t step = ScaleCursorStep(value);
    IWaveformViewer* viewer = GetOwner()->GetCurrentWaveformViewer();
    if (viewer == nullptr) {
        return 0;
    }
    // Read before the move, because FollowCursor needs the old point to work out how far linked
    // marker points shift.
    const int32_t before = viewer->GetCursorPoint();
    const int32_t moved = viewer->MoveCursor(step);
    if (const int32_t refusal = Valid::RunFunction1(step)) {
        return refusal;
    }
    FollowCursor(before, true);
    if (moved == kCursorPageScrolled) {
        AutoScaleAfterMove();
    }
    return 0;
}

// Places the cursor at an absolute column, so the value is not scaled. The follow-up runs without
// the automatic level, even when the entry changes.
int32_t CAnalysisAnalysisGram::SetCursorColumn(int32_t column)
{
    if (const int32_t refusal = Valid::RunFunction1(column)) {
        return refusal;
    }
    IWaveformViewer* viewer = GetOwner()->GetCurrentWaveformViewer();
    if (viewer == nullptr) {
        return 0;
    }
    const int32_t before = viewer->GetCursorPoint();
    viewer->SetCursorColumn(column);
    FollowCursor(before, false);
    return 0;
}

// Works in two stages: in the multi-trace view it first selects the entry that the cursor has
// reached, then it updates the free marker of the viewer that is current after that.
void CAnalysisAnalysisGram::FollowCursor(int32_t before, bool autoLevel)
{
    const CGram& gram = *GetOwner();
    IWaveformViewer* viewer = gram.GetCurrentWaveformViewer();
    const IWaveform* trace = viewer != nullptr ? viewer->GetWaveform() : nullptr;
    if (trace == nullptr || GetCursorIndex() < 0) {
        return;
    }
    if (IsMultiTraceView()) {
        const int32_t position = PositionOfTracePoint(*trace, viewer->GetCursorPoint());
        const int32_t entry = FindTraceAtDistance(position);
        // An entry index beyond the present entries is ignored, and staying in the same entry
        // needs no new selection.
        if (entry < CountMultiTraceEntries(gram) && entry != GetFunction55()) {
            // Runs before the selection, while the entry that the cursor is leaving is still the
            // current one.
            if (autoLevel) {
                ApplyAutoLevelTop();
            }
            SelectTraceWithFlag(entry, 1);
            // The selection changes the current viewer, so the old pointer must not be used
            // further; the distance position carries the cursor over into the new trace's own
            // point index.
            viewer = gram.GetCurrentWaveformViewer();
            const IWaveform* entryTrace = viewer != nullptr ? viewer->GetWaveform() : nullptr;
            if (entryTrace == nullptr) {
                return;
            }
            viewer->SetCursorPoint(TracePointAtPosition(*entryTrace, position));
        }
    }
    IMarker* marker = viewer->GetMarker();
    const int32_t now = viewer->GetCursorPoint();
    if (marker == nullptr || now < 0) {
        return;
    }
    // With link value 1 the whole marker set moves along with the cursor; with other values only
    // the point kind given by GetFunction11 is placed at the cursor.
    if (GetCursorLink() == 1) {
        ShiftMarkerPoints(*marker, now, before);
    } else {
        PlaceMarkerPoint(*marker, now, GetFunction11());
    }
}

// Moves the cursor like RunFunction1, but places a point of the current event's marker, not of the
// free marker, with the kind from GetFunction22. The scale is adapted after every move, not just
// after a page scroll.
int32_t CAnalysisAnalysisGram::RunFunction2(int32_t value)
{
    const int32_t step = ScaleCursorStep(value);
    if (const int32_t refusal = Valid::RunFunction2(step)) {
        return refusal;
    }
    const CGram& gram = *GetOwner();
    IWaveformViewer* viewer = gram.GetCurrentWaveformViewer();
    if (viewer == nullptr) {
        return 0;
    }
    viewer->MoveCursor(step);
    const int32_t cursor = GetCursorIndex();
    if (IMarker* marker = cursor >= 0 ? gram.GetCurrentAnalysisEventMarker() : nullptr) {
        PlaceMarkerPoint(*marker, cursor, GetFunction22());
    }
    AutoScaleAfterMove();
    return 0;
}

// Shifts the set points by the distance the cursor moved: from 1000 to 1010, a point at 500 goes
// to 510. An unset point stays -1, and a point that would fall below 0 becomes unset.
void CAnalysisAnalysisGram::ShiftMarkerPoints(IMarker& marker, int32_t now, int32_t before)
{
    if (GetCursorLink() == 0) {
        return;
    }
    const int32_t shift = now - before;
    // The new points are collected first because ResetPoints clears the marker they are read from.
    std::array<int32_t, IMarker::kPointKinds> points{};
    for (int32_t kind = 0; kind < IMarker::kPointKinds; ++kind) {
        const int32_t point = marker.GetMarkerPoint(kind);
        points[static_cast<size_t>(kind)] = point < 0 || point + shift < 0 ? -1 : point + shift;
    }
    marker.ResetPoints();
    // Checking is off while the points are written one by one, since the set is only partly filled
    // until the loop ends; it must be switched on again afterwards.
    marker.SetEditChecking(false);
    for (int32_t kind = 0; kind < IMarker::kPointKinds; ++kind) {
        marker.SetMarkerPoint(kind, points[static_cast<size_t>(kind)]);
    }
    marker.SetEditChecking(true);
}

// Sets the upper level of the display from the estimated median level. It stays unchanged when the
// viewer's display flag is off or no level can be estimated.
void CAnalysisAnalysisGram::AutoScaleAfterMove()
{
    const CGram& gram = *GetOwner();
    const IWaveformViewer* viewer = gram.GetCurrentWaveformViewer();
    CDisplayBaseGram* display = gram.GetDisplayGram();
    int32_t level = 0;
    if (viewer != nullptr && viewer->GetDisplayFlag() && display != nullptr && EstimateMedianLevelTop(gram, level)) {
        display->SetDecibelUpper(level);
    }
}

// Places the free marker automatically around the cursor: the event point first, then point 4
// after the pulse, then the outer points 0 and 5 from a search window. Running it again at the
// same cursor point widens the window.
int32_t CAnalysisAnalysisGram::RunFunction13()
{
    if (const int32_t refusal = Valid::RunFunction13()) {
        return refusal;
    }
    const CGram& gram = *GetOwner();
    IWaveformViewer* viewer = gram.GetCurrentWaveformViewer();
    IMarker* marker = viewer != nullptr ? viewer->GetMarker() : nullptr;
    IWaveform* trace = viewer != nullptr ? viewer->GetWaveform() : nullptr;
    CAcquisitionBaseGram* acquisition = gram.GetAcquisitionGram();
    const int32_t cursor = GetCursorIndex();
    if (marker == nullptr || trace == nullptr || acquisition == nullptr || cursor < 0) {
        return 0;
    }
    // Must be tested before ResetPoints, which clears the placement that is compared here. A moved
    // cursor or an incomplete set restarts the count at 0.
    const bool repeated = HasAutomaticPlacement(*marker) && marker->GetMarkerPoint(IMarker::kEventPointKind) == cursor;
    markerRepeats_ = repeated && markerRepeats_ < kCursorRepeatLimit ? markerRepeats_ + 1 : 0;

    marker->ResetPoints();
    RunFunction12(IMarker::kEventPointKind);
    CMenuBaseGram* menu = gram.GetMenuGram();
    if (menu != nullptr && menu->GetMarkerMode() == 1) {
        marker->SetMarkerPoint(2, cursor);
    }
    const int32_t count = acquisition->GetFunction31();
    const int32_t step = acquisition->GetSamplingIntervalValue();
    // Read back from the marker, because the searches below start from the point RunFunction12
    // stored there.
    const int32_t event = marker->GetMarkerPoint(IMarker::kEventPointKind);
    // Point 4 has to be set before the window is computed, since ComputeSearchWindow takes it as
    // an input.
    marker->SetMarkerPoint(4, lumidoc::values::FindSettledIndexAfterPulse(trace->GetDataPoints(), count,
                                                                          acquisition->GetAutoPulseWidth(), step,
                                                                          trace->GetLevelShift(), event));
    // The window classes run from the widest to the narrowest: every repeat
    // takes the next wider one.
    int32_t start = -1;
    int32_t end = -1;
    // The class passed is 6 less the repeats: 6 at the first placement, 3 after three repeats, 0
    // after six, then 6 again. If no window is found, points 0 and 5 stay as ResetPoints left
    // them.
    if (lumidoc::values::ComputeSearchWindow(viewer->GetStartPoint(), viewer->GetZoomSpan(), step,
                                             acquisition->GetIndexOfRefraction(), count,
                                             kCursorRepeatLimit - markerRepeats_, event, marker->GetMarkerPoint(4),
                                             &start, &end)) {
        marker->SetMarkerPoint(0, start);
        marker->SetMarkerPoint(5, end);
    }
    return 0;
}

// Sets the approximation method on the marker of every target slot. A slot without a marker ends
// the walk, and slots already handled keep the new method.
int32_t CAnalysisAnalysisGram::SetFreeMarkerTechnique(uint16_t value)
{
    if (const int32_t refusal = Valid::SetFreeMarkerTechnique(value)) {
        return refusal;
    }
    const CGram& gram = *GetOwner();
    const CMultiFiberWrap wrap(gram);
    const AnalysisTargetTraces targets = ChooseAnalysisTargetTraces(gram, AnalysisTargetSteps::Steps1To3);
    for (int32_t slot = targets.first; slot < targets.first + targets.count; ++slot) {
        IWaveformViewer* viewer = gram.GetWaveformViewerAt(slot);
        IMarker* marker = viewer != nullptr ? viewer->GetMarker() : nullptr;
        if (marker == nullptr) {
            return 0;
        }
        marker->SetApproximationMethod(value, true);
    }
    return 0;
}

// Rebuilds the free marker from a stored set by moving the cursor to each stored distance and
// placing the point there. Set 0 and the other sets come from separate stores; an invalid set
// number changes nothing.
int32_t CAnalysisAnalysisGram::RecallMarkerSet(uint16_t set)
{
    IWaveformViewer* viewer = GetOwner()->GetCurrentWaveformViewer();
    if (set >= kAnalysisFreeMarkerSets || viewer == nullptr) {
        return 0;
    }
    // Kept so that the cursor can return to its column if it is gone after the recall.
    const int32_t column = viewer->GetCursorColumn();
    DeleteFreeMarker();
    for (const uint16_t kind : kRecalledMarkerKinds) {
        const int32_t distance = set == 0 ? GetSavedFreeMarker0(kind) : GetSavedFreeMarker1(kind);
        // A negative distance means that this kind was not stored.
        if (distance < 0) {
            continue;
        }
        // The cursor is deleted first so that a valid index afterwards proves that this distance
        // was reached; otherwise a point could be placed at the previous kind's cursor.
        DeleteCursor();
        SetCursorDistance(distance);
        if (GetCursorIndex() >= 0) {
            RunFunction12(kind);
        }
    }
    if (GetCursorIndex() < 0 && column >= 0) {
        viewer->SetCursorColumn(column);
    }
    return 0;
}
