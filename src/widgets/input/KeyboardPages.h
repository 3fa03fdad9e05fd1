#pragma once
// The key pages of the full keyboards and their navigation grids: the Latin
// upper-case, lower-case and symbols pages, the pinyin page, the kana page
// (Shift-JIS codes), the Hangul two-set page (compatibility jamo code points)
// and the Cyrillic upper- and lower-case pages (Windows-1251 codes). Each
// grid follows its page's drawn rows; every cell holds 0 or the code of a key
// of its page.

#include "widgets/input/KeyIcon.h"

extern const KeyItem* const LatinUpperPageKeys;
extern const KeyLayout LatinUpperPageLayout;
extern const KeyItem* const LatinLowerPageKeys;
extern const KeyLayout LatinLowerPageLayout;
extern const KeyItem* const LatinSymbolsPageKeys;
extern const KeyLayout LatinSymbolsPageLayout;
extern const KeyItem* const PinyinPageKeys;
extern const KeyLayout PinyinPageLayout;
extern const KeyItem* const KanaPageKeys;
extern const KeyLayout KanaPageLayout;
extern const KeyItem* const HangulPageKeys;
extern const KeyLayout HangulPageLayout;
extern const KeyItem* const CyrillicUpperPageKeys;
extern const KeyLayout CyrillicUpperPageLayout;
extern const KeyItem* const CyrillicLowerPageKeys;
extern const KeyLayout CyrillicLowerPageLayout;
