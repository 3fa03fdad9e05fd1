/*
 * Checks how CListScroller scrolls, lays out, highlights and hit-tests a grid of labels that it is
 * handed as raw pointers. The grid is flat and runs row by row, so with two columns index i lies
 * in row i / 2. Visible row count and cells are set before the current index, because moving the
 * index is what moves the scroll.
 */
#include "support/gfx/toolkit/GraphToolkitTestSupport.h"

#include "gfx/toolkit/GTLabel.h"
#include "screens/display/ListScroller.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

using namespace lumidoc::gfx::test;

constexpr int32_t kScrollerTestRows = 30;
constexpr int32_t kScrollerTestColumns = 2;

// Owns the labels and offers them as the flat pointer array the scroller takes. The tests declare
// it before the scroller, so the labels are destroyed after the scroller that points at them.
struct ScrollerTestGrid {
    std::array<std::unique_ptr<cGTTitleLabel>, kScrollerTestRows * kScrollerTestColumns> cells;
    std::array<cGTComponent*, kScrollerTestRows * kScrollerTestColumns> grid{};
    ScrollerTestGrid()
    {
        for (size_t i = 0; i < cells.size(); ++i) {
            cells[i] = std::make_unique<cGTTitleLabel>(static_cast<int32_t>(i), 0, 0, 10, 10, nullptr);
            grid[i] = cells[i].get();
        }
    }
};

TEST(ListScrollerTest, CurrentIndexScrollsItsRowIntoView)
{
    ScrollerTestGrid cells;
    CListScroller scroller(1, 0, 0, 200, 140, nullptr);
    scroller.SetVisibleRowCount(7);
    scroller.SetCells(cells.grid.data(), kScrollerTestRows, kScrollerTestColumns);
    struct Case {
        int32_t index;
        int32_t top;
    };
    // Row 10 below the last visible row becomes the last; row 1 above the
    // first becomes the first; a visible row keeps the scroll.
    const Case kCases[] = {{20, 4}, {17, 4}, {2, 1}, {59, 23}, {60, 23}, {-1, 23}};
    // The cases run in order, each from the scroll position the last one left. Index 20 is row 10,
    // so the top becomes 10 - 7 + 1 = 4; index 17 is row 8, inside rows 4 to 10, and moves
    // nothing. 60 and -1 lie outside the 60 cells and are ignored.
    for (const Case& c : kCases) {
        scroller.SetCurrentIndex(c.index);
        EXPECT_EQ(scroller.GetTopRow(), c.top) << c.index;
    }
    EXPECT_EQ(scroller.GetCurrentIndex(), 59);
    // Top row 23 starts at index 23 x 2 = 46, and seven rows of two cells end at 59.
    EXPECT_EQ(scroller.GetFirstVisibleIndex(), 46);
    EXPECT_EQ(scroller.GetLastVisibleIndex(), 59);
    scroller.Reset();
    EXPECT_EQ(scroller.GetCurrentIndex(), 0);
    EXPECT_EQ(scroller.GetTopRow(), 0);
    EXPECT_EQ(scroller.IsVisible(), 0);
}

TEST(ListScrollerTest, LayoutHighlightsAndHitTestsTheCells)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene&) {
        ToolkitScene::Root root;
        ScrollerTestGrid cells;
        const uint32_t highlight = kToolkitRed;
        const uint32_t normal = kToolkitGreen;
        CListScroller scroller(1, 0, 0, 200, 140, &root);
        scroller.SetVisibleRowCount(7);
        scroller.SetCells(cells.grid.data(), kScrollerTestRows, kScrollerTestColumns);
        scroller.SetHighlightFillRef(&highlight);
        scroller.SetNormalFillRef(&normal);
        scroller.SetHighlightMode(CListScroller::kHighlightRow);
        // Index 3 is row 1, column 1. Seven rows share 140 pixels, so row 1 starts at y 20.
        scroller.SetCurrentIndex(3);
        scroller.Redraw();
        // Mode 1: both cells of row 1 are highlighted, the others not.
        EXPECT_EQ(cells.cells[2]->GetFillColour(), highlight);
        EXPECT_EQ(cells.cells[3]->GetFillColour(), highlight);
        EXPECT_EQ(cells.cells[4]->GetFillColour(), normal);
        EXPECT_EQ(cells.cells[0]->GetY(), 0);
        EXPECT_EQ(cells.cells[2]->GetY(), 20);

        int32_t cx = 0;
        int32_t cy = 0;
        const cGTComponent& first = *cells.cells[0];
        EXPECT_EQ(scroller.HitCell(5, 5, cx, cy), 0);
        EXPECT_EQ(cx, first.GetWidth() / 2);
        EXPECT_EQ(cy, 10);
        // One column to the right and one row down gives 1 x 2 + 1 = 3.
        EXPECT_EQ(scroller.HitCell(first.GetWidth() + 5, 25, cx, cy), 3);
        // On the edges between two cells.
        EXPECT_EQ(scroller.HitCell(first.GetWidth() - 1, 5, cx, cy), -1);
        EXPECT_EQ(scroller.HitCell(first.GetWidth(), 5, cx, cy), -1);
        EXPECT_EQ(scroller.HitCell(5, 19, cx, cy), -1);
        EXPECT_EQ(scroller.HitCell(5, 20, cx, cy), -1);
        // The current cell is still index 3, whose row spans y 20 to 40, hence the centre at 30.
        ASSERT_TRUE(scroller.GetCurrentCellCentre(cx, cy));
        EXPECT_EQ(cy, 30);

        // Mode 0: only the current cell stays shown, framed.
        scroller.SetHighlightMode(CListScroller::kHighlightCell);
        scroller.Redraw();
        EXPECT_EQ(cells.cells[3]->IsVisible(), 1);
        EXPECT_EQ(cells.cells[3]->IsFrameShown(), 1);
        EXPECT_EQ(cells.cells[2]->IsVisible(), 0);
    });
}

} // namespace
