// COtdrUnitSpec: the installed unit type, its wavelengths, the measurement
// conditions it offers and its presets.

#include "measure/OtdrUnitCapabilities.h"

#include "measure/OtdrUnitLookup.h"
#include "measure/SystemManagerQuery.h"
#include "platform/values/CodeTables.h"

namespace otdr {
namespace {

// Key of the pulse width list that GetSelectablePulseWidths uses in factory or product mode
// instead of the key in the range record. PulseWidthLists needs a row with this key, or every
// request with a concrete range fails in that mode.
constexpr int32_t kFullPulseWidthList = 5;

// Goes from the wavelength code to its laser kind, from there to that kind's preset row, and takes
// the first threshold at or above the distance. Thresholds must therefore ascend: with 100000 and
// 250000 in a row, a distance of 150000 takes the second. A distance beyond the last threshold, an
// unknown code or a kind without a row gives null.
const PresetRecord* PresetOf(uint16_t code, int32_t distance, uint16_t key)
{
    const WavelengthRecord* record = WavelengthRecordOf(code);
    const PresetRow* row = record != nullptr ? RowWithKey(PresetRows(), record->laserKind, &PresetRow::kind) : nullptr;
    for (size_t t = 0; row != nullptr && t < PresetRow::kCapacity; ++t) {
        const PresetThreshold& threshold = row->thresholds[t];
        // The end marker is tested before the comparison so that it cannot be taken for a
        // distance. A row that uses all its slots needs no marker, because the loop bound stops
        // it.
        if (threshold.distance == kOtdrTableEnd) {
            break;
        }
        if (threshold.distance >= distance) {
            const auto it = std::find_if(std::begin(threshold.records), std::end(threshold.records),
                                         [key](const PresetRecord& r) { return r.key == key; });
            // The first fitting threshold decides alone: when it lacks the key, the search ends
            // with null and does not move on to a longer distance. The pointer refers to the
            // record inside the row, not to a copy.
            return it != std::end(threshold.records) ? &*it : nullptr;
        }
    }
    return nullptr;
}

// Keeps, in the order of the first wavelength's list, the values that every
// other listed wavelength offers too.
template <typename BuildList>
bool CommonList(const WavelengthCodeList& wavelengths, const AcquisitionCondition& condition, BuildList build,
                SelectableList* list)
{
    // The first code is read below without another look at the count, so an empty list has to be
    // turned away here.
    if (!ValidWavelengthList(wavelengths)) {
        return false;
    }
    SelectableList common;
    // Only the wavelength changes from one pass to the next. Range, pulse width and entry selector
    // stay those of the caller, while the caller's own wavelength is ignored.
    AcquisitionCondition each = condition;
    each.wavelength = wavelengths.codes[0];
    if (!build(each, &common)) {
        return false;
    }
    // The list of wavelength 0 is the seed, so the loop starts at 1 and narrows it step by step.
    // For example, 1, 10, 20, 50 against 1, 20, 50, 100 leaves 1, 20, 50.
    for (int32_t w = 1; w < wavelengths.count; ++w) {
        SelectableList other;
        each.wavelength = wavelengths.codes[static_cast<size_t>(w)];
        if (!build(each, &other)) {
            return false;
        }
        SelectableList kept;
        for (int32_t i = 0; i < common.count; ++i) {
            const uint16_t value = common.values[static_cast<size_t>(i)];
            if (Contains(other, value)) {
                Append(kept, value);
            }
        }
        common = kept;
    }
    // The three builders used in this file each put the automatic code first, so their lists share
    // at least that value. A result holding only 1 is therefore a success meaning that no concrete
    // value is common.
    if (common.count == 0) {
        return false;
    }
    *list = common;
    return true;
}

// The column index is not checked against the row, so callers must pass a valid constant. The
// value goes out raw, even when it is the end marker.
bool UnitColumn(size_t column, int32_t* value)
{
    const UnitRow* row = InstalledUnitRow();
    if (row == nullptr) {
        return false;
    }
    *value = row->columns[column];
    return true;
}

// An end marker in the cell means that the unit has no such wavelength. It is reported as false
// before the narrowing cast could turn it into a code.
bool UnitWavelengthColumn(size_t column, uint16_t* code)
{
    int32_t value = 0;
    if (!UnitColumn(column, &value) || value == kOtdrTableEnd) {
        return false;
    }
    *code = static_cast<uint16_t>(value);
    return true;
}

// The installed unit's wavelength codes that pass the test, in list order.
template <typename Test>
bool UnitWavelengthCodes(Test test, WavelengthCodeList* list)
{
    const UnitWavelengths* unit = InstalledWavelengths();
    if (unit == nullptr) {
        return false;
    }
    // Collected locally so that the caller's list stays untouched if appending fails halfway.
    WavelengthCodeList found;
    for (const WavelengthRecord& record : unit->records) {
        if (record.code == kOtdrTableEnd) {
            break;
        }
        if (test(record) && !AppendWavelength(found, record.code)) {
            return false;
        }
    }
    *list = found;
    // Finding no matching record is still a success, with a count of 0. Callers that need a
    // wavelength must check the count.
    return true;
}

} // namespace
} // namespace otdr

