#include "platform/messages/CodePageConverter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace lumidoc::messages {
namespace {

std::string ToUtf8(TextCodeKind kind, const std::string& local)
{
    char buffer[128];
    const int32_t length = ConvertLocalTextToUtf8(kind, local.c_str(), buffer, sizeof buffer);
    EXPECT_EQ(length, static_cast<int32_t>(std::strlen(buffer)));
    return buffer;
}

std::string ToLocal(TextCodeKind kind, const std::string& utf8)
{
    char buffer[128];
    const int32_t length = ConvertUtf8ToLocalText(kind, utf8.c_str(), buffer, sizeof buffer);
    EXPECT_EQ(length, static_cast<int32_t>(std::strlen(buffer)));
    return buffer;
}

class CodePageConverterTest : public ::testing::Test {
protected:
    void TearDown() override { SetTextCodePageByLanguage(1); }
};

TEST_F(CodePageConverterTest, LanguageNumbersChooseTheirKinds)
{
    EXPECT_EQ(GetCodePageLanguage(), 1);
    EXPECT_EQ(GetTextCodePageKind(), 0);
    const TextCodeKind kinds[22] = {4, 0, 0, 0, 0, 0, 0, 5, 6, 2, 7, 0, 0, 0, 1, 1, 0, 3, 0, 8, 1, 0};
    for (int32_t language = 0; language < 22; ++language) {
        SetTextCodePageByLanguage(language);
        EXPECT_EQ(GetTextCodePageKind(), kinds[language]) << language;
        EXPECT_EQ(GetCodePageLanguage(), language);
    }
    SetTextCodePageKind(7);
    EXPECT_EQ(GetTextCodePageKind(), 7);
    EXPECT_EQ(GetCodePageLanguage(), 21); // the kind alone leaves the language
}

TEST_F(CodePageConverterTest, TablesHoldTheirRowsSortedWithoutRepeats)
{
    struct Table {
        const CodeTableEntry* rows;
        int32_t count;
        int32_t expected;
    };
    const Table tables[] = {
        {kCodeTableCp1252, kSingleByteCodeTableRows, 256}, {kCodeTableCp1250, kSingleByteCodeTableRows, 256},
        {kCodeTableCp1251, kSingleByteCodeTableRows, 256}, {kCodeTableCp1254, kSingleByteCodeTableRows, 256},
        {kCodeTableShiftJis, kShiftJisCodeTableRows, 6942}, {kCodeTableHangul, kHangulCodeTableRows, 2401},
        {kCodeTableGb2312, kGb2312CodeTableRows, 7486},     {kCodeTableBig5, kBig5CodeTableRows, 13710},
    };
    for (const Table& table : tables) {
        EXPECT_EQ(table.count, table.expected);
        for (int32_t i = 1; i < table.count; ++i) {
            ASSERT_LT(table.rows[i - 1].localCode, table.rows[i].localCode) << table.expected << " row " << i;
        }
        for (int32_t i = 0; i < table.count; ++i) {
            uint32_t packed = 0;
            Ucs2ToUtf8(static_cast<uint16_t>(table.rows[i].codePoint), packed);
            ASSERT_EQ(packed, table.rows[i].utf8) << table.expected << " row " << i;
        }
    }
    EXPECT_EQ(kCodeTableShiftJis[63].localCode, 0x8140u);
    EXPECT_EQ(kCodeTableGb2312[0].localCode, 0x84D3u);
}

TEST_F(CodePageConverterTest, CharactersConvertAsTheInstrumentDoes)
{
    struct Case {
        TextCodeKind kind;
        std::string local;
        std::string utf8;
    };
    // Both directions.
    const Case pairs[] = {
        {0, "\x80", "\xE2\x82\xAC"},
        {0, "\x81", "\xEF\xBF\xBF"}, // the first undefined byte takes U+FFFF back
        {0, "\x7F", "\x7F"},
        {0, "caf\xE9", "caf\xC3\xA9"},
        {1, "\xB3", "\xC5\x82"},
        {2, "\xC6", "\xD0\x96"},
        {3, "\xF0", "\xC4\x9F"},
        {4, "\xB1", "\xEF\xBD\xB1"},
        {4, "\x81\x60", "\xE3\x80\x9C"},
        {4, "\x93\xFA\x96\x7B", "\xE6\x97\xA5\xE6\x9C\xAC"},
        {4, "\x82\xA0\x83\x41", "\xE3\x81\x82\xE3\x82\xA2"}, // kana by the parallel ranges
        {4, "\x82\x60", "\xEF\xBC\xA1"},
        {5, "\xBB\xE5", "\xEC\x82\xA3"},
        {5, "\xC7\xD1", "\xED\x95\x9C"},
        {6, "\xF7\xFE", "\xE9\xBD\x84"},
        {6, "\xD6\xD0\xCE\xC4", "\xE4\xB8\xAD\xE6\x96\x87"},
        {7, "\xA4\xA4", "\xE4\xB8\xAD"},
        {8, "\xD6\xD0", "\xE4\xB8\xAD"},  // as GB2312
        {42, "\xD6\xD0", "\xE4\xB8\xAD"}, // any other kind as GB2312
    };
    for (const Case& c : pairs) {
        EXPECT_EQ(ToUtf8(c.kind, c.local), c.utf8) << c.kind << " " << c.local;
        EXPECT_EQ(ToLocal(c.kind, c.utf8), c.local) << c.kind << " " << c.local;
    }
    // One direction only.
    const Case toUtf8[] = {
        {4, "\x81\x5F", "\x5C"},
        {4, "\xE3\x81\x82", "\xE3\x81\x82"}, // UTF-8 already in the text passes
        {4, "\xE0\x40", "\xE6\xBC\xBE"},     // a level-2 kanji lead is no UTF-8
        {4, "\xEA\xA4", "\xE7\x86\x99"},     // the last code of the table
        {4, "\xA0", "?"},                    // a single byte without a row
        {4, "x\x93", "x?"},                  // a code cut by the end of the text
        {6, "\x84\xD3", "\xE5\x8B\x95"},
        {7, "\xA1\x5A", "\xEF\xBF\xBD"},
        {5, "\xA1\xA1", "?"},                // no symbols in the Hangul table
        {5, "AB\xE3\x81\x82", "AB\xE3\x81\x82"}, // ASCII and three-byte UTF-8 pass unchanged
    };
    for (const Case& c : toUtf8) {
        EXPECT_EQ(ToUtf8(c.kind, c.local), c.utf8) << c.kind << " " << c.local;
    }
    const Case toLocal[] = {
        {4, "\xA1", "\xEF\xBD\xA1"},
        {4, "\x81\x60", "\xEF\xBD\x9E"},
        {4, "\x82\x4F", "\xEF\xBC\x90"},
        {4, "\x93\xFA", "\x93\xFA"},         // a local code already in the text is copied
        {0, "", "\xE0\xB8\x81"},             // no row: nothing written
        {0, "a", "a\xE3\x81"
                  "b"},                      // a broken sequence eats what it spans
        {0, "a", "a\xC3"},                   // a sequence cut by the end is dropped
        {5, "A", "A\xE4\xB8\xAD"},           // no hanja in the Hangul table
    };
    for (const Case& c : toLocal) {
        EXPECT_EQ(ToLocal(c.kind, c.utf8), c.local) << c.kind << " " << c.utf8;
    }
    // Toward the local code the same bytes are a kana, which comes back unchanged.
    EXPECT_EQ(ToUtf8(4, ToLocal(4, "\xE3\x81\x82")), "\xE3\x81\x82");
}

TEST_F(CodePageConverterTest, SingleCodeUnitsAndThreeByteTexts)
{
    struct Case {
        uint16_t unit;
        int32_t count;
        uint32_t packed;
    };
    for (const Case& c : {Case{0x41, 1, 0x41}, Case{0x07FF, 2, 0xDFBF}, Case{0x0E01, 3, 0xE0B881},
                          Case{0xFFFF, 3, 0xEFBFBF}}) {
        uint32_t packed = 0;
        EXPECT_EQ(Ucs2ToUtf8(c.unit, packed), c.count) << c.unit;
        EXPECT_EQ(packed, c.packed) << c.unit;
    }
    EXPECT_EQ(IsUtf8ThreeByteText("plain"), 1);
    EXPECT_EQ(IsUtf8ThreeByteText("a\xE3\x81\x82z"), 1);
    EXPECT_EQ(IsUtf8ThreeByteText("a\xE3\x81"), 0);
    EXPECT_EQ(IsUtf8ThreeByteText("\xC3\xA9"), 0);
    EXPECT_EQ(IsUtf8ThreeByteText(nullptr), 0);
}

TEST_F(CodePageConverterTest, OutputIsBoundedWithoutSplittingACharacter)
{
    const char* japanese = "\xE6\x97\xA5\xE6\x9C\xAC"; // two characters, two bytes each in Shift_JIS
    struct Case {
        size_t size;
        int32_t length;
    };
    for (const Case& c : {Case{5, 4}, Case{4, 2}, Case{3, 2}, Case{2, 0}, Case{1, 0}}) {
        std::vector<char> output(c.size + 4, 'z');
        EXPECT_EQ(ConvertUtf8ToLocalText(4, japanese, output.data(), c.size), c.length) << c.size;
        EXPECT_EQ(output[static_cast<size_t>(c.length)], '\0') << c.size;
        EXPECT_EQ(output[c.size], 'z') << c.size;
    }
    // Toward UTF-8 every kind stops before the first character that does not fit.
    for (TextCodeKind kind = 0; kind <= 8; ++kind) {
        const std::string local = kind < 4 ? "\xC0\xC1\xC2" : kind == 4 ? "\x93\xFA\x96\x7B" : "\xB0\xA1\xB0\xA2";
        for (size_t size = 1; size < 12; ++size) {
            std::vector<char> output(size + 4, 'z');
            const int32_t length = ConvertLocalTextToUtf8(kind, local.c_str(), output.data(), size);
            ASSERT_GE(length, 0);
            EXPECT_LT(static_cast<size_t>(length), size) << kind;
            EXPECT_EQ(output[static_cast<size_t>(length)], '\0') << kind;
            EXPECT_EQ(output[size], 'z') << kind << " size " << size;
        }
    }
    char output[4] = "abc";
    EXPECT_EQ(ConvertUtf8ToLocalText(4, japanese, output, 0), -1);
    EXPECT_STREQ(output, "abc");
    EXPECT_EQ(ConvertUtf8ToLocalText(4, nullptr, output, sizeof(output)), -1);
    EXPECT_STREQ(output, "");
    EXPECT_EQ(ConvertLocalTextToUtf8(0, "x", nullptr, 8), -1);
    EXPECT_EQ(ConvertLocalTextToUtf8(6, "", output, sizeof(output)), 0);
    EXPECT_STREQ(output, "");
}

} // namespace
} // namespace lumidoc::messages
