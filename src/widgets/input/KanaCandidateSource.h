#pragma once
// The candidate sources of the two conversion keyboards: the kana reading's
// kanji and kana candidates (from the kana-kanji engine, ending with the
// reading's katakana form) and the pinyin syllable's Chinese characters
// (ending with the syllable itself). Menu task only.

#include "widgets/rotary/NominateRotaryRB.h"

#include <cstddef>
#include <cstdint>

// Rows a conversion candidate list shows at once.
inline constexpr int32_t kConversionPageSize = 25;
// A reading is handed to the engine with its length in one byte.
inline constexpr size_t kKanaReadingMaxBytes = 255;

extern CandidateSource KanaConversionSource;
extern CandidateSource PinyinConversionSource;

// The katakana of a Shift-JIS hiragana code (0x829F to 0x82F1); any other
// code unchanged.
uint16_t HiraganaToKatakana(uint16_t code);
// The reading with each hiragana replaced by its katakana; out terminated,
// whole characters only.
void MakeKatakanaForm(const char* reading, char* out, size_t size);
