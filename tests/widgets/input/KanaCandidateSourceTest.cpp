/*
 * Tests the sources that turn a kana or Pinyin reading into pages of candidates. The sources are
 * global objects that keep their position in the list, so a test calls reset first, then fetches a
 * page, asks hasMore and moves on with scroll. Tests that need a known result install an engine
 * without candidates, and TearDown takes it out again so that the dictionary test does not run
 * with it.
 */
#include "widgets/input/KanaCandidateSource.h"
#include "widgets/input/KanaKanjiEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Shift-JIS texts.
const std::string kKa = "\x82\xa9";                                 // か
const std::string kKatakanaKa = "\x83\x4a";                         // カ
const std::string kNihongo = "\x82\xc9\x82\xd9\x82\xf1\x82\xb2";    // にほんご
const std::string kKatakanaNihongo = "\x83\x6a\x83\x7a\x83\x93\x83\x53"; // ニホンゴ
const std::string kKanjiNihongo = "\x93\xfa\x96\x7b\x8c\xea";       // 日本語

std::vector<std::string> FetchPage(CandidateSource& source, const std::string& reading)
{
    // Each fetch writes to the source's own buffers, so the texts are copied out. An earlier page
    // can then be compared with a later one.
    const int32_t n = source.fetch(reading.c_str(), source.buffers, source.pageSize);
    std::vector<std::string> page;
    for (int32_t i = 0; i < n; ++i) {
        page.emplace_back(source.buffers[i]);
    }
    return page;
}

// An engine without dictionary: it knows no candidate and records the
// length of the reading it was given.
uint8_t silentEngineLength = 0;
// Only the third function leaves a trace. Its length parameter is a uint8_t, so an engine can be
// given at most 255 bytes of a reading.
constexpr KanaKanjiEngine kSilentEngine{
    [] { return int32_t{0}; }, [] {}, [](const char*, uint8_t length) { silentEngineLength = length; },
    [](int32_t, char*, size_t) { return false; }};

class KanaSourceTest : public ::testing::Test {
protected:
    void TearDown() override { InstallKanaKanjiEngine(nullptr); }
};

TEST(KatakanaTableTest, HiraganaMapsToTheKatakanaOfTheSameSound)
{
    EXPECT_EQ(HiraganaToKatakana(0x829F), 0x8340); // ぁ -> ァ
    // Up to here the distance is constant: 0x82DD - 0x829F is 0x3E, and 0x8340 + 0x3E is 0x837E.
    // From the next character on one more is added, because Shift-JIS has no second byte 0x7F.
    EXPECT_EQ(HiraganaToKatakana(0x82DD), 0x837E); // み -> ミ
    EXPECT_EQ(HiraganaToKatakana(0x82DE), 0x8380); // む -> ム, past the gap at 0x837F
    EXPECT_EQ(HiraganaToKatakana(0x82F1), 0x8393); // ん -> ン
    EXPECT_EQ(HiraganaToKatakana(0x815B), 0x815B); // ー stays
    char out[32];
    MakeKatakanaForm(("a" + kNihongo + "\x81\x5b").c_str(), out, sizeof out);
    EXPECT_EQ(std::string(out), "a" + kKatakanaNihongo + "\x81\x5b");
    // Four bytes hold one two-byte character and the terminating zero. The byte left over must not
    // receive half a character.
    MakeKatakanaForm(kNihongo.c_str(), out, 4); // whole characters only
    EXPECT_EQ(std::string(out), "\x83\x6a");
}

TEST_F(KanaSourceTest, WithoutTheEngineTheKatakanaFormAndTheReadingAreOffered)
{
    InstallKanaKanjiEngine(&kSilentEngine);
    KanaConversionSource.reset();
    EXPECT_EQ(FetchPage(KanaConversionSource, kKa), (std::vector<std::string>{kKatakanaKa, kKa}));
    EXPECT_EQ(KanaConversionSource.hasMore(kKa.c_str()), 0);
    // scroll returns the distance really moved, which is 0 when the list already stands at its
    // start.
    EXPECT_EQ(KanaConversionSource.scroll(-3), 0);
}

TEST_F(KanaSourceTest, AReadingOverOneByteOfLengthIsCutBetweenCharacters)
{
    InstallKanaKanjiEngine(&kSilentEngine);
    KanaConversionSource.reset();
    std::string reading;
    // 130 characters of two bytes make 260 bytes, more than a uint8_t can count. A cut at 255
    // would split the 128th character, so 127 characters or 254 bytes remain, and the reading
    // offered as a candidate is cut the same way.
    for (int i = 0; i < 130; ++i) {
        reading += kKa;
    }
    const auto page = FetchPage(KanaConversionSource, reading);
    EXPECT_EQ(silentEngineLength, 254);
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(page[1], reading.substr(0, 254));
}

TEST_F(KanaSourceTest, TheDictionaryConvertsAReadingAndTheListEndsWithItsKatakana)
{
    KanaConversionSource.reset();
    const auto page = FetchPage(KanaConversionSource, kNihongo);
    ASSERT_GE(page.size(), 3u);
    EXPECT_EQ(page.front(), kKanjiNihongo);
    EXPECT_NE(std::find(page.begin(), page.end(), kNihongo), page.end());
    EXPECT_EQ(page.back(), kKatakanaNihongo);
    EXPECT_EQ(KanaConversionSource.hasMore(kNihongo.c_str()), 0);

    // A page further on starts after the candidates already shown.
    EXPECT_EQ(KanaConversionSource.scroll(1), 1);
    const auto next = FetchPage(KanaConversionSource, kNihongo);
    EXPECT_EQ(next, std::vector<std::string>(page.begin() + 1, page.end()));
}

TEST(PinyinSourceTest, ASyllableOffersItsCharactersThenItself)
{
    PinyinConversionSource.reset();
    const auto page = FetchPage(PinyinConversionSource, "zhong");
    ASSERT_GE(page.size(), 2u);
    EXPECT_NE(std::find(page.begin(), page.end(), "\xd6\xd0"), page.end()); // 中
    EXPECT_EQ(page.back(), "zhong");
    EXPECT_EQ(PinyinConversionSource.hasMore("zhong"), 0);

    PinyinConversionSource.reset();
    EXPECT_EQ(FetchPage(PinyinConversionSource, "qqq"), std::vector<std::string>{"qqq"});
}

TEST(PinyinSourceTest, ALongListPagesOnAndEndsWithTheSyllable)
{
    PinyinConversionSource.reset();
    int32_t total = 0;
    std::vector<std::string> page = FetchPage(PinyinConversionSource, "ji");
    // The 105 entries are passed in steps of 25, 25, 25 and 5, which add up to 80. The guard ends
    // the loop even if hasMore never returned 0.
    for (int guard = 0; guard < 10; ++guard) {
        EXPECT_LE(page.size(), 25u);
        if (PinyinConversionSource.hasMore("ji") == 0) {
            break;
        }
        EXPECT_EQ(page.size(), 25u);
        // The last step stops where the final page still fills.
        total += PinyinConversionSource.scroll(25);
        page = FetchPage(PinyinConversionSource, "ji");
    }
    // 104 characters and the syllable: the final page holds entries 80 to 104.
    EXPECT_EQ(total, 80);
    EXPECT_EQ(page.size(), 25u);
    EXPECT_EQ(page.back(), "ji");
    EXPECT_EQ(PinyinConversionSource.scroll(25), 0);
    // A move back is limited too: from entry 80 only 80 of the 500 steps are possible.
    EXPECT_EQ(PinyinConversionSource.scroll(-500), -80);
}

} // namespace
