/*
 * Runs the schedule-measurement actions by writing Schedule, Menu and File settings, opening views
 * and posting notes. A start takes two steps: StartScheduleMeasurement checks the settings and
 * opens the dialog, then ConfirmScheduleStart, which relies on those checks, prepares the
 * countdown and turns the schedule state on last. The series selector asks the host which series
 * are valid and points its items at text buffers that live for the process, one per series.
 */
#include "menus/callbacks/ScheduleMenuActions.h"

#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/MenuCallbackHost.h"
#include "menus/callbacks/TraceMenuRules.h"
#include "menus/callbacks/WavelengthCaptions.h"
#include "menus/engine/MenuManager.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/FileFunction.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/ScheduleFunction.h"
#include "platform/messages/CodeTextTables.h"
#include "platform/messages/MessageIds.h"
#include "platform/values/CodeTables.h"

#include <array>
#include <cstdio>

using namespace lumidoc::message_ids;

namespace {

// Written on entry to the mode and tested again by ConfirmScheduleStart before it touches the File
// settings.
constexpr uint16_t kScheduleMenuMode = 14;
constexpr int64_t kStartMarginSeconds = 5;
constexpr int32_t kIntervalMarginSeconds = 10;
// A line of the series text, and a code's text within it.
constexpr size_t kSeriesLineBytes = 50;
constexpr size_t kSeriesCodeBytes = 20;
// A 49-character name, two 19-character code texts, two line breaks and the terminator need 90
// bytes, so the joined text fits.
constexpr size_t kSeriesTextBytes = 3 * kSeriesLineBytes + 3;

// Callers receive pointers into these buffers; the next call for the same series rewrites the text
// in place.
std::array<std::array<char, kSeriesTextBytes>, kScheduleSeriesCount> gScheduleSeriesTexts{};

void CopyCodeText(const lumidoc::messages::TextIdCodeRecord* table, uint16_t code, char* out, size_t size)
{
    CopyMessageText(lumidoc::messages::FindTextIdByCode(table, code), out, size);
}

} // namespace

void OpenScheduleFunction()
{
    PresetSetting(kAreaMenu, MenuFunction::InstrumentFunction, kScheduleMenuMode);
    OpenRoleView(MenuViewRole::ScheduleMenu);
}

void SetScheduleDisplayStep(uint16_t value)
{
    // Relies on the three step functions being numbered consecutively: value 2 gives 42 + 2 = 44,
    // the setting that OpenScheduleDisplayItems clears.
    PresetSetting(kAreaSchedule, value <= 2 ? ScheduleFunction::ShowLogGraph + value : ScheduleFunction::ShowLogGraph,
                  1);
}

void OpenScheduleDisplayItems()
{
    PresetSetting(kAreaSchedule, ScheduleFunction::ShowDisplayItems, 0);
}

void SetScheduleDisplayItemOf(int32_t rotary, uint16_t value)
{
    if (rotary >= 0 && rotary < 8) {
        PresetSetting(kAreaSchedule, ScheduleFunction::FirstTraceWavelength + rotary, value);
    }
}

void ConfirmScheduleStop()
{
    PresetSetting(kAreaSchedule, ScheduleFunction::ScheduleState, 0);
}

// The first failing check posts its note and returns, leaving the settings unchanged and the
// dialog closed.
void StartScheduleMeasurement()
{
    const uint16_t averageCode = ReadSettingShort(kAreaAcquisition, AcquisitionFunction::AverageTime);
    if (averageCode == 1) {
        PostMenuMessage(kMsgSetAverageDurationNote);
        return;
    }
    // Widened before multiplying so that long intervals cannot overflow. An interval of 30 minutes
    // leaves 1800 - 10 = 1790 seconds: three wavelengths at 180 seconds take 540 and pass, at 600
    // seconds they take 1800 and are refused.
    const int64_t room =
            int64_t{ReadSettingInt(kAreaSchedule, ScheduleFunction::IntervalMinutes)} * 60 - kIntervalMarginSeconds;
    const int64_t measuring = int64_t{lumidoc::values::TimeCodeToSeconds(averageCode)} *
                              ReadSettingInt(kAreaAcquisition, AcquisitionFunction::WavelengthListCount);
    if (room < measuring) {
        PostMenuMessage(kMsgIntervalTooShortNote);
        return;
    }
    IMenuCallbackHost& host = GetMenuCallbackHost();
    // The host's figure is compared directly with the duration in days, so it has to be expressed
    // in days too.
    if (host.GetScheduleFreeSpace() < ReadSettingInt(kAreaSchedule, ScheduleFunction::DurationDays)) {
        PostMenuMessage(kMsgFreeSpaceForScheduleNote);
        return;
    }
    // With a start time of 1000, a clock at 995 keeps the timed start and 996 drops it;
    // ConfirmScheduleStart then takes its untimed branch.
    if (ReadSettingShort(kAreaSchedule, ScheduleFunction::StartTimeSet) == 1 &&
        static_cast<int64_t>(GetCurrentCalendarTime()) > host.GetScheduledStartTime() - kStartMarginSeconds) {
        PresetSetting(kAreaSchedule, ScheduleFunction::StartTimeSet, 0);
    }
    OpenRoleView(MenuViewRole::ScheduleStartDialog);
    // Advisory only: the note comes after the dialog is open and does not stop the start.
    if (!host.IsOnAcSupply()) {
        PostMenuMessage(kMsgAcSupplyNote);
    }
}

