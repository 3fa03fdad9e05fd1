/*
 * Feeds the system screens with values, texts and key actions, reading the parameter areas, the
 * callback host or the instrument status afresh on each call. The text callbacks fill the caller's
 * buffer and then measure it, so the returned length is that of the stored text. The completion
 * check carries state: its set moves the deferred alert and the operation-end alarm of the
 * instrument status, while its gets only read them and so follow the next time they are asked.
 */
#include "menus/callbacks/SystemScreenCallbacks.h"

#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/MenuCallbackHost.h"
#include "menus/callbacks/WavelengthCaptions.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/CalibratePowerMeterFunction.h"
#include "params/areas/DisplayFunction.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/NetworkFunction.h"
#include "params/areas/PowerMeterFunction.h"
#include "params/areas/SystemFunction.h"
#include "platform/drivers/DriverAccessSound.h"
#include "platform/messages/MessageIds.h"
#include "platform/status/InstrumentStatus.h"
#include "widgets/core/CallbackRecords.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/dialogs/TouchScreenPanel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

using namespace lumidoc::message_ids;

namespace {

constexpr const char* kSystemNoValueText = "------";
constexpr int32_t kUpnpRunning = 0;
// Indexed by the UPnP status for 0 to 2. The last entry serves every other status, so a text for a
// further status has to go before it, with the bound in GetUpnpStatusText raised to match.
constexpr std::array<uint32_t, 4> kUpnpStatusTexts{kMsgNormal4014, kMsgSetting, kMsgSetUpFailure,
                                                   kMsgRouterSearchingFailure};
constexpr int32_t kScheduleInstrumentFunction = 14;
constexpr size_t kLanguageRegionBytes = 16;

// The code becomes the item's value and the caption its message id; WriteLanguages swaps the two,
// because a RadioItem takes the caption first.
struct LanguageEntry {
    uint16_t code;
    uint32_t caption;
};

constexpr LanguageEntry kEnglish{1, 2616};
constexpr LanguageEntry kJapanese{0, 2615};
constexpr LanguageEntry kSpanish{4, 2629};
constexpr LanguageEntry kBrazilian{21, 3661};
constexpr LanguageEntry kChinese{8, 2617};
constexpr LanguageEntry kKorean{7, 2624};
constexpr LanguageEntry kRussian{10, 2628};

// The array always has two places and count says how many are listed. A region with one language
// fills the second with a repeat that is never written out, as HM does.
struct LanguageRegion {
    const char* region;
    std::array<LanguageEntry, 2> entries;
    uint8_t count;
};

constexpr std::array<LanguageRegion, 7> kLanguageRegions{{
    {"HJ", {kEnglish, kJapanese}, 2},
    {"HS", {kEnglish, kSpanish}, 2},
    {"HB", {kSpanish, kBrazilian}, 2},
    {"HM", {kChinese, kChinese}, 1},
    {"HC", {kEnglish, kChinese}, 2},
    {"HK", {kEnglish, kKorean}, 2},
    {"HR", {kEnglish, kRussian}, 2},
}};

// Any other region.
constexpr std::array<LanguageEntry, kLanguageListCapacity> kOtherRegionLanguages{{
    kEnglish, {3, 2622}, {12, 2619}, {16, 2626}, {20, 2632}, {2, 2621}, {5, 2623}, kSpanish,
    {13, 2620}, {14, 2625}, {15, 2618}, {17, 2630}, {18, 2627}, {11, 2617}, kBrazilian, {23, 2633},
}};

int32_t SystemTextLength(const char* buffer)
{
    return static_cast<int32_t>(std::strlen(buffer));
}

// The length is taken from the buffer after the copy, so it matches what was stored even if the
// copy came out shorter than the text.
int32_t WriteSystemText(char* buffer, const char* text)
{
    CopyCallbackText(buffer, kCallbackTextBytes, text);
    return SystemTextLength(buffer);
}

// Only the value 1 counts as on; any other stored value reads as off.
bool IsUpnpOn()
{
    return ReadSettingShort(kAreaNetwork, NetworkFunction::UpnpEnabled) == 1;
}

// The WAN address through the format, or "------" unless UPnP runs.
int32_t WriteUpnpAddress(char* buffer, const char* format)
{
    IMenuCallbackHost& host = GetMenuCallbackHost();
    // The setting is tested first, so the host is not asked for a status while UPnP is off.
    if (!IsUpnpOn() || host.GetUpnpStatus() != kUpnpRunning) {
        return WriteSystemText(buffer, kSystemNoValueText);
    }
    std::array<uint8_t, 4> address{};
    host.GetUpnpAddress(address.data());
    // The URL form is the longer one: with four three-digit bytes it takes 27 characters and the
    // terminator.
    std::snprintf(buffer, kCallbackTextBytes, format, address[0], address[1], address[2], address[3]);
    return SystemTextLength(buffer);
}

void StartTouchPanelTest(int32_t mode)
{
    // The mode is set before the panel opens, so that it opens in the chosen test. Without a panel
    // of this type in the role only the guide message is posted.
    if (auto* panel = dynamic_cast<TTouchScreenPanel*>(GetMenuView(MenuViewRole::TouchScreenPanel))) {
        panel->SetMode(mode);
        panel->Open(0);
    }
    PostMenuMessage(kMsgTouchPanelTestGuide);
}

// The table needs room for count items. Items past the count keep their old contents, so the
// returned count is what limits the list.
uint8_t WriteLanguages(RadioItem* table, const LanguageEntry* entries, uint8_t count)
{
    for (uint8_t k = 0; k < count; ++k) {
        table[k] = {entries[k].caption, static_cast<int16_t>(entries[k].code), 1, 0, nullptr};
    }
    return count;
}

// The logging interval in seconds.
double LoggingInterval()
{
    switch (ReadSettingShort(kAreaPowerMeter, PowerMeterFunction::LoggingInterval)) {
    case 0: return 0.5;
    case 1: return 1.0;
    case 2: return 2.0;
    case 3: return 5.0;
    default: return 10.0;
    }
}

} // namespace

