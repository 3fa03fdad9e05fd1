#pragma once
// The light-source sequence block: up to three items, each a wavelength and
// a word of bytes that the light source sends on it. The acquisition-kind
// grams fill it and hand it whole to the light-source engine, which keeps
// every field after the temperature for a repeat. 35 words, host order.

#include <cstddef>
#include <cstdint>

struct LightSourceSequenceBlock {
    static constexpr int32_t kMaxItems = 3;
    static constexpr int32_t kItemBytes = 32;

    int32_t temperature;                    // tenths of a degree Celsius
    int32_t itemCount;                      // 1 to 3
    int32_t repeatCount;                    // sends per item; 0 means 1
    int32_t wavelengths[kMaxItems];         // low 16 bits: the item's wavelength code
    uint16_t modulation;                    // modulation code of every item
    uint8_t items[kMaxItems][kItemBytes];   // the word each item sends
    uint8_t reserved122[2];
    int32_t lengths[kMaxItems];             // bytes of each item's word, 1 to 32
    uint8_t displayFlag;                    // 1: show each wavelength and pause after each item
    uint8_t reserved137[3];
};

static_assert(sizeof(LightSourceSequenceBlock) == 140);
static_assert(offsetof(LightSourceSequenceBlock, temperature) == 0);
static_assert(offsetof(LightSourceSequenceBlock, itemCount) == 4);
static_assert(offsetof(LightSourceSequenceBlock, repeatCount) == 8);
static_assert(offsetof(LightSourceSequenceBlock, wavelengths) == 12);
static_assert(offsetof(LightSourceSequenceBlock, modulation) == 24);
static_assert(offsetof(LightSourceSequenceBlock, items) == 26);
static_assert(offsetof(LightSourceSequenceBlock, reserved122) == 122);
static_assert(offsetof(LightSourceSequenceBlock, lengths) == 124);
static_assert(offsetof(LightSourceSequenceBlock, displayFlag) == 136);
static_assert(offsetof(LightSourceSequenceBlock, reserved137) == 137);