void ConfirmScheduleStart()
{
    IMenuCallbackHost& host = GetMenuCallbackHost();
    const bool timed = ReadSettingShort(kAreaSchedule, ScheduleFunction::StartTimeSet) == 1;
    // An untimed start passes zero for both the time and the interval; a timed one passes the
    // interval in seconds, 30 minutes as 1800.
    host.ResetScheduleCountdown(timed, timed ? static_cast<int64_t>(GetCurrentCalendarTime()) : 0,
                                timed ? ReadSettingInt(kAreaSchedule, ScheduleFunction::IntervalMinutes) * 60 : 0);
    if (ReadSettingShort(kAreaMenu, MenuFunction::InstrumentFunction) == kScheduleMenuMode) {
        host.RefreshScheduleRoot();
        PresetSetting(kAreaFile, FileFunction::FileOperation, 0);
        PresetSetting(kAreaFile, FileFunction::FileType, 1);
    }
    // Set last, so the countdown and the File settings are in place before the state changes.
    PresetSetting(kAreaSchedule, ScheduleFunction::ScheduleState, 1);
}

const char* GetScheduleSeriesText(int32_t series)
{
    if (series < 0 || series >= kScheduleSeriesCount) {
        return nullptr;
    }
    std::array<char, kSeriesTextBytes>& text = gScheduleSeriesTexts[static_cast<size_t>(series)];
    std::array<char, kSeriesLineBytes> name{};
    // The name ids must be consecutive from kMsgTrace1, in series order.
    CopyMessageText(kMsgTrace1 + series, name.data(), name.size());
    const TView* selector = GetMenuView(MenuViewRole::ScheduleSeriesSelector);
    if (selector != nullptr && GetMenuManager().GetActiveView() == selector) {
        CopyCallbackText(text.data(), text.size(), name.data());
        return text.data();
    }
    uint16_t wavelength = 0;
    uint16_t kind = 0;
    // The validity result is not used here; ListScheduleSeries skips invalid series itself before
    // asking for a text.
    GetMenuCallbackHost().GetScheduleSeries(series, &wavelength, &kind);
    std::array<char, kSeriesCodeBytes> wavelengthText{};
    std::array<char, kSeriesCodeBytes> kindText{};
    CopyCodeText(lumidoc::messages::WavelengthTexts, wavelength, wavelengthText.data(), wavelengthText.size());
    CopyCodeText(lumidoc::messages::TraceItemTexts, kind, kindText.data(), kindText.size());
    std::snprintf(text.data(), text.size(), "%s\n%s\n%s", name.data(), wavelengthText.data(), kindText.data());
    return text.data();
}

// Valid series are packed to the front while each value keeps its series number: with 0 and 2
// valid, the first two items carry 0 and 2 and the count is 2. The table needs room for four
// items.
uint8_t ListScheduleSeries(const RadioItem* items)
{
    RadioItem* table = WritableItems(items);
    uint8_t count = 0;
    for (int32_t series = 0; series < kScheduleSeriesCount; ++series) {
        uint16_t wavelength = 0;
        uint16_t kind = 0;
        if (!GetMenuCallbackHost().GetScheduleSeries(series, &wavelength, &kind)) {
            continue;
        }
        table[count].labelId = 0;
        table[count].value = static_cast<int16_t>(series);
        table[count].selectable = 1;
        table[count].text = GetScheduleSeriesText(series);
        ++count;
    }
    return count;
}
