#pragma once
// The KS X 1001 codes (EUC form) of the Hangul the Korean keyboard writes:
// the 2,350 syllables of the standard and the 33 single compatibility jamo
// that its keys carry. Compound jamo are not in the table.

#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr uint32_t kHangulSyllableFirst = 0xAC00;
inline constexpr uint32_t kHangulSyllableLast = 0xD7A3;
inline constexpr int32_t kKsX1001SyllableCount = 2350;
inline constexpr size_t kHangulKsx1001Pairs = 2383;

struct HangulKsx1001Pair {
    uint16_t key;   // Unicode code point
    uint16_t value; // KS X 1001 code, EUC form
};
static_assert(sizeof(HangulKsx1001Pair) == 4);

// The table, sorted by key.
std::span<const HangulKsx1001Pair> GetHangulKsx1001Table();
// The KS X 1001 code of the syllable or single jamo; 0 when not in the table.
uint16_t HangulToKsx1001(uint16_t code);
