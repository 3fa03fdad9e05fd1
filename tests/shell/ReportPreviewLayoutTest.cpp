/*
 * Compares the boxes that CReportPreviewLayout::Layout places for the switched-on report sections
 * with fixed lists. A CSettings record supplies the format and the section flags, and
 * PreviewTestLayout passes both on with an area. Whole vectors are compared, so the order of the
 * boxes counts as well. One test drives the row cursor of PreviewLayout directly.
 */
#include "shell/ReportPreviewLayout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr PreviewArea kPreviewTestArea{0, 0, 300, 400};

// The sections of the list switched on, in the numbers the user sees.
CSettings PreviewTestRecord(int32_t format, std::initializer_list<int> on)
{
    CSettings record;
    record.format = format;
    // A new record already has several sections on, so they are cleared to let the list alone
    // decide.
    std::memset(record.sections, 0, sizeof record.sections);
    for (const int section : on) {
        // Takes 1 to 11. (9) and (10) sit swapped in the array: 9 goes to index 9 and 10 to index
        // 8, while 11 follows the plain rule to index 10.
        record.sections[section == 9 ? 9 : section == 10 ? 8 : section - 1] = 1;
    }
    return record;
}

std::vector<PreviewBox> PreviewTestLayout(const CSettings& record, const PreviewArea& area = kPreviewTestArea)
{
    return CReportPreviewLayout::Layout(record.format, record.sections, area);
}

TEST(ReportPreviewLayoutTest, DefaultPresetStacksTheSectionsInOneColumn)
{
    const CSettings record; // one trace; (1), (2), (4) to (8), (10), (11)
    const std::vector<PreviewBox> expected = {
        {"(1)", 0, 0, 300, 40},      {"(2)", 0, 45, 300, 85},      {"(4)", 0, 90, 300, 130},
        {"(5)", 0, 135, 205, 215},   {"(6)", 137, 135, 205, 170},  {"(7)", 210, 135, 300, 170},
        {"(8)", 210, 175, 300, 215}, {"(10)", 0, 220, 300, 260},   {"(11)", 0, 265, 300, 400},
    };
    EXPECT_EQ(PreviewTestLayout(record), expected);
}

// With (8) off, (10) takes its place beside the trace, from 175 to 215. No judgement row follows,
// so (11) starts at 220 instead of 265.
TEST(ReportPreviewLayoutTest, OverviewOffMovesTheJudgementIntoTheStrip)
{
    CSettings record;
    record.sections[CSettings::kSectionOverview] = 0;
    const std::vector<PreviewBox> expected = {
        {"(1)", 0, 0, 300, 40},       {"(2)", 0, 45, 300, 85},     {"(4)", 0, 90, 300, 130},
        {"(5)", 0, 135, 205, 215},    {"(6)", 137, 135, 205, 170}, {"(7)", 210, 135, 300, 170},
        {"(10)", 210, 175, 300, 215}, {"(11)", 0, 220, 300, 400},
    };
    EXPECT_EQ(PreviewTestLayout(record), expected);
}

TEST(ReportPreviewLayoutTest, TwoTraceColumnsWithTraceOverviewAndEventList)
{
    const std::vector<PreviewBox> expected = {
        {"(5)", 0, 0, 145, 70},     {"(5)", 155, 0, 300, 70},     {"(8)", 0, 75, 145, 110},
        {"(8)", 155, 75, 300, 110}, {"(11)", 0, 115, 145, 400},   {"(11)", 155, 115, 300, 400},
    };
    EXPECT_EQ(PreviewTestLayout(PreviewTestRecord(1, {5, 8, 11})), expected);
}

// (7) and (8) split a column of 145 into two boxes of 70 with a gap of 5. With (7) off, as in the
// test above, (8) takes the full 145.
TEST(ReportPreviewLayoutTest, TwoTraceConditionsAndOverviewShareARow)
{
    const std::vector<PreviewBox> expected = {
        {"(5)", 0, 0, 145, 70},    {"(5)", 155, 0, 300, 70},    {"(7)", 0, 75, 70, 110},
        {"(8)", 75, 75, 145, 110}, {"(7)", 155, 75, 225, 110},  {"(8)", 230, 75, 300, 110},
    };
    EXPECT_EQ(PreviewTestLayout(PreviewTestRecord(1, {5, 7, 8})), expected);
}

