/*
 * Feeds the setup dialogs with setting values, list contents, enabled states and page or title
 * choices. Dialog rows are enum values that index both a table of setting addresses and an array
 * of generated callback records, so a record's getter leads back to the table entry of its own
 * row. Settings are read afresh on each call. Some selectors do more than select: they announce a
 * displayed mode change or store the chosen mode list, and the list callbacks edit the item table
 * they are given.
 */
#include "menus/callbacks/MeasurementSettingCallbacks.h"

#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/MenuCallbackHost.h"
#include "menus/callbacks/TraceMenuState.h"
#include "menus/callbacks/WavelengthCaptions.h"
#include "menus/callbacks/WavelengthRowCallbacks.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/AnalysisFunction.h"
#include "params/areas/DisplayFunction.h"
#include "params/areas/FileFunction.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/MiscFunction.h"
#include "params/areas/ScheduleFunction.h"
#include "platform/messages/MessageIds.h"
#include "widgets/core/CallbackRecords.h"
#include "widgets/core/ValueText.h"

#include <array>
#include <cstring>
#include <utility>

using namespace lumidoc::message_ids;

namespace {

struct SetupValueSource {
    int32_t area;
    int32_t function;
};

// Indexed by SetupDialogValue, so the entries must stay in enum order. A surplus entry fails to
// compile, but a forgotten one does not: the tail would be zero-filled and its row would read area
// 0, function 0. The last two rows share one setting on purpose of their complementary checks,
// which ReadSetupDialogValue tells apart by row.
constexpr std::array<SetupValueSource, static_cast<size_t>(SetupDialogValue::Count)> kSetupValueSources{{
    {kAreaAcquisition, AcquisitionFunction::AutoEventSearch},
    {kAreaAcquisition, AcquisitionFunction::AutoDataSave},
    {kAreaAcquisition, AcquisitionFunction::AverageMode},
    {kAreaAcquisition, AcquisitionFunction::AverageType},
    {kAreaAcquisition, AcquisitionFunction::AverageIndex},
    {kAreaAcquisition, AcquisitionFunction::AverageTime},
    {kAreaAcquisition, AcquisitionFunction::PlugCheck},
    {kAreaAcquisition, AcquisitionFunction::FiberInUseAlarm},
    {kAreaFile, FileFunction::Drive},
    {kAreaAcquisition, AcquisitionFunction::StepRun},
    {kAreaAcquisition, AcquisitionFunction::PonState},
    {kAreaAnalysis, AnalysisFunction::SplitterState},
    {kAreaAcquisition, AcquisitionFunction::SplitterStages},
    {kAreaAcquisition, AcquisitionFunction::PonDirection},
    {kAreaAcquisition, AcquisitionFunction::FirstSplitRatio},
    {kAreaAcquisition, AcquisitionFunction::SecondSplitRatio},
    {kAreaAcquisition, AcquisitionFunction::BackscatterLevelBase},
    {kAreaAnalysis, AnalysisFunction::LaunchFiberStart},
    {kAreaAnalysis, AnalysisFunction::LaunchFiberEnd},
    {kAreaAnalysis, AnalysisFunction::LaunchFiberByLength},
    {kAreaAnalysis, AnalysisFunction::LaunchFiberByLength},
}};
// Indexed by SetupDialogNumber under the same ordering rule as the table above. The entries are
// read as 32-bit values, so a 16-bit setting belongs in the other table.
constexpr std::array<SetupValueSource, static_cast<size_t>(SetupDialogNumber::Count)> kSetupNumberSources{{
    {kAreaAnalysis, AnalysisFunction::SplitterLossThreshold},
    {kAreaAnalysis, AnalysisFunction::FailSplitterLossThreshold},
    {kAreaAnalysis, AnalysisFunction::SpliceLossThreshold},
    {kAreaAnalysis, AnalysisFunction::ReturnLossThreshold},
    {kAreaAnalysis, AnalysisFunction::EndOfFiberThreshold},
    {kAreaAnalysis, AnalysisFunction::FailReturnLossThreshold},
    {kAreaAnalysis, AnalysisFunction::FirstWavelengthTotalLossThreshold},
    {kAreaAnalysis, AnalysisFunction::SecondWavelengthTotalLossThreshold},
    {kAreaAnalysis, AnalysisFunction::ThirdWavelengthTotalLossThreshold},
    {kAreaAnalysis, AnalysisFunction::FourthWavelengthTotalLossThreshold},
    {kAreaAcquisition, AcquisitionFunction::FirstWavelengthIndexOfRefraction},
    {kAreaAcquisition, AcquisitionFunction::SecondWavelengthIndexOfRefraction},
    {kAreaAcquisition, AcquisitionFunction::ThirdWavelengthIndexOfRefraction},
    {kAreaAcquisition, AcquisitionFunction::FourthWavelengthIndexOfRefraction},
    {kAreaAnalysis, AnalysisFunction::LaunchFiberLength},
}};
constexpr int32_t kSetupDistanceScale = 10;

constexpr uint8_t kDisplayItemFirstCount = 10;
constexpr uint8_t kDisplayItemCount = 11;
constexpr size_t kSetupAutoBytes = 51;

// Expands the indices 0 to Count - 1 into one record each. The getter takes no argument, so the
// row has to be baked in as a template argument, which gives each row a function of its own.
template <size_t... I>
constexpr std::array<ItemValueAccess, sizeof...(I)> MakeSetupValueRecords(std::index_sequence<I...>)
{
    return {ItemValueAccess{nullptr, ReadSetupValueOf<static_cast<SetupDialogValue>(I)>, nullptr}...};
}
template <size_t... I>
constexpr std::array<NumericValueAccess, sizeof...(I)> MakeSetupNumberRecords(std::index_sequence<I...>)
{
    return {NumericValueAccess{nullptr, ReadSetupNumberOf<static_cast<SetupDialogNumber>(I)>, nullptr}...};
}

// Built at compile time from the enum's Count, so a new row gets its record automatically, while
// its source entry must be added by hand.
constexpr auto kSetupValueRecords =
    MakeSetupValueRecords(std::make_index_sequence<static_cast<size_t>(SetupDialogValue::Count)>{});
constexpr auto kSetupNumberRecords =
    MakeSetupNumberRecords(std::make_index_sequence<static_cast<size_t>(SetupDialogNumber::Count)>{});

bool IsMeasuredWavelength(uint16_t code)
{
    for (int32_t slot = 0; slot < kWavelengthSlots; ++slot) {
        const uint16_t slotCode = ReadWavelengthSlot(slot);
        // Unused slots hold the off code and are skipped, otherwise a table entry with that code
        // would count as measured.
        if (slotCode != kWavelengthOffCode && slotCode == code) {
            return true;
        }
    }
    return false;
}

uint16_t MeasurementMenuValue(int32_t function)
{
    return ReadSettingShort(kAreaMenu, function);
}

uint16_t SelectDialogTitle(MenuViewRole dialog, int32_t function)
{
    // The open dialog takes precedence: its title is 2 whether or not the setting is on.
    if (IsMenuView(GetMenuManager().GetActiveView(), dialog)) {
        return 2;
    }
    return ReadSettingShort(kAreaAnalysis, function) != 0 ? 1 : 0;
}

uint8_t SelectAnalysisKindPage()
{
    // Sent on each evaluation, without comparing anything first, unlike SelectMeasurementModeList,
    // which notifies only when its list changes.
    NotifyDisplayedModeChanged();
    return MeasurementMenuValue(MenuFunction::SetupPage) == 1 ? 1 : 0;
}

// Kinds 0 and 1 depend on the measurement setting: 1 and 3 give list 1, while 5 gives list 2 with
// the detail view open and 3 with it closed. Kinds 2 and 3 map straight to lists 4 and 5, and
// whatever is left falls back to list 0.
uint32_t MeasurementModeListOf(uint16_t kind)
{
    if (kind == 0 || kind == 1) {
        switch (ReadSettingShort(kAreaAcquisition, AcquisitionFunction::MeasurementSetting)) {
        case 1:
        case 3:
            return 1;
        case 5:
            return ReadSettingShort(kAreaAcquisition, AcquisitionFunction::DetailView) == 1 ? 2 : 3;
        default:
            return 0;
        }
    }
    if (kind == 2) {
        return 4;
    }
    return kind == 3 ? 5 : 0;
}

} // namespace

