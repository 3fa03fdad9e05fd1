/*
 * Resolves a wavelength code, range or pulse width to its table record for the unit type installed
 * at that moment. The type sits in one atomic word; each lookup starts from it, finds the unit's
 * wavelength record and follows that record's laser kind into the other tables. A miss at one step
 * gives null, which the later steps pass on, so callers test just the final pointer. The pointers
 * refer to constant tables and stay valid after another type is installed, though they then
 * describe the earlier unit.
 */
#include "measure/OtdrUnitLookup.h"

#include <atomic>

namespace otdr {

namespace {

// Constant initialization makes type 1 readable even from constructors that run before main.
constinit std::atomic<uint16_t> installedUnitType{1};

} // namespace

int32_t InstalledType() { return installedUnitType.load(); }
void InstallUnitType(uint16_t type) { installedUnitType.store(type); }

const UnitRow* InstalledUnitRow() { return RowWithKey(UnitRows(), InstalledType(), &UnitRow::type); }

const UnitWavelengths* InstalledWavelengths()
{
    return RowWithKey(UnitWavelengthLists(), InstalledType(), &UnitWavelengths::type);
}

const WavelengthRecord* WavelengthRecordOf(uint16_t code)
{
    const UnitWavelengths* unit = InstalledWavelengths();
    return unit != nullptr ? ListRecord<WavelengthRecord>(unit->records, code, &WavelengthRecord::code) : nullptr;
}

const LaserKindRow* LaserKindOf(uint16_t code)
{
    const WavelengthRecord* record = WavelengthRecordOf(code);
    return record != nullptr ? RowWithKey(LaserKinds(), record->laserKind, &LaserKindRow::kind) : nullptr;
}

const RangeRecord* RangeRecordOf(uint16_t code, uint16_t range)
{
    // For unit type 1, code 3 leads to laser kind 1, and range 10 to its record with default pulse
    // width 50.
    const WavelengthRecord* record = WavelengthRecordOf(code);
    const RangeList* list = record != nullptr ? RowWithKey(RangeLists(), record->laserKind, &RangeList::kind)
                                              : nullptr;
    return list != nullptr ? ListRecord<RangeRecord>({list->records, RangeList::kCapacity}, range,
                                                     &RangeRecord::range)
                           : nullptr;
}

const PulseWidthEntry* PulseWidthEntryOf(uint16_t code, uint16_t pulseWidth, uint16_t entry)
{
    const WavelengthRecord* record = WavelengthRecordOf(code);
    const PulseWidthBlocks* blocks =
        record != nullptr ? RowWithKey(PulseWidthBlockLists(), record->laserKind, &PulseWidthBlocks::kind) : nullptr;
    // The entry number is checked before it is used as an index.
    if (blocks == nullptr || entry > 1) {
        return nullptr;
    }
    const PulseWidthBlock* block = ListRecord<PulseWidthBlock>(blocks->blocks, pulseWidth, &PulseWidthBlock::pulseWidth);
    const PulseWidthEntry* found = block != nullptr ? &block->entries[entry] : nullptr;
    // Laser kinds 14 and 15 mark entry 1 with the end value, so it is reported as absent.
    return found != nullptr && found->maxAttenuation != kOtdrTableEnd ? found : nullptr;
}

bool Contains(const SelectableList& list, uint16_t value)
{
    return std::find(list.values.begin(), list.values.begin() + list.count, value) !=
           list.values.begin() + list.count;
}

// Does not check for room; the caller must know that count is below the capacity.
void Append(SelectableList& list, uint16_t value) { list.values[static_cast<size_t>(list.count++)] = value; }

bool AppendWavelength(WavelengthCodeList& list, int32_t code)
{
    if (static_cast<size_t>(list.count) >= WavelengthCodeList::kCapacity) {
        return false;
    }
    list.codes[static_cast<size_t>(list.count++)] = static_cast<uint16_t>(code);
    return true;
}

bool ValidWavelengthList(const WavelengthCodeList& list)
{
    return list.count >= 1 && static_cast<size_t>(list.count) <= WavelengthCodeList::kCapacity;
}

} // namespace otdr
