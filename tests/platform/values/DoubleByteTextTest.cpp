/*
 * Checks that text in double-byte and UTF-8 encodings is cut only between characters, and that the
 * last path separator is found. Lead-byte detection and truncation each exist in a form taking a
 * code page and one taking a language number, and most tables run both forms on the same row so
 * that they cannot drift apart. Truncation works in place on a buffer whose size includes the
 * terminator.
 */
#include "platform/values/DoubleByteText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace lumidoc::values {
namespace {

TEST(DoubleByteTextTest, LeadBytes)
{
    struct Case {
        uint8_t byte;
        int32_t codePage, language;
        bool lead;
    };
    // Each row pairs a code page with its language number. The same byte can differ between pages:
    // 0xB1 is a complete character in 932 but starts one in 936.
    const Case cases[] = {
        {0x93, 932, 0, true},  {0x80, 936, 7, true},  {0xFF, 949, 8, true},  {0x7F, 932, 0, false},
        {0x93, 1252, 1, false}, {0x93, 950, 11, false}, {0x41, 949, 8, false},
        // Shift_JIS single bytes: the half-width katakana and 0x80.
        {0xB1, 932, 0, false},  {0x80, 932, 0, false},  {0xB1, 936, 7, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsLeadByteForCodePage(c.byte, c.codePage), c.lead) << int(c.byte) << "/" << c.codePage;
        EXPECT_EQ(IsLeadByteForLanguage(c.byte, c.language), c.lead) << int(c.byte) << "/" << c.language;
    }
}

TEST(DoubleByteTextTest, TruncationNeverSplitsACharacter)
{
    struct Case {
        std::string text; // buffer contents, terminator included
        size_t size;
        int32_t codePage;
        std::string kept;
    };
    // The lengths are explicit because the texts contain zero bytes. A size of 4 leaves 3 bytes
    // for text, so in the first row only the lead byte 0x93 would fit and the whole character
    // goes. The literal in the third row is split because 'b' would otherwise be read as part of
    // the hex escape.
    const Case cases[] = {
        {std::string("ab\x93\xFA\0", 5), 4, 932, "ab"},          // the character straddles the limit
        {std::string("ab\x93\xFA\0", 5), 4, 1252, "ab\x93"},     // single-byte code: cut after 3 bytes
        {std::string("a\x93\xFA" "b\0", 5), 4, 932, "a\x93\xFA"}, // ends on a character boundary
        {std::string("abcdef\0", 7), 4, 932, "abc"},
        {std::string("ab\0zzz", 6), 4, 932, "ab"},               // short enough: unchanged
        {std::string("\x93\xFA\x93\xFA\0", 5), 4, 936, "\x93\xFA"},
        {std::string("\x93\xFA\0", 3), 2, 949, ""},
        {std::string("abc", 3), 1, 932, ""},
        {std::string("a\xB1\x93\xFA\0", 5), 4, 932, "a\xB1"}, // a half-width katakana is one byte
    };
    for (const Case& c : cases) {
        std::string buffer = c.text;
        TruncateTextForCodePage(buffer.data(), c.size, c.codePage);
        EXPECT_EQ(std::string(buffer.c_str()), c.kept) << c.size << "/" << c.codePage;
        // Compares everything from the given size on, so a write past the limit is caught even
        // when the visible text is right.
        EXPECT_EQ(buffer.substr(c.size), c.text.substr(c.size)) << "bytes past the size stay";
        // Every page other than 1252 is checked as language 0. This works for the 936 and 949 rows
        // because their lead byte 0x93 is one in 932 too; a row using 0xB1 with 936 would need its
        // own language number.
        const int32_t language = c.codePage == 1252 ? 1 : 0;
        std::string byLanguage = c.text;
        TruncateTextForLanguage(byLanguage.data(), c.size, language);
        EXPECT_EQ(std::string(byLanguage.c_str()), c.kept) << c.size << "/" << language;
    }
    char untouched[4] = "abc";
    // A size of 0 leaves no room even for a terminator, so nothing may be written.
    TruncateTextForCodePage(untouched, 0, 932);
    EXPECT_STREQ(untouched, "abc");
}

// UTF-8 characters (a trace's file name) are kept or dropped whole.
TEST(DoubleByteTextTest, TruncationKeepsUtf8CharactersWhole)
{
    // The size again includes the terminator: the four-byte character needs 5, and with 4 it
    // disappears completely.
    const struct {
        const char* text;
        size_t size;
        const char* kept;
    } cases[] = {
        {"G\xC3\xB6teborg", 3, "G"},            // ö straddles the last byte
        {"G\xC3\xB6teborg", 4, "G\xC3\xB6"},
        {"\xE6\x9D\xB1\xE4\xBA\xAC", 6, "\xE6\x9D\xB1"}, // 東 fits, 京 does not
        {"\xE6\x9D\xB1\xE4\xBA\xAC", 3, ""},
        {"\xF0\x9F\x93\x8Ax", 4, ""},          // a four-byte character
        {"\xF0\x9F\x93\x8Ax", 5, "\xF0\x9F\x93\x8A"},
        {"ab", 8, "ab"},
    };
    for (const auto& c : cases) {
        char buffer[32] = {};
        // The buffer starts zeroed and the copy stops one byte short of its end, so the text is
        // terminated whatever its length.
        std::strncpy(buffer, c.text, sizeof buffer - 1);
        TruncateTextForCodePage(buffer, c.size, kUtf8CodePage);
        EXPECT_STREQ(buffer, c.kept) << c.text << "/" << c.size;
    }
}

TEST(DoubleByteTextTest, LastPathSeparator)
{
    struct Case {
        const char* path;
        int position; // -1: none
    };
    // Both separators count equally and the rightmost wins, whichever kind it is: in "a\b/c" that
    // is the slash at 3.
    const Case cases[] = {
        {"C:/DATA\\A.SOR", 7}, {"C:\\DATA\\A.SOR", 7}, {"a/b/c", 3}, {"a\\b/c", 3}, {"A.SOR", -1}, {"", -1},
    };
    for (const Case& c : cases) {
        const char* found = FindLastPathSeparator(c.path);
        if (c.position < 0) {
            EXPECT_EQ(found, nullptr) << c.path;
        } else {
            // Compares addresses and not text, since the result must point into the caller's own
            // string.
            EXPECT_EQ(found, c.path + c.position) << c.path;
        }
    }
    EXPECT_EQ(FindLastPathSeparator(nullptr), nullptr);
}

} // namespace
} // namespace lumidoc::values
