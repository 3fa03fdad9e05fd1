/*
 * Builds the choice lists of the measurement conditions from the codes the installed unit offers,
 * keeping those that have a caption in the matching text table. Lists reach the screens in two
 * ways. Rotaries entered with RegisterConditionRotary are refilled through RefillConditionRotaries
 * whenever a getter or RefillSet function of their kind runs, so registration has to come first.
 * The List functions instead write into the item table they are given and return how many rows
 * they used. The registry is the only state held here; settings and unit data are read again on
 * every call.
 */
#include "menus/callbacks/ConditionItemLists.h"

#include "measure/OtdrUnitCapabilities.h"
#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/MeasurementSettingCallbacks.h"
#include "menus/callbacks/MenuCallbackHost.h"
#include "menus/callbacks/WavelengthCaptions.h"
#include "menus/callbacks/WavelengthRowCallbacks.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/CalibrateOTDRFunction.h"
#include "params/areas/CalibratePowerMeterFunction.h"
#include "params/areas/LightSourceFunction.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/PowerMeterFunction.h"
#include "platform/messages/CodeTextTables.h"
#include "platform/messages/MessageIds.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/values/CodeTables.h"
#include "platform/values/ResolutionChoice.h"
#include "widgets/core/CallbackRecords.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

using namespace lumidoc::message_ids;

