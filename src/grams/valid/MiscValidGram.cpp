/*
 * Gives access to the instrument-wide settings: most getters read the system manager's
 * configuration at each call and turn it into small codes, while the setters limit or filter a
 * value and pass it to the base class. The resets lead to InitializeSetup, which refills the
 * owner's areas from the ROM container, puts back what was saved beforehand and lets the areas
 * re-apply their settings in a fixed order. LoadSystemSettings pushes the values kept by the
 * system manager into other areas. Calls qualified with a class name run exactly that version;
 * unqualified calls to virtual methods reach a derived kind's override.
 */
#include "grams/valid/MiscValidGram.h"

#include "grams/system/SyncSystemManager.h"
#include "grams/system/SystemSettingsReader.h"
#include "grams/valid/MenuValidGram.h"
#include "grams/valid/RomContainer.h"
#include "grams/valid/ValidGramSupport.h"
#include "params/Gram.h"
#include "params/GramKindRegistry.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/CalibrateOTDRBaseGram.h"
#include "params/areas/DisplayBaseGram.h"
#include "params/areas/FiberScopeBaseGram.h"
#include "params/areas/GramText.h"
#include "params/areas/LabelBaseGram.h"
#include "params/areas/LightSourceBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/MultiFiberLossTestBaseGram.h"
#include "params/areas/NetworkBaseGram.h"
#include "params/areas/PowerMeterBaseGram.h"
#include "params/areas/PowerMonitorBaseGram.h"
#include "platform/drivers/DriverAccessBattery.h"
#include "platform/os/Os.h"
#include "platform/values/RoundToStepInRange.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <vector>

using lumidoc::values::RoundToStepInRange;
using lumidoc::values::StepRange;

namespace {

// The language codes a region keeps, as bits, and the code that replaces
// every other one; the regions are compared in this order, as whole texts.
struct MiscRegionLanguages {
    const char* region; // null: any other region
    // Bit n stands for code n, so codes up to 31 can be kept; 0 keeps none and every code is
    // replaced.
    uint32_t kept;
    uint16_t replacement;
};

// Codes must be below 32, since a wider shift is undefined; {1, 8} gives 0x102.
constexpr uint32_t MiscLanguageBits(std::initializer_list<uint16_t> codes)
{
    uint32_t bits = 0;
    for (uint16_t code : codes) {
        bits |= 1u << code;
    }
    return bits;
}

// Both ends are included: 1 to 5 gives 0x3E.
constexpr uint32_t MiscLanguageRange(uint16_t first, uint16_t last)
{
    uint32_t bits = 0;
    for (uint16_t code = first; code <= last; ++code) {
        bits |= 1u << code;
    }
    return bits;
}

// Codes 6, 9, 19, 20, 21 and 23 are absent here, so the regions using this set replace them.
constexpr uint32_t kMiscWideLanguages =
    MiscLanguageRange(0, 5) | MiscLanguageBits({7, 8}) | MiscLanguageRange(10, 18) | MiscLanguageBits({22});

// The null row must stay last: the lookup stops at the first match and null matches any region, so
// rows behind it would never be reached.
constexpr MiscRegionLanguages kMiscRegionLanguages[] = {
    {"HJ", MiscLanguageBits({0, 1}), 0},
    {"HE", MiscLanguageRange(1, 5) | MiscLanguageRange(11, 18) | MiscLanguageRange(20, 23), 1},
    {"HC", MiscLanguageBits({1, 8}), 8},
    {"HK", MiscLanguageBits({1, 7}), 7},
    {"HR", MiscLanguageBits({1, 10}), 10},
    {"HS", MiscLanguageBits({1, 4}), 4},
    {"HB", MiscLanguageBits({4, 21}), 4},
    {"HM", 0, 8},
    {"HALL", kMiscWideLanguages | MiscLanguageBits({24}), 1},
    {nullptr, kMiscWideLanguages, 1},
};

// The date parts (functions 9 to 14).
constexpr StepRange kMiscYearRange{2079, 1999, 1};
// The initialisers run maximum, minimum, step; months count from 1 here, unlike the broken-down
// time in GetDateText.
constexpr StepRange kMiscMonthRange{12, 1, 1};
// The limit does not depend on the month: 31 passes this step whichever month is set.
constexpr StepRange kMiscDayRange{31, 1, 1};
constexpr StepRange kMiscHourRange{23, 0, 1};
constexpr StepRange kMiscMinuteRange{59, 0, 1};
constexpr StepRange kMiscSecondRange{59, 0, 1};

// The region code's buffer: "HALL" is the longest known code.
constexpr size_t kMiscRegionSize = 16;
// A smart-battery block register holds at most 32 bytes and its count.
constexpr size_t kMiscBatteryBlockSize = 64;
// The menu function under which GetFunction29 reads 1 whatever the USB setting is.
constexpr uint16_t kMiscScheduleMenuFunction = 14;

// The battery power-save times (function 23) in seconds, by their index.
constexpr int32_t kMiscPowerSaveSeconds[] = {0, 60, 300, 600, 1800};

// A copy of an area's block that survives a reset; empty without the area.
std::vector<uint8_t> MiscSavedBlock(CAbstractFunctionGram* gram)
{
    // A missing area and a missing data block both give an empty vector. Callers test for that
    // before writing back, which also keeps them from using a null area pointer.
    const auto* bytes = gram != nullptr ? static_cast<const uint8_t*>(gram->GetDataBlock()) : nullptr;
    return bytes != nullptr ? std::vector<uint8_t>(bytes, bytes + gram->GetDataSize()) : std::vector<uint8_t>{};
}

// The rounding works in place on the by-value parameter, so the caller's variable stays as it was;
// hour 25 comes back as 23.
int32_t MiscRounded(const StepRange& range, int32_t value)
{
    RoundToStepInRange(range, value);
    return value;
}

} // namespace

