/*
 * Turns trace keys, radio choices and knob steps into settings posted to the parameter areas,
 * asking the callback host for viewer facts. Every choice of the current trace ends in one helper
 * that posts a slot number only when it is in range, however the slot was found. The view
 * selectors read the instrument function first, then narrower settings, and return a sub-view
 * number. Two of their paths also write the power meter's setup view, so calling them can change
 * state. The marker-mode change edits the open-view chain itself, under the menu manager's lock.
 */
#include "menus/callbacks/TraceViewActions.h"

#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/ConditionItemLists.h"
#include "menus/callbacks/MenuCallbackHost.h"
#include "menus/callbacks/TraceMenuRules.h"
#include "menus/callbacks/TraceMenuState.h"
#include "menus/engine/MenuManager.h"
#include "params/GramAreaId.h"
#include "params/GramFunctionRequest.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/DisplayFunction.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/MultiFiberFunction.h"
#include "params/areas/PowerMeterFunction.h"
#include "platform/values/CodeTables.h"
#include "widgets/core/View.h"

#include <mutex>

// Starts at 0 and is read afresh at each line-move key, so a new step takes effect with the next
// key press.
std::atomic<uint16_t> LineMoveStep{0};

namespace {

constexpr int32_t kTraceSlots = 4;
constexpr int32_t kTraceSlotTries = 5;
constexpr uint16_t kSectionTraceValue = 0xFFFD; // -3
constexpr uint16_t kNoCurrentTrace = 0xFFFF;
constexpr uint16_t kTraceAutoSearchUnavailable = 0xFFFE; // -2
constexpr uint16_t kExecEventBits = 0x100;
constexpr int32_t kEventSearchPauseMs = 100;

// A slot outside 0 to 3 is dropped and the setting keeps its value, so callers can pass on a
// lookup result or the 0xFFFF of no current trace without testing it first.
void PostCurrentTraceSlot(int32_t slot)
{
    if (slot >= 0 && slot < kTraceSlots) {
        PresetSetting(kAreaAnalysis, AnalysisFunction::CurrentTrace, slot);
    }
}

uint8_t SelectByIconFlag()
{
    return GetMenuCallbackHost().IsTraceIconFlagSet() ? 2 : 1;
}

// The setup view is settled before the sub-view number is returned: with the escape menu active it
// becomes 2, otherwise a stored 2 goes back to 1 and other values stay.
uint8_t SelectPowerMeterView()
{
    const TView* escape = GetMenuView(MenuViewRole::PowerMeterEscapeMenu);
    // Without the null test, an escape menu that does not exist would compare equal to a missing
    // active view.
    if (escape != nullptr && GetMenuManager().GetActiveView() == escape) {
        SetGramShort({kAreaPowerMeter, PowerMeterFunction::SetupView, 0, 0}, 2);
    } else if (ReadSettingShort(kAreaPowerMeter, PowerMeterFunction::SetupView) == 2) {
        PresetSetting(kAreaPowerMeter, PowerMeterFunction::SetupView, 1);
    }
    return 1;
}

// Project state 2 also puts the power meter's setup view back to 0 before its cluster is chosen.
// States other than 0, 2 and 3 share sub-view 5.
uint8_t SelectMultiFiberView()
{
    switch (ReadSettingShort(kAreaMultiFiber, MultiFiberFunction::ProjectState)) {
    case 0:
        return 4;
    case 2:
        PresetSetting(kAreaPowerMeter, PowerMeterFunction::SetupView, 0);
        return 11;
    case 3:
        return 12;
    default:
        return 5;
    }
}

// SetMarkerModeSetting unlinks the views with these roles. A new marker or event cluster has to be
// added here, or it stays in the chain after a mode change.
constexpr MenuViewRole kMarkerAndEventClusters[] = {
    MenuViewRole::TwoPointMarkerMenu, MenuViewRole::FourPointMarkerMenu, MenuViewRole::FivePointMarkerMenu,
    MenuViewRole::SixPointMarkerMenu, MenuViewRole::MarkerMoreMenu,      MenuViewRole::EventEditMenu,
    MenuViewRole::EventMarkerEditMenu, MenuViewRole::EventAnalysisMenu, MenuViewRole::TwoPointMarkerSelectMenu,
    MenuViewRole::SixPointMarkerMoreMenu,
};

bool IsMarkerOrEventCluster(const TView* view)
{
    for (MenuViewRole role : kMarkerAndEventClusters) {
        if (IsMenuView(view, role)) {
            return true;
        }
    }
    return false;
}

} // namespace

