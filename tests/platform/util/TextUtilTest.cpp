/*
 * Checks the text helpers: number parsing, splitting and joining, escaping, comparing, searching
 * and copying. Functions that create text return owned results, and lists end with a null pointer.
 * Null inputs are tried where a function gives them a meaning of its own. The expectations also
 * fix habits that differ from the standard library's, such as prefix tests that reject equal
 * texts.
 */
#include "platform/util/TextUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumidoc::util {
namespace {

std::vector<std::string> Pieces(const TextList& list)
{
    std::vector<std::string> pieces;
    // A null list and an empty one both give no pieces, so a null result has to be checked on the
    // list itself.
    for (size_t i = 0; list && list[i] != nullptr; ++i) {
        pieces.emplace_back(list[i]);
    }
    return pieces;
}

TEST(TextUtilTest, ParseDecimalCountsLettersAsMinusOne)
{
    struct Case {
        const char* text;
        int32_t value;
    };
    // Blanks are skipped, and a letter counts as a digit of -1: "12a" gives 12 * 10 - 1 = 119. The
    // last value is 2^32 + 1, which wraps round to 1.
    const Case cases[] = {
        {"-12", -12}, {"+7", 7}, {"1 2", 12}, {"12a", 119}, {"+-5", -5}, {"", 0}, {"4294967297", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseDecimal(c.text), c.value) << c.text;
    }
    EXPECT_EQ(ParseDecimal(nullptr), 0);
}

TEST(TextUtilTest, SplitSkipsRunsAndKeepsRestAfterMaximum)
{
    EXPECT_EQ(Pieces(SplitText("a,b,,c", ",", 0)), (std::vector<std::string>{"a", "b", "c"}));
    // The maximum counts pieces. Once the first is cut off, the rest becomes the second as it
    // stands, with its double comma.
    EXPECT_EQ(Pieces(SplitText("a,b,,c", ",", 2)), (std::vector<std::string>{"a", "b,,c"}));
    // The separator is matched as a whole text, whereas SplitTextAtChars below treats each
    // character of its set as a separator.
    EXPECT_EQ(Pieces(SplitText(",,a::b", ",,", 0)), (std::vector<std::string>{"a::b"}));
    // A separator at the end adds no empty piece.
    EXPECT_EQ(Pieces(SplitText("C:\\DATA\\", "\\", 0)), (std::vector<std::string>{"C:", "DATA"}));
    EXPECT_EQ(Pieces(SplitTextAtChars(" a;b c ", "; ", 0)), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(Pieces(SplitText(",,,", ",", 0)).empty());
    EXPECT_EQ(SplitText(nullptr, ",", 0), nullptr);
    const char* parts[] = {"a", "b", "c", nullptr};
    EXPECT_STREQ(JoinTexts(", ", parts).get(), "a, b, c");
    EXPECT_STREQ(JoinTexts(nullptr, parts).get(), "abc");
}

TEST(TextUtilTest, EscapeFormsRoundTrip)
{
    UtilText escaped = EscapeText("\t\xE9\"\\x", "");
    // Byte 0xE9 is 233, written as three octal digits: 3 * 64 + 5 * 8 + 1. Quotes and backslashes
    // get a backslash in front.
    EXPECT_STREQ(escaped.get(), "\\t\\351\\\"\\\\x");
    EXPECT_STREQ(UnescapeText(escaped.get()).get(), "\t\xE9\"\\x");
    // Characters of the keep set are copied as they are.
    EXPECT_STREQ(EscapeText("a\tb", "\t").get(), "a\tb");
    // A lone backslash, an octal form of a printable character and a byte above
    // 126 match no form and are dropped.
    EXPECT_STREQ(UnescapeText("a\\qb\\101\xE9").get(), "aqb101");
    EXPECT_EQ(EscapeText(nullptr, ""), nullptr);
}

TEST(TextUtilTest, ComparisonsAndSearches)
{
    // The result is exactly -1, 0 or 1, not the difference of the bytes.
    EXPECT_EQ(CompareBytesN("abc", "abd", 3), -1);
    EXPECT_EQ(CompareBytesN("abd", "abc", 3), 1);
    EXPECT_EQ(CompareBytesN("a\x80", "a\x01", 2), -1); // signed bytes: 0x80 is smaller
    EXPECT_EQ(CompareBytesN("abc", "abd", 2), 0);
    EXPECT_EQ(TextsEqual(nullptr, nullptr), 1);
    EXPECT_EQ(TextsEqual("a", nullptr), 0);
    const char* text = "hello world";
    // "world" starts at offset 6 and ends at 11, so a search limited to 10 characters misses it by
    // one.
    EXPECT_EQ(FindTextN(text, 11, "world"), text + 6);
    EXPECT_EQ(FindTextN(text, 10, "world"), nullptr); // must fit in the n characters
    EXPECT_EQ(FindText(text, "xyz"), nullptr);
    EXPECT_EQ(StartsWithText("abc", "ab"), 1);
    // The text must be longer than the prefix; the suffix test below follows the same rule.
    EXPECT_EQ(StartsWithText("ab", "ab"), 0);
    EXPECT_EQ(EndsWithText("a.SOR", ".SOR"), 1);
    EXPECT_EQ(EndsWithText(".SOR", ".SOR"), 0);
    // A null set holds no characters. This function takes the character first, while CharInSet
    // takes the set first.
    EXPECT_EQ(CharNotInSet('x', nullptr), 1);
    EXPECT_EQ(CharInSet("ab", 'b'), 1);
}

TEST(TextUtilTest, CopiesAndReplacements)
{
    UtilText cut = DuplicateTextN("abcdef", 3);
    EXPECT_STREQ(cut.get(), "abc");
    // An empty text is duplicated as null, so callers cannot count on getting "" back.
    EXPECT_EQ(DuplicateText(""), nullptr);
    char buffer[] = "xxxxx";
    // Copying stops at the end of the source and writes no terminator, so the remaining x
    // characters and the array's own NUL stay.
    CopyCharsN(buffer, "ab", 5);
    EXPECT_STREQ(buffer, "abxxx");
    char name[] = "a b-c.d";
    // A null set selects the built-in delimiters, among them blank, hyphen and dot. The array is
    // changed in place, so the next call starts from "a_b_c_d".
    EXPECT_STREQ(ReplaceCharacters(name, nullptr, '_'), "a_b_c_d");
    EXPECT_STREQ(ReplaceCharacters(name, nullptr, '\0'), "a_b_c_d");
    EXPECT_EQ(DigitValue('7'), 7);
    EXPECT_EQ(DigitValue('a'), -1);
}

} // namespace
} // namespace lumidoc::util
