/*
 * Paints box radio buttons into the widget plane and checks them by coordinates and colours. Item
 * rectangles come either from a fixed set of screen bands in the column layout or from 120-pixel
 * columns in the row layout, and the geometry tests read them through GetBoxItemRect without
 * painting. The painting tests draw first, then read pixels back and compare them with the low
 * byte of a scheme or style colour. Where one test paints twice, it clears the plane in between,
 * so that pixels of the first picture cannot satisfy the second check.
 */
#include "widgets/rotary/BoxRadioFaces.h"

#include "support/widgets/RadioTestSupport.h"
#include "support/widgets/WidgetTestSupport.h"
#include "widgets/core/WidgetDisplay.h"

#include <gtest/gtest.h>

namespace {

using namespace lumidoc::widgets::test;

class BoxRadioFacesTest : public WidgetScreenTest {};

// The default mask 0x7F sets bits 0 to 6, so no band is disabled by the mask unless a test passes
// a narrower one. The descriptor gets the column layout and a label; a test that wants the row
// layout clears the flags afterwards.
RadioButtonDescriptor BoxFaceDescriptor(uint32_t type, std::vector<RadioItem>& items, WidgetRect rect,
                                        uint32_t mask = 0x7F)
{
    RadioButtonDescriptor descriptor = MakeRadioDescriptor(type, mask, kBoxColumnLayout, items, rect);
    descriptor.common.labelId = kTestMessageFirst;
    return descriptor;
}

TEST_F(BoxRadioFacesTest, ItemsTakeTheirBandsAndEnableBits)
{
    std::vector<RadioItem> items = MakeRadioItems(3);
    const WidgetRect rect{680, 143, 799, 380};
    RadioButtonDescriptor descriptor = BoxFaceDescriptor(3, items, rect, 0x2);
    WidgetRect item{};
    // The top 143 is a band boundary, so item 0 takes 143..222 and the following items take the
    // next bands in turn. Item 2 ends at 382 although the rectangle ends at 380: the band sets the
    // height, not the rectangle.
    ASSERT_TRUE(GetBoxItemRect(descriptor, rect, 0, &item));
    EXPECT_EQ(item.top, 143);
    EXPECT_EQ(item.bottom, 222);
    EXPECT_EQ(item.left, 680);
    EXPECT_EQ(item.right, 799);
    ASSERT_TRUE(GetBoxItemRect(descriptor, rect, 2, &item));
    EXPECT_EQ(item.top, 303);
    EXPECT_EQ(item.bottom, 382);
    EXPECT_TRUE(IsBoxItemBandEnabled(descriptor, rect, 0)); // bit 1
    // The mask bit belongs to the screen band and not to the item's number. Item 1 lies in the
    // band from 223, which is bit 2, and 0x2 leaves that clear.
    EXPECT_FALSE(IsBoxItemBandEnabled(descriptor, rect, 1));
    descriptor.common.eventMask = 0x1;
    // Bit 0 belongs to the band above 143, so it does nothing for an item that starts at 143.
    EXPECT_FALSE(IsBoxItemBandEnabled(descriptor, rect, 0));
    // A top between boundaries starts at the next band.
    ASSERT_TRUE(GetBoxItemRect(descriptor, {680, 150, 799, 300}, 0, &item));
    EXPECT_EQ(item.top, 223);
}

TEST_F(BoxRadioFacesTest, ItemsPastTheTablesAreNotPainted)
{
    std::vector<RadioItem> items = MakeRadioItems(4, kTestMessageFirst);
    const WidgetRect rect{680, 463, 799, 599};
    RadioButtonDescriptor descriptor = BoxFaceDescriptor(3, items, rect);
    WidgetRect item{};
    // Two bands remain from 463 downwards, so item 1 still gets one and item 2 does not, although
    // the descriptor holds four items.
    EXPECT_TRUE(GetBoxItemRect(descriptor, rect, 1, &item));
    EXPECT_FALSE(GetBoxItemRect(descriptor, rect, 2, &item));
    EXPECT_FALSE(GetBoxItemRect(descriptor, rect, -1, &item));
    // No expectation follows because the call itself is the check: it walks four items, with the
    // selected one also past the last band.
    PaintBoxRadioButton(descriptor, rect, 3, 0); // no read past the band table
    // The row layout: 120-pixel columns from the left edge, none past the screen.
    descriptor.common.flags = 0;
    const WidgetRect row{200, 500, 799, 579};
    // Column i starts at 200 + 120 * i. Item 1 is 320..439, item 4 is 680..799 and just fits, and
    // item 5 would start at 800, outside the screen.
    ASSERT_TRUE(GetBoxItemRect(descriptor, row, 1, &item));
    EXPECT_EQ(item.left, 320);
    EXPECT_EQ(item.right, 439);
    EXPECT_EQ(item.top, 500);
    EXPECT_EQ(item.bottom, 579);
    EXPECT_TRUE(GetBoxItemRect(descriptor, row, 4, &item));
    EXPECT_FALSE(GetBoxItemRect(descriptor, row, 5, &item));
}

TEST_F(BoxRadioFacesTest, TitleBoxAboveTheControlOnlyWithALabel)
{
    // The title is a 40-pixel box directly above the control with the same left and right: 143 -
    // 40 = 103 down to 142.
    const WidgetRect title = GetBoxTitleRect({680, 143, 799, 380});
    EXPECT_EQ(title.left, 680);
    EXPECT_EQ(title.top, 103);
    EXPECT_EQ(title.right, 799);
    EXPECT_EQ(title.bottom, 142);
    std::vector<RadioItem> items = MakeRadioItems(1);
    const RadioButtonDescriptor descriptor = BoxFaceDescriptor(3, items, {680, 143, 799, 380});
    PaintBoxTitle(descriptor, {680, 143, 799, 380}, kTestMessageFirst, 0);
    EXPECT_EQ(WidgetPixel(680, 103),
              static_cast<uint8_t>(GetSchemeColor(WidgetSchemeColour::PlateRim))); // the plate's rim
    EXPECT_EQ(WidgetPixel(799, 142), static_cast<uint8_t>(GetSchemeColor(WidgetSchemeColour::PlateRim)));
    const auto foreground = static_cast<uint8_t>(GetWidgetStyle(3)->GetColorPair(0).foreground);
    // If the text had the colour of the plate, the search below would succeed on the bare plate.
    ASSERT_NE(foreground, static_cast<uint8_t>(GetSchemeColor(WidgetSchemeColour::PlateFill)));
    // FindColour answers a negative top when the colour does not occur. The search area is 3
    // pixels smaller on each side than the title, which keeps the rim out of it.
    EXPECT_GE(FindColour(foreground, 683, 106, 796, 139).top, 0); // the title on it

    // Without a label there is no title: the key above keeps its face.
    WidgetPlane()->ClearRect(0, 0, 799, 599);
    // The cleared pixel is read first and serves as the reference, so the test does not depend on
    // which value ClearRect writes.
    const uint8_t blank = WidgetPixel(680, 103);
    PaintBoxTitle(descriptor, {680, 143, 799, 380}, 0, 0);
    EXPECT_EQ(WidgetPixel(680, 103), blank);
    EXPECT_LT(FindColour(foreground, 680, 103, 799, 142).top, 0);
}

TEST_F(BoxRadioFacesTest, ItemWithoutEnableFieldPaintsDisabled)
{
    const WidgetStyle& style = *GetWidgetStyle(3);
    const auto normal = static_cast<uint8_t>(style.GetColorPair(0).foreground);
    const auto disabled = static_cast<uint8_t>(style.GetColorPair(4).foreground);
    // The searches below tell the two states apart by foreground colour alone, so the style must
    // give them different ones.
    ASSERT_NE(normal, disabled);
    std::vector<RadioItem> items = MakeRadioItems(3);
    for (RadioItem& item : items) {
        item.labelId = kTestMessageFirst + 1; // "AB"
    }
    // The item's own field is cleared while its mask bit stays set, so the disabled colour can
    // come from the field alone.
    items[1].selectable = 0;
    const WidgetRect rect{680, 62, 799, 300};
    const RadioButtonDescriptor descriptor = BoxFaceDescriptor(3, items, rect, 0x7);
    PaintBoxRadioButton(descriptor, rect, 0, 0);
    // Each item is searched within its own band. A search over the whole control would find the
    // colours of its neighbours.
    EXPECT_GE(FindColour(normal, 680, 62, 799, 142).top, 0);
    EXPECT_LT(FindColour(disabled, 680, 62, 799, 142).top, 0);
    EXPECT_GE(FindColour(disabled, 680, 143, 799, 222).top, 0); // its mask bit is set
    EXPECT_LT(FindColour(normal, 680, 143, 799, 222).top, 0);
    // A clear mask bit disables the item too.
    WidgetPlane()->ClearRect(0, 0, 799, 599);
    // With the top at 62 the three items use bits 0, 1 and 2. 0x3 clears bit 2, so the third item
    // is disabled although its own field was not touched.
    const RadioButtonDescriptor masked = BoxFaceDescriptor(3, items, rect, 0x3);
    PaintBoxRadioButton(masked, rect, 0, 0);
    EXPECT_GE(FindColour(disabled, 680, 223, 799, 300).top, 0);
}

TEST_F(BoxRadioFacesTest, SelectedBandOutlineUnlessSelectedState)
{
    const auto edge = static_cast<uint8_t>(GetSchemeColor(WidgetSchemeColour::LightEdge));
    std::vector<RadioItem> items = MakeRadioItems(3);
    const WidgetRect rect{680, 62, 799, 300};
    const RadioButtonDescriptor descriptor = BoxFaceDescriptor(3, items, rect);
    // The band of item 1 is 143..222; its left edge runs from 153 to 212.
    PaintBoxRadioButton(descriptor, rect, 1, 0);
    // The samples lie on the straight left edge, on the top edge and at the point where the top
    // edge meets the corner.
    EXPECT_EQ(WidgetPixel(680, 180), edge);
    EXPECT_EQ(WidgetPixel(700, 143), edge);
    EXPECT_EQ(WidgetPixel(680 + 10, 143), edge); // first corner row
    EXPECT_NE(WidgetPixel(680, 100), edge);      // not item 0's band
    WidgetPlane()->ClearRect(0, 0, 799, 599);
    // State 2 suppresses the outline even though item 1 is still passed as the selected one.
    PaintBoxRadioButton(descriptor, rect, 1, 2);
    EXPECT_NE(WidgetPixel(680, 180), edge);
    EXPECT_NE(WidgetPixel(700, 143), edge);
}

TEST_F(BoxRadioFacesTest, TypeEightPanelFollowsTheCornerProfile)
{
    const auto fill = static_cast<uint8_t>(GetSchemeColor(WidgetSchemeColour::PanelFill));
    const auto edge = static_cast<uint8_t>(GetSchemeColor(WidgetSchemeColour::LightEdge));
    const auto strip = static_cast<uint8_t>(GetSchemeColor(WidgetSchemeColour::PlateRim));
    const auto shadow = static_cast<uint8_t>(GetSchemeColor(WidgetSchemeColour::DarkEdge));
    std::vector<RadioItem> items = MakeRadioItems(2);
    const WidgetRect rect{600, 143, 799, 302};
    const RadioButtonDescriptor descriptor = BoxFaceDescriptor(8, items, rect);
    PaintBoxRadioButton(descriptor, rect, 0, 2); // state 2: no band outline over the panel
    // Each entry is the distance from the panel's left side to its edge in that row. In row 0 the
    // edge is at 610 and 609 keeps the background 255; in row 9 the edge is at 601. The bottom
    // corner is the mirror image, counted upwards from row 301.
    const int32_t profile[] = {10, 8, 6, 5, 4, 3, 2, 2, 1, 1};
    for (int32_t p = 0; p < 10; ++p) {
        EXPECT_EQ(WidgetPixel(600 + profile[p] - 1, 143 + p), 255) << p;
        EXPECT_EQ(WidgetPixel(600 + profile[p], 143 + p), edge) << p;
        EXPECT_EQ(WidgetPixel(600 + profile[p] - 1, 302 - 1 - p), 255) << p;
        EXPECT_EQ(WidgetPixel(600 + profile[p], 302 - 1 - p), edge) << p;
    }
    EXPECT_EQ(WidgetPixel(620, 150), fill);
    EXPECT_EQ(WidgetPixel(650, 200), fill);
    EXPECT_EQ(WidgetPixel(600, 200), edge);
    EXPECT_EQ(WidgetPixel(780, 200), strip);
    EXPECT_EQ(WidgetPixel(799, 200), shadow);
    // The separator between the two items lies on the band boundary 223.
    EXPECT_EQ(WidgetPixel(700, 223), shadow);
    // The separator stops short of the left side, so the panel's edge is not crossed there.
    EXPECT_NE(WidgetPixel(603, 223), shadow);
}

} // namespace