namespace {

using lumidoc::messages::CodeTextRecord;
using lumidoc::messages::FindTextIdByCode;

constexpr uint16_t kConditionAutomatic = 1;
// The list rules compare raw codes with this value. "Auto", code 1, lies below it and therefore
// passes the 100 km limit.
constexpr uint16_t kConditionLongestLimitedRange = 1000; // 100 km
constexpr uint16_t kConditionPonMode = 5;
constexpr uint16_t kConditionMultiWavelengthMode = 3;
constexpr uint16_t kConditionNormalSampling = 0x4000;
constexpr uint16_t kConditionHighSampling = 0x8000;
constexpr size_t kConditionAverageEntries = 14;
constexpr size_t kConditionPlainAverageEntries = 12; // up to "2^18"
constexpr uint16_t kConditionPowerMeterType = 3;
constexpr uint16_t kConditionUnitWithoutSm1240 = 12;
constexpr uint16_t kConditionSm1240 = 9;

// Widths in centimetres: 500 in entry 3 is 5 m and 6000000 in entry 17 is 60 km. The entry index
// is also the item's code, so moving an entry changes what a selected code means.
constexpr std::array<int32_t, kDivisionWidthEntries> kDivisionWidths{
    2147483647, 100, 200, 500, 1000, 2000, 5000, 10000, 20000, 50000, 100000, 200000, 500000,
    1000000, 2000000, 3000000, 4000000, 6000000};
// Runs parallel to kDivisionWidths; a width added or moved there needs the same change here. The
// items keep pointers to these literals, which last for the whole run.
constexpr std::array<const char*, kDivisionWidthEntries> kDivisionCaptions{
    "0", "1m/div", "2m/div", "5m/div", "10m/div", "20m/div", "50m/div", "100m/div", "200m/div",
    "500m/div", "1km/div", "2km/div", "5km/div", "10km/div", "20km/div", "30km/div", "40km/div", "60km/div"};

struct ConditionRotaryEntry {
    RadioButtonDescriptor* descriptor = nullptr;
    ConditionListRule rule = ConditionListRule::Every;
};

// For each kind only the first counts[kind] entries are in use; the rest hold null descriptors and
// must not be followed.
struct ConditionRegistry {
    std::array<std::array<ConditionRotaryEntry, kConditionRotariesPerKind>, static_cast<size_t>(ConditionKind::Count)>
        entries{};
    std::array<size_t, static_cast<size_t>(ConditionKind::Count)> counts{};
};

// The registry is built on the first call, so a rotary may be registered from any start-up code
// without depending on initialisation order.
ConditionRegistry& ConditionRotaries()
{
    static ConditionRegistry registry;
    return registry;
}

// What the extra rules look at, read once per refill.
struct ConditionRuleState {
    bool realtime = false;
    bool settingModePon = false;
    bool splitterStage = false;
};

ConditionRuleState ReadConditionRuleState()
{
    // The values are matched to the fields by position. All three are bool, so a changed order
    // would still compile and silently swap the rules' inputs.
    return {GetInstrumentStatus().IsRealtimeRunning(),
            ReadSettingShort(kAreaAcquisition, AcquisitionFunction::MeasurementSetting) == kConditionPonMode,
            ReadSettingShort(kAreaAcquisition, AcquisitionFunction::SplitterStages) != 0};
}

// Tells whether a value stays in the list under the rotary's rule. With OtdrConditionMenu, real
// time drops code 1, and setting mode 5 drops 2000 but keeps 1000. The distance rules look only at
// the code, whatever the kind, so they make sense only for distance rotaries.
bool ConditionRuleAllows(ConditionListRule rule, const ConditionRuleState& state, uint16_t value)
{
    switch (rule) {
    case ConditionListRule::UpTo100km:
        return value <= kConditionLongestLimitedRange;
    case ConditionListRule::Splitter:
        return !state.splitterStage || value <= kConditionLongestLimitedRange;
    case ConditionListRule::OtdrConditionMenu:
        return !(state.realtime && value == kConditionAutomatic) &&
               !(state.settingModePon && value > kConditionLongestLimitedRange);
    case ConditionListRule::WithoutAuto:
        return value != kConditionAutomatic;
    case ConditionListRule::Every:
        break;
    }
    return true;
}

// Appends the table entry of every value that has one.
uint8_t AppendTableItems(RadioItem* items, const CodeTextRecord* table, const SelectableList& values,
                         ConditionListRule rule, const ConditionRuleState& state)
{
    // Filling starts at items[0], so earlier rows are overwritten and the rows end up without
    // gaps. The table's size is not known here; the caller must provide room for every value that
    // can pass.
    uint8_t count = 0;
    for (int32_t i = 0; i < values.count; ++i) {
        const uint16_t value = values.values[static_cast<size_t>(i)];
        const int32_t caption = FindTextIdByCode(table, value);
        // A text id of 0 means the table has no caption for the code, and such a value is not
        // offered.
        if (caption == 0 || !ConditionRuleAllows(rule, state, value)) {
            continue;
        }
        // The cast keeps the 16 bits but may change the sign: 0x8000 is stored as -32768 and gives
        // 0x8000 again when cast back to uint16_t.
        items[count++] = {static_cast<uint32_t>(caption), static_cast<int16_t>(value), 1, 0, nullptr};
    }
    return count;
}

void RefillConditionRotaries(ConditionKind kind, const CodeTextRecord* table, const SelectableList& values)
{
    const size_t index = static_cast<size_t>(kind);
    // Read once before the loop, so all rotaries of the kind are filtered against the same state.
    const ConditionRuleState state = ReadConditionRuleState();
    ConditionRegistry& registry = ConditionRotaries();
    for (size_t i = 0; i < registry.counts[index]; ++i) {
        ConditionRotaryEntry& entry = registry.entries[index][i];
        const uint8_t count = AppendTableItems(entry.descriptor->items, table, values, entry.rule, state);
        // The flag shares the byte with the count: five rows give 0x85. An empty list still
        // carries the flag and becomes 0x80.
        entry.descriptor->count = static_cast<uint8_t>(count | kRadioCountInstalled);
    }
}

AcquisitionCondition ReadCurrentCondition()
{
    AcquisitionCondition condition;
    condition.wavelength = ReadSettingShort(kAreaAcquisition, AcquisitionFunction::Wavelength);
    condition.range = ReadSettingShort(kAreaAcquisition, AcquisitionFunction::DistanceRange);
    condition.pulseWidth = ReadSettingShort(kAreaAcquisition, AcquisitionFunction::PulseWidth);
    condition.entrySelector = ReadSettingShort(kAreaAcquisition, AcquisitionFunction::PonState);
    return condition;
}

// Slots that are off are skipped and the codes packed: with slots 0 and 2 on, their codes stand at
// places 0 and 1 and count is 2.
WavelengthCodeList ReadSlotWavelengths()
{
    WavelengthCodeList list;
    for (int32_t slot = 0; slot < kWavelengthSlots; ++slot) {
        if (IsWavelengthSlotOn(slot)) {
            list.codes[static_cast<size_t>(list.count++)] = ReadWavelengthSlot(slot);
        }
    }
    return list;
}

IMenuCallbackHost& ConditionHost()
{
    return GetMenuCallbackHost();
}

// A refusal by the host gives 0, which callers see as "not more than one wavelength".
uint8_t UnitWavelengthCount()
{
    WavelengthCodeList list;
    return ConditionHost().GetUnitWavelengths(&list) ? static_cast<uint8_t>(list.count) : 0;
}

bool IsMultiWavelengthActive()
{
    // In setting mode 3 the host alone decides and the all-wavelengths request is not looked at;
    // in the other modes the request alone decides.
    if (ReadSettingShort(kAreaAcquisition, AcquisitionFunction::MeasurementSetting) == kConditionMultiWavelengthMode) {
        return GetMenuCallbackHost().IsMultiWavelengthMeasurement();
    }
    return ReadSettingShort(kAreaAcquisition, AcquisitionFunction::AllWavelengthsRequest) == 1;
}

} // namespace

