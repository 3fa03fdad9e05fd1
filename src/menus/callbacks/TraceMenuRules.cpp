/*
 * Turns instrument status, stored settings and menu-host answers into the small numbers by which
 * menus enable keys, choose captions and pick pages; the predicates read their sources at call
 * time and keep no copy. The state that changes here is a port flag, set by SetLossTestPortFlag
 * and read by IsTargetPortSelectable, and a table of touch lists with their fallback kinds.
 * Controls are registered in that table, InstallMenuCallbackRules hands the lookup to the touch
 * lists, and the lookup searches the table when it is called. Other functions open dialogs, step
 * the division distance, limit fibre counts and build the file-name line.
 */
#include "menus/callbacks/TraceMenuRules.h"

#include "measure/MultiFiberLossTestSetting.h"
#include "measure/OtdrUnitCapabilities.h"
#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/ConditionItemLists.h"
#include "menus/callbacks/MenuCallbackHost.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/DisplayFunction.h"
#include "params/areas/FiberScopeFunction.h"
#include "params/areas/FileFunction.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/PowerMeterFunction.h"
#include "platform/messages/CodeTextTables.h"
#include "platform/messages/MessageIds.h"
#include "platform/status/InstrumentStatus.h"
#include "widgets/core/CallbackRecords.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/dialogs/AlertView.h"
#include "widgets/dialogs/BitmapImageDialogView.h"
#include "widgets/rotary/TouchListStyle.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>

using namespace lumidoc::message_ids;

namespace {

constexpr int32_t kTraceRuleMmfDefault = -20000;
constexpr int32_t kTraceRuleSmfDefault = -3000;
constexpr uint16_t kTraceRuleScheduleFunction = 14;
constexpr uint16_t kTraceRuleProbeFunction = 8;
constexpr uint16_t kTraceRuleProjectFunction = 7;
constexpr uint16_t kTraceRuleReportKind = 14;
constexpr uint16_t kTraceRuleBmpKind = 19;
constexpr uint16_t kTraceRuleJpgKind = 20;
constexpr uint16_t kTraceRuleProjectMeasuring = 3;
constexpr int32_t kTraceRuleMinFibers = 10;
constexpr int32_t kTraceRuleMaxFibers = 100;
constexpr uint16_t kTraceRuleTapeSizes = 8;
// The delete-readings value that clears the readings of every fibre.
constexpr int32_t kTraceRuleDeleteAllReadings = 4;

// The control pointer is only a key compared by address; it is not followed here, and the entry
// does not own the control.
struct RotaryFallbackEntry {
    const TView* control = nullptr;
    RotaryFallbackKind kind = RotaryFallbackKind::NoText;
};

// Only the first count entries are in use; the lookup stops there and does not see the null
// entries behind them.
struct RotaryFallbackTable {
    std::array<RotaryFallbackEntry, kRotaryFallbackControls> entries{};
    size_t count = 0;
};

// The table is built on the first call, so a registration made during another file's static
// initialisation still finds it ready.
RotaryFallbackTable& RotaryFallbacks()
{
    static RotaryFallbackTable table;
    return table;
}

std::atomic<uint8_t> lossTestPortFlag{0};

uint16_t TraceRuleMenuFunction()
{
    return ReadSettingShort(kAreaMenu, MenuFunction::InstrumentFunction);
}

const CInstrumentStatus& TraceRuleStatus()
{
    return GetInstrumentStatus();
}

} // namespace

int32_t IsMeasurementIdle()
{
    return !TraceRuleStatus().IsRealtimeRunning() && !TraceRuleStatus().IsAveragingRunning() ? 1 : 0;
}

int32_t IsNotAveraging()
{
    return TraceRuleStatus().IsAveragingRunning() ? 0 : 1;
}

// A schedule measurement overrides the setting, so the marker menu stays disabled during one even
// when event analysis is available.
int32_t IsMarkerMenuEnabled()
{
    if (TraceRuleStatus().IsScheduleMeasurement()) {
        return 0;
    }
    return ReadSettingShort(kAreaMenu, MenuFunction::EventAnalysisAvailable) != 0 ? 1 : 0;
}

