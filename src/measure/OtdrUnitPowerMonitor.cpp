// COtdrUnitSpec's light source and power monitor.

#include "measure/OtdrUnitCapabilities.h"

#include "measure/OtdrUnitLookup.h"

namespace otdr {
namespace {

// Null when the installed type has no power monitor row. Type 9 does have a row, but its list is
// empty, so it fails one step later, at the code.
const UnitPowerMonitor* InstalledPowerMonitor()
{
    return RowWithKey(UnitPowerMonitors(), InstalledType(), &UnitPowerMonitor::type);
}

const PowerMonitorRecord* PowerMonitorRecordOf(uint16_t code)
{
    const UnitPowerMonitor* unit = InstalledPowerMonitor();
    return unit != nullptr ? ListRecord<PowerMonitorRecord>(unit->records, code, &PowerMonitorRecord::code)
                           : nullptr;
}

// The detector kind comes from the unit's record of the code. In the present table all codes of a
// unit name the same kind, such as kind 2 for unit type 3.
const DetectorKind* DetectorOf(uint16_t code)
{
    const PowerMonitorRecord* record = PowerMonitorRecordOf(code);
    return record != nullptr ? RowWithKey(DetectorKinds(), record->detectorKind, &DetectorKind::kind) : nullptr;
}

// Null if any link is absent: unit, code, detector kind or range. For unit type 3, code 5 and
// range 1 it goes through detector kind 2 to the record with level -12000.
const PowerMonitorRangeRecord* DetectorRange(uint16_t code, int32_t range)
{
    const DetectorKind* detector = DetectorOf(code);
    return detector != nullptr
               ? ListRecord<PowerMonitorRangeRecord>(detector->ranges, range, &PowerMonitorRangeRecord::range)
               : nullptr;
}

} // namespace
} // namespace otdr

// ---- Light source and power monitor ----

bool COtdrUnitSpec::GetLightSourceWavelengths(WavelengthCodeList* list) const
{
    // Filters the selectable wavelengths and keeps their order. The result is gathered in a local
    // list, so the caller's list is untouched on failure.
    WavelengthCodeList all;
    if (!GetSelectableWavelengths(&all)) {
        return false;
    }
    WavelengthCodeList found;
    for (int32_t i = 0; i < all.count; ++i) {
        const uint16_t code = all.codes[static_cast<size_t>(i)];
        const otdr::LaserKindRow* kind = otdr::LaserKindOf(code);
        // Key 0 selects the modulation set with no flags, so such a laser has nothing to offer as
        // a light source.
        if (kind != nullptr && kind->modulationKey != 0) {
            otdr::AppendWavelength(found, code);
        }
    }
    *list = found;
    // Succeeds even when no wavelength passed the filter; the caller must check the count.
    return true;
}

// Turns the flags of the laser kind's modulation set into a list of modulation numbers, where the
// number is the flag's index. Key 1 gives 0 and 1, key 2 gives 0 to 3.
bool COtdrUnitSpec::GetLightSourceModulations(uint16_t code, SelectableList* modulations) const
{
    const otdr::LaserKindRow* kind = otdr::LaserKindOf(code);
    if (kind == nullptr) {
        return false;
    }
    SelectableList found;
    for (const otdr::ModulationSet& set : otdr::ModulationSets()) {
        if (set.key != kind->modulationKey) {
            continue;
        }
        for (uint16_t modulation = 0; modulation < 4; ++modulation) {
            // Append has no bounds check of its own, so the capacity is tested here.
            if (set.flags[modulation] == 1 && static_cast<size_t>(found.count) < SelectableList::kCapacity) {
                otdr::Append(found, modulation);
            }
        }
    }
    // An empty set counts as failure, which lets GetDefaultModulation read the first value without
    // checking the count.
    if (found.count == 0) {
        return false;
    }
    *modulations = found;
    return true;
}

// The default is the lowest modulation number offered, because the list is built in rising order.
bool COtdrUnitSpec::GetDefaultModulation(uint16_t code, uint16_t* modulation) const
{
    SelectableList modulations;
    if (!GetLightSourceModulations(code, &modulations)) {
        return false;
    }
    *modulation = modulations.values[0];
    return true;
}

// Writes both outputs or neither, so a caller may preset fallback values.
bool COtdrUnitSpec::GetLightSourceLevel(uint16_t code, int32_t* level, int32_t* tolerance) const
{
    const otdr::LaserKindRow* kind = otdr::LaserKindOf(code);
    if (kind == nullptr) {
        return false;
    }
    *level = kind->lightSourceLevel;
    *tolerance = kind->lightSourceTolerance;
    return true;
}