void RegisterMiscValidGram()
{
    RegisterGramForKinds(kAreaMisc, {GramKind::Valid, GramKind::Seq}, &MakeGram<CMiscValidGram>);
}

uint16_t CMiscValidGram::BrightnessLevel(int32_t level)
{
    // The comparison is made on the full 32 bits before narrowing, so 65538 gives 1 and is not
    // mistaken for 2.
    return level == 0 || level == 2 || level == 3 ? static_cast<uint16_t>(level) : 1;
}

int32_t CMiscValidGram::PowerSaveSeconds(uint16_t index)
{
    // An index of 5 or more gives 0, the same result as index 0, so the caller cannot tell the two
    // apart.
    return index < std::size(kMiscPowerSaveSeconds) ? kMiscPowerSaveSeconds[index] : 0;
}

// Takes the first matching row: region "HK" keeps code 1 but turns code 10 into 7, because bit 10
// is not in its set. A null or unknown region falls through to the last row.
uint16_t CMiscValidGram::LanguageForRegion(const char* region, uint16_t code)
{
    for (const MiscRegionLanguages& row : kMiscRegionLanguages) {
        if (row.region == nullptr || (region != nullptr && std::strcmp(region, row.region) == 0)) {
            // The test for 32 comes first because shifting by the full width is undefined; code 40
            // therefore counts as not kept and is replaced.
            const bool kept = code < 32 && (row.kept & (1u << code)) != 0;
            return kept ? code : row.replacement;
        }
    }
    // Reached only if the table has no null-region row; the code then passes unchanged.
    return code;
}

// ---- Returns to the factory settings ----