// The registry keeps the bare pointer and each refill writes through it, so the descriptor and its
// item table must live until ClearConditionRotaries. ConditionKind::Count is refused as a kind,
// and so is a seventeenth rotary of one kind.
bool RegisterConditionRotary(ConditionKind kind, RadioButtonDescriptor* descriptor, ConditionListRule rule)
{
    const size_t index = static_cast<size_t>(kind);
    ConditionRegistry& registry = ConditionRotaries();
    if (descriptor == nullptr || index >= registry.counts.size() ||
        registry.counts[index] >= kConditionRotariesPerKind) {
        return false;
    }
    registry.entries[index][registry.counts[index]++] = {descriptor, rule};
    return true;
}

// Drops the pointers only; the descriptors keep the items and counts of their last refill.
void ClearConditionRotaries()
{
    ConditionRotaries() = ConditionRegistry{};
}

// Only the wavelength is put into the condition, since the range is what is being chosen. The
// return value is the current setting even when the refreshed list no longer contains it.
uint16_t GetDistanceRangeForList()
{
    SelectableList ranges;
    AcquisitionCondition condition;
    condition.wavelength = ReadSettingShort(kAreaAcquisition, AcquisitionFunction::Wavelength);
    if (!ConditionHost().GetUnitDistanceRanges(condition, &ranges)) {
        // After a refusal nothing the host may have left in the list is used; the rotaries become
        // empty instead of keeping old rows. The other refills do the same.
        ranges.count = 0;
    }
    RefillConditionRotaries(ConditionKind::DistanceRange, lumidoc::messages::DistanceRangeTexts, ranges);
    return ReadSettingShort(kAreaAcquisition, AcquisitionFunction::DistanceRange);
}

// Works on the DistanceRangeSet rotaries, offering what the host reports for the wavelengths of
// the slots that are on, yet returns the same range setting as the single-wavelength getter.
uint16_t GetSetDistanceRangeForList()
{
    SelectableList ranges;
    if (!ConditionHost().GetUnitCommonDistanceRanges(ReadSlotWavelengths(), &ranges)) {
        ranges.count = 0;
    }
    RefillConditionRotaries(ConditionKind::DistanceRangeSet, lumidoc::messages::DistanceRangeTexts, ranges);
    return ReadSettingShort(kAreaAcquisition, AcquisitionFunction::DistanceRange);
}

// The widths are asked for the wavelength and range set at this moment, so a change of either
// needs another call before the list fits again.
uint16_t GetPulseWidthForList()
{
    SelectableList widths;
    if (!ConditionHost().GetUnitPulseWidths(ReadCurrentCondition(), &widths)) {
        widths.count = 0;
    }
    RefillConditionRotaries(ConditionKind::PulseWidth, lumidoc::messages::PulseWidthTexts, widths);
    return ReadSettingShort(kAreaAcquisition, AcquisitionFunction::PulseWidth);
}

