/*
 * Turns a keyboard event record into a kind, a value and a step. TranslateUsbKey reads the usage
 * code and modifiers, inverts shift on the numeric keypad while Num Lock is on, and then takes the
 * plain or shifted half of the entry from GetUsbKeyTable. The Num Lock flag is the state kept
 * between calls, and all layouts share it.
 */
#include "app/peripheral/UsbKeyTranslation.h"

#include <atomic>

namespace {

std::atomic<uint8_t> usbNumLockOn{0};

// The numeric keypad, where Num Lock swaps the plain and shifted entries.
constexpr uint8_t kUsbNumLockFirst = 0x53;
constexpr uint8_t kUsbNumLockLast = 0x63;

// Rotary-like keys (instrument key 2) that turn backwards: End, Page Down,
// Left, Down and keypad 1 to 3.
constexpr uint8_t kUsbBackwardUsages[] = {0x4D, 0x4E, 0x50, 0x51, 0x59, 0x5A, 0x5B};
constexpr int32_t kUsbRotaryKey = 2;
constexpr int32_t kUsbRotaryShiftStep = 5;

bool IsBackwardUsage(uint8_t usage)
{
    for (uint8_t backward : kUsbBackwardUsages) {
        if (usage == backward) {
            return true;
        }
    }
    return false;
}

} // namespace

int32_t TranslateUsbKey(int32_t layout, std::span<const uint8_t> record, int32_t alternative,
                        int32_t* value, int32_t* step)
{
    int32_t kind = kUsbKeyNothing;
    int32_t keyValue = -1;
    int32_t keyStep = 0;
    if (record.size() > kUsbKeyUsageOffset && record[kUsbKeyUsageOffset] < kUsbKeyTableSize) {
        const uint8_t usage = record[kUsbKeyUsageOffset];
        uint8_t modifiers = record[kUsbKeyModifierOffset];
        // With Num Lock on, keypad 1 (0x59) in layout 0 gives the digit 1 without shift and its
        // plain entry with shift held. The swap changes this local copy, not the record.
        if (IsNumLockOn() && usage >= kUsbNumLockFirst && usage <= kUsbNumLockLast) {
            modifiers = IsShiftHeld(modifiers) ? static_cast<uint8_t>(modifiers & ~kUsbShiftBits)
                                               : static_cast<uint8_t>(modifiers | kUsbShiftBits);
        }
        const bool shifted = IsShiftHeld(modifiers);
        const UsbKeyEntry& entry = GetUsbKeyTable(layout, alternative != 0)[usage];
        kind = shifted ? entry.shiftKind : entry.plainKind;
        keyValue = shifted ? entry.shiftValue : entry.plainValue;
        if (keyValue == -1) {
            kind = kUsbKeyNothing;
        }
        if (kind == kUsbKeyInstrument) {
            if (keyValue == 3 || keyValue == 4) {
                keyStep = 1;
            } else if (keyValue == kUsbRotaryKey) {
                // Down (0x51) with shift gives step -5 where its entry is key 2.
                keyStep = shifted ? kUsbRotaryShiftStep : 1;
                if (IsBackwardUsage(usage)) {
                    keyStep = -keyStep;
                }
            }
        }
        // Runs after the lookup, so the Num Lock press itself is decoded with the old state and
        // the next key sees the new one.
        if (kind == kUsbKeyNothing && entry.plainValue == 15) {
            ToggleNumLock();
        }
    }
    if (value != nullptr) {
        *value = keyValue;
    }
    if (step != nullptr) {
        *step = keyStep;
    }
    return kind;
}

int32_t AcceptUsbKey(std::span<const uint8_t> /*record*/)
{
    return 1;
}

bool IsNumLockOn()
{
    return usbNumLockOn.load() != 0;
}

void ToggleNumLock()
{
    // A single atomic operation, so that two toggles at the same time both count, which a separate
    // load and store would not ensure.
    usbNumLockOn.fetch_xor(1);
}

bool IsShiftHeld(uint8_t modifiers)
{
    return (modifiers & kUsbShiftBits) != 0;
}

void UpperCaseAscii(char* text)
{
    if (text == nullptr) {
        return;
    }
    for (char* c = text; *c != '\0'; ++c) {
        if (*c >= 'a' && *c <= 'z') {
            *c = static_cast<char>(*c - 'a' + 'A');
        }
    }
}
