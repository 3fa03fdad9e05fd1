#include "platform/messages/TextBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace lumidoc::messages {
namespace {

using Rule = LeadByteRule;

// Where the walkers disagreed: Shift_JIS by its ranges (0x80, the half-width
// katakana 0xA1-0xDF and 0xFD-0xFF are single bytes), the other double-byte
// codes by the top bit, 0x80 included.
TEST(TextBytesTest, LeadBytesByRule)
{
    struct Case {
        uint8_t byte;
        bool shiftJis, topBit;
    };
    const Case cases[] = {
        {0x41, false, false}, {0x7F, false, false}, {0x80, false, true}, {0x81, true, true},
        {0x9F, true, true},   {0xA0, false, true},  {0xA1, false, true}, {0xB1, false, true},
        {0xDF, false, true},  {0xE0, true, true},   {0xFC, true, true},  {0xFD, false, true},
        {0xFF, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsLeadByte(c.byte, Rule::kShiftJis), c.shiftJis) << int(c.byte);
        EXPECT_EQ(IsLeadByte(c.byte, Rule::kTopBit), c.topBit) << int(c.byte);
        EXPECT_FALSE(IsLeadByte(c.byte, Rule::kNone)) << int(c.byte);
    }
}

TEST(TextBytesTest, RulesOfCodePagesLanguagesAndKinds)
{
    const std::pair<int32_t, Rule> codePages[] = {
        {932, Rule::kShiftJis}, {936, Rule::kTopBit}, {949, Rule::kTopBit}, {950, Rule::kNone}, {1252, Rule::kNone},
    };
    for (const auto& [codePage, rule] : codePages) {
        EXPECT_EQ(LeadByteRuleOfCodePage(codePage), rule) << codePage;
    }
    const std::pair<int32_t, Rule> languages[] = {
        {0, Rule::kShiftJis}, {1, Rule::kNone}, {7, Rule::kTopBit}, {8, Rule::kTopBit}, {10, Rule::kNone},
    };
    for (const auto& [language, rule] : languages) {
        EXPECT_EQ(LeadByteRuleOfLanguage(language), rule) << language;
    }
    // The widgets took kinds 4 to 6 in one place and 4 to 8 in another: the
    // converters of kinds 7 and 8 write two-byte codes too.
    const std::pair<TextCodeKind, Rule> kinds[] = {
        {kTextCodeCp1252, Rule::kNone}, {kTextCodeCp1254, Rule::kNone}, {kTextCodeShiftJis, Rule::kShiftJis},
        {kTextCodeHangul, Rule::kTopBit}, {kTextCodeGb2312, Rule::kTopBit}, {kTextCodeBig5, Rule::kTopBit},
        {8, Rule::kTopBit},
    };
    for (const auto& [kind, rule] : kinds) {
        EXPECT_EQ(LeadByteRuleOfTextKind(kind), rule) << kind;
    }
}

TEST(TextBytesTest, LocalCharactersStayWhole)
{
    struct Case {
        std::string_view text;
        Rule rule;
        size_t limit;
        size_t cut;
    };
    const Case cases[] = {
        {"ab\x93\xFA", Rule::kShiftJis, 3, 2},     // the character straddles the limit
        {"ab\x93\xFA", Rule::kNone, 3, 3},
        {"\xB1\x93\xFA", Rule::kShiftJis, 3, 3},   // a half-width katakana, then a kanji
        {"\xB1\x93\xFA", Rule::kShiftJis, 2, 1},
        {"\xB1\x93\xFA", Rule::kTopBit, 2, 2},    // 0xB1 0x93 as one code
        {"a\x93", Rule::kShiftJis, 5, 2},          // a lead byte at the end counts alone
        {"abc", Rule::kTopBit, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CutLocalText(c.text, c.limit, c.rule), c.cut) << c.text << " limit " << c.limit;
    }
    const std::string_view text = "\xB1\x93\xFA" "a\x93";
    EXPECT_FALSE(IsSecondByteAt(text, 1, Rule::kShiftJis));
    EXPECT_TRUE(IsSecondByteAt(text, 2, Rule::kShiftJis));
    EXPECT_TRUE(IsSecondByteAt(text, 1, Rule::kTopBit)); // 0xB1 0x93 as one code
    EXPECT_FALSE(IsSecondByteAt(text, 3, Rule::kShiftJis));
    EXPECT_EQ(LocalCharacterLength(text, 4, Rule::kShiftJis), 1U);
    EXPECT_EQ(LocalCharacterLength(text, 5, Rule::kShiftJis), 0U);
}

// The walkers took 0xE0 and up as three bytes, 0xF0 and up as four, or F0-F7
// as four: a lead now gives its length only when its sequence is whole, and a
// malformed byte is one step.
TEST(TextBytesTest, Utf8StepsAndDecoding)
{
    const std::pair<uint8_t, size_t> leads[] = {
        {0x41, 1}, {0x80, 0}, {0xBF, 0}, {0xC2, 2}, {0xDF, 2}, {0xE3, 3}, {0xEF, 3}, {0xF0, 4}, {0xF7, 4}, {0xF8, 0},
        {0xFF, 0},
    };
    for (const auto& [lead, length] : leads) {
        EXPECT_EQ(Utf8SequenceLength(lead), length) << int(lead);
    }
    struct Case {
        std::string_view text;
        char32_t code;
        size_t length;
    };
    const Case cases[] = {
        {"A", U'A', 1},
        {"\xC3\xA9", U'\u00E9', 2},
        {"\xE3\x81\x82", U'\u3042', 3},
        {"\xF0\x9F\x98\x80", U'\U0001F600', 4},
        {"\xE3\x81", kMalformedUtf8, 1},       // cut short by the end
        {"\xE3\x81\n", kMalformedUtf8, 1},     // broken by a line feed
        {"\x81", kMalformedUtf8, 1},
        {"\xF8\x88\x80\x80\x80", kMalformedUtf8, 1},
    };
    for (const Case& c : cases) {
        size_t length = 0;
        EXPECT_EQ(DecodeUtf8Character(c.text, 0, length), c.code) << c.text;
        EXPECT_EQ(length, c.length) << c.text;
        EXPECT_EQ(Utf8CharacterStep(c.text, 0), c.length) << c.text;
    }
}

TEST(TextBytesTest, Utf8CutsKeepCharactersWhole)
{
    const std::string_view text = "a\xE3\x81\x82" "b";
    const std::pair<size_t, size_t> cuts[] = {{0, 0}, {1, 1}, {3, 1}, {4, 4}, {5, 5}, {9, 5}};
    for (const auto& [limit, cut] : cuts) {
        EXPECT_EQ(CutUtf8Text(text, limit), cut) << limit;
    }
    EXPECT_EQ(LastUtf8CharacterStart("a\xE3\x81\x82"), 1U);
    EXPECT_EQ(LastUtf8CharacterStart("ab"), 1U);
    EXPECT_EQ(LastUtf8CharacterStart("\x81\x82"), 0U);
    EXPECT_EQ(LastUtf8CharacterStart(""), 0U);
    EXPECT_TRUE(IsUtf8Text("a\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80"));
    EXPECT_FALSE(IsUtf8Text("\xC0\x80"));    // overlong
    EXPECT_FALSE(IsUtf8Text("a\xE3\x81"));   // cut short
    EXPECT_FALSE(IsUtf8Text("caf\xE9"));     // a local code
}

// The file-name check and the project-name check differed on a lead byte at
// the end: it is refused in both now.
TEST(TextBytesTest, FileNameBytes)
{
    constexpr std::string_view kRefused = "\"*/:<>?\\|";
    struct Case {
        std::string_view name;
        Rule rule;
        bool accepted;
    };
    const Case cases[] = {
        {"TRACE_01", Rule::kNone, true},
        {"A:B", Rule::kNone, false},
        {"A\tB", Rule::kNone, false},
        {"caf\xE9", Rule::kNone, true},
        {"A\x82", Rule::kShiftJis, false},      // a lead byte without its second byte
        {"A\x82", Rule::kTopBit, false},
        {"A\x82", Rule::kNone, true},
        {"A\x83\x5C", Rule::kShiftJis, true},   // a second byte 0x5C is no separator
        {"A\xB1", Rule::kShiftJis, false},      // half-width katakana
        {"A\xB1\xB2", Rule::kTopBit, true},
        {"A\x80", Rule::kShiftJis, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AreFileNameBytesAcceptable(c.name, c.rule, kRefused), c.accepted) << c.name;
    }
}

} // namespace
} // namespace lumidoc::messages