uint16_t GetAttenuationForList()
{
    SelectableList attenuations;
    if (!ConditionHost().GetUnitAttenuations(ReadCurrentCondition(), &attenuations)) {
        attenuations.count = 0;
    }
    RefillConditionRotaries(ConditionKind::Attenuation, lumidoc::messages::AttenuationTexts, attenuations);
    return ReadSettingShort(kAreaAcquisition, AcquisitionFunction::Attenuation);
}

// The range comes from the caller and not from the settings. The wavelengths go to the host as the
// slot list, so the condition's own wavelength keeps its default.
void RefillSetPulseWidths(uint16_t range)
{
    SelectableList widths;
    AcquisitionCondition condition;
    condition.range = range;
    if (!ConditionHost().GetUnitCommonPulseWidths(ReadSlotWavelengths(), condition, &widths)) {
        widths.count = 0;
    }
    RefillConditionRotaries(ConditionKind::PulseWidthSet, lumidoc::messages::PulseWidthTexts, widths);
}

void RefillSetAttenuations(uint16_t range, uint16_t pulseWidth)
{
    SelectableList attenuations;
    AcquisitionCondition condition;
    condition.range = range;
    condition.pulseWidth = pulseWidth;
    if (!ConditionHost().GetUnitCommonAttenuations(ReadSlotWavelengths(), condition, &attenuations)) {
        attenuations.count = 0;
    }
    RefillConditionRotaries(ConditionKind::AttenuationSet, lumidoc::messages::AttenuationTexts, attenuations);
}

uint16_t GetSamplingInterval()
{
    return ReadSettingShort(kAreaAcquisition, AcquisitionFunction::SamplingInterval);
}

// With one wavelength active, lists the group belonging to the current wavelength. With several,
// writes one row per slot in slot order, leaving out slots whose code has no item; the slots' on
// state is not asked.
uint8_t ListMainWavelengths(const RadioItem* items)
{
    RadioItem* table = WritableItems(items);
    if (!IsMultiWavelengthActive()) {
        return ListUnitWavelengthGroup(table, ReadSettingShort(kAreaAcquisition, AcquisitionFunction::Wavelength));
    }
    uint8_t count = 0;
    for (int32_t slot = 0; slot < kWavelengthSlots; ++slot) {
        if (const RadioItem* item = FindWavelengthItem(ReadWavelengthSlot(slot))) {
            table[count++] = *item;
        }
    }
    return count;
}

uint8_t ListSimpleWavelengths(const RadioItem* items)
{
    RadioItem* table = WritableItems(items);
    // Fills the same table as the line below extends, so the multi-wavelength row comes last and
    // the table needs one place more than the unit's wavelengths.
    uint8_t count = ListUnitWavelengths(items);
    const uint16_t function = ReadSettingShort(kAreaMenu, MenuFunction::InstrumentFunction);
    // The extra row is offered only outside real time, with at least two unit wavelengths, and not
    // in instrument functions 9 and 13.
    if (!GetInstrumentStatus().IsRealtimeRunning() && UnitWavelengthCount() > 1 && function != 9 && function != 13) {
        table[count++] = {kMsgMultiWl, static_cast<int16_t>(kMultiWavelengthCode), 1, 0, nullptr};
    }
    return count;
}

// Returns the code of the extra row that ListSimpleWavelengths adds, so the current value matches
// that row while all wavelengths are requested.
uint16_t GetSimpleWavelength()
{
    return ReadSettingShort(kAreaAcquisition, AcquisitionFunction::AllWavelengthsRequest) == 1
               ? kMultiWavelengthCode
               : ReadSettingShort(kAreaAcquisition, AcquisitionFunction::Wavelength);
}