int32_t GetUpnpWanAddressText(char* buffer)
{
    return WriteUpnpAddress(buffer, "%d.%d.%d.%d");
}

int32_t GetUpnpUrlText(char* buffer)
{
    return WriteUpnpAddress(buffer, "http://%d.%d.%d.%d:8080");
}

int32_t GetUpnpStatusText(char* buffer)
{
    if (!IsUpnpOn()) {
        return WriteSystemText(buffer, kSystemNoValueText);
    }
    const int32_t status = GetMenuCallbackHost().GetUpnpStatus();
    // The test for a negative status has to come before the cast, which would turn -1 into a huge
    // index. Status 2 gives index 2; status 3 and status -1 both give index 3, the last text.
    const size_t index = status >= 0 && status < 3 ? static_cast<size_t>(status) : kUpnpStatusTexts.size() - 1;
    CopyMessageText(static_cast<int32_t>(kUpnpStatusTexts[index]), buffer, kCallbackTextBytes);
    return SystemTextLength(buffer);
}

int32_t IsPingTimeoutValid(const int32_t* value)
{
    return *value != 0 ? 1 : 0;
}

uint16_t GetScreenColor()
{
    uint16_t colour = 0;
    GetGramShort({kAreaDisplay, DisplayFunction::ColourScheme, 0, 0}, &colour);
    return colour;
}

uint8_t BuildLanguageList(const RadioItem* items)
{
    std::array<char, kLanguageRegionBytes> region{};
    GetGramText({kAreaSystem, SystemFunction::LanguageCode, 0, 0}, region.data(), region.size());
    RadioItem* table = WritableItems(items);
    for (const LanguageRegion& entry : kLanguageRegions) {
        // The whole text has to match: a region text with one more character after HJ finds no
        // entry and gets the sixteen-language list.
        if (std::strcmp(region.data(), entry.region) == 0) {
            return WriteLanguages(table, entry.entries.data(), entry.count);
        }
    }
    return WriteLanguages(table, kOtherRegionLanguages.data(), kLanguageListCapacity);
}

void OpenFactorySettingDialog()
{
    OpenRoleView(MenuViewRole::FactorySettingDialog);
}

void OpenFactoryRestoreDialog()
{
    OpenRoleView(MenuViewRole::FactoryRestoreConfirmDialog);
}

void OpenMeasurementDefaultDialog()
{
    OpenRoleView(MenuViewRole::MeasurementDefaultConfirmDialog);
}

int32_t IsUsbFunctionEditable()
{
    return ReadSettingShort(kAreaMenu, MenuFunction::InstrumentFunction) != kScheduleInstrumentFunction ? 1 : 0;
}

void StartTouchPanelTest1() { StartTouchPanelTest(kTouchModeRawData); }

void StartTouchPanelTest2() { StartTouchPanelTest(kTouchModeStartEnd); }

void StartTouchPanelTest3() { StartTouchPanelTest(kTouchModeTargets); }