// The type is process-wide, not part of the object: constructing a further COtdrUnitSpec sets it
// back to 1 for all users. Construct first, then call SetUnitType.
COtdrUnitSpec::COtdrUnitSpec() { otdr::InstallUnitType(1); }

// ---- Unit type and identity ----

bool COtdrUnitSpec::GetUnitType(uint16_t* type) const
{
    *type = static_cast<uint16_t>(otdr::InstalledType());
    return true;
}

bool COtdrUnitSpec::SetUnitType(uint16_t type)
{
    // Checked before installing, because the unit look-ups search their tables by the installed
    // type and would fail with an unknown one. A refused type leaves the previous one in force.
    if (otdr::RowWithKey(otdr::UnitRows(), type, &otdr::UnitRow::type) == nullptr) {
        return false;
    }
    otdr::InstallUnitType(type);
    return true;
}

void COtdrUnitSpec::SetMeasureTime(int32_t value) { measureTime_.store(value); }

// The number in the method name is not the index passed on: GetUnitColumn2 reads index 0,
// GetUnitColumn8 index 3, GetUnitColumn14 index 6, GetUnitColumn16 index 7 and GetUnitColumn18
// index 8.
bool COtdrUnitSpec::GetUnitColumn2(uint16_t* code) const { return otdr::UnitWavelengthColumn(0, code); }
bool COtdrUnitSpec::GetDefaultPowerMonitorWavelength(uint16_t* code) const { return otdr::UnitWavelengthColumn(1, code); }
bool COtdrUnitSpec::GetDefaultLightSourceWavelength(uint16_t* code) const { return otdr::UnitWavelengthColumn(2, code); }
// Reads the same cell as the default light-source wavelength, so a change to that table column
// moves both answers.
bool COtdrUnitSpec::GetLossTestWavelengthCode(uint16_t* code) const { return otdr::UnitWavelengthColumn(2, code); }
bool COtdrUnitSpec::GetUnitColumn8(int32_t* value) const { return otdr::UnitColumn(3, value); }
bool COtdrUnitSpec::GetUnitColumn16(int32_t* value) const { return otdr::UnitColumn(7, value); }
bool COtdrUnitSpec::GetUnitColumn18(int32_t* value) const { return otdr::UnitColumn(8, value); }

// The result carries no success flag, so a stored 0 and a missing unit row look the same to the
// caller.
uint16_t COtdrUnitSpec::GetUnitColumn14() const
{
    int32_t value = 0;
    return otdr::UnitColumn(6, &value) ? static_cast<uint16_t>(value) : 0;
}

// Hands out a pointer into the table row of the type installed at this moment. It does not follow
// a later SetUnitType, so fetch it again after a change of type.
bool COtdrUnitSpec::GetUnitDefaultCalibration(const OtdrUnitDefaultCalibration** record) const
{
    const otdr::UnitDefaultCalibration* found =
        otdr::RowWithKey(otdr::UnitDefaultCalibrations(), otdr::InstalledType(), &otdr::UnitDefaultCalibration::type);
    if (found == nullptr) {
        return false;
    }
    *record = &found->record;
    return true;
}

// ---- Wavelengths ----

bool COtdrUnitSpec::GetSelectableWavelengths(WavelengthCodeList* list) const
{
    return otdr::UnitWavelengthCodes([](const otdr::WavelengthRecord&) { return true; }, list);
}

// A port that no wavelength of the unit uses gives true with an empty list.
bool COtdrUnitSpec::GetWavelengthsOfPort(int32_t port, WavelengthCodeList* list) const
{
    return otdr::UnitWavelengthCodes([port](const otdr::WavelengthRecord& r) { return r.port == port; }, list);
}

