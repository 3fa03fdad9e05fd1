#pragma once
// The keypad driver "KEYPAD_DRV" over the data area "KEYPAD_DATA". Outside raw
// mode, key bits latch until read; the rotary count is read and reset as one.

#include <cstddef>
#include <cstdint>

// The record of "KEYPAD_DATA" and of the latch, in host byte order.
struct KeypadRecord {
    int32_t word0;
    uint8_t keys[8];
    int32_t rotaryCount;
};
static_assert(sizeof(KeypadRecord) == 16);
static_assert(offsetof(KeypadRecord, keys) == 4);
static_assert(offsetof(KeypadRecord, rotaryCount) == 12);

int32_t RegisterKeypadDriver();
int32_t KeypadDriverIoctl(int32_t code, void* block);