const ItemValueAccess& GetSetupDialogValueAccess(SetupDialogValue row)
{
    // The row is not range-checked, so it must be below Count. The returned reference points into
    // a constant table and stays valid for the whole run.
    return kSetupValueRecords[static_cast<size_t>(row)];
}

const NumericValueAccess& GetSetupDialogNumberAccess(SetupDialogNumber row)
{
    return kSetupNumberRecords[static_cast<size_t>(row)];
}

uint16_t ReadSetupDialogValue(SetupDialogValue row)
{
    const SetupValueSource& source = kSetupValueSources[static_cast<size_t>(row)];
    const uint16_t value = ReadSettingShort(source.area, source.function);
    // Two rows show opposite sides of one setting. A value of 1 reads as 1 here and 0 for the
    // event number, a value of 0 the other way round, and a value of 2 leaves both at 0.
    if (row == SetupDialogValue::SetOnDistance) {
        return value == 1 ? 1 : 0;
    }
    if (row == SetupDialogValue::SetOnEventNumber) {
        return value == 0 ? 1 : 0;
    }
    return value;
}

int32_t ReadSetupDialogNumber(SetupDialogNumber row)
{
    const SetupValueSource& source = kSetupNumberSources[static_cast<size_t>(row)];
    const int32_t value = ReadSettingInt(source.area, source.function);
    // Only the start distance is scaled: a stored 25 is returned as 250. The other rows pass
    // through unchanged.
    return row == SetupDialogNumber::FromStartDistance ? value * kSetupDistanceScale : value;
}

