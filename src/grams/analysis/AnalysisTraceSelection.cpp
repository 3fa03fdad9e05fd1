// CAnalysisAnalysisGram: the choice of the current trace, the analysis modes
// (which display manager presents the traces) and the two-trace operations
// (two-way merge, difference, fixed trace).

#include "grams/analysis/AnalysisAnalysisGram.h"

#include "grams/analysis/AnalysisKindSupport.h"
#include "grams/analysis/MultiFiberAnalysisGram.h"
#include "grams/analysis/NotifyAnalysisGram.h"
#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/DisplayBaseGram.h"
#include "params/areas/FileBaseGram.h"
#include "platform/values/MeasurementMath.h"
#include "trace/managers/DifferentialWaveformManager.h"
#include "trace/managers/FixedWaveformManager.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/managers/TwoWaveformMergeManager.h"
#include "trace/markers/IMarker.h"
#include "trace/markers/MergeEventList.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"
#include "trace/view/NormalWaveformViewer.h"

namespace {

// Analysis modes (function 56).
constexpr uint16_t kSelectionModeNormal = 0;
constexpr uint16_t kSelectionModeSecondA = 1;
constexpr uint16_t kSelectionModeDifferential = 2;
constexpr uint16_t kSelectionModeMerge = 3;
constexpr uint16_t kSelectionModeDifferentialB = 5;
constexpr uint16_t kSelectionModeSecondB = 6;
// Compared with the Analysis menu function, not with the mode that function 56 holds.
constexpr uint16_t kSelectionMenuRerouting = 10;
// Selection flags: 0 shows the whole trace, 1 keeps the view.
constexpr int32_t kSelectionKeepView = 1;
// This and the next constant are arguments of GetMasterViewer, not trace numbers.
constexpr int32_t kSelectionSpareViewer = 1;
constexpr int32_t kSelectionMasterOnly = 0;
// The difference viewer's index, used both to select it and as the inclusive upper bound when the
// differential viewers are reset.
constexpr int32_t kSelectionDifferenceViewer = IDifferentialWaveformManager::kDifferenceIndex;

// Both modes work on the second normal manager. They differ in SelectInSecondNormal, where only
// the first of them asks for data in the chosen trace.
bool IsSecondNormalMode(uint16_t mode)
{
    return mode == kSelectionModeSecondA || mode == kSelectionModeSecondB;
}

bool IsDifferentialMode(uint16_t mode)
{
    return mode == kSelectionModeDifferential || mode == kSelectionModeDifferentialB;
}

// A missing viewer, a viewer without a trace and a trace without samples all count as holding no
// data, so callers can pass a lookup's result directly.
bool SelectionHoldsData(const IWaveformViewer* viewer)
{
    const IWaveform* trace = viewer != nullptr ? viewer->GetWaveform() : nullptr;
    return trace != nullptr && trace->HasData();
}

// The merge's distance unit from the Analysis area's (function 78): miles
// 4, thousands of feet 3, else kilometres.
int32_t MergeDistanceUnit(uint16_t unit)
{
    switch (unit) {
    case 1: return 4;
    case 2: return 3;
    default: return 0;
    }
}

void ResetSelectionViewer(IWaveformViewer* viewer)
{
    if (viewer != nullptr) {
        viewer->Reset();
    }
}

} // namespace

// ---- Functions 55, 80 and 84 ----

int32_t CAnalysisAnalysisGram::SetFunction55(uint16_t value)
{
    // Flag 2 is nonzero but is not kSelectionKeepView. The first normal manager therefore gets
    // true as the second argument of SetMasterIndex, and the second normal manager gets false.
    return SelectTraceWithFlag(value, 2);
}

int32_t CAnalysisAnalysisGram::SetFunction80(uint16_t value)
{
    return SetFunction55(value);
}

int32_t CAnalysisAnalysisGram::SetFunction84(uint16_t value)
{
    return SetFunction55(value);
}