void ShiftTraceUp()
{
    PresetSetting(kAreaAnalysis, AnalysisFunction::ShiftTrace, 1);
}

void ShiftTraceDown()
{
    PresetSetting(kAreaAnalysis, AnalysisFunction::ShiftTrace, 0);
}

void MovePartitionLineLeft()
{
    PresetSetting(kAreaAnalysis, AnalysisFunction::MovePartitionLineLeft, LineMoveStep.load());
}

void MovePartitionLineRight()
{
    PresetSetting(kAreaAnalysis, AnalysisFunction::MovePartitionLineRight, LineMoveStep.load());
}

void ResetPartitionLines()
{
    PresetSetting(kAreaAnalysis, AnalysisFunction::ResetPartitionLines, 0);
}

void DeleteCursorAndMarkers()
{
    PresetSetting(kAreaAnalysis, AnalysisFunction::MarkerMode, 4);
    PresetSetting(kAreaAnalysis, AnalysisFunction::DeleteFreeMarker, 0);
    PresetSetting(kAreaAnalysis, AnalysisFunction::DeleteCursor, 0);
}

void LeaveMacroBending()
{
    PresetSetting(kAreaAnalysis, AnalysisFunction::AnalysisMode, 0);
}

void LeaveTwoPointMarkers()
{
    PresetSetting(kAreaAnalysis, AnalysisFunction::ResumeCursorLink, 0);
}

void ExecuteZoomKey()
{
    TView* active = GetMenuManager().GetActiveView();
    // The cast gives null both for no active view and for a view that is not a TControl, and both
    // cases go on to the toggle below.
    auto* control = dynamic_cast<TControl*>(active);
    if (control != nullptr && control->AcceptsRotary() != 0) {
        control->HandleEvent(UiEvent{1, kExecEventBits, 0});
        return;
    }
    // A stored 1 becomes 0; any other value becomes 1.
    SetGramShort({kAreaDisplay, DisplayFunction::KnobStep, 0, 0},
                 ReadSettingShort(kAreaDisplay, DisplayFunction::KnobStep) == 1 ? 0 : 1);
}

void SelectNextLoadedTrace(uint16_t /*value*/)
{
    const int32_t start = GetCurrentTraceSlot();
    int32_t slot = start;
    for (int32_t tries = 0; tries < kTraceSlotTries; ++tries) {
        // From slot 2 the tries are 3, 0, 1, 2 and 3 again, so the start slot itself is tested
        // fourth. With no current trace the start is 0xFFFF, and 65536 % 4 makes slot 0 the first
        // try.
        slot = (slot + 1) % kTraceSlots;
        if (GetMenuCallbackHost().IsViewerTraceValid(slot)) {
            PostCurrentTraceSlot(slot);
            return;
        }
    }
    PostCurrentTraceSlot(start);
}

void SelectCurrentTraceByWavelength(uint16_t code)
{
    const int32_t nanometres = lumidoc::values::WavelengthIndexToNm(code);
    PostCurrentTraceSlot(GetMenuCallbackHost().FindTraceSlotByWavelength(nanometres));
}

void SelectWavelengthTrace(uint16_t code)
{
    SelectCurrentTraceByWavelength(code);
    GetMenuCallbackHost().RequestTraceScreenRedraw();
}

void SetFibrographTrace(uint16_t code)
{
    // The section choice returns early and leaves the current trace as it is. Any other code has
    // to clear the section flag as well, or the section trace would stay selected beside the new
    // one.
    if (code == kSectionTraceValue) {
        PresetSetting(kAreaAnalysis, AnalysisFunction::SectionTraceSelected, 1);
        return;
    }
    PresetSetting(kAreaAnalysis, AnalysisFunction::SectionTraceSelected, 0);
    SelectCurrentTraceByWavelength(code);
}

void SetCurrentTraceWavelength(uint16_t code)
{
    SelectCurrentTraceByWavelength(code);
    // The pause stands between posting the slot and reading the event count, so that the count is
    // not read straight after the post.
    PauseMenuTask(kEventSearchPauseMs);
    if (ReadSettingShort(kAreaAnalysis, AnalysisFunction::AutoSearchEventCount) == 0) {
        RunSettingFunction(kAreaAnalysis, AnalysisFunction::RunEventAnalysis);
    }
}

void SetDistancePerDivision(uint16_t code)
{
    if (code < kDivisionWidthEntries) {
        SetGramInt({kAreaDisplay, DisplayFunction::DistanceDivision, 0, 0}, GetDivisionWidth(code));
    }
}