// Only the value 1 counts here, while SelectEventMarkerEdit accepts any non-zero value of the same
// setting: 2 gives 0 here and 1 there.
int32_t IsMergeMeasurement()
{
    return ReadSettingShort(kAreaAcquisition, AcquisitionFunction::StepRun) == 1 ? 1 : 0;
}

int32_t IsNotLogging()
{
    return TraceRuleStatus().IsOpticalPowerMeterLogging() ? 0 : 1;
}

uint16_t SelectMultiTraceCaption()
{
    return ReadSettingShort(kAreaAnalysis, AnalysisFunction::AnalysisMode) == 1 ? 0 : 1;
}

uint8_t SelectEventMarkerEdit()
{
    return ReadSettingShort(kAreaAcquisition, AcquisitionFunction::StepRun) != 0 ? 1 : 0;
}

uint8_t SelectLoggingStop()
{
    return TraceRuleStatus().IsOpticalPowerMeterLogging() ? 1 : 0;
}

uint16_t GetLoggingCursor()
{
    return ReadSettingShort(kAreaPowerMeter, PowerMeterFunction::SelectedCursor);
}

uint8_t SelectByLoggingDisplay()
{
    return ReadSettingShort(kAreaPowerMeter, PowerMeterFunction::LoggingView) != 0 ? 1 : 0;
}

uint8_t SelectWaveformEditKey()
{
    return GetMenuCallbackHost().GetSystemInfoFlag() != 1 ? 1 : 0;
}

uint8_t HasNoPreviousProject()
{
    return GetMultiFiberLossTestSetting().GetTestItem() == 0 ? 1 : 0;
}

void SetLossTestPortFlag(uint8_t flag)
{
    lossTestPortFlag.store(flag);
}

uint8_t IsTargetPortSelectable()
{
    WavelengthCodeList port;
    // The order of the tests matters: count is looked at only after the host call has reported
    // success, and the host is not asked at all unless the flag is exactly 1.
    return lossTestPortFlag.load() == 1 && GetMenuCallbackHost().GetUnitWavelengthsOfPort(0, &port) && port.count > 0
               ? 1
               : 0;
}

uint16_t SelectMeasurementKeyCaption()
{
    // Real time is tested first, so it decides the caption if both states are ever reported
    // together.
    if (TraceRuleStatus().IsRealtimeRunning()) {
        return 1;
    }
    return TraceRuleStatus().IsAveragingRunning() ? 2 : 0;
}

uint8_t SelectMultiFiberPanelPage()
{
    return ReadSettingShort(kAreaMenu, MenuFunction::ProjectTracesMeasured) != 0 ? 1 : 0;
}

// Follows the selected instrument function, whereas IsScheduleRunning follows the live status; the
// two can differ, for example when the function is selected but no measurement runs.
uint8_t SelectScheduleMenuKeys()
{
    return TraceRuleMenuFunction() == kTraceRuleScheduleFunction ? 1 : 0;
}

uint8_t IsScheduleRunning()
{
    return TraceRuleStatus().IsScheduleMeasurement() ? 1 : 0;
}

void OpenScheduleStopDialog()
{
    OpenRoleView(MenuViewRole::ScheduleStopDialog);
}

void PrepareMarkerImageDialog()
{
    // The cast gives null when the registered view is absent or of another type, and the call then
    // does nothing. The picture is chosen before the dialog opens.
    if (auto* dialog = dynamic_cast<CBitmapImageDialogView*>(GetMenuView(MenuViewRole::MarkerImageDialog))) {
        dialog->SetImageShown(1);
        dialog->Open(0);
    }
}

namespace {

// OK (answer 0) of the delete-all alert opened by the "All Core Data" keys.
void AnswerDeleteAllCoreData(uint16_t answer)
{
    // Any other answer leaves the readings as they are.
    if (answer == 0) {
        PresetSetting(kAreaPowerMeter, PowerMeterFunction::DeleteReadings, kTraceRuleDeleteAllReadings);
    }
}

} // namespace

