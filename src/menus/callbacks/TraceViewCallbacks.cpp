/*
 * Answers what the trace menus ask: which sub-view to show, whether a key is enabled, and which
 * text or record pair applies. The answers come from the settings, the callback host and the
 * instrument status at the moment of the call; nothing is cached here. The start/stop selectors do
 * more than answer, since they clear the running flag of the key passed in before they choose a
 * pair. The remaining functions open views by their role or hand schedule zoom requests to the
 * host.
 */
#include "menus/callbacks/TraceViewCallbacks.h"

#include "measure/OtdrUnitCapabilities.h"
#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/MeasurementSettingCallbacks.h"
#include "menus/callbacks/MenuCallbackHost.h"
#include "menus/callbacks/TraceMenuRules.h"
#include "menus/callbacks/WavelengthCaptions.h"
#include "menus/callbacks/WavelengthRowCallbacks.h"
#include "menus/engine/MenuManager.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/MultiFiberFunction.h"
#include "params/areas/ReroutingFunction.h"
#include "params/areas/SystemFunction.h"
#include "platform/messages/MessageIds.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/values/CodeTables.h"

#include <array>

using namespace lumidoc::message_ids;

namespace {

constexpr int32_t kViewerSlots = 4;
constexpr uint16_t kMultiFiberMode = 7;
constexpr uint16_t kReroutingMode = 10;
constexpr uint16_t kTraceViewEventMapMode = 13;

// Indexed by the event fix mode, so the order of the texts must follow the mode numbers 0, 1 and
// 2.
constexpr std::array<uint32_t, 3> kEventFixTextIds{kMsgOff, kMsgAppendMode, kMsgMasterMode};

// The start may lie in the multi-fibre, rerouting or acquisition area, but the stop always goes to
// the acquisition area. The two records of a pair can therefore address different areas.
constexpr ActionRecordPair MakeStartStopPair(int32_t area, int32_t function, int32_t stopFunction)
{
    return ActionRecordPair{{area, function, 0, 0, 0}, {kAreaAcquisition, stopFunction, 0, 0, 0}};
}

// The pairs have static storage, so the pointers returned by the selectors stay valid after the
// call.
constexpr ActionRecordPair kMultiFiberAveragePair =
        MakeStartStopPair(kAreaMultiFiber, MultiFiberFunction::StartProjectAverage, AcquisitionFunction::StopAveraging);
constexpr ActionRecordPair kReroutingAveragePair =
        MakeStartStopPair(kAreaRerouting, ReroutingFunction::StartAveraging, AcquisitionFunction::StopAveraging);
constexpr ActionRecordPair kMergeAveragePair = MakeStartStopPair(
        kAreaAcquisition, AcquisitionFunction::StartStepAveraging, AcquisitionFunction::StopAveraging);
constexpr ActionRecordPair kMultiWavelengthAveragePair = MakeStartStopPair(
        kAreaAcquisition, AcquisitionFunction::StartMultiWavelengthAveraging, AcquisitionFunction::StopAveraging);
constexpr ActionRecordPair kAveragePair =
        MakeStartStopPair(kAreaAcquisition, AcquisitionFunction::StartAveraging, AcquisitionFunction::StopAveraging);
constexpr ActionRecordPair kMultiFiberRealtimePair =
        MakeStartStopPair(kAreaMultiFiber, MultiFiberFunction::StartProjectRealtime, AcquisitionFunction::StopRealtime);
constexpr ActionRecordPair kReroutingRealtimePair =
        MakeStartStopPair(kAreaRerouting, ReroutingFunction::StartRealtime, AcquisitionFunction::StopRealtime);
constexpr ActionRecordPair kRealtimePair =
        MakeStartStopPair(kAreaAcquisition, AcquisitionFunction::StartRealtime, AcquisitionFunction::StopRealtime);

// Only an exact 1 counts; any other non-zero value gives 0. IsMarkerModeOn is looser and accepts
// everything but 0.
uint8_t ReadsOne(int32_t area, int32_t function)
{
    return ReadSettingShort(area, function) == 1 ? 1 : 0;
}

// The comparison is made on codes, so the wavelength is converted once and then looked for in the
// unit's list. When the host supplies no list the answer is false.
bool IsUnitWavelength(int32_t nanometres)
{
    WavelengthCodeList unit{};
    if (!GetMenuCallbackHost().GetUnitWavelengths(&unit)) {
        return false;
    }
    const int32_t code = lumidoc::values::WavelengthToIndex(nanometres);
    for (int32_t i = 0; i < unit.count; ++i) {
        if (unit.codes[static_cast<size_t>(i)] == code) {
            return true;
        }
    }
    return false;
}

} // namespace

