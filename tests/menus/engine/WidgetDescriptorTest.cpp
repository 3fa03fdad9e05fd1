/*
 * Reads type, event mask, option flags and rectangle from descriptors of different layouts through
 * one set of functions, and writes rectangles back. The type word decides where the corners are
 * stored.
 */
#include "widgets/core/WidgetDescriptor.h"

#include <gtest/gtest.h>

namespace {

TEST(WidgetDescriptorTest, CommonWordsAndRectanglesByFamily)
{
    WidgetDescriptor popUp{0x10010, 2042, 0x100, kDescriptorFlaggedView, PackPoint(10, 20), PackPoint(110, 46)};
    // Only the low part of the first word is the type: 0x10010 gives 0x10.
    EXPECT_EQ(GetDescriptorTypeWord(&popUp), 0x10);
    EXPECT_EQ(GetDescriptorControlType(&popUp), 0x10);
    EXPECT_EQ(GetDescriptorEventMask(popUp), 0x100);
    EXPECT_EQ(GetDescriptorEventMask(popUp, false), 0) << "a disabled pop-up";
    WidgetDescriptor button{kTypeActionButton, 0, 0x100, 0, 0, 0};
    EXPECT_EQ(GetDescriptorEventMask(button, false), 0x100);
    EXPECT_EQ(GetDescriptorOptionFlags(popUp), kDescriptorFlaggedView);

    WidgetRect rect{};
    ASSERT_TRUE(GetDescriptorLocalRect(&popUp, &rect));
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.bottom, 46);

    // Type 0x29: the 16-bit fields, not words 4 and 5.
    struct {
        TextDescriptor text;
        uint16_t pad;
        // The words behind the text descriptor are decoys: their values 1 to 4 match none of the
        // expected edges, so a read from the wrong place shows up.
        uint32_t words[4];
    } text{{kTypeText, 5, 6, 70, 80}, 0, {PackPoint(1, 1), PackPoint(2, 2), PackPoint(3, 3), PackPoint(4, 4)}};
    ASSERT_TRUE(GetDescriptorLocalRect(&text, &rect));
    EXPECT_EQ(rect.left, 5);
    EXPECT_EQ(rect.top, 6);
    EXPECT_EQ(rect.right, 70);
    EXPECT_EQ(rect.bottom, 80);
    SetDescriptorRect(&text, PackPoint(7, 8), PackPoint(9, 10));
    EXPECT_EQ(text.text.right, 9);
    // The write must also stop at the 16-bit fields and leave the word behind them alone.
    EXPECT_EQ(text.words[0], PackPoint(1, 1));

    BoxDescriptor box{kTypeTextBox, 40, PackPoint(40, 30), PackPoint(280, 60)};
    ASSERT_TRUE(GetDescriptorLocalRect(&box, &rect));
    EXPECT_EQ(rect.right, 280);
    SetDescriptorRect(&box, kRuntimeRectTopLeft, kRuntimeRectBottomRight);
    EXPECT_EQ(box.bottomRight, PackPoint(10, 10));
    // Only the corners are replaced; the class word in front of them keeps its 40.
    EXPECT_EQ(box.classWord, 40u);

    EXPECT_EQ(GetDescriptorControlType(nullptr), kTypeNoDescriptor);
    EXPECT_FALSE(GetDescriptorLocalRect(nullptr, &rect));
}

} // namespace