TEST(ReportPreviewLayoutTest, EverySectionOffLeavesTheAreaEmpty)
{
    EXPECT_TRUE(PreviewTestLayout(PreviewTestRecord(0, {})).empty());
    EXPECT_TRUE(PreviewTestLayout(PreviewTestRecord(1, {})).empty());
}

TEST(ReportPreviewLayoutTest, TraceBlockCasesAndRowsWithoutTrace)
{
    struct Case {
        // The braces in the table keep these lists alive only as long as the array, so a Case must
        // not outlive it.
        std::initializer_list<int> on;
        std::vector<PreviewBox> expected;
    };
    const Case cases[] = {
        // Case 1: nothing beside the trace.
        {{5}, {{"(5)", 0, 0, 205, 80}}},
        // Case 2: all three conditions, (7) above, (9) and (10) in the judgement row.
        {{5, 7, 9, 10},
         {{"(5)", 0, 0, 205, 80}, {"(7)", 210, 0, 300, 35}, {"(9)", 0, 85, 145, 125}, {"(10)", 150, 85, 300, 125}}},
        // Case 3 from the codes: (9) above, (10) below.
        {{5, 9, 10}, {{"(5)", 0, 0, 205, 80}, {"(9)", 210, 0, 300, 35}, {"(10)", 210, 40, 300, 80}}},
        // Case 4: (8) below, (9) in the judgement row.
        {{5, 8, 9}, {{"(5)", 0, 0, 205, 80}, {"(8)", 210, 40, 300, 80}, {"(9)", 0, 85, 300, 125}}},
        // Without the trace: two conditions share a summary row.
        {{7, 10}, {{"(7)", 0, 0, 148, 40}, {"(10)", 153, 0, 300, 40}}},
        // Without the trace, all three: (7), then (9) and (10).
        {{6, 7, 8, 9, 10}, {{"(7)", 0, 0, 300, 40}, {"(9)", 0, 45, 145, 85}, {"(10)", 150, 45, 300, 85}}},
        // (2) and (3) side by side.
        {{2, 3}, {{"(2)", 0, 0, 200, 40}, {"(3)", 205, 0, 300, 40}}},
    };
    for (const Case& c : cases) {
        // The label is read only on a failed comparison, but every case still needs at least one
        // expected box for that.
        EXPECT_EQ(PreviewTestLayout(PreviewTestRecord(0, c.on)), c.expected) << "first box " << c.expected[0].label;
    }
}

TEST(ReportPreviewLayoutTest, ReserveLineMovesTheCursorOnlyWhileARowFits)
{
    PreviewLayout layout;
    layout.left = 0;
    layout.top = 10;
    layout.right = 100;
    layout.bottom = 55;
    EXPECT_EQ(layout.ReserveLine(0, 10, 100, 50), 1); // 45 >= 40 + 5
    EXPECT_EQ(layout.top, 55);
    EXPECT_EQ(layout.ReserveLine(0, 55, 100, 56), 0);
    EXPECT_EQ(layout.top, 55);

    // Rows that do not fit are drawn over the last one.
    const std::vector<PreviewBox> boxes = PreviewTestLayout(PreviewTestRecord(0, {1, 2, 4}), PreviewArea{0, 0, 300, 60});
    // After (1) the cursor is at 45 and 15 units remain, less than the 45 a row needs. (2) leaves
    // the cursor where it is, so (4) starts at 45 too, and both reach 85, past the bottom of 60.
    const std::vector<PreviewBox> expected = {
        {"(1)", 0, 0, 300, 40}, {"(2)", 0, 45, 300, 85}, {"(4)", 0, 45, 300, 85}};
    EXPECT_EQ(boxes, expected);
}

} // namespace