// Stores the number, then hands the selection to one manager. The menu function is looked at
// first, since the multi-fiber and rerouting menus override the mode; then come the differential
// and merge modes, and last the two normal managers. Each branch returns 0, also when its manager
// is missing or the trace is refused.
int32_t CAnalysisAnalysisGram::SelectTraceWithFlag(int32_t n, int32_t flag)
{
    Valid::SetFunction55(static_cast<uint16_t>(n));
    const CGram& gram = *GetOwner();
    const uint16_t menu = ReadAnalysisMenuFunction(gram);
    if (menu == kAnalysisMenuMultiFiber) {
        // The cast gives null when the area is of another type, and then no trace is presented.
        if (auto* multiFiber = dynamic_cast<CMultiFiberAnalysisGram*>(gram.GetMultiFiberGram())) {
            multiFiber->PresentProjectTrace(n);
        }
        return 0;
    }
    CDifferentialWaveformManager* differential = gram.GetDifferentialWaveformManager();
    if (menu == kSelectionMenuRerouting) {
        if (differential != nullptr) {
            // The old viewer has to be fetched before SelectViewer changes the current one, or the
            // view state would be copied from the new viewer onto itself.
            CNormalWaveformViewer* previous = differential->GetCurrentViewer();
            differential->SelectViewer(n);
            CopyViewState(previous, differential->GetViewer(n));
        }
        return 0;
    }
    const uint16_t mode = GetFunction56();
    if (mode == kSelectionModeDifferential) {
        // Trace 0 can be chosen even while empty; any other number needs a viewer with samples, so
        // the current choice stays if there are none.
        if (differential != nullptr && (n == 0 || SelectionHoldsData(differential->GetViewer(n)))) {
            differential->SelectViewer(n);
        }
        return 0;
    }
    if (mode == kSelectionModeMerge) {
        // Trace n (0 or 1) becomes the primary one.
        CTwoWaveformMergeManager* merge = gram.GetTwoWaveformMergeManager();
        // The swap exchanges the two sides, so it must not run when trace n is primary already.
        // With swap flag 0, choosing 1 swaps if that side holds data; choosing 1 again finds the
        // flag equal and does nothing. Numbers other than 0 and 1 are ignored.
        if (merge != nullptr && (n == 0 || n == 1) && n != merge->GetSwapFlag() &&
            (n == 0 || SelectionHoldsData(merge->GetViewerForFlag(n)))) {
            merge->SwapTraces();
        }
        return 0;
    }
    // A step run setting of 1 sends the selection to the second normal manager even when the mode
    // is not one of its own.
    const bool multiTraceFlag = ReadSetting(gram.GetAcquisitionGram(), &CAcquisitionBaseGram::GetStepRun) == 1;
    if (!IsSecondNormalMode(mode) && !multiTraceFlag) {
        if (CNormalWaveformManager* normal = gram.GetNormalWaveformManager()) {
            SelectInFirstNormal(*normal, n, flag);
        }
        return 0;
    }
    if (CNormalWaveformManager* second = gram.GetSecondWaveformManager()) {
        SelectInSecondNormal(*second, n, flag, mode);
    }
    return 0;
}

// Makes trace n the master of the first normal manager and carries the current view over to it.
// Nothing happens if n has no viewer or is the master already.
void CAnalysisAnalysisGram::SelectInFirstNormal(CNormalWaveformManager& manager, int32_t n, int32_t flag)
{
    CNormalWaveformViewer* current = manager.GetMasterViewer(kSelectionMasterOnly);
    CNormalWaveformViewer* target = manager.GetViewer(n);
    if (target == nullptr || target == current) {
        return;
    }
    // An empty target is accepted only when there is a current viewer and PrepareEmptyTarget
    // succeeds with it; otherwise the master stays as it was.
    if (!SelectionHoldsData(target) &&
        (current == nullptr || !CNotifyAnalysisGram::PrepareEmptyTarget(*target, *current))) {
        return;
    }
    // The view is copied before the master changes, so a nonzero flag then keeps the view just
    // copied. A null current viewer is allowed here, since CopyViewState returns at once for it.
    CopyViewState(current, target);
    manager.SetMasterIndex(n, flag != 0);
}

void CAnalysisAnalysisGram::SelectInSecondNormal(CNormalWaveformManager& manager, int32_t n, int32_t flag,
                                                 uint16_t mode)
{
    // The data check applies to the first of the two modes and to traces other than 0. In the
    // other mode, or when the step run setting led here, the number goes to the manager unchecked.
    if (mode == kSelectionModeSecondA && n != 0 && !SelectionHoldsData(manager.GetViewer(n))) {
        return;
    }
    manager.SetMasterIndex(n, flag == kSelectionKeepView);
}

