/*
 * Paints bitmap buttons onto the shared widget plane and finds the image again by its colour. The
 * descriptor gives the button's corners, and the painted pixels are compared with the rectangle
 * the button reports or counted over the whole plane. The plane has to be cleared before a
 * painting, because searches and counts also take in whatever was left there.
 */
#include "widgets/controls/BitmapButton.h"

#include "support/widgets/RadioTestSupport.h"
#include "support/widgets/WidgetPaintTestSupport.h"
#include "widgets/core/WidgetDescriptor.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace lumidoc::widgets::test;

class BitmapButtonTest : public RadioTest {
protected:
    void SetUp() override
    {
        RadioTest::SetUp();
        WidgetPlane()->ClearRect(0, 0, 799, 599);
    }
};

ButtonDescriptor MakeBitmapButtonDescriptor(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    ButtonDescriptor descriptor{};
    descriptor.common.typeCode = kTypeActionButton;
    descriptor.common.eventMask = 0x100;
    descriptor.common.topLeft = PackPoint(left, top);
    descriptor.common.bottomRight = PackPoint(right, bottom);
    descriptor.preset = {-1, -1, 0, 0, 0};
    return descriptor;
}

TEST_F(BitmapButtonTest, ImageSitsOnTheRectanglesCornerAfterEveryPainting)
{
    ButtonDescriptor descriptor = MakeBitmapButtonDescriptor(200, 300, 359, 339);
    TBitmapButton button(&descriptor, kTestImageId, 0, nullptr);
    using Paint = void (TBitmapButton::*)();
    for (const Paint paint : std::array<Paint, 3>{&TBitmapButton::Draw, &TBitmapButton::DrawFocused,
                                                   &TBitmapButton::DrawSelected}) {
        // Without this clear the second and third passes could find the image painted by the
        // first.
        WidgetPlane()->ClearRect(0, 0, 799, 599);
        (button.*paint)();
        WidgetRect rect{};
        ASSERT_EQ(button.GetScreenRect(&rect, nullptr), 1);
        const PaintedEdges image = FindColour(kTestImageColour, 0, 0, 799, 599);
        EXPECT_EQ(image.left, rect.left);
        EXPECT_EQ(image.top, rect.top);
        EXPECT_EQ(image.right - image.left + 1, kTestImageWidth);
    }
}

TEST_F(BitmapButtonTest, ButtonWithoutLayoutDrawsOnlyItsImage)
{
    // Corners are inclusive, so x from 0 to kTestImageWidth - 1 makes the button exactly as wide
    // as its image.
    ButtonDescriptor descriptor = MakeBitmapButtonDescriptor(0, 100, kTestImageWidth - 1, 139);
    TBitmapButton button(&descriptor, kTestImageId, 0, nullptr);
    button.Draw();
    const PaintedEdges image = FindColour(kTestImageColour, 0, 0, 799, 599);
    EXPECT_EQ(image.left, 0);
    EXPECT_EQ(WidgetPaintedCount(0, 0, 799, 599), kTestImageWidth * kTestImageHeight) << "no face";
}

} // namespace