void StepDivideDistance(int32_t step)
{
    IMenuCallbackHost& host = GetMenuCallbackHost();
    int32_t current = 0;
    if (step == 0 || !host.GetViewerDivision(&current)) {
        return;
    }
    // The step starts from the width the viewer reports, not from the stored setting.
    const int32_t next = StepDistancePerDivision(current, step);
    int32_t largest = 0;
    int32_t smallest = 0;
    // Only an upward step is held against the limit, and when the limits cannot be read the new
    // width is written unchecked. With a largest width of 5000, a step to 10000 leaves the
    // division alone and posts a zoom step instead.
    if (step > 0 && host.GetViewerDivisionLimits(&largest, &smallest) && next > largest) {
        PresetSetting(kAreaDisplay | kAreaRelativeFlag, DisplayFunction::StepZoom, 1);
        return;
    }
    SetGramInt({kAreaDisplay, DisplayFunction::DistanceDivision, 0, 0}, next);
}

// The value reaches the panel in instrument functions 1, 4, 7 and those above 8, and is dropped in
// the rest. The last argument is true for function 9 alone.
void UpdateTraceKnobValue(int32_t function, int32_t value)
{
    const uint16_t mode = ReadSettingShort(kAreaMenu, MenuFunction::InstrumentFunction);
    if (mode == 1 || mode == 4 || mode == 7 || mode > 8) {
        GetMenuCallbackHost().UpdateTracePanelDirect(function, value, mode == 9);
    }
}

uint8_t SelectTraceKeyVariant()
{
    switch (ReadSettingShort(kAreaMenu, MenuFunction::InstrumentFunction)) {
    case 7:
        return 2;
    case 14:
        return 4;
    default:
        break;
    }
    // The analysis mode counts only after the instrument function has been ruled out: function 7
    // gives 2 even while the analysis mode is 6.
    if (ReadSettingShort(kAreaAnalysis, AnalysisFunction::AnalysisMode) == 6) {
        return 3;
    }
    return GetMenuCallbackHost().GetTraceScreenDefaultView();
}

uint8_t SelectDisplayClusterView()
{
    switch (ReadSettingShort(kAreaMenu, MenuFunction::InstrumentFunction)) {
    case 1:
        return ReadSettingShort(kAreaAnalysis, AnalysisFunction::AnalysisMode) == 6 ? 10 : 0;
    case 2:
        return 8;
    case 5:
        return SelectPowerMeterView();
    case 7:
        return SelectMultiFiberView();
    case 8:
        return GetMenuCallbackHost().IsSystemStateFlagged() ? 12 : 3;
    case 9:
        return 2;
    case 13:
        return 9;
    case 14:
        return 7;
    default:
        return 3;
    }
}

// With a measurement setting other than 0, a current trace is enough to show the icon. With
// setting 0, the automatic event search must read 0xFFFE. Otherwise the result is 0.
uint8_t SelectTraceIconCluster()
{
    if (ReadSettingShort(kAreaAcquisition, AcquisitionFunction::MeasurementSetting) != 0) {
        return GetCurrentTraceSlot() == kNoCurrentTrace ? 0 : SelectByIconFlag();
    }
    return ReadSettingShort(kAreaAcquisition, AcquisitionFunction::AutoEventSearch) == kTraceAutoSearchUnavailable
                   ? SelectByIconFlag()
                   : 0;
}

void ConfirmMeasurementDialog()
{
    GetMenuCallbackHost().PostMenuReturnRequest(0);
}

void CancelMeasurementDialog()
{
    GetMenuCallbackHost().PostMenuReturnRequest(1);
}

void SetMarkerModeSetting(uint16_t value)
{
    SetGramShort({kAreaMenu, MenuFunction::MarkerMode, 0, 0}, value);
    MenuManager& manager = GetMenuManager();
    // Held for the whole walk, because the loop both follows and rewrites the links of the shared
    // chain.
    std::lock_guard<std::recursive_mutex> hold(manager.GetLock());
    TView* previous = nullptr;
    for (TView* view = manager.GetTopView(); view != nullptr; view = view->GetNext()) {
        // The first view is never unlinked, since it has no predecessor. After an unlink the
        // predecessor stays the same, so neighbours go too: A, M1, M2, B becomes A, M2, B and then
        // A, B. The removed view's own link is not rewritten here, so the loop can step on from
        // it.
        if (previous != nullptr && IsMarkerOrEventCluster(view)) {
            previous->SetNext(view->GetNext());
            continue;
        }
        previous = view;
    }
}