// Makes one viewer show the same section as another: zoom, first point, cursor, levels and
// markers. It returns without a change when either viewer is null or both are the same.
void CAnalysisAnalysisGram::CopyViewState(IWaveformViewer* from, IWaveformViewer* to)
{
    if (from == nullptr || to == nullptr || from == to) {
        return;
    }
    // The zoom first: it clamps the first point shown and resets the levels
    // when it shows the whole trace.
    to->SetZoomSpan(from->GetZoomSpan());
    to->SetStartPoint(from->GetStartPoint());
    // A negative point means the source has no cursor. In that case, or when the target refuses
    // the point, the target's cursor is cleared so that its earlier one does not remain.
    if (from->GetCursorPoint() < 0 || !to->SetCursorPoint(from->GetCursorPoint())) {
        to->ClearCursor();
    }
    to->SetLevelPosition(from->GetLevelPosition());
    to->SetLevelScale(from->GetLevelScale());
    to->Refresh();
    // The markers are copied after the first Refresh, so a second one follows to bring them onto
    // the display.
    if (to->GetMarker() != nullptr && from->GetMarker() != nullptr) {
        to->GetMarker()->CopyFrom(from->GetMarker());
    }
    to->Refresh();
}

// ---- Function 56 ----

int32_t CAnalysisAnalysisGram::SetFunction56(uint16_t value)
{
    // Read before the Valid setter stores the new value, because the transitions below compare the
    // old mode with the new one.
    const uint16_t old = GetFunction56();
    const int32_t result = Valid::SetFunction56(value);
    const CGram& gram = *GetOwner();
    // Returning to the normal mode drops the fixed trace; going from normal to normal does not.
    if (old != kSelectionModeNormal && value == kSelectionModeNormal) {
        if (CFixedWaveformManager* fixed = gram.GetFixedWaveformManager()) {
            fixed->Reset();
        }
    }
    // The new presentation is emptied only on the way out of the normal mode. A change from mode 2
    // to mode 3, for example, passes by both transitions and goes straight to
    // PrepareNewPresentation.
    if (old == kSelectionModeNormal && value != kSelectionModeNormal) {
        if (CAnalysisBaseGram* analysis = gram.GetAnalysisGram()) {
            analysis->SetFunction65(0);
        }
        ResetNewPresentation(value);
    }
    AnalysisDisplayMode.store(value);
    // The result of the Valid setter is looked at only here: the transitions above and the stored
    // display mode have taken effect by now, and a nonzero result skips just the filling and the
    // redraw.
    if (result != 0) {
        return result;
    }
    PrepareNewPresentation(value);
    if (IWaveformViewer* inUse = gram.GetCurrentWaveformViewer()) {
        inUse->Refresh();
    }
    return 0;
}

// Empties the viewers of the manager that the mode uses, so that traces from an earlier use do not
// show up again. The normal mode and unknown modes match no branch.
void CAnalysisAnalysisGram::ResetNewPresentation(uint16_t mode)
{
    const CGram& gram = *GetOwner();
    if (IsSecondNormalMode(mode)) {
        if (CNormalWaveformManager* second = gram.GetSecondWaveformManager()) {
            for (int32_t n = 0; n < INormalWaveformManager::kSlotViewers; ++n) {
                ResetSelectionViewer(second->GetViewer(n));
            }
        }
    } else if (IsDifferentialMode(mode)) {
        if (CDifferentialWaveformManager* differential = gram.GetDifferentialWaveformManager()) {
            // The bound is inclusive so that the difference viewer is emptied together with its
            // source sides.
            for (int32_t n = 0; n <= kSelectionDifferenceViewer; ++n) {
                ResetSelectionViewer(differential->GetViewer(n));
            }
        }
    } else if (mode == kSelectionModeMerge) {
        if (CTwoWaveformMergeManager* merge = gram.GetTwoWaveformMergeManager()) {
            // Both sides are reached by flag value, so the reset covers them whichever one is
            // primary at the moment.
            ResetSelectionViewer(merge->GetViewerForFlag(0));
            ResetSelectionViewer(merge->GetViewerForFlag(1));
        }
    }
}