// Joins the names of the group 1 wavelengths with "/" and returns the text length. The text is
// empty when a single wavelength is chosen or the host refuses. The buffer must hold
// kCallbackTextBytes.
int32_t FormatMultiWavelengthList(char* buffer)
{
    buffer[0] = '\0';
    WavelengthCodeList wavelengths;
    if (GetSimpleWavelength() != kMultiWavelengthCode || !ConditionHost().GetUnitWavelengths(&wavelengths)) {
        return 0;
    }
    size_t used = 0;
    for (int32_t i = 0; i < wavelengths.count; ++i) {
        const uint16_t code = wavelengths.codes[static_cast<size_t>(i)];
        int32_t group = 0;
        if (!ConditionHost().GetUnitWavelengthGroup(code, &group) || group != 1) {
            continue;
        }
        std::array<char, 64> name{};
        FormatWavelengthName(code, name.data(), name.size());
        // The separator depends on the text so far and not on the index, so skipped codes leave no
        // leading "/".
        const int written = std::snprintf(buffer + used, kCallbackTextBytes - used, "%s%s", used == 0 ? "" : "/",
                                          name.data());
        // snprintf returns the length it wanted, not what fitted. The cap keeps used on the
        // terminator after a cut; the next call then has a size of 1 and adds nothing, and the
        // size never wraps below zero. A negative error result counts as 0.
        used = std::min(kCallbackTextBytes - 1, used + static_cast<size_t>(std::max(written, 0)));
    }
    return static_cast<int32_t>(used);
}

uint8_t ListLightSourceModulations(const RadioItem* items)
{
    SelectableList modulations;
    if (!ConditionHost().GetUnitModulations(ReadSettingShort(kAreaLightSource, LightSourceFunction::Wavelength),
                                            &modulations)) {
        return 0;
    }
    // The Every rule does not look at the rule state, so an empty one will do.
    return AppendTableItems(WritableItems(items), lumidoc::messages::ModulationTexts, modulations,
                            ConditionListRule::Every, {});
}

uint8_t ListAdjustWavelengths(const RadioItem* items)
{
    RadioItem* table = WritableItems(items);
    WavelengthCodeList wavelengths;
    if (!ConditionHost().GetUnitWavelengths(&wavelengths)) {
        return 0;
    }
    // Despite the name, this choice also lets code 9 through beside codes 1 and 2.
    const bool multimodeOnly =
            ReadSettingShort(kAreaCalibratePowerMeter, CalibratePowerMeterFunction::PowerMeterType) ==
                    kConditionPowerMeterType &&
            ReadSettingShort(kAreaPowerMeter, PowerMeterFunction::LightSourceLink) == 1;
    // Module type 12 hides code 9, unless service information is enabled.
    const bool withoutSm1240 =
            ReadSettingShort(kAreaCalibrateOTDR, CalibrateOTDRFunction::ModuleType) == kConditionUnitWithoutSm1240 &&
            !IsServiceInformationEnabled();
    uint8_t count = 0;
    for (int32_t i = 0; i < wavelengths.count; ++i) {
        const uint16_t code = wavelengths.codes[static_cast<size_t>(i)];
        const RadioItem* item = FindWavelengthItem(code);
        // The first condition wins: when both hold, code 9 is listed.
        const bool listed = multimodeOnly ? (code == 1 || code == 2 || code == kConditionSm1240)
                                          : !(withoutSm1240 && code == kConditionSm1240);
        if (item != nullptr && listed) {
            table[count++] = *item;
        }
    }
    return count;
}

uint8_t ListPowerCheckerWavelengths(const RadioItem* items)
{
    RadioItem* table = WritableItems(items);
    WavelengthCodeList wavelengths;
    if (!ConditionHost().GetUnitPowerMonitorWavelengths(&wavelengths)) {
        return 0;
    }
    // The count comes from the host and is used as an index, so it is held between 0 and the
    // capacity of the code array.
    const int32_t listed = std::clamp<int32_t>(wavelengths.count, 0, static_cast<int32_t>(WavelengthCodeList::kCapacity));
    uint8_t count = 0;
    for (int32_t i = 0; i < listed; ++i) {
        const uint16_t code = wavelengths.codes[static_cast<size_t>(i)];
        const int32_t textId = lumidoc::messages::FindTextIdByCode(lumidoc::messages::WavelengthTexts, code);
        if (textId != 0) {
            table[count++] = {static_cast<uint32_t>(textId), static_cast<int16_t>(code), 1, 0, nullptr};
        }
    }
    return count;
}