bool COtdrUnitSpec::GetWavelengthGroup(uint16_t code, int32_t* port) const
{
    const otdr::WavelengthRecord* record = otdr::WavelengthRecordOf(code);
    if (record == nullptr) {
        return false;
    }
    *port = record->port;
    return true;
}

bool COtdrUnitSpec::GetLaserKind(uint16_t code, int32_t* kind) const
{
    const otdr::WavelengthRecord* record = otdr::WavelengthRecordOf(code);
    if (record == nullptr) {
        return false;
    }
    *kind = record->laserKind;
    return true;
}

// All five outputs come from one record and are written together, or not at all.
bool COtdrUnitSpec::GetWavelengthHardware(uint16_t code, int32_t* laserSelect, int32_t* auxiliarySelect,
                                          uint16_t* apdIndex, int32_t* route, int32_t* path) const
{
    const otdr::WavelengthRecord* record = otdr::WavelengthRecordOf(code);
    if (record == nullptr) {
        return false;
    }
    *laserSelect = record->laserSelect;
    *auxiliarySelect = record->auxiliarySelect;
    *apdIndex = static_cast<uint16_t>(record->apdIndex);
    *route = record->route;
    *path = record->path;
    return true;
}

bool COtdrUnitSpec::GetWavelengthSwitchFlags(uint16_t code, int32_t* flagA, int32_t* flagB) const
{
    const otdr::WavelengthRecord* record = otdr::WavelengthRecordOf(code);
    if (record == nullptr) {
        return false;
    }
    *flagA = record->switchA;
    *flagB = record->switchB;
    return true;
}

uint16_t COtdrUnitSpec::GetWavelengthFlag(uint16_t code, uint16_t alternateRequest) const
{
    if (alternateRequest == 0) {
        return 0;
    }
    const otdr::WavelengthRecord* record = otdr::WavelengthRecordOf(code);
    return record != nullptr ? static_cast<uint16_t>(record->alternateFlag) : 0;
}

bool COtdrUnitSpec::SelectPreferredWavelength(const WavelengthCodeList& list, uint16_t* code) const
{
    if (!otdr::ValidWavelengthList(list)) {
        return false;
    }
    // Starting value for the minimum search. A priority has to be below 100 for its code to be
    // chosen.
    int32_t best = 100;
    uint16_t chosen = 0;
    for (int32_t i = 0; i < list.count; ++i) {
        const uint16_t candidate = list.codes[static_cast<size_t>(i)];
        const otdr::WavelengthPreference* preference =
            otdr::RowWithKey(otdr::WavelengthPreferences(), candidate, &otdr::WavelengthPreference::code);
        // One code without a preference rejects the whole list, even when an earlier code has
        // already been chosen.
        if (preference == nullptr) {
            return false;
        }
        // The strict comparison lets the earlier code win a tie: priorities 3, 1, 1 choose the
        // second code.
        if (preference->priority < best) {
            best = preference->priority;
            chosen = candidate;
        }
    }
    *code = chosen;
    return true;
}

// Expects nanometres, not a wavelength code. 850 and 1300 give -20000 and any other number gives
// -3000, so passing code 1 instead of 850 would yield the wrong group's level without an error.
bool COtdrUnitSpec::GetReferenceLevel(int32_t nanometres, int32_t* level) const
{
    *level = nanometres == 850 || nanometres == 1300 ? -20000 : -3000;
    return true;
}

// ---- Measurement conditions ----

bool COtdrUnitSpec::GetSelectableDistanceRanges(const AcquisitionCondition& condition, SelectableList* list) const
{
    const otdr::WavelengthRecord* record = otdr::WavelengthRecordOf(condition.wavelength);
    const otdr::RangeList* ranges =
        record != nullptr ? otdr::RowWithKey(otdr::RangeLists(), record->laserKind, &otdr::RangeList::kind) : nullptr;
    if (ranges == nullptr) {
        return false;
    }
    SelectableList found;
    otdr::Append(found, kAutomatic);
    // The index is tested before the record is read, since a full list has no end marker.
    for (size_t i = 0; i < otdr::RangeList::kCapacity && ranges->records[i].range != otdr::kOtdrTableEnd; ++i) {
        otdr::Append(found, static_cast<uint16_t>(ranges->records[i].range));
    }
    *list = found;
    return true;
}

