#pragma once
// The Hangul rows of the display's KS X 1001 code table (the EUC-KR table of
// the text converters) ordered by code point: the 2,350 syllables and the
// compatibility letters, each with its double-byte code.

#include <cstdint>

inline constexpr uint32_t kHangulSyllableFirst = 0xAC00;
inline constexpr uint32_t kHangulSyllableLast = 0xD7A3;
inline constexpr int32_t kKsX1001SyllableCount = 2350;

// The double-byte KS X 1001 code of a Hangul syllable or compatibility letter
// of the table; 0 for any other code point.
uint16_t FindHangulKsCode(uint32_t codePoint);
// The number of syllables (U+AC00..U+D7A3) in the table.
int32_t CountKsX1001Syllables();