bool COtdrUnitSpec::GetPowerMonitorWavelengths(WavelengthCodeList* list) const
{
    const otdr::UnitPowerMonitor* unit = otdr::InstalledPowerMonitor();
    if (unit == nullptr) {
        return false;
    }
    WavelengthCodeList found;
    for (const otdr::PowerMonitorRecord& record : unit->records) {
        // The end mark is tested first so that it is never appended. A full list also stops the
        // loop, and the call still succeeds with the codes that fitted.
        if (record.code == otdr::kOtdrTableEnd || !otdr::AppendWavelength(found, record.code)) {
            break;
        }
    }
    *list = found;
    // For unit type 9 this is a success with an empty list, unlike an unknown type, which fails
    // above.
    return true;
}

bool COtdrUnitSpec::GetPowerMonitorDetector(uint16_t code, int32_t* detectorKind, int32_t* apdIndex) const
{
    const otdr::PowerMonitorRecord* record = otdr::PowerMonitorRecordOf(code);
    if (record == nullptr) {
        return false;
    }
    *detectorKind = record->detectorKind;
    *apdIndex = record->apdIndex;
    return true;
}

bool COtdrUnitSpec::GetPowerMonitorApdIndex(uint16_t code, int32_t* apdIndex) const
{
    const otdr::PowerMonitorRecord* record = otdr::PowerMonitorRecordOf(code);
    if (record == nullptr) {
        return false;
    }
    *apdIndex = record->apdIndex;
    return true;
}

bool COtdrUnitSpec::GetPowerMonitorRangeLevel(uint16_t code, int32_t range, int32_t* level) const
{
    const PowerMonitorRangeRecord* record = otdr::DetectorRange(code, range);
    if (record == nullptr) {
        return false;
    }
    *level = record->level;
    return true;
}

bool COtdrUnitSpec::GetPowerMonitorRangeValue2(uint16_t code, int32_t range, int32_t* value) const
{
    const PowerMonitorRangeRecord* record = otdr::DetectorRange(code, range);
    if (record == nullptr) {
        return false;
    }
    *value = record->value2;
    return true;
}

bool COtdrUnitSpec::GetPowerMonitorRangeLimits(uint16_t code, int32_t range, int32_t* w3, int32_t* w4) const
{
    const PowerMonitorRangeRecord* record = otdr::DetectorRange(code, range);
    if (record == nullptr) {
        return false;
    }
    *w3 = record->limits[0];
    *w4 = record->limits[1];
    return true;
}

bool COtdrUnitSpec::GetPowerMonitorRangeValue5(uint16_t code, int32_t range, int32_t* flag) const
{
    const PowerMonitorRangeRecord* record = otdr::DetectorRange(code, range);
    if (record == nullptr) {
        return false;
    }
    *flag = record->flags[0];
    return true;
}

bool COtdrUnitSpec::GetPowerMonitorTopRange(uint16_t code, int32_t* range) const
{
    const otdr::DetectorKind* detector = otdr::DetectorOf(code);
    if (detector == nullptr) {
        return false;
    }
    // The end mark doubles as the sign that nothing was found. This needs it to be lower than
    // every range number, or the maximum would never move off it.
    int32_t top = otdr::kOtdrTableEnd;
    for (const PowerMonitorRangeRecord& record : detector->ranges) {
        if (record.range == otdr::kOtdrTableEnd) {
            break;
        }
        // Takes the largest number rather than the last record, so the ranges need not be sorted.
        top = std::max(top, record.range);
    }
    if (top == otdr::kOtdrTableEnd) {
        return false;
    }
    *range = top;
    return true;
}

bool COtdrUnitSpec::GetPowerMonitorDetectorInfo(uint16_t code, std::array<int32_t, 3>* info) const
{
    const otdr::DetectorKind* detector = otdr::DetectorOf(code);
    if (detector == nullptr) {
        return false;
    }
    std::copy(std::begin(detector->info), std::end(detector->info), info->begin());
    return true;
}

// Range comes before code here, the reverse of the other range getters, and both are integers, so
// swapped arguments would compile. The record handed out belongs to the constant detector table
// and must not be freed.
bool COtdrUnitSpec::GetPowerMonitorRangeRecord(int32_t range, uint16_t code, const PowerMonitorRangeRecord** record,
                                               int32_t* apdIndex) const
{
    const otdr::PowerMonitorRecord* monitor = otdr::PowerMonitorRecordOf(code);
    const PowerMonitorRangeRecord* found = otdr::DetectorRange(code, range);
    if (monitor == nullptr || found == nullptr) {
        return false;
    }
    *record = found;
    *apdIndex = monitor->apdIndex;
    return true;
}
