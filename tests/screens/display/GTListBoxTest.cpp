/*
 * Checks cGTListBox first without a parent, through its setters and getters, then drawn in a
 * toolkit scene. Setters answer 0 or -1, and several refusals are followed by reading the old
 * value back. The limits depend on one another: row height is checked against box height and
 * visible row count, and a cell can be written only while its item lies in the buffer that starts
 * at the scroll position. The tests therefore set the geometry first, then the item count, then
 * the contents.
 */
#include "support/gfx/toolkit/GraphToolkitTestSupport.h"

#include "screens/display/GTListBox.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace lumidoc::gfx::test;

constexpr uint32_t kListBoxTestText = kToolkitWhite;
constexpr uint32_t kListBoxTestSecond = kToolkitRed;
// The box's colour setters take the address of a word, so the colours need objects that outlive
// the box.
const uint32_t gListBoxTestTextWord = kListBoxTestText;
const uint32_t gListBoxTestSecondWord = kListBoxTestSecond;

TEST(GTListBoxTest, RefusesValuesOutsideItsLimits)
{
    cGTListBox box(1, 0, 0, 600, 20, nullptr);
    EXPECT_EQ(box.SetColumnCount(11), -1);
    EXPECT_EQ(box.GetColumnCount(), 1);
    // Ten columns are the most the box takes. The width is shared evenly, so column 9 gets 600 /
    // 10 = 60 pixels.
    EXPECT_EQ(box.SetColumnCount(10), 0);
    EXPECT_EQ(box.GetColumnWidth(9), 60);
    // Columns count from 0, so 10 is one past the last. A column wider than the box's 600 pixels
    // is refused as well.
    EXPECT_EQ(box.SetColumnWidth(10, 5), -1);
    EXPECT_EQ(box.SetColumnWidth(2, 601), -1);
    EXPECT_EQ(box.SetHeaderLines(4), -1);

    EXPECT_EQ(box.SetTotalItemCount(1000), 0);
    EXPECT_EQ(box.SetTotalItemCount(1001), -1);
    EXPECT_EQ(box.GetTotalItemCount(), 1000);

    // The box is one row high: a taller row than it holds is refused.
    EXPECT_EQ(box.SetRowHeight(15), -1);
    box.SetHeight(200);
    EXPECT_EQ(box.SetVisibleRowCount(7), 0);
    // The 20-pixel header band leaves 200 - 20 = 180 pixels: seven rows of 25 take 175 and fit,
    // seven of 26 would need 182.
    EXPECT_EQ(box.SetRowHeight(25), 0);
    EXPECT_EQ(box.SetRowHeight(26), -1);
    EXPECT_EQ(box.GetRowHeight(), 25);
    EXPECT_EQ(box.SelectRow(7), -1);
    EXPECT_EQ(box.SelectRow(6), 0);
}

TEST(GTListBoxTest, CellsHeadersAndNotesKeepTheirSizes)
{
    cGTListBox box(1, 0, 0, 600, 20, nullptr);
    box.SetTotalItemCount(30);
    const std::string cell64(64, 'c');
    EXPECT_EQ(box.SetCellText(0, cell64.c_str(), 0), 0);
    EXPECT_EQ(std::string(box.GetRow(0)->cells[0].data()), cell64);
    // A cell text over 64 bytes is refused whole and the old text stays, whereas header and note
    // texts are cut to fit.
    EXPECT_EQ(box.SetCellText(0, std::string(65, 'd').c_str(), 0), -1);
    EXPECT_EQ(std::string(box.GetRow(0)->cells[0].data()), cell64);

    EXPECT_EQ(box.SetHeaderText(0, (std::string(70, 'h') + "\nsecond").c_str()), 0);
    EXPECT_EQ(std::string(box.GetHeaderText(0, 0)), std::string(60, 'h'));
    EXPECT_EQ(std::string(box.GetHeaderText(0, 1)), "second");
    // A two-byte character across the 60th byte is left out whole.
    EXPECT_EQ(box.SetHeaderText(1, (std::string(59, 'u') + "\xC3\xA9").c_str()), 0);
    EXPECT_EQ(std::string(box.GetHeaderText(1, 0)), std::string(59, 'u'));

    // A note is cut to 64 bytes on a character boundary.
    EXPECT_EQ(box.SetNoteText(0, (std::string(63, 'n') + "\xC3\xA9").c_str()), 0);
    EXPECT_EQ(std::string(box.GetRow(0)->note.data()), std::string(63, 'n'));

    // Only items inside the 20-row buffer from the scroll position.
    EXPECT_EQ(box.SetTopRow(5), 0);
    // With top row 5 the buffer covers items 5 to 24, so 4 and 25 each miss it by one.
    EXPECT_EQ(box.SetCellText(0, "x", 4), -1);
    EXPECT_EQ(box.SetCellText(0, "x", 25), -1);
    EXPECT_EQ(box.SetCellText(0, "x", 24), 0);
    EXPECT_EQ(box.SetCellFlag(25, 0, 0), -1);
    EXPECT_EQ(box.SetTopRow(30), -1);
}

TEST(GTListBoxTest, KnobStandsByTheScrollPosition)
{
    cGTListBox box(1, 0, 0, 600, 20, nullptr);
    box.SetHeight(200);
    box.SetVisibleRowCount(7);
    box.SetTotalItemCount(7);
    EXPECT_EQ(box.GetKnobY(), -1);
    // 30 items with 7 visible leave 23 scroll positions below the top; with 7 items there was
    // nothing to scroll and so no knob.
    box.SetTotalItemCount(30);
    box.SetTopRow(5);
    // Header band 20 + round(5 x (200 - 20 - 30) / 23) + 11.
    EXPECT_EQ(box.GetKnobY(), 20 + 33 + 11);
}

TEST(GTListBoxTest, DrawsNotesOnASecondLineAndFlaggedOffCellsInTheSecondColour)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene&) {
        ToolkitScene::Root root;
        cGTListBox box(1, 0, 0, 600, 20, &root);
        box.SetHeight(200);
        box.SetVisibleRowCount(7);
        box.SetColumnCount(3);
        box.SetTotalItemCount(3);
        box.SetTextColourRef(&gListBoxTestTextWord);
        box.SetSecondTextColourRef(&gListBoxTestSecondWord);
        box.SetCellText(0, "AB", 0);
        box.SetCellText(1, "CD", 0);
        box.SetNoteText(0, "NOTE");
        box.SetCellText(1, "EF", 1);
        box.SetCellFlag(1, 1, 0);
        box.Redraw();
        // Rows start under the 20-pixel header band; text sits 2 pixels down.
        EXPECT_EQ(ToolkitScene::TextAt(100 - 8, 23, kListBoxTestText), "AB");
        // Characters are 8 pixels wide: column 0 is centred on x 100, while column 1 ends 5 pixels
        // before its right edge at 400.
        EXPECT_EQ(ToolkitScene::TextAt(400 - 5 - 16, 23, kListBoxTestText), "CD");
        EXPECT_EQ(ToolkitScene::TextAt(40, 43, kListBoxTestText), "NOTE");
        // Item 1 follows on the third line, its flagged-off cell in the
        // second colour only.
        EXPECT_EQ(ToolkitScene::TextAt(400 - 5 - 16, 63, kListBoxTestSecond), "EF");
        EXPECT_EQ(ToolkitScene::CountColour(200, 61, 399, 80, kListBoxTestText), 0);
    });
}

} // namespace
