#include "platform/messages/CodePageConverter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace lumidoc::messages {
namespace {

TEST(CodePageConverterTest, EveryKindRoundTrips)
{
    struct Case {
        int32_t kind;
        const char* utf8;
        std::string local;
    };
    const Case cases[] = {
        {0, "caf\xC3\xA9", "caf\xE9"},                          // CP1252
        {1, "\xC5\x82", "\xB3"},                                // CP1250
        {2, "\xD0\x96", "\xC6"},                                // CP1251
        {3, "\xC4\x9F", "\xF0"},                                // CP1254
        {4, "\xE6\x97\xA5\xE6\x9C\xAC", "\x93\xFA\x96\x7B"},    // CP932
        {5, "\xE4\xB8\xAD\xE6\x96\x87", "\xD6\xD0\xCE\xC4"},    // CP936
        {6, "\xED\x95\x9C", "\xC7\xD1"},                        // CP949
        {7, "\xE4\xB8\xAD", "\xA4\xA4"},                        // CP950
        {8, "\xD8\xB9", "\xDA"},                                // CP1256
        {42, "caf\xC3\xA9", "caf\xE9"},                         // unknown kind: CP1252
    };
    for (const Case& c : cases) {
        char local[32];
        EXPECT_EQ(ConvertUtf8ToLocalText(c.kind, c.utf8, local, sizeof(local)), static_cast<int32_t>(c.local.size()))
            << c.kind;
        EXPECT_EQ(std::string(local), c.local) << c.kind;
        char back[32];
        EXPECT_EQ(ConvertLocalTextToUtf8(c.kind, local, back, sizeof(back)), static_cast<int32_t>(std::strlen(c.utf8)))
            << c.kind;
        EXPECT_STREQ(back, c.utf8) << c.kind;
    }
}

TEST(CodePageConverterTest, UnconvertibleAndBrokenInputBecomesQuestionMarks)
{
    char output[32];
    // A Japanese character in CP1252, a stray continuation byte, a cut sequence.
    EXPECT_EQ(ConvertUtf8ToLocalText(0, "a\xE6\x97\xA5" "b\x80" "c\xE6\x97", output, sizeof(output)), 6);
    EXPECT_STREQ(output, "a?b?c?");
    // A lead byte without its trail byte in CP932.
    EXPECT_EQ(ConvertLocalTextToUtf8(4, "x\x93", output, sizeof(output)), 2);
    EXPECT_STREQ(output, "x?");
}

TEST(CodePageConverterTest, OutputIsBoundedWithoutSplittingACharacter)
{
    const char* japanese = "\xE6\x97\xA5\xE6\x9C\xAC"; // two characters, two bytes each in CP932
    struct Case {
        size_t size;
        int32_t length;
    };
    for (const Case& c : {Case{5, 4}, Case{4, 2}, Case{3, 2}, Case{2, 0}, Case{1, 0}}) {
        char output[8];
        std::memset(output, 'z', sizeof(output));
        EXPECT_EQ(ConvertUtf8ToLocalText(4, japanese, output, c.size), c.length) << c.size;
        EXPECT_EQ(output[c.length], '\0') << c.size;
        EXPECT_EQ(output[c.size], 'z') << c.size; // nothing beyond the buffer
    }
    char output[4] = "abc";
    EXPECT_EQ(ConvertUtf8ToLocalText(4, japanese, output, 0), -1);
    EXPECT_STREQ(output, "abc");
    EXPECT_EQ(ConvertUtf8ToLocalText(4, nullptr, output, sizeof(output)), -1);
    EXPECT_STREQ(output, "");
}

TEST(CodePageConverterTest, KindOfTheDisplayLanguage)
{
    EXPECT_EQ(GetTextCodePageKind(), 0);
    SetTextCodePageKind(6);
    EXPECT_EQ(GetTextCodePageKind(), 6);
    SetTextCodePageKind(0);
    EXPECT_STREQ(GetCodePageName(4), "CP932");
    EXPECT_STREQ(GetCodePageName(-1), "CP1252");
    EXPECT_STREQ(GetCodePageName(kTextCodePageKindCount), "CP1252");
}

} // namespace
} // namespace lumidoc::messages