void ConfirmDeleteAllCoreData()
{
    // Record and receiver are static because the alert is handed a pointer to the receiver, which
    // must stay valid after this function returns.
    static const AlertReceiverRecord record{&AnswerDeleteAllCoreData};
    static TReceiveAlert receiver(&record);
    if (auto* alert = dynamic_cast<TAlertView*>(GetMenuView(MenuViewRole::DeleteAllResultsAlert))) {
        // The alert is shared with the project gate, which gives it its own
        // titles and answer.
        alert->SetTitleId(kMsgConfirmToExecute);
        alert->SetMessageId(kMsgDeleteAllMeasurementResults);
        alert->SetReceiver(&receiver);
        alert->Open(0);
    }
}

void SetMmfReferenceDefault()
{
    GetMenuCallbackHost().ApplyLossTestReferenceDefault(kTraceRuleMmfDefault);
}

void SetSmfReferenceDefault()
{
    GetMenuCallbackHost().ApplyLossTestReferenceDefault(kTraceRuleSmfDefault);
}

void NoAction() {}

// The buffer is not written, so a caller must go by the returned 0 and not read the text.
int32_t GetEmptyText(char* /*buffer*/)
{
    return 0;
}

// Duplicates are not rejected: a control registered twice takes two places, and the lookup finds
// the earlier entry, so the first kind wins until the table is cleared.
bool RegisterRotaryFallbackControl(const TView* control, RotaryFallbackKind kind)
{
    RotaryFallbackTable& table = RotaryFallbacks();
    if (control == nullptr || table.count >= kRotaryFallbackControls) {
        return false;
    }
    table.entries[table.count++] = {control, kind};
    return true;
}

// Assigning a fresh table resets the count and drops the stored pointers together, which frees all
// the places for new registrations.
void ClearRotaryFallbackControls()
{
    RotaryFallbacks() = RotaryFallbackTable{};
}

int32_t SelectRotaryFallbackTextId(int32_t value, TView* control)
{
    const RotaryFallbackTable& table = RotaryFallbacks();
    const auto end = table.entries.begin() + static_cast<std::ptrdiff_t>(table.count);
    const auto found = std::find_if(table.entries.begin(), end,
                                    [control](const RotaryFallbackEntry& entry) { return entry.control == control; });
    // A null control also ends here, since registration refuses null.
    if (found == end) {
        return kMsgAsterisks;
    }
    switch (found->kind) {
    case RotaryFallbackKind::Auto:
        return static_cast<int32_t>(kMsgAuto);
    case RotaryFallbackKind::SamplingTable:
        // The table is searched by a 16-bit code, so only the low 16 bits of the value count:
        // 65537 would be looked up as 1.
        return lumidoc::messages::FindTextIdByCode(lumidoc::messages::SamplingIntervalTexts,
                                                   static_cast<uint16_t>(value));
    case RotaryFallbackKind::NoText:
        break;
    }
    return 0;
}

// Only the function is handed over. The table is read at each lookup, so controls registered or
// cleared later take effect without installing the rule again.
void InstallMenuCallbackRules()
{
    InstallRotaryFallbackTextRule(SelectRotaryFallbackTextId);
}

// Walks the table until the value equals an entry or lies between two neighbours. A direction of 0
// counts as a step down. Values below the first distance or above the last match neither case and
// come back unchanged.
int32_t StepDistancePerDivision(int32_t value, int32_t direction)
{
    // Entries 1 to 17 of the division table are the distances, ascending.
    constexpr size_t kFirst = 1;
    for (size_t entry = kFirst; entry < kDivisionWidthEntries; ++entry) {
        const int32_t distance = GetDivisionWidth(entry);
        if (value == distance) {
            if (direction > 0) {
                // The limits hold the step inside the table: from entry 17 a step up stays at 17,
                // and from entry 1 a step down stays at 1 and does not reach entry 0.
                return GetDivisionWidth(std::min(entry + 1, kDivisionWidthEntries - 1));
            }
            return GetDivisionWidth(std::max(entry - 1, kFirst));
        }
        // The first test keeps the look at the next entry inside the table. A value between
        // entries 3 and 4 becomes entry 4 going up and entry 3 going down.
        if (entry + 1 < kDivisionWidthEntries && value > distance && value < GetDivisionWidth(entry + 1)) {
            return direction > 0 ? GetDivisionWidth(entry + 1) : distance;
        }
    }
    return value;
}

