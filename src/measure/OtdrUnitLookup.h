#pragma once
// Finders over the unit tables for the installed unit type, shared by the
// files that implement COtdrUnitSpec. Internal to the measure library.

#include "measure/OtdrUnitTables.h"

#include <algorithm>
#include <functional>

namespace otdr {

// The installed unit type (1 at start), one word shared by every task.
int32_t InstalledType();
void InstallUnitType(uint16_t type);

template <typename Row>
const Row* RowWithKey(std::span<const Row> rows, int32_t key, int32_t Row::*field)
{
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.*field == key; });
    return it != rows.end() ? &*it : nullptr;
}

// The first record of a list ended by kOtdrTableEnd (or by its capacity)
// whose key equals the wanted one.
template <typename Record, typename Key>
const Record* ListRecord(std::span<const Record> records, int32_t wanted, Key key)
{
    for (const Record& record : records) {
        const int32_t value = std::invoke(key, record);
        if (value == kOtdrTableEnd) {
            break;
        }
        if (value == wanted) {
            return &record;
        }
    }
    return nullptr;
}

const UnitRow* InstalledUnitRow();
const UnitWavelengths* InstalledWavelengths();
// The installed unit's record of a wavelength code.
const WavelengthRecord* WavelengthRecordOf(uint16_t code);
const LaserKindRow* LaserKindOf(uint16_t code);
// The range record of the wavelength's laser kind.
const RangeRecord* RangeRecordOf(uint16_t code, uint16_t range);
// The entry (0 or 1) of the wavelength's pulse-width block; null for an
// entry the block does not have.
const PulseWidthEntry* PulseWidthEntryOf(uint16_t code, uint16_t pulseWidth, uint16_t entry);

bool Contains(const SelectableList& list, uint16_t value);
void Append(SelectableList& list, uint16_t value);
// False, nothing appended, when the list is full.
bool AppendWavelength(WavelengthCodeList& list, int32_t code);
// A count of 1 up to the list's capacity.
bool ValidWavelengthList(const WavelengthCodeList& list);

} // namespace otdr
