/*
 * Checks the conversion of Unicode Hangul codes to two-byte KS X 1001 codes and the composing
 * engine behind the Fep functions. The table is checked as a whole for key order, unique keys,
 * syllable count and value range, then single codes are looked up, where 0 means that the set has
 * no equivalent. The Fep functions take no handle, so their calls act on one shared engine, and
 * each step of the last test depends on the keys entered before it.
 */
#include "widgets/input/HangulKsx1001.h"
#include "widgets/input/KoreanFepGlue.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(HangulKsx1001Test, TheTableHoldsTheSyllablesAndSingleJamoInKeyOrder)
{
    const auto table = GetHangulKsx1001Table();
    ASSERT_EQ(table.size(), kHangulKsx1001Pairs);
    EXPECT_TRUE(std::is_sorted(table.begin(), table.end(),
                               [](const HangulKsx1001Pair& a, const HangulKsx1001Pair& b) { return a.key < b.key; }));
    // Sorting alone would let equal keys stand side by side. In a sorted table, comparing
    // neighbours finds every duplicate.
    EXPECT_TRUE(std::adjacent_find(table.begin(), table.end(), [](const auto& a, const auto& b) {
                    return a.key == b.key;
                }) == table.end());
    EXPECT_EQ(std::count_if(table.begin(), table.end(),
                            [](const HangulKsx1001Pair& p) { return p.key >= kHangulSyllableFirst; }),
              kKsX1001SyllableCount);
    EXPECT_TRUE(std::all_of(table.begin(), table.end(), [](const HangulKsx1001Pair& p) {
        return p.value >= 0xA4A1 && p.value <= 0xC8FE;
    }));
}

TEST(HangulKsx1001Test, SyllablesAndSingleJamoConvertAndCompoundJamoDoNot)
{
    struct Case {
        uint16_t code;
        uint16_t expected;
    };
    const Case cases[] = {
        {0xAC00, 0xB0A1}, // 가
        {0xD79D, 0xC8FE}, // 힝, the last code of the set
        {0x3131, 0xA4A1}, // ㄱ
        {0x3163, 0xA4D3}, // ㅣ
        {0x3133, 0},      // ㄳ
        {0x3158, 0},      // ㅘ
        {0xAC01, 0xB0A2}, // 각
        {0xAC02, 0},      // 갂 is not in KS X 1001
        {0x0041, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HangulToKsx1001(c.code), c.expected) << std::hex << c.code;
    }
}

TEST(KoreanFepGlueTest, TheOneEngineComposesCommitsAndDeletes)
{
    FepStart();
    EXPECT_EQ(FepInputKey(0x3131), 1); // ㄱ
    EXPECT_EQ(FepInputKey(0x314F), 1); // ㅏ
    EXPECT_EQ(FepIsComposing(), 1);
    EXPECT_EQ(FepComposingSyllable(), 0xAC00u);
    EXPECT_EQ(FepInputKey(0x3131), 1);
    EXPECT_EQ(FepInputKey(0x314F), 1); // 가 + ㄱㅏ: the first syllable is committed
    EXPECT_EQ(FepHasCommitted(), 1);
    EXPECT_EQ(FepCommittedSyllable(), 0xAC00u);
    // One call is enough to end the composition here, although the second syllable was entered
    // with two jamo.
    FepDeleteJamo();
    EXPECT_EQ(FepIsComposing(), 0);
    FepReset();
    EXPECT_EQ(FepComposingSyllable(), 0u);
    FepStart(); // a second start keeps the one engine
    EXPECT_EQ(FepInputKey(0x3131), 1);
}

} // namespace