int32_t CMiscValidGram::InitializeSetup()
{
    // The base step comes first, and a non-zero result ends the reset before any area has been
    // overwritten.
    const int32_t plain = CMiscBaseGram::InitializeSetup();
    CGram* owner = GetOwner();
    if (plain != 0 || owner == nullptr) {
        return plain;
    }
    // Calibration data and Menu function 121 survive the reset.
    CCalibrateOTDRBaseGram* calibration = owner->GetCalibrateOTDRGram();
    // Saved as bytes because the copy below overwrites the block. The calibration and menu
    // pointers are used again afterwards, so that copy must replace the data and not the area
    // objects.
    const std::vector<uint8_t> calibrationBlock = MiscSavedBlock(calibration);
    CMenuBaseGram* menu = owner->GetMenuGram();
    const uint16_t menu121 = menu != nullptr ? menu->GetFunction121() : 0;

    owner->CopyAreaDataFrom(GetRomContainer());

    // Put back before the areas re-apply, so that any calibration data they read is the kept data
    // and not the factory defaults.
    if (!calibrationBlock.empty()) {
        calibration->CopyDataFrom(calibrationBlock.data());
    }
    // Each area re-applies its restored settings.
    if (CAcquisitionBaseGram* acquisition = owner->GetAcquisitionGram()) {
        acquisition->RestoreFromRomGram(false);
    }
    if (CAnalysisBaseGram* analysis = owner->GetAnalysisGram()) {
        analysis->RestoreFromRomGram();
    }
    if (CDisplayBaseGram* display = owner->GetDisplayGram()) {
        display->RestoreFromRomGram();
    }
    if (menu != nullptr) {
        menu->RestoreSettings();
    }
    if (CLightSourceBaseGram* lightSource = owner->GetLightSourceGram()) {
        lightSource->ResetToUnitDefaults();
    }
    if (CPowerMonitorBaseGram* powerMonitor = owner->GetPowerMonitorGram()) {
        powerMonitor->ResetToUnitDefaults();
    }
    if (CPowerMeterBaseGram* powerMeter = owner->GetPowerMeterGram()) {
        powerMeter->RunSlot7Default();
    }
    if (CMultiFiberLossTestBaseGram* lossTest = owner->GetMultiFiberLossTestGram()) {
        lossTest->SetDefaults();
    }
    if (CLabelBaseGram* label = owner->GetLabelGram()) {
        // Sets the restored value to itself, so that whatever the setter does beyond storing
        // happens for the new data.
        label->SetFunction15(label->GetFunction15());
    }
    if (CFiberScopeBaseGram* fiberScope = owner->GetFiberScopeGram()) {
        fiberScope->ResetDefaults();
    }
    if (menu != nullptr) {
        menu->SetMarkerMode(menu->GetMarkerMode());
        menu->SetMenuFunction(0);
    }
    // Comes after the analysis area is restored, because SetLanguage may change its distance unit.
    // This class's GetLanguage reads the system manager and not the refilled block, so the
    // language in use is kept, filtered again by the region.
    CMiscValidGram::SetLanguage(GetLanguage());
    // Written back last: the marker mode and the changed conditions of the
    // steps above clear it.
    if (menu != nullptr) {
        menu->CMenuBaseGram::SetFunction121(menu121);
    }
    return plain;
}

int32_t CMiscValidGram::InitializeAllSettings()
{
    const int32_t plain = CMiscBaseGram::InitializeAllSettings();
    // The qualified call keeps a derived kind's InitializeSetup override from running here.
    return plain != 0 ? plain : CMiscValidGram::InitializeSetup();
}

int32_t CMiscValidGram::RunFunction3(uint16_t value)
{
    const int32_t plain = CMiscBaseGram::RunFunction3(value);
    // For other values, or when the base step fails, the base step is all that happens.
    if (plain != 0 || value != 1) {
        return plain;
    }
    return CMiscValidGram::InitializeSetup();
}

