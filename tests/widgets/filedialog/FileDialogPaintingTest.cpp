#include "widgets/filedialog/FileDialogPainting.h"

#include "fileio/accessor/FileAccessorRecords.h"
#include "gfx/toolkit/GTComponent.h"
#include "params/GramAreaId.h"
#include "support/widgets/DialogTestSupport.h"
#include "support/widgets/WidgetPaintTestSupport.h"
#include "widgets/core/WidgetRequests.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace lumidoc::widgets::test;

// Edges are inclusive, so this is the full 800 by 600 screen.
constexpr WidgetRect kFileDialogTestRect{0, 0, 799, 599};

// The state points into the vector of the same object. Resizing the vector or copying the object
// would leave that pointer aimed at the wrong entries.
struct FileDialogTestListing {
    explicit FileDialogTestListing(int32_t count) : entries(static_cast<size_t>(count))
    {
        for (int32_t index = 0; index < count; ++index) {
            TFileEntry& entry = entries[static_cast<size_t>(index)];
            std::snprintf(entry.name, sizeof entry.name, "F%d", index);
            entry.kind = kEntryFile;
            entry.size = 1536;
            entry.attribute = 2;
        }
        state.entries = entries.data();
        state.entryCount = count;
        state.visibleRows = 5;
        // The four shares add up to the divisor 10. Over the header width of 750 they give columns
        // of 300, 150, 225 and 75, starting at x 10, 310, 460 and 685.
        state.shares[0] = 4;
        state.shares[1] = 2;
        state.shares[2] = 3;
        state.shares[3] = 1;
        state.shareDivisor = 10;
    }
    std::vector<TFileEntry> entries;
    FileDialogStateView state;
};

class FileDialogPaintingTest : public WidgetScreenTest {
protected:
    // Takes back the handler that one of the tests installs, so that it doesn't answer requests in
    // the next one.
    void TearDown() override { SetGramHandler(nullptr); }
};

TEST_F(FileDialogPaintingTest, LayoutOfTheParts)
{
    // The numbers below hold for this font height alone, so another font stops the test here
    // instead of failing every row.
    ASSERT_EQ(GetFontHeight(0), kTestGlyphHeight);
    FileDialogLook look;
    // The space line takes two thirds of the width: 800 * 2 / 3 is 533, so it ends at 532 and the
    // count line begins at 533. The list text lies 10 pixels inside the list area on each side.
    const FileDialogLayout layout = GetFileDialogLayout(look, kFileDialogTestRect);
    const struct {
        const char* name;
        WidgetRect got;
        WidgetRect expected;
    } parts[] = {
        {"title", layout.title, {0, 0, 799, 24}},
        {"path", layout.pathLine, {0, 35, 799, 56}},
        {"space", layout.spaceLine, {0, 57, 532, 78}},
        {"count", layout.countLine, {533, 57, 799, 78}},
        {"headers", layout.headers, {10, 79, 759, 100}},
        {"list", layout.listArea, {10, 111, 759, 548}},
        {"text", layout.listText, {20, 121, 749, 538}},
        {"scroll", layout.scrollBar, {773, 84, 792, 560}},
        {"guide", layout.guide, {10, 568, 789, 589}},
    };
    for (const auto& part : parts) {
        EXPECT_EQ(part.got.left, part.expected.left) << part.name;
        EXPECT_EQ(part.got.top, part.expected.top) << part.name;
        EXPECT_EQ(part.got.right, part.expected.right) << part.name;
        EXPECT_EQ(part.got.bottom, part.expected.bottom) << part.name;
    }
    // Without a space line, the count line takes the whole width.
    look.spaceLine = false;
    const FileDialogLayout countOnly = GetFileDialogLayout(look, kFileDialogTestRect);
    EXPECT_EQ(countOnly.countLine.left, 0);
    EXPECT_EQ(countOnly.countLine.right, 799);
    look.thumbnails = true;
    EXPECT_EQ(GetFileDialogLayout(look, kFileDialogTestRect).listArea.top, 89) << "no header row";
}

TEST_F(FileDialogPaintingTest, CountLineSeparatorOnlyBesideASpaceLine)
{
    FileDialogTestListing listing(3);
    FileDialogLook look;
    PaintFileDialogInfo(look, listing.state, kFileDialogTestRect);
    EXPECT_EQ(WidgetPixel(533, 65), 0);
    EXPECT_EQ(WidgetPixel(534, 65), 215);
    EXPECT_EQ(WidgetPixel(400, 56), 0) << "line along the path line's bottom";
    EXPECT_EQ(WidgetPixel(400, 57), 215);

    // The plane is cleared so that the separator of the first painting can't be mistaken for one
    // of the second.
    WidgetPlane()->ClearRect(0, 0, 799, 599);
    look.spaceLine = false;
    PaintFileDialogInfo(look, listing.state, kFileDialogTestRect);
    EXPECT_EQ(WidgetPixel(533, 65), SchemeColour(WidgetSchemeColour::ListFill));
    EXPECT_EQ(WidgetPixel(534, 65), SchemeColour(WidgetSchemeColour::ListFill));
    EXPECT_EQ(WidgetPixel(120, 78), 0) << "the count line's own bottom line spans the width";
}