// Fills the manager of the new mode from the trace shown in the first normal manager. It runs
// after ResetNewPresentation, which would otherwise wipe what is copied here.
void CAnalysisAnalysisGram::PrepareNewPresentation(uint16_t mode)
{
    const CGram& gram = *GetOwner();
    CNormalWaveformManager* normal = gram.GetNormalWaveformManager();
    if (IsSecondNormalMode(mode)) {
        CNormalWaveformManager* second = gram.GetSecondWaveformManager();
        if (second == nullptr) {
            return;
        }
        second->SetMasterIndex(0, false);
        CNormalWaveformViewer* target = second->GetMasterViewer(kSelectionMasterOnly);
        if (target == nullptr) {
            second->SetMasterIndex(0, false);
            // With no master viewer to be had, the lookup is repeated with the spare argument. If
            // that yields nothing either, the copy below is skipped.
            target = second->GetMasterViewer(kSelectionSpareViewer);
        }
        CNormalWaveformViewer* source = normal != nullptr ? normal->GetMasterViewer(kSelectionSpareViewer) : nullptr;
        if (target != nullptr && source != nullptr) {
            target->CopyFrom(source, true);
        }
    } else if (IsDifferentialMode(mode)) {
        if (CDifferentialWaveformManager* differential = gram.GetDifferentialWaveformManager()) {
            differential->TakeCurrentTrace();
        }
    } else if (mode == kSelectionModeMerge) {
        CNormalWaveformViewer* current = normal != nullptr ? normal->GetMasterViewer(kSelectionMasterOnly) : nullptr;
        CTwoWaveformMergeManager* merge = gram.GetTwoWaveformMergeManager();
        if (current == nullptr || merge == nullptr) {
            return;
        }
        // The primary side receives its trace before Connect is called. A merge manager without a
        // primary viewer is still connected.
        if (CNormalWaveformViewer* merged = merge->GetPrimaryViewer()) {
            merged->CopyFrom(current, true);
        }
        merge->Connect();
    }
}

// ---- Function 57 ----

int32_t CAnalysisAnalysisGram::SetFunction57()
{
    return RunAfterValid([&] { return Valid::SetFunction57(); },
                         [&] {
                             const CGram& gram = *GetOwner();
                             CFileBaseGram* file = gram.GetFileGram();
                             // The viewer to clear is picked by the File area's function 39, which
                             // need not be the current trace.
                             IWaveformViewer* viewer =
                                 file != nullptr ? gram.GetWaveformViewerAt(file->GetFunction39()) : nullptr;
                             if (viewer != nullptr) {
                                 viewer->Clear();
                             }
                             return 0;
                         });
}

// ---- Two-way merge (59, 60, 79, 83) ----

int32_t CAnalysisAnalysisGram::SetFunction59()
{
    const int32_t result = Valid::SetFunction59();
    CTwoWaveformMergeManager* merge = GetOwner()->GetTwoWaveformMergeManager();
    if (result != 0 || merge == nullptr) {
        return result;
    }
    // Value 0 shows side 1 while the merge runs; value 1 after a success shows side 0. After a
    // refusal the display therefore stays on side 1.
    SetFunction60(0);
    // A missing trace leaves the code untouched: it has no event list.
    int32_t code = ITwoWaveformMergeManager::kMergeNoEvents;
    if (!merge->Merge(MergeDistanceUnit(GetDistanceUnit()), code)) {
        return kMergeRefusalBase + code;
    }
    SetFunction60(1);
    return result;
}

int32_t CAnalysisAnalysisGram::SetFunction60(uint16_t value)
{
    return RunAfterValid([&] { return Valid::SetFunction60(value); },
                         [&] {
                             if (CTwoWaveformMergeManager* merge = GetOwner()->GetTwoWaveformMergeManager()) {
                                 // The sides run opposite to the value: 0 selects side 1 and any
                                 // other value selects side 0.
                                 merge->SetShownSide(value == 0 ? 1 : 0);
                             }
                             return 0;
                         });
}

int32_t CAnalysisAnalysisGram::ClearTwoWay()
{
    return RunAfterValid([&] { return Valid::RunFunction83(); },
                         [&] {
                             if (CTwoWaveformMergeManager* merge = GetOwner()->GetTwoWaveformMergeManager()) {
                                 merge->ClearMerge();
                             }
                             return 0;
                         });
}