int32_t CMiscValidGram::ResetSettings()
{
    const int32_t plain = CMiscBaseGram::ResetSettings();
    CGram* owner = GetOwner();
    if (plain != 0 || owner == nullptr) {
        return plain;
    }
    // The network settings survive *RST.
    CNetworkBaseGram* network = owner->GetNetworkGram();
    // Must be taken before InitializeSetup, which refills the network block from the factory
    // defaults.
    const std::vector<uint8_t> networkBlock = MiscSavedBlock(network);
    const int32_t result = CMiscValidGram::InitializeSetup();
    // Written back before the result is examined, so the network settings are restored on the
    // error path too.
    if (!networkBlock.empty()) {
        network->CopyDataFrom(networkBlock.data());
    }
    if (result != 0) {
        return result;
    }
    // Set after the reset, which would overwrite an earlier 1. This class's GetFunction29 does not
    // return this stored value but works it out from the USB setting and the menu function.
    SetFunction29(1);
    return 0;
}

int32_t CMiscValidGram::LoadSystemSettings()
{
    int32_t result = CMiscBaseGram::LoadSystemSettings();
    // A failure in either step returns before any other area has been changed.
    if (result == 0) {
        result = RunFunction7();
    }
    CGram* owner = GetOwner();
    if (result != 0 || owner == nullptr) {
        return result;
    }
    const ISystemSettingsReader& kept = GetSystemSettingsReader();
    if (CAcquisitionBaseGram* acquisition = owner->GetAcquisitionGram()) {
        acquisition->SetSetting(kept.GetAcquisitionSetting());
    }
    if (CAnalysisBaseGram* analysis = owner->GetAnalysisGram()) {
        analysis->SetDistanceUnit(kept.GetDistanceUnit());
        analysis->SetTotalLossMode(kept.GetAnalysisValue(163));
        analysis->SetTotalReturnLossMode(kept.GetAnalysisValue(164));
    }
    if (CDisplayBaseGram* display = owner->GetDisplayGram()) {
        using DisplaySet = int32_t (CDisplayBaseGram::*)(uint16_t);
        // Pairs the function number under which the reader keeps a value with the setter that
        // takes it; a further kept display setting needs just a new row.
        static constexpr struct {
            uint16_t function;
            DisplaySet set;
        } kDisplayRows[] = {
            {32, &CDisplayBaseGram::SetColor},           {4, &CDisplayBaseGram::SetFunction4},
            {6, &CDisplayBaseGram::SetFunction6},        {25, &CDisplayBaseGram::SetSecondCursor},
            {24, &CDisplayBaseGram::SetAline},           {28, &CDisplayBaseGram::SetMarkerInformation},
            {34, &CDisplayBaseGram::SetCursorDecibelValue}, {37, &CDisplayBaseGram::SetEventAutoZoom},
            {42, &CDisplayBaseGram::SetScale},
        };
        // The setters' results are dropped, so a refused value does not stop the rows after it.
        for (const auto& row : kDisplayRows) {
            (display->*row.set)(kept.GetDisplaySetting(row.function));
        }
    }
    if (CMenuBaseGram* menu = owner->GetMenuGram()) {
        menu->SetMarkerMode(static_cast<uint16_t>(ReadSyncConfigValue(SyncConfigKey::MarkerMode)));
        menu->SetFunction45(static_cast<uint16_t>(ReadSyncConfigValue(SyncConfigKey::UserAssignUtilityKey)));
        ApplyKeptFileListSettings(*menu);
        menu->SetFunction48(static_cast<uint16_t>(ReadSyncConfigValue(SyncConfigKey::FileListDispType)));
    }
    return 0;
}

// ---- Date ----

uint16_t CMiscValidGram::GetDateMode()
{
    return static_cast<uint16_t>(ReadSyncConfigValue(SyncConfigKey::DateTimeMode));
}

// Out-of-range years are moved to the nearest limit and not refused: 2085 is stored as 2079 and
// 1990 as 1999. The other date parts work alike.
int32_t CMiscValidGram::SetYear(int32_t value) { return CMiscBaseGram::SetYear(MiscRounded(kMiscYearRange, value)); }
int32_t CMiscValidGram::SetMonth(int32_t value) { return CMiscBaseGram::SetMonth(MiscRounded(kMiscMonthRange, value)); }
int32_t CMiscValidGram::SetDay(int32_t value) { return CMiscBaseGram::SetDay(MiscRounded(kMiscDayRange, value)); }
int32_t CMiscValidGram::SetHour(int32_t value) { return CMiscBaseGram::SetHour(MiscRounded(kMiscHourRange, value)); }

