/*
 * Tests the lookup from a pinyin text to its row of candidates, the splitting of a row into
 * separate strings, and the table behind both. A row packs two-byte GB2312 characters without
 * separators, while the split output gives each a terminator. Inputs are writable arrays because
 * the lookup changes their letters.
 */
#include "widgets/input/PinyinCandidates.h"
#include "widgets/input/PinyinTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// "杂砸咋匝扎咱咂拶" in GB2312.
constexpr const char* kPinyinZaRow = "\xD4\xD3\xD4\xD2\xD5\xA6\xD4\xD1\xD4\xFA\xD4\xDB\xDF\xC6\xDE\xD9";

TEST(PinyinCandidates, LookupLowercasesInPlaceAndMatchesTheWholeText)
{
    char text[] = "ZA";
    EXPECT_STREQ(LookupPinyinCandidates(text), kPinyinZaRow);
    EXPECT_STREQ(text, "za");
    char bucketless[] = "i";
    EXPECT_STREQ(LookupPinyinCandidates(bucketless), "");
    char prefix[] = "zh";
    // Table keys can begin with these letters, yet a mere prefix finds nothing.
    EXPECT_STREQ(LookupPinyinCandidates(prefix), "");
    char notLetter[] = "1a";
    EXPECT_STREQ(LookupPinyinCandidates(notLetter), "");
    EXPECT_STREQ(LookupPinyinCandidates(nullptr), "");
}

TEST(PinyinCandidates, SplitNeedsThreeBytesPerCharacter)
{
    char key[] = "a"; // 7 characters
    int32_t count = -5;
    std::vector<char> buffer(21, 'x');
    // Seven characters need 7 * 3 = 21 bytes. With 20 the call fails and writes nothing to the
    // buffer, but still reports the count, from which a caller can size a larger one.
    ASSERT_EQ(SplitPinyinCandidates(key, buffer.data(), &count, 20), -1);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), std::string(21, 'x'));
    ASSERT_EQ(SplitPinyinCandidates(key, buffer.data(), &count, 21), 0);
    EXPECT_EQ(count, 7);
    EXPECT_EQ(std::string(buffer.data(), 6), std::string("\xB0\xA1\0\xB0\xA2\0", 6)); // 啊阿
    EXPECT_EQ(buffer[20], 0);
    char none[] = "u";
    EXPECT_EQ(SplitPinyinCandidates(none, buffer.data(), &count, 21), 0);
    EXPECT_EQ(count, 0);
}

TEST(PinyinCandidates, EveryKeyHasGb2312CandidatesInItsBucket)
{
    size_t characters = 0;
    for (size_t entry = 0; entry < kPinyinEntryCount; ++entry) {
        const PinyinEntry& row = kPinyinEntries[entry];
        SCOPED_TRACE(row.key);
        if (entry > 0) {
            // Strictly ascending, which also rules out duplicate keys.
            EXPECT_LT(std::strcmp(kPinyinEntries[entry - 1].key, row.key), 0);
        }
        EXPECT_TRUE(row.key[0] != 'i' && row.key[0] != 'u' && row.key[0] != 'v');
        const size_t length = std::strlen(row.candidates);
        ASSERT_GT(length, 0u);
        ASSERT_EQ(length % 2, 0u);
        for (size_t byte = 0; byte < length; byte += 2) {
            const auto lead = static_cast<uint8_t>(row.candidates[byte]);
            const auto trail = static_cast<uint8_t>(row.candidates[byte + 1]);
            // The range of the GB2312 Chinese characters; symbols and punctuation have lower lead
            // bytes.
            EXPECT_TRUE(lead >= 0xB0 && lead <= 0xF7 && trail >= 0xA1 && trail <= 0xFE);
        }
        characters += length / 2;
        // A copy, since the lookup writes to its argument and the table is constant. The zero fill
        // and the limit of seven bytes keep it terminated.
        char key[8] = {};
        std::strncpy(key, row.key, sizeof key - 1);
        // Compares pointers, not contents: the lookup must return the table's own string.
        EXPECT_EQ(LookupPinyinCandidates(key), row.candidates);
    }
    EXPECT_GT(characters, 6000u);
}

} // namespace