uint8_t IsMeasurementRunning()
{
    return IsMeasurementIdle() != 0 ? 0 : 1;
}

uint8_t SelectLabelKey()
{
    return IsMeasurementIdle() != 0 ? 1 : 0;
}

uint8_t IsAnyViewerEntrySet()
{
    for (int32_t slot = 0; slot < kViewerSlots; ++slot) {
        if (GetMenuCallbackHost().IsViewerSlotSet(slot)) {
            return 1;
        }
    }
    return 0;
}

uint8_t HasDistanceReference()
{
    return GetMenuCallbackHost().HasDistanceReference() ? 1 : 0;
}

// Measurement setting 0 with all wavelengths requested needs nothing more, and setting 3 depends
// on slot 1 alone. Every other case, including setting 0 without that request, needs instrument
// function 13, no step run and slot 1 on. Slots count from 0, so slot 1 holds the second
// wavelength.
uint8_t IsTraceChoiceAvailable()
{
    const uint16_t mode = ReadSettingShort(kAreaAcquisition, AcquisitionFunction::MeasurementSetting);
    if (mode == 0 && ReadSettingShort(kAreaAcquisition, AcquisitionFunction::AllWavelengthsRequest) == 1) {
        return 1;
    }
    if (mode == 3) {
        return IsWavelengthSlotOn(1) ? 1 : 0;
    }
    return ReadSettingShort(kAreaMenu, MenuFunction::InstrumentFunction) == kTraceViewEventMapMode &&
                           ReadSettingShort(kAreaAcquisition, AcquisitionFunction::StepRun) != 1 &&
                           IsWavelengthSlotOn(1)
                   ? 1
                   : 0;
}

uint8_t IsMarkerModeOn()
{
    return ReadSettingShort(kAreaMenu, MenuFunction::MarkerMode) != 0 ? 1 : 0;
}

uint8_t SelectByMenuFunction31()
{
    return ReadsOne(kAreaMenu, MenuFunction::EventListScreen);
}

uint8_t SelectEventAnalysisPage()
{
    return ReadsOne(kAreaMenu, MenuFunction::OtdrView);
}

uint8_t SelectSystemMenuKeys()
{
    return ReadsOne(kAreaSystem, SystemFunction::TopMenuVariant);
}

// Setup pages 0 and 1 share one rule: measurement setting 1 or 3 gives 2 whatever the detail view
// is; otherwise a detail view of 1 gives 0 and any other value gives 1. Pages above 3 fall back to
// 0.
uint8_t SelectFaultLocatorSetupDialog()
{
    switch (ReadSettingShort(kAreaMenu, MenuFunction::SetupPage)) {
    case 0:
    case 1: {
        const uint16_t mode = ReadSettingShort(kAreaAcquisition, AcquisitionFunction::MeasurementSetting);
        if (mode == 1 || mode == 3) {
            return 2;
        }
        return ReadSettingShort(kAreaAcquisition, AcquisitionFunction::DetailView) != 1 ? 1 : 0;
    }
    case 2:
        return 3;
    case 3:
        return 4;
    default:
        return 0;
    }
}

// The index is narrowed to 16 bits, so a negative one would wrap, -1 becoming 0xFFFF.
uint16_t GetCurrentTraceWavelengthIndex()
{
    return static_cast<uint16_t>(
        lumidoc::values::WavelengthToIndex(GetMenuCallbackHost().GetCurrentWaveformWavelength()));
}

// A missing trace is made unselectable, not removed, so row numbers stay equal to slot numbers.
// The flags are written through the const pointer, so the table must be a writable object with at
// least four entries.
uint8_t MarkLoadedTraces(const RadioItem* items)
{
    RadioItem* table = WritableItems(items);
    for (int32_t slot = 0; slot < kViewerSlots; ++slot) {
        table[slot].selectable = GetMenuCallbackHost().IsTracePresent(slot) ? 1 : 0;
    }
    return kViewerSlots;
}

int32_t IsDisplayItemSetupEnabled()
{
    return IsMeasurementIdle() != 0 && !GetInstrumentStatus().IsScheduleMeasurement() ? 1 : 0;
}

int32_t CanSetReferenceTrace()
{
    const int32_t nanometres = GetMenuCallbackHost().GetLoadedWaveformWavelength();
    // A wavelength of 0 is rejected before the unit's list is requested.
    return nanometres != 0 && IsUnitWavelength(nanometres) ? 1 : 0;
}