int32_t CMiscValidGram::SetMinute(int32_t value)
{
    return CMiscBaseGram::SetMinute(MiscRounded(kMiscMinuteRange, value));
}

int32_t CMiscValidGram::SetSecond(int32_t value)
{
    // A leap second's 60 is stored as 59.
    return CMiscBaseGram::SetSecond(MiscRounded(kMiscSecondRange, value));
}

// Result 0 lets a caller that has just stored the date parts carry on as after a success.
int32_t CMiscValidGram::SetDate() { return 0; }

int32_t CMiscValidGram::GetDateText(char* buffer, size_t size)
{
    // A null or empty buffer is skipped and still gives result 0.
    if (buffer != nullptr && size > 0) {
        // Takes the running clock, not the parts stored by SetYear to SetSecond.
        const lumidoc::os::BrokenDownTime t = lumidoc::os::LocalTime(lumidoc::os::WallClockSeconds());
        // The year counts from 1900 and the month from 0, so year 124 and month 0 print as
        // 2024/01. The full text needs 20 bytes with its terminator; a smaller buffer gets a cut
        // but terminated text.
        std::snprintf(buffer, size, "%04d/%02d/%02d %02d:%02d:%02d", t.year + 1900, t.month + 1, t.day, t.hour,
                      t.minute, t.second);
    }
    return 0;
}

// ---- Language ----

int32_t CMiscValidGram::StoreLanguage(uint16_t code) { return CMiscBaseGram::SetLanguage(code); }

int32_t CMiscValidGram::SetLanguage(uint16_t value)
{
    char region[kMiscRegionSize];
    ReadSyncSystemText(SyncSystemText::Language, region, sizeof region);
    // StoreLanguage is virtual, so a derived kind can pass the code on before GetLanguage is read
    // below.
    const int32_t stored = StoreLanguage(LanguageForRegion(region, value));
    if (stored != 0) {
        return stored;
    }
    // Tests the language read back and not the requested value, because the region may have
    // replaced it: in region "HJ" a request for 5 is stored as 0.
    if (GetLanguage() == 0) {
        if (CAnalysisBaseGram* analysis = GetOwner() != nullptr ? GetOwner()->GetAnalysisGram() : nullptr) {
            analysis->SetDistanceUnit(0);
        }
    } else {
        // The unqualified call reaches a derived kind's override, so its additional effects happen
        // as well.
        SetReturnLossMode(0);
    }
    return 0;
}

uint16_t CMiscValidGram::GetLanguage() { return static_cast<uint16_t>(ReadSyncConfigValue(SyncConfigKey::Language)); }

// ---- 0/1 settings ----

int32_t CMiscValidGram::SetFunction20(uint16_t value) { return value <= 1 ? CMiscBaseGram::SetFunction20(value) : 0; }
int32_t CMiscValidGram::SetAlarmSound(uint16_t value) { return value <= 1 ? CMiscBaseGram::SetAlarmSound(value) : 0; }

// Since an ignored value also gives 0, the result does not tell the caller whether the mode was
// stored.
int32_t CMiscValidGram::SetReturnLossMode(uint16_t value)
{
    return value <= 1 ? CMiscBaseGram::SetReturnLossMode(value) : 0;
}

// ---- System-manager readings ----

uint16_t CMiscValidGram::GetAlarmSound() { return static_cast<uint16_t>(ReadSyncConfigValue(SyncConfigKey::Alarm)); }

