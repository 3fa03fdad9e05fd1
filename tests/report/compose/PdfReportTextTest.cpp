/*
 * Checks the small text helpers of the PDF report: code-to-name tables, scale and file name
 * formatting, in-place edits of labels and headings, conversion to the code page of the PDF fonts,
 * the report date and the pass or fail judgement of a link. The helpers write into a buffer passed
 * with its size, so the tests start from a filled or deliberately short buffer to show that the
 * result is terminated and cut to fit. The code page kind and the message registry are shared
 * state, which the tests put back. The last two tests take their settings and analysis results
 * from the compose fixture instead of from plain arguments.
 */
#include "support/report/compose/ComposeTestSupport.h"

#include "report/compose/PdfReportText.h"
#include "platform/os/Os.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace lumidoc::report::test {
namespace {

// Fills the buffer with '#' first, so a routine that writes nothing or leaves out the terminator
// shows up as '#' characters in the result. The returned string ends at the first terminator: with
// size 5, "Conventional SMF" comes back as "Conv", four characters and the terminator.
std::string ReportTextOf(void (*routine)(int32_t, char*, size_t), int32_t value, size_t size = 64)
{
    std::string buffer(size, '#');
    routine(value, buffer.data(), size);
    return buffer.c_str();
}

class PdfReportTextTest : public ::testing::Test {
protected:
    // The code page kind is set through a free function and outlives the fixture, so it goes back
    // to 0 for the tests that follow.
    void TearDown() override { messages::SetTextCodePageKind(0); }
};

TEST_F(PdfReportTextTest, FontCodeFollowsTheCharacterCodeKind)
{
    // The index is the kind. Kinds 5 and 6 break the running order with codes 7 and 6, kind 7
    // shares code 5 with kind 4, and kinds outside 0 to 7 give 0.
    const int32_t expected[] = {1, 2, 3, 4, 5, 7, 6, 5, 0, 0};
    for (int32_t kind = 0; kind < 10; ++kind) {
        messages::SetTextCodePageKind(kind);
        EXPECT_EQ(GetPdfFontCode(), expected[kind]) << kind;
    }
    messages::SetTextCodePageKind(-1);
    EXPECT_EQ(GetPdfFontCode(), 0);
}

TEST_F(PdfReportTextTest, NameTables)
{
    struct Case {
        void (*routine)(int32_t, char*, size_t);
        int32_t code;
        const char* text;
    };
    const Case cases[] = {
        {GetFiberTypeName, 0, "Conventional SMF"},
        {GetFiberTypeName, 3, "Non-Zero Dispersion Shifted SMF"},
        {GetFiberTypeName, 4, "NZDSF for Wideband Transport"},
        {GetFiberTypeName, 6, "Multi-Mode Fiber"},
        {GetFiberTypeName, 7, "UNKNOWN"},
        {GetFiberTypeName, -1, "UNKNOWN"},
        {GetCurrentDataFlagName, 0, "CC"},
        {GetCurrentDataFlagName, 3, "OT"},
        {GetCurrentDataFlagName, 4, "UNKNOWN"},
        {GetCurrentDataFlagName, -2, "UNKNOWN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReportTextOf(c.routine, c.code), c.text) << c.code;
    }
    // Cut to the buffer, always terminated.
    EXPECT_EQ(ReportTextOf(GetFiberTypeName, 0, 5), "Conv");
}

TEST_F(PdfReportTextTest, EventTypeNamesAndClasses)
{
    struct Case {
        int32_t code;
        const char* name;
        int32_t typeClass;
    };
    // Several codes fold into one class: 1 and 6 are both REFLECTANCE with class 1, 5 and 7 both
    // SPLITTER with class 5. Codes 0 and 8 give UNKNOWN with class 0.
    const Case cases[] = {{0, "UNKNOWN", 0},     {1, "REFLECTANCE", 1}, {2, "SPLICE LOSS+", 2},
                          {3, "SPLICE LOSS-", 3}, {4, "BENDING", 4},     {5, "SPLITTER", 5},
                          {6, "REFLECTANCE", 1}, {7, "SPLITTER", 5},    {8, "UNKNOWN", 0}};
    for (const Case& c : cases) {
        char name[32] = "#";
        EXPECT_EQ(GetEventTypeName(c.code, name, sizeof name), c.typeClass) << c.code;
        EXPECT_STREQ(name, c.name) << c.code;
    }
}

TEST_F(PdfReportTextTest, PowerOfTwoTexts)
{
    struct Case {
        int64_t n;
        const char* text;
    };
    // The exponent is rounded down, so 2047 still reads "2^10" and 2048 is the first to read
    // "2^11". Text comes out only from 2^10 up to just below 2^21; outside that range the buffer
    // is emptied rather than left with its '#'.
    const Case cases[] = {{0, ""},
                          {1023, ""},
                          {1024, "2^10"},
                          {2047, "2^10"},
                          {2048, "2^11"},
                          {(int64_t{1} << 20) - 1, "2^19"},
                          {int64_t{1} << 20, "2^20"},
                          {(int64_t{1} << 21) - 1, "2^20"},
                          {int64_t{1} << 21, ""},
                          {int64_t{1} << 40, ""}};
    for (const Case& c : cases) {
        char text[16] = "#";
        FormatPowerOfTwoText(c.n, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.n;
    }
}

TEST_F(PdfReportTextTest, DbPerDivision)
{
    // Values are thousandths of a dB, and trailing zeros are dropped: 2550 gives 2.55, 2500 gives
    // 2.5 and 2000 gives 2 without a decimal point.
    const std::pair<int32_t, const char*> cases[] = {
        {2000, "2dB/div"}, {2500, "2.5dB/div"}, {2550, "2.55dB/div"}, {250, "0.25dB/div"}, {500, "0.5dB/div"},
        {10000, "10dB/div"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(ReportTextOf(FormatDbPerDivision, value), text) << value;
    }
}

TEST_F(PdfReportTextTest, CompanionFileNames)
{
    // Both slash and backslash end the directory part. Only the text after the last dot is
    // exchanged, so T.1.SOR becomes T.1.JPG, while a BMP name is kept as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"A/B/TRACE01.SOR", "TRACE01.JPG"},
        {"A/B/TRACE01.BMP", "TRACE01.BMP"},
        {"C:\\DATA\\A001.SOR", "A001.JPG"},
        {"A/B/T.1.SOR", "T.1.JPG"},
        {"A/B/TRACE", "TRACEJPG"},
        {"TRACE01.SOR", "JPG"},
    };
    for (const auto& [path, name] : cases) {
        char out[64] = "#";
        MakeCompanionFileName(path, out, sizeof out);
        EXPECT_STREQ(out, name) << path;
    }
    char small[6] = "#";
    // Six bytes hold "TRACE" and the terminator; the rest of the name is cut.
    MakeCompanionFileName("A/TRACE01.SOR", small, sizeof small);
    EXPECT_STREQ(small, "TRACE");
}

TEST_F(PdfReportTextTest, SpaceBeforeTheTail)
{
    char out[32] = "keep";
    // An empty source leaves the destination alone instead of clearing it.
    InsertSpaceBeforeTail(out, sizeof out, "", 2);
    EXPECT_STREQ(out, "keep");
    InsertSpaceBeforeTail(out, sizeof out, "1550nm", 2);
    EXPECT_STREQ(out, "1550 nm");
    // In place, as the sections use it.
    char inPlace[32] = "12.5km";
    // Source and destination are the same buffer here, so the helper must not overwrite the tail
    // before it has moved it.
    InsertSpaceBeforeTail(inPlace, sizeof inPlace, inPlace, 2);
    EXPECT_STREQ(inPlace, "12.5 km");
    // The text is shorter than the tail of two characters, so all of it counts as tail and the
    // space lands in front.
    InsertSpaceBeforeTail(inPlace, sizeof inPlace, "m", 2);
    EXPECT_STREQ(inPlace, " m");
    char small[5] = "";
    InsertSpaceBeforeTail(small, sizeof small, "1550nm", 2);
    EXPECT_STREQ(small, "1550");
}

TEST_F(PdfReportTextTest, ColonsOnlyAfterLabelsWithText)
{
    // The labels lie in one block with a fixed stride of 8 bytes, and the helper gets the first
    // label, the stride and the count. "Seven77" and its terminator fill all 8 bytes, so a colon
    // there would run into the next label.
    char labels[4][8] = {"Label", "", "Seven77", "A"};
    AppendColonToLabels(labels[0], sizeof labels[0], 4);
    EXPECT_STREQ(labels[0], "Label:");
    EXPECT_STREQ(labels[1], "");
    EXPECT_STREQ(labels[2], "Seven77"); // no room left
    EXPECT_STREQ(labels[3], "A:");
}

TEST_F(PdfReportTextTest, SplitsAtTheFirstLineFeed)
{
    char heading[] = "Splice\nLoss\n(dB)";
    // The string is split in place: the line feed becomes the terminator of the first line, and
    // the result points just behind it into the same array. Later line feeds stay, so a caller can
    // split the rest again.
    char* rest = SplitNextLine(heading);
    ASSERT_NE(rest, nullptr);
    EXPECT_STREQ(heading, "Splice");
    EXPECT_STREQ(rest, "Loss\n(dB)");
    char single[] = "Event";
    EXPECT_EQ(SplitNextLine(single), nullptr);
    EXPECT_EQ(SplitNextLine(nullptr), nullptr);
    // A three-byte character whose bytes hide a line feed is stepped over whole.
    char utf8[] = "\xE3\x81\x82\n\xC3\xA9";
    rest = SplitNextLine(utf8);
    ASSERT_NE(rest, nullptr);
    EXPECT_STREQ(utf8, "\xE3\x81\x82");
    EXPECT_STREQ(rest, "\xC3\xA9");
    // A lead byte cut short by the end stops at the terminator.
    char cut[] = "ab\xE3";
    // 0xE3 announces three bytes but only one is there. Stepping over three would pass the
    // terminator and read beyond the array.
    EXPECT_EQ(SplitNextLine(cut), nullptr);
    // A lead byte that a line feed breaks counts alone: the line still ends there.
    char broken[] = "a\xE3\nB";
    rest = SplitNextLine(broken);
    ASSERT_NE(rest, nullptr);
    EXPECT_STREQ(broken, "a\xE3");
    EXPECT_STREQ(rest, "B");
}

TEST_F(PdfReportTextTest, SkipsLeadingBlanks)
{
    EXPECT_STREQ(SkipLeadingSpaces("   12.3km"), "12.3km");
    EXPECT_STREQ(SkipLeadingSpaces("12"), "12");
    EXPECT_STREQ(SkipLeadingSpaces("   "), "");
}

TEST_F(PdfReportTextTest, MessagesAreConvertedForThePdfFonts)
{
    char out[32] = "#";
    ConvertTextForPdf("Caf\xC3\xA9", out, sizeof out);
    EXPECT_STREQ(out, "Caf\xE9"); // CP1252
    messages::SetTextCodePageKind(7);
    ConvertTextForPdf("\xE3\x81\x82", out, sizeof out); // converted as kind 4, Shift_JIS
    EXPECT_STREQ(out, "\x82\xA0");
    // A null text empties the buffer, which still holds the two bytes of the conversion before.
    ConvertTextForPdf(nullptr, out, sizeof out);
    EXPECT_STREQ(out, "");

    static const char* const kTexts[] = {"Link Summary"};
    // Registers a single text under number 3935, so 3936 is the nearest number without a text and
    // must give an empty string.
    messages::GetMessageTextRegistry().SetRange(0, 3935, 1, kTexts);
    messages::SetTextCodePageKind(0);
    GetPdfMessageText(3935, out, sizeof out);
    EXPECT_STREQ(out, "Link Summary");
    GetPdfMessageText(3936, out, sizeof out);
    EXPECT_STREQ(out, "");
    // Sets an empty range with a null table, so that the text of this test is not left behind for
    // others.
    messages::GetMessageTextRegistry().SetRange(0, 0, 0, nullptr);
}

using PdfReportDateTest = ComposeTest;

TEST_F(PdfReportDateTest, LocalTimeInTheDateFormat)
{
    const int64_t time = 1700000000; // 2023-11-14 22:13:20 UTC
    // Format 3 has no layout of its own and gives the same text as format 0.
    const std::pair<uint16_t, const char*> cases[] = {
        {0, "2023/11/14 22:13"}, {1, "14/11/2023 22:13"}, {2, "2023.NOV.14 22:13"}, {3, "2023/11/14 22:13"}};
    for (const auto& [format, text] : cases) {
        Misc().dateMode = format;
        char out[32] = "#";
        FormatReportDate(gram_.get(), time, out, sizeof out);
        EXPECT_STREQ(out, text) << format;
    }
    // In this POSIX notation JST-9 means nine hours ahead of UTC, so 22:13 becomes 07:13 and the
    // date moves on to the 15th.
    os::SetTimeZone("JST-9");
    Misc().dateMode = 0;
    char out[32] = "#";
    FormatReportDate(gram_.get(), time, out, sizeof out);
    EXPECT_STREQ(out, "2023/11/15 07:13");
    // A time without a local form writes nothing.
    FormatReportDate(gram_.get(), INT64_MAX, out, sizeof out);
    EXPECT_STREQ(out, "");
}

TEST_F(PdfReportDateTest, LinkJudgementNeedsAThresholdAboveTheLossAndNoFailures)
{
    struct Case {
        int32_t threshold;
        int32_t loss;
        int32_t failed;
        bool pass;
    };
    // The threshold must be strictly above the loss: 12345 against 12345 does not pass. A single
    // failed event turns the otherwise passing first row into a fail.
    const Case cases[] = {{20000, 12345, 0, true}, {12345, 12345, 0, false}, {10000, 12345, 0, false},
                          {20000, 12345, 1, false}};
    for (const Case& c : cases) {
        Analysis().totalLossThreshold = c.threshold;
        Analysis().totalLoss = c.loss;
        Analysis().failedEvents = c.failed;
        EXPECT_EQ(IsLinkJudgementPass(gram_.get()), c.pass) << c.threshold << " " << c.loss << " " << c.failed;
    }
    EXPECT_FALSE(IsLinkJudgementPass(nullptr));
}

} // namespace
} // namespace lumidoc::report::test