bool COtdrUnitSpec::GetSelectablePulseWidths(const AcquisitionCondition& condition, SelectableList* list) const
{
    SelectableList found;
    otdr::Append(found, kAutomatic);
    // With an automatic range only the automatic pulse width is offered. No table is consulted
    // then, so this succeeds even for a wavelength the unit lacks.
    if (condition.range != kAutomatic) {
        const otdr::RangeRecord* range = otdr::RangeRecordOf(condition.wavelength, condition.range);
        if (range == nullptr) {
            return false;
        }
        // The mode replaces only the list key. The range must still exist for the wavelength, as
        // the look-up above has already failed otherwise.
        const int32_t key = QueryFactoryOrProductMode() ? otdr::kFullPulseWidthList : range->pulseWidthListKey;
        const otdr::PulseWidthList* widths = otdr::RowWithKey(otdr::PulseWidthLists(), key, &otdr::PulseWidthList::key);
        if (widths == nullptr) {
            return false;
        }
        for (size_t i = 0; i < otdr::PulseWidthList::kCapacity && widths->widths[i] != otdr::kOtdrTableEnd; ++i) {
            otdr::Append(found, static_cast<uint16_t>(widths->widths[i]));
        }
    }
    *list = found;
    return true;
}

bool COtdrUnitSpec::GetSelectableAttenuations(const AcquisitionCondition& condition, SelectableList* list) const
{
    SelectableList found;
    otdr::Append(found, kAutomatic);
    // Same pattern one level down: an automatic pulse width leaves automatic as the only
    // attenuation, without any look-up.
    if (condition.pulseWidth != kAutomatic) {
        const otdr::PulseWidthEntry* entry =
            otdr::PulseWidthEntryOf(condition.wavelength, condition.pulseWidth, condition.entrySelector);
        // The order matters: a step of 0 must be refused before the remainder and the division use
        // it, and a step of 0 or less would keep the loop below from ending. The remainder test
        // makes the maximum itself the last value. The 2 counts the automatic entry and 0 dB: a
        // maximum of 14000 with step 1000 needs 14 + 2 = 16 slots and fits, 15000 needs 17 and
        // fails.
        if (entry == nullptr || entry->step <= 0 || entry->maxAttenuation < 0 ||
            entry->maxAttenuation % entry->step != 0 ||
            static_cast<size_t>(entry->maxAttenuation / entry->step) + 2 > SelectableList::kCapacity) {
            return false;
        }
        for (int32_t value = 0; value <= entry->maxAttenuation; value += entry->step) {
            // Values are listed in their stored form, in which 0 dB is 10. This keeps it apart
            // from the 0 that CorrectAcquisitionCondition leaves in a field it did not accept.
            otdr::Append(found, static_cast<uint16_t>(lumidoc::values::EncodeAttenuationStep(value)));
        }
    }
    *list = found;
    return true;
}

// Each stage depends on the one before: ranges on the wavelength, pulse widths on the range,
// attenuations on the pulse width and entry selector. The checks must keep this order, and every
// early return leaves what has been accepted so far.
void COtdrUnitSpec::CorrectAcquisitionCondition(const AcquisitionCondition& in, AcquisitionCondition& out) const
{
    // Clearing first is what makes the early returns leave 0 in the remaining fields. The two
    // arguments must be different objects, or this would wipe the request before it is read.
    out.wavelength = out.range = out.pulseWidth = out.attenuation = 0;
    WavelengthCodeList wavelengths;
    // The search stops at the count, so a requested code of 0 does not match the zero-filled slots
    // behind it.
    if (!GetSelectableWavelengths(&wavelengths) ||
        std::find(wavelengths.codes.begin(), wavelengths.codes.begin() + wavelengths.count, in.wavelength) ==
            wavelengths.codes.begin() + wavelengths.count) {
        return;
    }
    out.wavelength = in.wavelength;
    // Automatic overrides whatever concrete values follow: range 1, pulse width 100 and
    // attenuation 5000 come out as 1, 1, 1.
    if (in.range == kAutomatic) {
        out.range = out.pulseWidth = out.attenuation = kAutomatic;
        return;
    }
    SelectableList offered;
    if (!GetSelectableDistanceRanges(in, &offered) || !otdr::Contains(offered, in.range)) {
        return;
    }
    out.range = in.range;
    if (in.pulseWidth == kAutomatic) {
        out.pulseWidth = out.attenuation = kAutomatic;
        return;
    }
    // The list is reused between stages. A failed look-up short-circuits the test, so the previous
    // stage's values are not searched by mistake.
    if (!GetSelectablePulseWidths(in, &offered) || !otdr::Contains(offered, in.pulseWidth)) {
        return;
    }
    out.pulseWidth = in.pulseWidth;
    if (in.attenuation == kAutomatic) {
        out.attenuation = kAutomatic;
        return;
    }
    // An attenuation that is not offered stays 0 while wavelength, range and pulse width are kept,
    // so callers must check each field separately.
    if (GetSelectableAttenuations(in, &offered) && otdr::Contains(offered, in.attenuation)) {
        out.attenuation = in.attenuation;
    }
}

