/*
 * Tests controls that do little or nothing of their own: a blank key, a hidden control and a plain
 * bitmap, together with the function that narrows a rectangle to its face part. The controls take
 * their place and look from a small descriptor record, and the checks cover painting, erasing, hit
 * tests and refused events. One test stacks three clusters to see how the menu manager moves the
 * controls inside them.
 */
#include "widgets/controls/PlaceholderControls.h"

#include "support/widgets/ClusterTestSupport.h"
#include "support/widgets/WidgetPaintTestSupport.h"
#include "widgets/controls/ControlCluster.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace lumidoc::widgets::test;

class PlaceholderControlsTest : public WidgetScreenTest {
protected:
    void SetUp() override
    {
        WidgetScreenTest::SetUp();
        // The stack of open menus shifts controls on the screen, so each test starts with an empty
        // one and leaves an empty one behind.
        EmptyTestMenus();
    }
    void TearDown() override { EmptyTestMenus(); }
};

TEST_F(PlaceholderControlsTest, BlankKeyThatDrawsNothingStillErasesAndHits)
{
    static const FrameGlyphRecord kFace = {{5, 5, 5, 5, 5}};
    int32_t x = 0;
    int32_t y = 0;
    GetPartRect(5, &x, &y, nullptr, nullptr);
    PutSheetBlock(x, y, 60, 60, 46);
    // The rectangle is 120 columns wide, twice the width of the 60-pixel part put on the sheet
    // above, so fitting it makes a visible difference.
    PlaceholderDescriptor record{13, 0, PackPoint(680, 143), PackPoint(799, 222), &kFace};
    TNothingCntl key(&record);
    key.Draw();
    EXPECT_EQ(WidgetPixel(700, 150), 46) << "the face part, cut and fitted";
    WidgetPlane()->ClearRect(0, 0, 799, 599);

    // Changed after the key was built: the key looks at its record again each time it draws.
    record.flags = kNothingCntlDrawsNothing;
    key.Draw();
    key.DrawSelected();
    EXPECT_EQ(WidgetPaintedCount(0, 0, 799, 599), 0);
    // A cleared plane could not show an erase, so everything is painted in 33 first.
    WidgetPlane()->FillRect(0, 0, 799, 599, 33);
    key.Erase();
    EXPECT_EQ(WidgetPixel(700, 150), 255);
    EXPECT_EQ(WidgetPixel(739, 150), 255);
    EXPECT_EQ(WidgetPixel(740, 150), 33) << "the rectangle fitted to the 60-pixel part";
    HitResult result{};
    // A key that draws nothing can still be hit, although it refuses the event and reports itself
    // as disabled.
    EXPECT_EQ(key.HitTest(700, 150, &result), &key);
    EXPECT_EQ(result.action, 11);
    EXPECT_EQ(key.HandleEvent({1, 0x02, 0}), 0u);
    EXPECT_EQ(key.GetControlType(), 13);
    EXPECT_EQ(key.IsEnabled(), 0);
}

TEST_F(PlaceholderControlsTest, HiddenControlIsAPointMovedByTheStackShift)
{
    // Both corners are packed as 0, which makes the rectangle the single point (0, 0) and any
    // shift easy to read.
    PlaceholderDescriptor record{14, 0, 0, 0, nullptr};
    THiddenControl hidden(&record);
    PlaceholderDescriptor blankRecord{13, 0, 0, 0, nullptr};
    TNothingCntl blank(&blankRecord);
    hidden.Draw();
    hidden.DrawFocused();
    hidden.DrawSelected();
    EXPECT_EQ(WidgetPaintedCount(0, 0, 799, 599), 0);
    EXPECT_EQ(hidden.HandleEvent({1, 0x01, 0}), 0u);

    // Both inside the third cluster of the stack. The menu manager gives
    // controls of type 14 the depth 0; a blank key moves 8 pixels left.
    ClusterTestControl other('o');
    std::array<TControl*, 2> controls{&hidden, &blank};
    std::array<TControl*, 1> otherControls{&other};
    std::array<ClusterControlList, 2> lists{};
    lists[0].keyMask = 0x101;
    lists[0].flags = kClusterColumnLayout;
    lists[0].controlCount = 1;
    lists[0].controls = otherControls.data();
    // The copy has to come after the first list is filled in. Just the key mask, the count and the
    // controls differ from it.
    lists[1] = lists[0];
    lists[1].keyMask = 0x103;
    lists[1].controlCount = 2;
    lists[1].controls = controls.data();
    std::array<ClusterControlList*, 1> groupsA{&lists[0]};
    std::array<ClusterControlList*, 1> groupsB{&lists[1]};
    uint8_t listIndex = 0;
    uint8_t groupIndex = 0;
    const uint8_t one = 1;
    ClusterDescriptor plain{&listIndex, &groupIndex, groupsA.data(), nullptr, 1, &one};
    ClusterDescriptor holding{&listIndex, &groupIndex, groupsB.data(), nullptr, 1, &one};
    TCluster2 first(&plain);
    TCluster2 second(&plain);
    TCluster2 third(&holding);
    // Declared after the clusters and so destroyed before them, while they still exist.
    const TestMenusEmptier emptier;
    first.Open(0);
    second.Open(0);
    third.Open(0);
    // Starts with ones, so that the zeros expected below must have been written by the call.
    WidgetRect rect{1, 1, 1, 1};
    ASSERT_EQ(hidden.GetScreenRect(&rect, nullptr), 1);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, 0);
    EXPECT_EQ(rect.bottom, 0);
    ASSERT_EQ(blank.GetScreenRect(&rect, nullptr), 1);
    // Left and right move together and the top stays at 0, so the shift is sideways and keeps the
    // size.
    EXPECT_EQ(rect.left, -8);
    EXPECT_EQ(rect.right, -8);
    EXPECT_EQ(rect.top, 0);
}