// With service information the rows are the resolutions for the current pulse width and range;
// otherwise they are the two fixed codes for normal and high sampling. Either way, codes without a
// caption drop out.
uint8_t ListSampleIntervals(const RadioItem* items)
{
    RadioItem* table = WritableItems(items);
    SelectableList intervals;
    if (IsServiceInformationEnabled()) {
        int32_t pulseWidth = ReadSettingShort(kAreaAcquisition, AcquisitionFunction::PulseWidth);
        // "Auto" is not an actual width, so the resolutions are looked up with the pulse width in
        // use.
        if (pulseWidth == kConditionAutomatic) {
            pulseWidth = lumidoc::values::CheckPulseWidth(
                    ReadSettingInt(kAreaAcquisition, AcquisitionFunction::PulseWidthInUse));
        }
        std::array<int32_t, lumidoc::values::kPulseWidthResolutionListSize> resolutions{};
        const int32_t listed = lumidoc::values::ListPulseWidthResolutions(
            pulseWidth, ReadSettingShort(kAreaAcquisition, AcquisitionFunction::DistanceRange), resolutions.data());
        for (int32_t i = 0; i < listed && intervals.count < static_cast<int32_t>(SelectableList::kCapacity); ++i) {
            intervals.values[static_cast<size_t>(intervals.count++)] = static_cast<uint16_t>(resolutions[static_cast<size_t>(i)]);
        }
    } else {
        intervals.count = 2;
        intervals.values[0] = kConditionNormalSampling;
        intervals.values[1] = kConditionHighSampling;
    }
    const uint8_t count = AppendTableItems(table, lumidoc::messages::SamplingIntervalTexts, intervals,
                                           ConditionListRule::Every, {});
    // Applied only when at least two rows were written; a single row keeps its table caption.
    if (count > 1) {
        SetHighResolutionCaption(table);
    }
    return count;
}

// Writes all 14 rows in either case and trims only the returned count, so the table needs 14
// places even when 12 are shown. The two rows reserved for service information must stay last in
// the text table.
uint8_t ListAverageCounts(const RadioItem* items)
{
    RadioItem* table = WritableItems(items);
    for (size_t i = 0; i < kConditionAverageEntries; ++i) {
        const CodeTextRecord& row = lumidoc::messages::AverageIndexTexts[i];
        table[i] = {static_cast<uint32_t>(row.textId), static_cast<int16_t>(row.code), 1, 0, nullptr};
    }
    return static_cast<uint8_t>(IsServiceInformationEnabled() ? kConditionAverageEntries
                                                              : kConditionPlainAverageEntries);
}

// Lists the widths within the viewer's limits, both ends included. Limits of 1000 and 10000 give
// entries 4 to 7, "10m/div" to "100m/div". The item's code is the entry index, which
// GetDivisionWidth turns back into a width.
uint8_t ListDistancePerDivision(const RadioItem* items)
{
    RadioItem* table = WritableItems(items);
    int32_t largest = 0;
    int32_t smallest = 0;
    if (!GetMenuCallbackHost().GetViewerDivisionLimits(&largest, &smallest)) {
        return 0;
    }
    uint8_t count = 0;
    for (size_t entry = 0; entry < kDivisionWidthEntries; ++entry) {
        if (kDivisionWidths[entry] >= smallest && kDivisionWidths[entry] <= largest) {
            // Text id 0 goes with a direct caption pointer, as these captions are not catalogue
            // texts.
            table[count++] = {0, static_cast<int16_t>(entry), 1, 0, kDivisionCaptions[entry]};
        }
    }
    return count;
}

// An index past the table gives 0, which is no width in the table; a caller that divides by the
// result has to check for it.
int32_t GetDivisionWidth(size_t entry)
{
    return entry < kDivisionWidthEntries ? kDivisionWidths[entry] : 0;
}