int32_t HasCurrentEvents()
{
    return GetMenuCallbackHost().GetCurrentEventCount() != 0 ? 1 : 0;
}

int32_t IsEventFixAppendSelectable()
{
    return ReadSettingShort(kAreaMenu, MenuFunction::InstrumentFunction) != kMultiFiberMode ? 1 : 0;
}

int32_t FormatEventFixMode(char* buffer)
{
    // The remainder keeps the index inside the three texts: mode 2 reads entry 2, while a mode of
    // 3 would wrap to entry 0 instead of reading past the end. The caller's buffer must hold
    // kEventFixTextBytes.
    CopyMessageText(static_cast<int32_t>(kEventFixTextIds[GetEventFixMode() % kEventFixTextIds.size()]), buffer,
                    kEventFixTextBytes);
    return 0;
}

uint16_t SelectEventFixCaption()
{
    const TView* dialog = GetMenuView(MenuViewRole::EventFixModeDialog);
    // The null test keeps a missing dialog from matching a missing active view.
    if (dialog != nullptr && GetMenuManager().GetActiveView() == dialog) {
        return 0;
    }
    // Caption 0 is reserved for the open dialog, so the modes are moved up by one: mode 0 gives 1
    // and mode 2 gives 3.
    return static_cast<uint16_t>(1 + GetEventFixMode());
}

uint16_t IsEventFixModeOf(uint16_t mode)
{
    return GetEventFixMode() == mode ? 1 : 0;
}

// The flag is cleared on every call, whichever pair is chosen, so this is no plain query. The pair
// depends first on the instrument function and, in the event map and default cases, on acquisition
// settings as well.
const ActionRecordPair* SelectAverageStartStop(TOtdrStartStopEventKey& key)
{
    key.ClearRunning();
    switch (ReadSettingShort(kAreaMenu, MenuFunction::InstrumentFunction)) {
    case kMultiFiberMode:
        return &kMultiFiberAveragePair;
    case kReroutingMode:
        return &kReroutingAveragePair;
    case kTraceViewEventMapMode:
        return ReadSettingShort(kAreaAcquisition, AcquisitionFunction::StepRun) == 1 ? &kMergeAveragePair
                                                                                     : &kMultiWavelengthAveragePair;
    default:
        // Either condition alone is enough for the multi-wavelength pair: measurement setting 3,
        // or setting 0 with all wavelengths requested. The plain pair is left when neither holds.
        return ReadSettingShort(kAreaAcquisition, AcquisitionFunction::MeasurementSetting) == 3 ||
                               ReadSettingShort(kAreaAcquisition, AcquisitionFunction::AllWavelengthsRequest) == 1
                       ? &kMultiWavelengthAveragePair
                       : &kAveragePair;
    }
}

// Instrument function 13 has no case of its own here, unlike in averaging. It uses the plain
// acquisition pair, and neither the step run nor the measurement setting is read.
const ActionRecordPair* SelectRealtimeStartStop(TOtdrStartStopEventKey& key)
{
    key.ClearRunning();
    switch (ReadSettingShort(kAreaMenu, MenuFunction::InstrumentFunction)) {
    case kMultiFiberMode:
        return &kMultiFiberRealtimePair;
    case kReroutingMode:
        return &kReroutingRealtimePair;
    default:
        return &kRealtimePair;
    }
}

void OpenTwoPointMarkerMenu()
{
    OpenRoleView(MenuViewRole::TwoPointMarkerMenu);
}

void OpenFourPointMarkerMenu()
{
    OpenRoleView(MenuViewRole::FourPointMarkerMenu);
}

void OpenSixPointMarkerMenu()
{
    OpenRoleView(MenuViewRole::SixPointMarkerMenu);
}

void OpenFivePointMarkerMenu()
{
    OpenRoleView(MenuViewRole::FivePointMarkerMenu);
}

void OpenProductInfoMenu()
{
    OpenRoleView(MenuViewRole::ProductInfoMenu);
}

void OpenNewProjectMenu()
{
    // The close depends on the menu being the active view, which opening another view could
    // change, so it comes first.
    CloseRoleViewWhenActive(MenuViewRole::MultiCoreLossTestMenu);
    OpenRoleView(MenuViewRole::NewProjectMenu);
}

void InitializeScheduleZoom()
{
    GetMenuCallbackHost().InitializeScheduleZoom();
}

void AutoZoomSchedule()
{
    GetMenuCallbackHost().AutoZoomSchedule();
}