TEST_F(PlaceholderControlsTest, FitRectToPart)
{
    static const FrameGlyphRecord kShort = {{37, 0, 0, 0, 0}};  // 16 x 8
    static const FrameGlyphRecord kSquare = {{5, 0, 0, 0, 0}};  // 60 x 60
    static const FrameGlyphRecord kWide = {{3, 0, 0, 0, 0}};    // 120 x 60
    // The same rectangle, 120 columns wide, goes through all the calls. The first three must leave
    // it alone, or the later results would be off.
    WidgetRect rect{680, 62, 799, 141};
    FitRectToPart(&rect, &kShort, 0);
    EXPECT_EQ(rect.right, 799) << "a part under 10 pixels keeps the rectangle";
    FitRectToPart(&rect, &kWide, 0);
    EXPECT_EQ(rect.right, 799) << "not narrower than the rectangle";
    FitRectToPart(&rect, nullptr, 0);
    EXPECT_EQ(rect.right, 799);
    // 60 is narrower than 120, so the right edge becomes 680 + 60 - 1 = 739. The height stays at
    // 80 rows although the part has 60.
    FitRectToPart(&rect, &kSquare, 1);
    EXPECT_EQ(rect.right, 739);
    EXPECT_EQ(rect.bottom, 141);
}

struct PlaceholderHitCase {
    uint32_t topLeft;
    uint32_t bottomRight;
    int32_t x;
    int32_t y;
    bool hit;
    // Not used for a miss, where the result has to keep the value it had before the call.
    uint16_t action;
};

TEST_F(PlaceholderControlsTest, SharedHitTestEdgesAndActions)
{
    // The right and bottom edges belong to the key: (799, 222) hits, one pixel further in either
    // direction misses. The action depends on the rectangle, with 11, 10 and 9 for the three used
    // here.
    const std::array<PlaceholderHitCase, 6> cases = {{
        {PackPoint(680, 143), PackPoint(799, 222), 799, 222, true, 11},
        {PackPoint(680, 143), PackPoint(799, 222), 800, 222, false, 0},
        {PackPoint(680, 143), PackPoint(799, 222), 799, 223, false, 0},
        {PackPoint(680, 62), PackPoint(799, 142), 680, 62, true, 10},
        {PackPoint(100, 10), PackPoint(299, 25), 299, 25, true, 9},
        {PackPoint(100, 10), PackPoint(299, 25), 99, 20, false, 0},
    }};
    for (const PlaceholderHitCase& item : cases) {
        PlaceholderDescriptor record{13, 0, item.topLeft, item.bottomRight, nullptr};
        TNothingCntl key(&record);
        // 7 is neither an expected action nor the value 0 of a hit, so a miss that wrote to the
        // result would show.
        HitResult result{7, 7, 7};
        TView* const answer = key.HitTest(item.x, item.y, &result);
        EXPECT_EQ(answer != nullptr, item.hit) << item.x << "," << item.y;
        EXPECT_EQ(result.action, item.hit ? item.action : 7) << item.x << "," << item.y;
        EXPECT_EQ(result.value, item.hit ? 0 : 7);
    }
}

TEST_F(PlaceholderControlsTest, BitmapDrawsItsImageAtItsCorner)
{
    // The record's rectangle is 201 pixels wide, but the right edge checked below follows from the
    // image's own width, so the image is not stretched to fit.
    BitmapDescriptor record{static_cast<uint32_t>(kTestImageId), PackPoint(200, 100), PackPoint(400, 300)};
    TBitmap bitmap(&record, nullptr);
    bitmap.Draw();
    const PaintedEdges image = FindColour(kTestImageColour, 0, 0, 799, 599);
    EXPECT_EQ(image.left, 200);
    EXPECT_EQ(image.top, 100);
    EXPECT_EQ(image.right, 200 + kTestImageWidth - 1);
    EXPECT_EQ(bitmap.GetEventMask(), 0);
}

} // namespace
