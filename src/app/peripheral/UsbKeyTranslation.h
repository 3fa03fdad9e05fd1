#pragma once
// Translation of USB keyboard keys (HID usage codes) into instrument key
// codes, characters and digits, by the layout the screen in front asks for,
// with the Num Lock state; and the upper-casing of texts.

#include <cstddef>
#include <cstdint>
#include <span>

// What a key gives.
enum UsbKeyKind : int32_t {
    kUsbKeyNothing = 0,
    kUsbKeyInstrument = 1, // the value is an instrument key code
    kUsbKeyCharacter = 2,  // the value is an ASCII code (or an editing code)
    kUsbKeyDigit = 4,      // a digit 0 to 9 or a numeric-entry function code
};

// The keyboard event record as the keyboard driver delivers it.
inline constexpr size_t kUsbKeyModifierOffset = 6;
inline constexpr size_t kUsbKeyUsageOffset = 8;
// Left and right shift in the modifier byte.
inline constexpr uint8_t kUsbShiftBits = 0x22;
// Usage codes 0 to 143 have entries.
inline constexpr int32_t kUsbKeyTableSize = 144;

// One entry per usage code: the plain and the shifted kind and value; a value
// of -1 gives nothing.
struct UsbKeyEntry {
    int8_t plainKind;
    int16_t plainValue;
    int8_t shiftKind;
    int16_t shiftValue;
};

// The table of a layout (0 navigation and numbers, 1 letter shortcuts, 2 text,
// 3 numeric entry, 4 letters as digits; any other layout is 0) and of the
// arrangement: alternative selects the US arrangement, else the Japanese
// (JIS) one; layout 4 has one table for both.
const UsbKeyEntry* GetUsbKeyTable(int32_t layout, bool alternative);

// The kind of the key in the event record (a record too short to hold the
// usage code gives nothing), with its value and step (the signed count of a
// rotary-like key, else 0). The Num Lock key toggles Num Lock.
int32_t TranslateUsbKey(int32_t layout, std::span<const uint8_t> record, int32_t alternative,
                        int32_t* value, int32_t* step);
// Every event is accepted: 1.
int32_t AcceptUsbKey(std::span<const uint8_t> record);

bool IsNumLockOn();
void ToggleNumLock();
// True when either shift bit (0x02, 0x20) is set.
bool IsShiftHeld(uint8_t modifiers);

// Replaces each byte from 'a' to 'z' by its upper-case letter, in place; a
// null text is left alone.
void UpperCaseAscii(char* text);