// Each label is padded to 18 characters so that the colons stand in the same column. The seven
// lines come to 139 characters with their line breaks, which the callback buffer has to hold with
// the terminator.
int32_t GetConditionLabelColumn(char* buffer)
{
    return WriteSystemText(buffer, "WaveLength        :\n"
                                   "Dist. Range       :\n"
                                   "Pulse Width       :\n"
                                   "Attn.             :\n"
                                   "Avg Method        :\n"
                                   "Avg Unit          :\n"
                                   "Avg Duration      :");
}

uint16_t GetMaxMinHold() { return ReadSettingShort(kAreaPowerMeter, PowerMeterFunction::MaxMinHold); }

uint16_t GetPowerMeterUnit() { return ReadSettingShort(kAreaPowerMeter, PowerMeterFunction::Unit); }

uint16_t GetThresholdDisplay() { return ReadSettingShort(kAreaPowerMeter, PowerMeterFunction::ThresholdDisplay); }

uint16_t GetOpmModulation()
{
    return ReadSettingShort(kAreaCalibratePowerMeter, CalibratePowerMeterFunction::VisibleLightModulation);
}

uint16_t GetCompletionCheck()
{
    return GetInstrumentStatus().GetDeferredAlert() == 1 ? 1 : 0;
}

int32_t IsCompletionCheckEnabled()
{
    return ReadSettingShort(kAreaAcquisition, AcquisitionFunction::Notification) == 1 ? 1 : 0;
}

// In mode 1 the answer follows the operation-end alarm and falls back to 0 once SetCompletionCheck
// has cleared it. In mode 2 the alarm plays no part, so clearing it leaves the answer at 1.
uint8_t IsCompletionAlarmDue()
{
    uint16_t on = 0;
    GetGramShort({kAreaAcquisition, AcquisitionFunction::Notification, 0, 0}, &on);
    if (on == 0) {
        return 0;
    }
    uint16_t kind = 0;
    GetGramShort({kAreaAcquisition, AcquisitionFunction::ConfirmationMode, 0, 0}, &kind);
    return kind == 2 || (kind == 1 && GetInstrumentStatus().GetOperationEndAlarm() == 1) ? 1 : 0;
}

// Acts as a toggle on the stored state. With no completion due, the first press arms the deferred
// alert and the second disarms it. The armed alert is tested first, so it can be dismissed even if
// a completion has become due meanwhile.
void SetCompletionCheck(uint16_t /*value*/)
{
    CInstrumentStatus& status = GetInstrumentStatus();
    if (status.GetDeferredAlert() == 1) {
        status.SetDeferredAlert(0);
        SoundStop();
    } else if (IsCompletionAlarmDue() == 0) {
        status.SetDeferredAlert(1);
    } else {
        OpenRoleView(MenuViewRole::CompletionAlert);
        status.SetOperationEndAlarm(0);
    }
}

// Splits the total by truncation into hours, minutes and a remainder. An interval of 2 s and a
// count of 1000 give 2000 s, shown as "33m 20s"; 0.5 s and 7201 give 3600.5 s, shown as "1h 0.5s".
// The seconds are written even when they are 0.
int32_t FormatLoggingDuration(char* buffer)
{
    const double total = LoggingInterval() * ReadSettingInt(kAreaPowerMeter, PowerMeterFunction::LoggingCount);
    const int64_t hours = static_cast<int64_t>(total / 3600.0);
    const int64_t minutes = static_cast<int64_t>((total - static_cast<double>(hours) * 3600.0) / 60.0);
    const double seconds = total - static_cast<double>(hours) * 3600.0 - static_cast<double>(minutes) * 60.0;
    size_t used = 0;
    auto append = [&](int written) {
        if (written > 0) {
            // snprintf returns the length it wanted to write, which can exceed the room left. The
            // cap keeps the remaining size at one byte or more, so the unsigned subtraction in the
            // next call cannot wrap.
            used = std::min(kCallbackTextBytes - 1, used + static_cast<size_t>(written));
        }
    };
    if (hours != 0) {
        append(std::snprintf(buffer + used, kCallbackTextBytes - used, "%dh ", static_cast<int>(hours)));
    }
    if (minutes != 0) {
        append(std::snprintf(buffer + used, kCallbackTextBytes - used, "%2dm ", static_cast<int>(minutes)));
    }
    // Only the 0.5 s interval can leave a fraction, and then it is exactly one half, which a
    // double holds without rounding, so comparing for equality works here.
    const bool whole = std::floor(seconds) == seconds;
    append(std::snprintf(buffer + used, kCallbackTextBytes - used, whole ? "%2.0fs" : "%2.1fs", seconds));
    return SystemTextLength(buffer);
}