uint16_t GetDisplayItemWavelength(int32_t slot)
{
    // The slot must be 0 to 3. The wavelengths occupy functions 46 to 49, so slot 4 would read
    // function 50, which is the item of slot 0.
    return ReadSettingShort(kAreaSchedule, ScheduleFunction::FirstTraceWavelength + slot);
}

uint16_t GetDisplayItem(int32_t slot)
{
    return ReadSettingShort(kAreaSchedule, ScheduleFunction::FirstTraceItem + slot);
}

uint8_t ListDisplayItemWavelengths(const RadioItem* items)
{
    // The caller's table is refilled from its start, so it needs room for each wavelength that can
    // match. Entries beyond the returned count keep their old content.
    RadioItem* table = WritableItems(items);
    const RadioItem* wavelengths = GetWavelengthItemTable();
    uint8_t count = 0;
    // The bound stops one short, so the last entry of the wavelength table is never offered.
    for (size_t i = 0; i + 1 < kWavelengthTableEntries; ++i) {
        if (IsMeasuredWavelength(static_cast<uint16_t>(wavelengths[i].value))) {
            table[count++] = wavelengths[i];
        }
    }
    return count;
}

uint8_t MarkDisplayItemsOfSlot(const RadioItem* items, int32_t slot)
{
    RadioItem* table = WritableItems(items);
    const uint8_t count = slot == 0 ? kDisplayItemFirstCount : kDisplayItemCount;
    const uint16_t wavelength = GetDisplayItemWavelength(slot);
    for (uint8_t i = 0; i < count; ++i) {
        // Enabled again before the check, so a mark left by an earlier call does not outlive the
        // conflict that caused it.
        table[i].selectable = 1;
        const uint16_t code = static_cast<uint16_t>(table[i].value);
        // Item 0 skips the conflict check, so several slots can hold it at once.
        if (code == 0) {
            continue;
        }
        for (int32_t other = 0; other < kDisplayItemSlots; ++other) {
            // If slots 1 and 2 share a wavelength and slot 2 shows item 3, item 3 is disabled in
            // the list of slot 1. The slot itself is left out of the comparison, so its own
            // current item stays selectable.
            if (other != slot && GetDisplayItemWavelength(other) == wavelength && GetDisplayItem(other) == code) {
                table[i].selectable = 0;
            }
        }
    }
    return count;
}

int32_t IsMarkerInfoEditable()
{
    return ReadSettingShort(kAreaDisplay, DisplayFunction::WaveExpand) != 1 ? 1 : 0;
}