TEST_F(FileDialogPaintingTest, ThumbCoversTheLastFifthWithoutLowerArrow)
{
    FileDialogTestListing listing(10);
    // With 10 entries, 2 visible and the first visible one at 8, the view ends on the last entry.
    // Position is 8/10 of the track and length 2/10, both counted from the track's top.
    listing.state.visibleRows = 2;
    listing.state.firstVisible = 8;
    FileDialogLook look;
    const WidgetRect bar = GetFileDialogLayout(look, kFileDialogTestRect).scrollBar;
    const FileDialogThumb thumb = GetFileDialogThumb(listing.state, bar);
    const int32_t track = thumb.trackBottom - thumb.trackTop + 1;
    EXPECT_EQ(thumb.position, track * 8 / 10);
    EXPECT_EQ(thumb.length, track * 2 / 10);
    PaintFileDialogScrollBar(look, listing.state, kFileDialogTestRect);
    const uint8_t thumbColour = SchemeColour(WidgetSchemeColour::ScrollThumb);
    const int32_t centre = (bar.left + bar.right) / 2;
    // Both divisions round down, so position plus length can be one less than the track: 437 rows
    // give 349 + 87 = 436. The row above the bottom is still covered then, so it is the one looked
    // at.
    EXPECT_EQ(WidgetPixel(centre, thumb.trackBottom - 1), thumbColour);
    EXPECT_NE(WidgetPixel(centre, thumb.trackTop + thumb.position - 1), thumbColour);
    // A top of -1 means the colour was not found. Nothing lies below the last entry, so just the
    // upper arrow has its head.
    EXPECT_EQ(FindColour(thumbColour, bar.left, thumb.trackBottom + 1, bar.right, 599).top, -1)
        << "no lower arrow head";
    EXPECT_EQ(WidgetPixel(centre, thumb.trackTop - 12), thumbColour) << "upper arrow head";

    listing.state.firstVisible = 0;
    EXPECT_EQ(GetFileDialogThumb(listing.state, bar).position, 0);
    listing.state.visibleRows = 20;
    EXPECT_EQ(GetFileDialogThumb(listing.state, bar).length, 0) << "everything shown: no thumb";
}

TEST_F(FileDialogPaintingTest, HitTestParts)
{
    FileDialogTestListing listing(10);
    FileDialogLook look;
    // Rows are counted from the text top 121, which itself belongs to no row: y 122 is row 0, and
    // y 188 is row 3. By the column starts, x 400 falls in the second column and x 500 in the
    // third, while x 700 is in the fourth, which doesn't sort. The title part is also the answer
    // for places that belong to no other part.
    const struct {
        int32_t x;
        int32_t y;
        int32_t part;
        int32_t index;
        int32_t sort;
    } cases[] = {
        {400, 10, kFileDialogPartTitle, -1, 0},  {100, 90, kFileDialogPartHeader, -1, 0},
        {400, 90, kFileDialogPartHeader, -1, 2}, {500, 90, kFileDialogPartHeader, -1, 1},
        {700, 90, kFileDialogPartTitle, -1, 0},  {100, 122, kFileDialogPartList, 0, 0},
        {100, 121 + 22 * 3 + 1, kFileDialogPartList, 3, 0}, {100, 121, kFileDialogPartTitle, -1, 0},
        {780, 86, kFileDialogPartScrollUp, -1, 0},  {780, 558, kFileDialogPartScrollDown, -1, 0},
        {780, 500, kFileDialogPartPageDown, -1, 0}, {5, 300, kFileDialogPartTitle, -1, 0},
    };
    for (const auto& c : cases) {
        const FileDialogHit hit = HitTestFileDialog(look, listing.state, kFileDialogTestRect, c.x, c.y);
        EXPECT_EQ(hit.part, c.part) << c.x << "," << c.y;
        EXPECT_EQ(hit.index, c.index) << c.x << "," << c.y;
        EXPECT_EQ(hit.sortColumn, c.sort) << c.x << "," << c.y;
    }
    listing.state.firstVisible = 8; // the thumb is near the bottom: above it pages up
    EXPECT_EQ(HitTestFileDialog(look, listing.state, kFileDialogTestRect, 780, 200).part, kFileDialogPartPageUp);
    listing.state.visibleRows = 20; // nothing to scroll: the bar answers nothing
    EXPECT_EQ(HitTestFileDialog(look, listing.state, kFileDialogTestRect, 780, 86).part, kFileDialogPartTitle);
}

