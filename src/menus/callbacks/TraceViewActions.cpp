#include "menus/callbacks/TraceViewActions.h"

#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/ConditionItemLists.h"
#include "menus/callbacks/MenuCallbackHost.h"
#include "menus/callbacks/TraceMenuRules.h"
#include "menus/callbacks/TraceMenuState.h"
#include "menus/engine/MenuManager.h"
#include "params/GramAreaId.h"
#include "params/GramFunctionRequest.h"
#include "platform/values/CodeTables.h"
#include "widgets/core/View.h"

#include <mutex>

std::atomic<uint16_t> LineMoveStep{0};

namespace {

constexpr int32_t kTraceSlots = 4;
constexpr int32_t kTraceSlotTries = 5;
constexpr uint16_t kSectionTraceValue = 0xFFFD; // -3
constexpr uint16_t kNoCurrentTrace = 0xFFFF;
constexpr uint16_t kTraceAutoSearchUnavailable = 0xFFFE; // -2
constexpr uint16_t kExecEventBits = 0x100;
constexpr int32_t kEventSearchPauseMs = 100;

void PostCurrentTraceSlot(int32_t slot)
{
    if (slot >= 0 && slot < kTraceSlots) {
        PresetSetting(kAreaAnalysis, 55, slot);
    }
}

uint8_t SelectByIconFlag()
{
    return GetMenuCallbackHost().IsTraceIconFlagSet() ? 2 : 1;
}

uint8_t SelectPowerMeterView()
{
    const TView* escape = GetMenuView(MenuViewRole::PowerMeterEscapeMenu);
    if (escape != nullptr && GetMenuManager().GetActiveView() == escape) {
        SetGramShort({kAreaPowerMeter, 64, 0, 0}, 2);
    } else if (ReadSettingShort(kAreaPowerMeter, 64) == 2) {
        PresetSetting(kAreaPowerMeter, 64, 1);
    }
    return 1;
}

uint8_t SelectMultiFiberView()
{
    switch (ReadSettingShort(kAreaMultiFiber, 13)) {
    case 0:
        return 4;
    case 2:
        PresetSetting(kAreaPowerMeter, 64, 0);
        return 11;
    case 3:
        return 12;
    default:
        return 5;
    }
}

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
    PresetSetting(kAreaAnalysis, 58, 1);
}

void ShiftTraceDown()
{
    PresetSetting(kAreaAnalysis, 58, 0);
}

void MovePartitionLineLeft()
{
    PresetSetting(kAreaAnalysis, 141, LineMoveStep.load());
}

void MovePartitionLineRight()
{
    PresetSetting(kAreaAnalysis, 140, LineMoveStep.load());
}

void ResetPartitionLines()
{
    PresetSetting(kAreaAnalysis, 145, 0);
}

void DeleteCursorAndMarkers()
{
    PresetSetting(kAreaAnalysis, 35, 4);
    PresetSetting(kAreaAnalysis, 16, 0);
    PresetSetting(kAreaAnalysis, 6, 0);
}

void LeaveMacroBending()
{
    PresetSetting(kAreaAnalysis, 56, 0);
}

void LeaveTwoPointMarkers()
{
    PresetSetting(kAreaAnalysis, 99, 0);
}

void ExecuteZoomKey()
{
    TView* active = GetMenuManager().GetActiveView();
    auto* control = dynamic_cast<TControl*>(active);
    if (control != nullptr && control->AcceptsRotary() != 0) {
        control->HandleEvent(UiEvent{1, kExecEventBits, 0});
        return;
    }
    SetGramShort({kAreaDisplay, 6, 0, 0}, ReadSettingShort(kAreaDisplay, 6) == 1 ? 0 : 1);
}

void SelectNextLoadedTrace(uint16_t /*value*/)
{
    const int32_t start = GetCurrentTraceSlot();
    int32_t slot = start;
    for (int32_t tries = 0; tries < kTraceSlotTries; ++tries) {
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
    if (code == kSectionTraceValue) {
        PresetSetting(kAreaAnalysis, 144, 1);
        return;
    }
    PresetSetting(kAreaAnalysis, 144, 0);
    SelectCurrentTraceByWavelength(code);
}

void SetCurrentTraceWavelength(uint16_t code)
{
    SelectCurrentTraceByWavelength(code);
    PauseMenuTask(kEventSearchPauseMs);
    if (ReadSettingShort(kAreaAnalysis, 77) == 0) {
        RunSettingFunction(kAreaAnalysis, 18);
    }
}

void SetDistancePerDivision(uint16_t code)
{
    if (code < kDivisionWidthEntries) {
        SetGramInt({kAreaDisplay, 17, 0, 0}, GetDivisionWidth(code));
    }
}

void StepDivideDistance(int32_t step)
{
    IMenuCallbackHost& host = GetMenuCallbackHost();
    int32_t current = 0;
    if (step == 0 || !host.GetViewerDivision(&current)) {
        return;
    }
    const int32_t next = StepDistancePerDivision(current, step);
    int32_t largest = 0;
    int32_t smallest = 0;
    if (step > 0 && host.GetViewerDivisionLimits(&largest, &smallest) && next > largest) {
        PresetSetting(kAreaDisplay | kAreaRelativeFlag, 13, 1);
        return;
    }
    SetGramInt({kAreaDisplay, 17, 0, 0}, next);
}

void UpdateTraceKnobValue(int32_t function, int32_t value)
{
    const uint16_t mode = ReadSettingShort(kAreaMenu, 21);
    if (mode == 1 || mode == 4 || mode == 7 || mode > 8) {
        GetMenuCallbackHost().UpdateTracePanelDirect(function, value, mode == 9);
    }
}

uint8_t SelectTraceKeyVariant()
{
    switch (ReadSettingShort(kAreaMenu, 21)) {
    case 7:
        return 2;
    case 14:
        return 4;
    default:
        break;
    }
    if (ReadSettingShort(kAreaAnalysis, 56) == 6) {
        return 3;
    }
    return GetMenuCallbackHost().GetTraceScreenDefaultView();
}

uint8_t SelectDisplayClusterView()
{
    switch (ReadSettingShort(kAreaMenu, 21)) {
    case 1:
        return ReadSettingShort(kAreaAnalysis, 56) == 6 ? 10 : 0;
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

uint8_t SelectTraceIconCluster()
{
    if (ReadSettingShort(kAreaAcquisition, 15) != 0) {
        return GetCurrentTraceSlot() == kNoCurrentTrace ? 0 : SelectByIconFlag();
    }
    return ReadSettingShort(kAreaAcquisition, 33) == kTraceAutoSearchUnavailable ? SelectByIconFlag() : 0;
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
    SetGramShort({kAreaMenu, 28, 0, 0}, value);
    MenuManager& manager = GetMenuManager();
    std::lock_guard<std::recursive_mutex> hold(manager.GetLock());
    TView* previous = nullptr;
    for (TView* view = manager.GetTopView(); view != nullptr; view = view->GetNext()) {
        if (previous != nullptr && IsMarkerOrEventCluster(view)) {
            previous->SetNext(view->GetNext());
            continue;
        }
        previous = view;
    }
}
