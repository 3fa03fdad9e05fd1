#pragma once
// Wavelength captions and the wavelength list builders of the setup menus.
// Codes 1 to 9 are 850, 1300, 1310, 1490, 1550, 1625, 1650, 1383 and 1240 nm;
// every other code reads "Off". The builders fill a list control's item table
// (which holds at least kWavelengthItemCapacity entries) from the installed
// unit's wavelengths, in the unit's order, each named from the wavelength
// table (codes it does not hold are left out). Menu task only.

#include "widgets/rotary/RadioButton.h"

#include <cstddef>
#include <cstdint>

inline constexpr uint16_t kWavelengthOffCode = 0xFFFF;    // a switched-off slot
inline constexpr size_t kWavelengthTableEntries = 10;     // nine codes and an empty entry
inline constexpr size_t kWavelengthItemCapacity = 10;

// The table in list order (1, 2, 9, 3, 8, 4, 5, 6, 7, then an empty entry).
const RadioItem* GetWavelengthItemTable();
// The table entry of a code; null for a code the table does not hold.
const RadioItem* FindWavelengthItem(uint16_t code);
// The caption id of a code, 2075 "Off" for any other.
uint32_t GetWavelengthCaptionId(uint16_t code);
// The caption of a code in the display code (at most size - 1 bytes).
void FormatWavelengthName(uint16_t code, char* buffer, size_t size);

// Appends the unit's wavelengths: every one when excludedCount is 0, else
// those of the wavelength group of excluded[0] that are not excluded. The
// number appended.
uint8_t ListUnitWavelengthsExcept(RadioItem* items, const uint16_t* excluded, size_t excludedCount);
// Appends the unit's wavelengths of the group of `member`, nothing left out.
uint8_t ListUnitWavelengthGroup(RadioItem* items, uint16_t member);
// Item-count callback: every wavelength the unit offers.
uint8_t ListUnitWavelengths(const RadioItem* items);
// Item-count callback: the wavelengths of the current multi-fibre project
// with the item codes 0, 1, 2 ... in order.
uint8_t ListProjectWavelengths(const RadioItem* items);

// Count callbacks receive the table they may rewrite as a const pointer.
inline RadioItem* WritableItems(const RadioItem* items)
{
    return const_cast<RadioItem*>(items);
}