// Moves the cursor of the current viewer to an event of the merged table. Without a merged table,
// or with an event that has no valid position, the cursor stays where it is and the result is
// still 0.
int32_t CAnalysisAnalysisGram::SetFunction79(int32_t value)
{
    return RunAfterValid([&] { return Valid::SetFunction79(value); },
                         [&] {
                             const CGram& gram = *GetOwner();
                             const CTwoWaveformMergeManager* merge = gram.GetTwoWaveformMergeManager();
                             const CMergeEventList* merged = merge != nullptr ? merge->GetMergedEventList() : nullptr;
                             if (merged == nullptr) {
                                 return 0;
                             }
                             // The number is read back from the area after the Valid step rather
                             // than taken from the argument, so the lookup uses what was stored.
                             const int32_t n = GetFunction79();
                             bool valid = false;
                             // The reference event has no ordinary place in the list, so its
                             // number is answered with the table's start position.
                             const int32_t position = n == kReferenceEvent ? merged->GetStartPosition(valid)
                                                                           : merged->GetPosition(n, valid);
                             IWaveformViewer* inUse = gram.GetCurrentWaveformViewer();
                             CAcquisitionBaseGram* acquisition = gram.GetAcquisitionGram();
                             if (!valid || inUse == nullptr || acquisition == nullptr) {
                                 return 0;
                             }
                             // The merged table gives positions, while a viewer's cursor counts
                             // samples; the acquisition offset and sampling interval convert one
                             // into the other.
                             inUse->SetCursorPoint(lumidoc::values::PositionToSampleIndex(
                                 acquisition->GetOffset(), acquisition->GetSamplingIntervalValue(), position));
                             inUse->Refresh();
                             ApplyAutoLevelTop();
                             return 0;
                         });
}

// ---- Difference (81, 82) ----

int32_t CAnalysisAnalysisGram::SetFunction81()
{
    const int32_t result = Valid::SetFunction81();
    CDifferentialWaveformManager* differential = GetOwner()->GetDifferentialWaveformManager();
    if (result != 0 || differential == nullptr) {
        return result;
    }
    // A missing viewer or side leaves the code untouched.
    int32_t code = IDifferentialWaveformManager::kDifferenceMissing;
    // On a refusal the earlier viewer stays selected and the caller gets kDifferenceRefusalBase
    // plus the code. The difference viewer is selected only once it has a result to show.
    if (!differential->ComputeDifference(code)) {
        return kDifferenceRefusalBase + code;
    }
    differential->SelectViewer(kSelectionDifferenceViewer);
    return result;
}

int32_t CAnalysisAnalysisGram::ClearDifferential()
{
    return RunAfterValid([&] { return Valid::RunFunction82(); },
                         [&] {
                             if (CDifferentialWaveformManager* differential =
                                     GetOwner()->GetDifferentialWaveformManager()) {
                                 differential->Reset();
                             }
                             return 0;
                         });
}

// ---- Fixed trace (65) ----

int32_t CAnalysisAnalysisGram::SetFunction65(uint16_t value)
{
    return RunAfterValid([&] { return Valid::SetFunction65(value); },
                         [&] {
                             if (CFixedWaveformManager* fixed = GetOwner()->GetFixedWaveformManager()) {
                                 // Fixed mode is switched off first for every value, so a value of
                                 // 1 while it is already on goes through off and on again. Any
                                 // value other than 1 leaves it off.
                                 fixed->SetFixedMode(false);
                                 if (value == 1) {
                                     fixed->SetFixedMode(true);
                                 }
                             }
                             return 0;
                         });
}

// ---- The automatic top level ----

void CAnalysisAnalysisGram::ApplyAutoLevelTop()
{
    const CGram& gram = *GetOwner();
    CDisplayBaseGram* display = gram.GetDisplayGram();
    int32_t level = 0;
    // The level is used only if the estimate succeeds, so the 0 above is never set as a top level
    // by a failed estimate. It goes through the Display area's setter rather than straight to a
    // viewer.
    if (display != nullptr && EstimateAutoLevelTop(gram, level)) {
        display->SetDecibelUpper(level);
    }
}
