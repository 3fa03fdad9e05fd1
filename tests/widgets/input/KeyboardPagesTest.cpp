/*
 * Checks eight keyboard pages from two sides: the key tables against their grids, and a TKeyIcon
 * stepping over them. The first two tests loop over one table of cases, so a page added there gets
 * both the structural and the navigation check. The last test ignores that table and spot-checks
 * single codes per script.
 */
#include "widgets/input/KeyboardPages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

struct KeyboardPageCase {
    const char* name;
    const KeyItem* keys;
    const KeyLayout* layout;
    int32_t keyCount;
    int32_t rows;
    int32_t columns;
};

const KeyboardPageCase kKeyboardPageCases[] = {
    {"Latin upper", LatinUpperPageKeys, &LatinUpperPageLayout, 47, 6, 12},
    {"Latin lower", LatinLowerPageKeys, &LatinLowerPageLayout, 47, 6, 12},
    {"Latin symbols", LatinSymbolsPageKeys, &LatinSymbolsPageLayout, 38, 6, 11},
    {"pinyin", PinyinPageKeys, &PinyinPageLayout, 46, 6, 12},
    {"kana", KanaPageKeys, &KanaPageLayout, 66, 7, 12},
    {"Hangul", HangulPageKeys, &HangulPageLayout, 42, 6, 12},
    {"Cyrillic upper", CyrillicUpperPageKeys, &CyrillicUpperPageLayout, 51, 6, 12},
    {"Cyrillic lower", CyrillicLowerPageKeys, &CyrillicLowerPageLayout, 51, 6, 12},
};

TEST(KeyboardPagesTest, EveryGridCellIsEmptyOrAKeyOfItsPageAndEveryKeyIsInTheGrid)
{
    for (const KeyboardPageCase& page : kKeyboardPageCases) {
        SCOPED_TRACE(page.name);
        // These three stop the test on a mismatch, because the loops below index the keys and the
        // grid by these sizes.
        ASSERT_EQ(page.layout->keyCount, page.keyCount);
        ASSERT_EQ(page.layout->rows, page.rows);
        ASSERT_EQ(page.layout->columns, page.columns);
        std::set<uint16_t> codes;
        for (int32_t i = 0; i < page.keyCount; ++i) {
            EXPECT_TRUE(codes.insert(page.keys[i].code).second) << "twice: " << page.keys[i].code;
        }
        std::set<uint16_t> cells;
        // Latin upper has 6 * 12 = 72 cells for 47 keys, so the other cells must be zero or repeat
        // a code.
        for (int32_t i = 0; i < page.rows * page.columns; ++i) {
            const uint16_t cell = page.layout->grid[i];
            EXPECT_TRUE(cell == 0 || codes.count(cell) == 1) << "cell " << i;
            cells.insert(cell);
        }
        for (const uint16_t code : codes) {
            EXPECT_EQ(cells.count(code), 1u) << "not in the grid: " << code;
        }
    }
}

TEST(KeyboardPagesTest, RightThenLeftComesBackToEveryKey)
{
    for (const KeyboardPageCase& page : kKeyboardPageCases) {
        SCOPED_TRACE(page.name);
        TKeyIcon icon(page.keys, page.layout, nullptr);
        for (int32_t i = 0; i < page.keyCount; ++i) {
            // Set afresh for each key, so a step that went wrong does not carry over into the next
            // one.
            icon.SetCurrentIndex(i);
            icon.HandleEvent(UiEvent{1, 0x400, -1});
            EXPECT_NE(icon.QueryValue(), page.keys[i].code) << i;
            icon.HandleEvent(UiEvent{1, 0x400, 1});
            EXPECT_EQ(icon.QueryValue(), page.keys[i].code) << i;
        }
    }
}

TEST(KeyboardPagesTest, KeysCarryTheirCharacterCodes)
{
    // The code set depends on the page: 0x82A0 is Shift_JIS, 0x3143 a Unicode compatibility jamo,
    // and 0xA8 and 0xE9 are code page 1251.
    EXPECT_EQ(KanaPageKeys[2].code, 0x82A0);         // あ
    EXPECT_EQ(HangulPageKeys[2].code, 0x3143);       // ㅃ
    EXPECT_EQ(CyrillicUpperPageKeys[2].code, 0xA8);  // Ё
    EXPECT_EQ(CyrillicLowerPageKeys[14].code, 0xE9); // й
    EXPECT_EQ(LatinLowerPageKeys[14].code, 'q');
}

} // namespace