int32_t IsHighSnrEditable()
{
    return ReadSettingShort(kAreaAcquisition, AcquisitionFunction::PonSelectable) != 0 ? 1 : 0;
}

uint16_t IsDetailOpen()
{
    // Hands back the raw setting rather than reducing it to 0 or 1 as the neighbouring predicates
    // do.
    return ReadSettingShort(kAreaAcquisition, AcquisitionFunction::DetailView);
}

uint8_t SelectAverageLabel()
{
    return ReadSettingShort(kAreaAcquisition, AcquisitionFunction::AverageType) == 2 ? 1 : 0;
}

int32_t IsJudgementEditable()
{
    return ReadSettingShort(kAreaAnalysis, AnalysisFunction::FailEventDetection) == 1 ? 1 : 0;
}

uint16_t SelectMacroBendingTitle()
{
    return SelectDialogTitle(MenuViewRole::MacroBendingDialog, AnalysisFunction::MacrobendingDisplay);
}

uint16_t SelectLaunchFiberTitle()
{
    return SelectDialogTitle(MenuViewRole::LaunchFiberSettingDialog, AnalysisFunction::LaunchFiberActive);
}

int32_t IsMacroBendingEditable()
{
    return ReadSettingShort(kAreaAnalysis, AnalysisFunction::AnalysisMode) != 6 ? 1 : 0;
}

uint8_t SelectOtdrSetupPage()
{
    return ReadSettingShort(kAreaMisc, MiscFunction::Language) == 0 ? 1 : 0;
}

uint8_t SelectSimpleSetupPage()
{
    return SelectAnalysisKindPage();
}

uint8_t SelectPonSetupPage()
{
    return SelectAnalysisKindPage();
}

uint16_t SelectSetupTitle()
{
    return MeasurementMenuValue(MenuFunction::SetupPage) == 1 ? 1 : 0;
}

uint8_t SelectMeasurementModeList()
{
    const uint32_t list = MeasurementModeListOf(MeasurementMenuValue(MenuFunction::SetupPage));
    // The comparison has to come before SetModeList. Once the new list is stored the two would be
    // equal and the change would go unnoticed.
    if (list != GetModeList()) {
        NotifyDisplayedModeChanged();
    }
    SetModeList(list);
    return static_cast<uint8_t>(list);
}

int32_t IsAverageUnitEditable()
{
    return MeasurementMenuValue(MenuFunction::InstrumentFunction) != 14 ? 1 : 0;
}

uint16_t GetEventFixMode()
{
    if (ReadSettingShort(kAreaAnalysis, AnalysisFunction::EventFixState) == 0) {
        return 0;
    }
    const uint16_t mode = MeasurementMenuValue(MenuFunction::EventFixMode);
    // Modes other than 1 and 2 are reported as 0, the same answer as with event fix off, so a
    // stored 3 reads as no mode.
    return mode == 1 || mode == 2 ? mode : 0;
}

int32_t IsReferenceTraceSet()
{
    return ReadSettingShort(kAreaAnalysis, AnalysisFunction::ReferenceTrace) == 1 ? 1 : 0;
}

void SetHighResolutionCaption(RadioItem* items)
{
    // Writes into the caller's table, which must have at least two entries. Both captions are
    // assigned explicitly, so leaving setting 5 restores the longer one.
    items[1].labelId = ReadSettingShort(kAreaAcquisition, AcquisitionFunction::MeasurementSetting) == 5
                               ? kMsgHighRes
                               : kMsgHighResolution;
}

// Shares its parameter list with FormatEndFaceCount, but gives no value a special text.
void FormatPlainValue(const int32_t* value, char* out, size_t size, const ValueFormatRecord& record,
                      int32_t valuePrefix, int32_t displayPrefix)
{
    FormatItemValue(value, out, size, record, valuePrefix, displayPrefix);
}

int32_t FormatAutoText(char* buffer)
{
    // No size is passed in, so the caller's buffer must hold at least kSetupAutoBytes bytes.
    CopyMessageText(static_cast<int32_t>(kMsgAuto), buffer, kSetupAutoBytes);
    return static_cast<int32_t>(std::strlen(buffer));
}