// The inverse of PowerSaveSeconds, by exact match: 300 s reads 2, but 301 s reads 0 like a time of
// 0.
uint16_t CMiscValidGram::GetBatteryPowerSave()
{
    const int32_t seconds = ReadSyncConfigValue(SyncConfigKey::AutoPowerOffTimeBattery);
    for (uint16_t index = 0; index < std::size(kMiscPowerSaveSeconds); ++index) {
        if (kMiscPowerSaveSeconds[index] == seconds) {
            return index;
        }
    }
    return 0;
}

uint16_t CMiscValidGram::GetPowerState()
{
    return static_cast<uint16_t>(ReadFromSyncManager([](ISyncSystemManager& m) { return m.GetPowerStateCode(); }));
}

// This reading uses the key BrightnessDc and the battery reading has a key of its own, so the two
// levels are independent.
uint16_t CMiscValidGram::GetAcBrightness() { return BrightnessLevel(ReadSyncConfigValue(SyncConfigKey::BrightnessDc)); }

uint16_t CMiscValidGram::GetBatteryBrightness()
{
    return BrightnessLevel(ReadSyncConfigValue(SyncConfigKey::BrightnessBattery));
}

uint16_t CMiscValidGram::GetReturnLossMode()
{
    // For other languages the kept mode is hidden, not changed, by this getter.
    return GetLanguage() == 0 ? static_cast<uint16_t>(ReadSyncConfigValue(SyncConfigKey::ReturnLossMode)) : 0;
}

uint16_t CMiscValidGram::GetFunction29()
{
    const bool usb = ReadSyncConfigValue(SyncConfigKey::UsbFunction) == 1;
    // Without an owner there is no menu function to ask, and the USB setting alone decides.
    const bool schedule = GetOwner() != nullptr && MenuFunctionOf(*GetOwner()) == kMiscScheduleMenuFunction;
    return usb || schedule ? 1 : 0;
}

uint16_t CMiscValidGram::GetFunction30()
{
    return static_cast<uint16_t>(ReadSyncConfigValue(SyncConfigKey::StartupMenu));
}

uint16_t CMiscValidGram::GetFunction33()
{
    return static_cast<uint16_t>(ReadSyncConfigValue(SyncConfigKey::LabelInputMode));
}

uint16_t CMiscValidGram::GetBacklightOff()
{
    // Reduces a time to a flag: 0 stays 0 and any other time, such as 300, reads 1.
    return ReadSyncConfigValue(SyncConfigKey::ScreenSaveTimeBattery) != 0 ? 1 : 0;
}

int32_t CMiscValidGram::ReadBatteryWord(uint8_t smartBatteryRegister)
{
    int32_t value = 0;
    // The value counts only when the driver returns 0; otherwise it is discarded.
    return SmartBatteryReadWord(smartBatteryRegister, &value) == 0 ? value : -1;
}

int32_t CMiscValidGram::ReadBatteryBlock(uint8_t smartBatteryRegister, char* buffer, size_t size)
{
    // Zero-filled so that a block without a terminator still ends as text: 32 bytes and their
    // count use at most 33 of the 64.
    char block[kMiscBatteryBlockSize] = {};
    if (SmartBatteryReadBlock(smartBatteryRegister, block) != 0) {
        return -1;
    }
    CopyGramText(buffer, size, block, sizeof block);
    return 0;
}

int32_t CMiscValidGram::GetFunction72() { return 1; }

uint16_t CMiscValidGram::IsAcAdapterConnected()
{
    return ReadFromSyncManager([](ISyncSystemManager& m) { return m.IsAcAdapterConnected(); }) ? 1 : 0;
}

uint16_t CMiscValidGram::GetTouchOperation()
{
    return static_cast<uint16_t>(ReadSyncConfigValue(SyncConfigKey::TouchOperationEnable));
}

uint16_t CMiscValidGram::GetFunction74()
{
    // Narrowed to 16 bits with no range check, like the other direct readings, so callers must be
    // ready for any kept value.
    return static_cast<uint16_t>(ReadSyncConfigValue(SyncConfigKey::LabelDisplay));
}