TEST_F(FileDialogPaintingTest, SecondTextRowsCountInTheHitTest)
{
    // Second text lines count when function 33 of the file area answers 1. Other requests get 0.
    SetGramHandler([](GramFunctionRequest& request) -> int32_t {
        request.SetValue16(request.area == kAreaFile && request.Function16() == 33 ? 1 : 0);
        return 0;
    });
    FileDialogTestListing listing(4);
    std::vector<FileDialogSecondText> seconds(4);
    // Entry 0 now takes two lines, 44 pixels. So y 144 still belongs to it and y 166 to entry 1;
    // with single lines these would be entries 1 and 2.
    seconds[0].flag = 1;
    listing.state.secondTexts = seconds.data();
    FileDialogLook look;
    EXPECT_EQ(HitTestFileDialog(look, listing.state, kFileDialogTestRect, 100, 121 + 22 + 1).index, 0);
    EXPECT_EQ(HitTestFileDialog(look, listing.state, kFileDialogTestRect, 100, 121 + 44 + 1).index, 1);
}

TEST_F(FileDialogPaintingTest, ThumbnailHitsThePaintedCells)
{
    FileDialogTestListing listing(10);
    listing.state.firstVisible = 3;
    FileDialogLook look;
    look.thumbnails = true;
    // Painted cells: text area (20, 99)-(749, 538), cells 243 x 220.
    EXPECT_EQ(HitTestFileDialog(look, listing.state, kFileDialogTestRect, 25, 105).index, 3)
        << "above the detail mode's text area";
    // Three columns share the 730 pixels of width and two rows the 440 of height. From first entry
    // 3, the second cell of the second row is 3 + 3 + 1 = 7.
    EXPECT_EQ(HitTestFileDialog(look, listing.state, kFileDialogTestRect, 20 + 243 + 5, 99 + 220 + 5).index, 7);
    EXPECT_EQ(HitTestFileDialog(look, listing.state, kFileDialogTestRect, 20 + 2 * 243 + 5, 99 + 220 + 5).index, 8);
    // The same last cell would now be entry 6 + 5 = 11, but the entries end at 9.
    listing.state.firstVisible = 6;
    EXPECT_EQ(HitTestFileDialog(look, listing.state, kFileDialogTestRect, 20 + 2 * 243 + 5, 99 + 220 + 5).part,
              kFileDialogPartTitle)
        << "a cell without entry";

    PaintFileDialogThumbnails(look, listing.state, kFileDialogTestRect, 0);
    // Cursor and first visible entry are both 6, so the marked cell is the first one, at (20, 99).
    // Painting over the earlier picture must replace what that cell showed.
    listing.state.cursor = 6;
    PaintFileDialogThumbnails(look, listing.state, kFileDialogTestRect, 0);
    EXPECT_EQ(WidgetPixel(21, 100), 2) << "the cursor cell is filled";
    EXPECT_EQ(WidgetPixel(25, 104), 172) << "its picture box";
}

TEST_F(FileDialogPaintingTest, DetailRowsWithCursor)
{
    FileDialogTestListing listing(3);
    listing.state.cursor = 1;
    FileDialogLook look;
    PaintFileDialogHeaders(look, listing.state, kFileDialogTestRect);
    // The first column is 300 wide from x 10, so the second begins at 310.
    EXPECT_EQ(WidgetPixel(310, 90), 0) << "separator before the second column";
    EXPECT_EQ(WidgetPixel(311, 90), 215);
    PaintFileDialogList(look, listing.state, kFileDialogTestRect, 0);
    // Samples are taken at x 748, beside the right edge of the text area. Row 1 begins at y 143,
    // so y 144 is inside it.
    EXPECT_EQ(WidgetPixel(748, 121 + 22 + 1), 2) << "the cursor row is filled";
    EXPECT_EQ(WidgetPixel(748, 121 + 1), 215) << "other rows are on the list background";
    EXPECT_EQ(WidgetPixel(748, 121 + 44 + 1), 215);
    EXPECT_EQ(WidgetPixel(15, 115), 215);

    // Clearing removes the filled cursor row; left in place, it could pass for the outline's edge.
    WidgetPlane()->ClearRect(0, 0, 799, 599);
    PaintFileDialogList(look, listing.state, kFileDialogTestRect, 2);
    EXPECT_EQ(WidgetPixel(748, 121 + 22), 2) << "in state 2 an outline";
    EXPECT_EQ(WidgetPixel(748, 121 + 22 + 5), 215);
}

} // namespace