// An empty condition is enough, because the range builder reads nothing but the wavelength that
// CommonList fills in.
bool COtdrUnitSpec::GetCommonDistanceRanges(const WavelengthCodeList& wavelengths, SelectableList* list) const
{
    return otdr::CommonList(
        wavelengths, AcquisitionCondition{},
        [this](const AcquisitionCondition& c, SelectableList* l) { return GetSelectableDistanceRanges(c, l); },
        list);
}

// The condition's range must exist at every listed wavelength, otherwise the call fails. An
// automatic range yields just the automatic width.
bool COtdrUnitSpec::GetCommonPulseWidths(const WavelengthCodeList& wavelengths,
                                         const AcquisitionCondition& condition, SelectableList* list) const
{
    return otdr::CommonList(
        wavelengths, condition,
        [this](const AcquisitionCondition& c, SelectableList* l) { return GetSelectablePulseWidths(c, l); }, list);
}

// The condition must carry the pulse width and the entry selector. One wavelength without a
// matching entry makes the whole call fail.
bool COtdrUnitSpec::GetCommonAttenuations(const WavelengthCodeList& wavelengths,
                                          const AcquisitionCondition& condition, SelectableList* list) const
{
    return otdr::CommonList(
        wavelengths, condition,
        [this](const AcquisitionCondition& c, SelectableList* l) { return GetSelectableAttenuations(c, l); }, list);
}

// Taken from the range record itself, without asking for the factory or product mode that
// GetSelectablePulseWidths takes into account.
bool COtdrUnitSpec::GetRangeDefaultValue(const AcquisitionCondition& condition, uint16_t* pulseWidth) const
{
    const otdr::RangeRecord* range = otdr::RangeRecordOf(condition.wavelength, condition.range);
    if (range == nullptr) {
        return false;
    }
    *pulseWidth = static_cast<uint16_t>(range->defaultPulseWidth);
    return true;
}

// The table value is passed on as it stands, without the encoding step that
// GetSelectableAttenuations applies to its values.
bool COtdrUnitSpec::GetPulseWidthAttribute(const AcquisitionCondition& condition, uint16_t* attenuation) const
{
    const otdr::PulseWidthEntry* entry =
        otdr::PulseWidthEntryOf(condition.wavelength, condition.pulseWidth, condition.entrySelector);
    if (entry == nullptr) {
        return false;
    }
    *attenuation = static_cast<uint16_t>(entry->defaultAttenuation);
    return true;
}

bool COtdrUnitSpec::GetLaserKindColumn1(const AcquisitionCondition& condition, int32_t* value) const
{
    const otdr::LaserKindRow* kind = otdr::LaserKindOf(condition.wavelength);
    if (kind == nullptr) {
        return false;
    }
    *value = kind->column1;
    return true;
}

// The distance is not the range code of a condition: code 20 is passed as 20 x 50000 = 1000000.
bool COtdrUnitSpec::GetPresetValue1(uint16_t wavelength, int32_t distance, uint16_t key, uint16_t* pulseWidth) const
{
    const otdr::PresetRecord* preset = otdr::PresetOf(wavelength, distance, key);
    if (preset == nullptr) {
        return false;
    }
    *pulseWidth = static_cast<uint16_t>(preset->pulseWidth);
    return true;
}

// The three preset getters repeat the same search, so equal arguments read the same record and
// succeed or fail together. Use the same wavelength, distance and key for all three to get values
// that belong together.
bool COtdrUnitSpec::GetPresetValue2(uint16_t wavelength, int32_t distance, uint16_t key, uint16_t* timeCode) const
{
    const otdr::PresetRecord* preset = otdr::PresetOf(wavelength, distance, key);
    if (preset == nullptr) {
        return false;
    }
    *timeCode = static_cast<uint16_t>(preset->timeCode);
    return true;
}

bool COtdrUnitSpec::GetPresetValue3(uint16_t wavelength, int32_t distance, uint16_t key, uint16_t* ponState) const
{
    const otdr::PresetRecord* preset = otdr::PresetOf(wavelength, distance, key);
    if (preset == nullptr) {
        return false;
    }
    *ponState = static_cast<uint16_t>(preset->ponState);
    return true;
}