// The search starts at entry 0, unlike the step function, so a result of 0 means either a match on
// that entry or no match.
uint16_t GetDistancePerDivision()
{
    const int32_t current = ReadSettingInt(kAreaDisplay, DisplayFunction::DistanceDivision);
    for (size_t entry = 0; entry < kDivisionWidthEntries; ++entry) {
        if (GetDivisionWidth(entry) == current) {
            return static_cast<uint16_t>(entry);
        }
    }
    return 0;
}

int32_t GetMinFiberCount()
{
    return kTraceRuleMinFibers;
}

int32_t GetMaxFiberCount()
{
    const uint16_t tape = ReadSettingShort(kAreaPowerMeter, PowerMeterFunction::TapeType);
    // Integer division rounds the limit down: tape value 0 gives 100 / 1 = 100, 2 gives 100 / 3 =
    // 33 and 7 gives 100 / 8 = 12. Values from 8 up count as size 1, which keeps the limit at 100.
    const int32_t size = tape < kTraceRuleTapeSizes ? tape + 1 : 1;
    return kTraceRuleMaxFibers / size;
}

std::time_t GetCurrentCalendarTime()
{
    return std::time(nullptr);
}

// Returns the length of the text. The buffer must hold kCallbackTextBytes bytes, since each write
// below is bounded by that size and not by the caller's own.
int32_t FormatMeasurementFileLine(char* buffer)
{
    // Ends the text at once, so the early return for a report leaves a valid empty line.
    buffer[0] = '\0';
    IMenuCallbackHost& host = GetMenuCallbackHost();
    const uint16_t kind = ReadSettingShort(kAreaFile, FileFunction::FileType);
    if (kind == kTraceRuleReportKind) {
        return 0;
    }
    const uint16_t function = TraceRuleMenuFunction();
    if (function == kTraceRuleProbeFunction) {
        GetGramText({kAreaFiberScope, FiberScopeFunction::PictureFileName, 0, 0}, buffer, kCallbackTextBytes);
    } else if (function == kTraceRuleProjectFunction &&
               host.GetMultiFiberMeasurementState() == kTraceRuleProjectMeasuring) {
        const int32_t fiber = host.GetProjectFiberNumber();
        if (host.HasMulticoreTraceLetters()) {
            // The clamp keeps the letter within a to h. Fibre 12 with trace 2 gives "0012c.BMP"; a
            // trace of 9 would give the letter h.
            const int32_t trace = std::clamp(host.GetMulticoreCurrentTrace(), 0, 7);
            std::snprintf(buffer, kCallbackTextBytes, "%04d%c.BMP", fiber, static_cast<char>('a' + trace));
        } else {
            std::snprintf(buffer, kCallbackTextBytes, "%04d.BMP", fiber);
        }
    } else {
        // A project that is not in its measuring state also comes here and shows the current file
        // name.
        host.GetCurrentFileName(buffer, kCallbackTextBytes);
        // The search stops one byte short of the end, so the space left for the suffix is at least
        // 1 and a long name just cuts the suffix off.
        const size_t used = strnlen(buffer, kCallbackTextBytes - 1);
        if (kind == kTraceRuleBmpKind || kind == kTraceRuleJpgKind) {
            std::snprintf(buffer + used, kCallbackTextBytes - used, "%s",
                          kind == kTraceRuleBmpKind ? " | .BMP" : " | .JPG");
        }
    }
    return static_cast<int32_t>(strnlen(buffer, kCallbackTextBytes - 1));
}
