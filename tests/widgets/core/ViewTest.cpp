/*
 * Checks how views, controls and windows answer for rectangles, closing, touches, redraw modes and
 * erasing. Two small subclasses return values that a test puts in public fields, so base-class
 * methods are driven through their virtual getters; GetScreenRect, for instance, works on what the
 * GetLocalRect override supplies. Opened views sit on the stack of one shared menu manager, which
 * the tests fill with OpenView and read with GetTopView. These views are local variables, so the
 * stack has to be emptied before a test body ends. Rectangles have inclusive edges: 0 to 799 is
 * 800 pixels wide.
 */
#include "widgets/core/View.h"

#include "menus/engine/MenuManager.h"
#include "support/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace lumidoc::widgets::test;

// A view with chosen rectangles, event mask and type code.
class ViewTestView : public TView {
public:
    int32_t GetLocalRect(WidgetRect* first, WidgetRect* second) override
    {
        *first = rects[0];
        *second = rects[1];
        return count;
    }
    void Erase() override {}
    void SetRect(uint32_t, uint32_t) override {}
    uint16_t GetEventMask() override { return mask; }
    uint8_t GetControlType() override { return type; }

    WidgetRect rects[2]{};
    int32_t count = 0;
    uint16_t mask = 0;
    uint8_t type = 255;
};

// A control with one settable rectangle. The second output stays unwritten, which fits the
// returned count of 1.
class ViewTestControl : public TControl {
public:
    int32_t GetLocalRect(WidgetRect* first, WidgetRect*) override
    {
        *first = rect;
        return 1;
    }
    void SetRect(uint32_t, uint32_t) override {}
    WidgetRect rect{};
};

// Closes from the top until no view is left, then clears the modal view with its own call. The
// loop ends only because CloseTop takes a view away each time.
void EmptyViewTestStack()
{
    MenuManager& manager = GetMenuManager();
    while (manager.GetTopView() != nullptr) {
        manager.CloseTop();
    }
    manager.ClearModalView();
}

// Test bodies empty the menu manager's stack before their views go.
class ViewTest : public ::testing::Test {
protected:
    void SetUp() override { EmptyViewTestStack(); }
};

TEST_F(ViewTest, ScreenRectWithoutLocalRectLeavesOutputsAlone)
{
    ViewTestView view;
    WidgetRect first{1, 2, 3, 4};
    WidgetRect second{5, 6, 7, 8};
    // The count is still 0, so the values 1 to 8 act as markers that must survive the call.
    EXPECT_EQ(view.GetScreenRect(&first, &second), 0);
    EXPECT_EQ(first.left, 1);
    EXPECT_EQ(first.bottom, 4);
    EXPECT_EQ(second.left, 5);
    EXPECT_EQ(second.bottom, 8);
}

TEST_F(ViewTest, ScreenRectsAreMovedByTheOwnerWindow)
{
    WindowDescriptor descriptor{{100, 50, 499, 349}};
    TWindow window(&descriptor);
    ViewTestView view;
    view.SetOwner(&window);
    // Local rectangles count from the owner's top left corner, here (100, 50), so {10, 20, 30, 40}
    // becomes {110, 70, 130, 90} on the screen.
    view.rects[0] = {10, 20, 30, 40};
    view.rects[1] = {0, 0, 5, 5};
    view.count = 1;
    WidgetRect first{};
    WidgetRect second{9, 9, 9, 9};
    EXPECT_EQ(view.GetScreenRect(&first, &second), 1);
    EXPECT_EQ(first.left, 110);
    EXPECT_EQ(first.top, 70);
    EXPECT_EQ(first.right, 130);
    EXPECT_EQ(first.bottom, 90);
    EXPECT_EQ(second.left, 9) << "the second rectangle is written only for a count of 2";
    view.count = 2;
    EXPECT_EQ(view.GetScreenRect(&first, &second), 2);
    EXPECT_EQ(second.left, 100);
    EXPECT_EQ(second.bottom, 55);

    uint32_t point = 0;
    // A single point gets the same shift: (3, 4) becomes (103, 54).
    EXPECT_TRUE(window.ToScreenPoint(PackPoint(3, 4), &point));
    EXPECT_EQ(point, PackPoint(103, 54));
}

TEST_F(ViewTest, CloseFollowsTheEventMask)
{
    MenuManager& manager = GetMenuManager();
    ViewTestView below;
    ViewTestView top;
    below.mask = 0x100;
    manager.OpenView(&below);
    manager.OpenView(&top);
    ASSERT_EQ(manager.GetTopView(), &top);

    struct {
        uint16_t mask;
        bool pops;
    } const cases[] = {{0x4000, false}, {0, false}, {0x2000, false}, {0x100, true}, {0x1000, true}, {0x01, true}};
    for (const auto& c : cases) {
        // This view is never opened. Its Close acts on whatever view is on top, and its own mask
        // alone decides whether that view goes.
        ViewTestView closing;
        closing.mask = c.mask;
        closing.Close();
        EXPECT_EQ(manager.GetTopView() != &top, c.pops) << std::hex << c.mask;
        // A popping case leaves "below" on top. Opening "top" again gives the next case the same
        // two-view stack to start from.
        if (manager.GetTopView() != &top) {
            manager.OpenView(&top);
        }
    }
    // The view below pops the top view, whichever view that is.
    below.Close();
    EXPECT_EQ(manager.GetTopView(), &below);
    EXPECT_EQ(top.GetNext(), nullptr);
    EmptyViewTestStack(); // before the views go
}

TEST_F(ViewTest, ControlCloseNeverTouchesTheStack)
{
    MenuManager& manager = GetMenuManager();
    ViewTestView top;
    manager.OpenView(&top);
    ViewTestControl control;
    control.Close();
    // A control and a plain object agree to a close request, while a view with an event mask of 0
    // refuses it.
    EXPECT_TRUE(control.RequestClose());
    control.Cancel();
    EXPECT_EQ(manager.GetTopView(), &top);
    ViewTestView view;
    EXPECT_FALSE(view.RequestClose());
    TObject object;
    EXPECT_TRUE(object.RequestClose());
    EmptyViewTestStack();
}

TEST_F(ViewTest, OpenClearsTheLinkAndAlertAnswersClearTheActionFlag)
{
    ViewTestView view;
    ViewTestView other;
    // The link is set by hand first, so the null result can only come from Open.
    view.SetNext(&other);
    view.Open(0);
    EXPECT_EQ(view.GetNext(), nullptr);
    GetMenuManager().SetManagerFlag();
    view.OnAlertAnswer(1, 2);
    EXPECT_EQ(GetMenuManager().GetManagerFlag(), 0);
}

TEST_F(ViewTest, RedrawModeByPhaseKeyAndType)
{
    struct {
        uint8_t phase;
        uint16_t key;
        uint8_t type;
        // No single input decides the mode. Type 20 in phase 1 gives 0 for key 2, 2 for key 5 and
        // 1 for key 9, and with phase 0 and key 2 the answer changes from 2 to 1 between types 33
        // and 34.
        int32_t mode;
    } const cases[] = {
        {1, 2, 20, 0}, {1, 2, 41, 0}, {0, 4, 41, 0}, {0, 3, 20, 0}, {0, 9, 41, 2}, {1, 5, 41, 1},
        {1, 5, 20, 2}, {1, 6, 37, 2}, {1, 3, 13, 1}, {1, 9, 20, 1}, {0, 2, 33, 2}, {0, 2, 34, 1},
    };
    for (const auto& c : cases) {
        ViewTestView view;
        view.type = c.type;
        EXPECT_EQ(view.GetRedrawMode(c.phase, c.key), c.mode)
            << int(c.phase) << " " << c.key << " " << int(c.type);
    }
}

TEST_F(ViewTest, SoftKeyRows)
{
    struct {
        int32_t x;
        int32_t y;
        // The row depends on both coordinates: at y 142, x 700 gives row 1 but x 10 and x 799 give
        // 0. At x 10, one pixel further down, y 143 gives row 2.
        int32_t row;
    } const cases[] = {{700, 100, 1}, {700, 142, 1}, {10, 142, 0}, {10, 600, 7}, {10, 62, 1},
                       {10, 143, 2}, {10, 461, 5},  {10, 30, 8},  {10, 10, 0},  {799, 142, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(SoftKeyRowAt(PackPoint(c.x, c.y)), c.row) << c.x << "," << c.y;
    }
    EXPECT_EQ(SoftKeyPositionAt(PackPoint(700, 142)), 1);
}

TEST_F(ViewTest, ControlHitTestInsideItsRectangleOnly)
{
    WindowDescriptor descriptor{{600, 0, 799, 599}};
    TWindow window(&descriptor);
    ViewTestControl control;
    control.SetOwner(&window);
    control.rect = {80, 143, 190, 200};
    // Starting from 9 in every field shows that a hit writes all three of them.
    HitResult result{9, 9, 9};
    // With the window's left edge at 600 the control covers x 680 to 790 and y 143 to 200 on the
    // screen. Both corners count as hits; x 679 and y 201 are one pixel outside.
    EXPECT_EQ(control.HitTest(680, 143, &result), &control);
    EXPECT_EQ(result.closeFlag, 0);
    EXPECT_EQ(result.action, 2 + kHitSoftKeyBase);
    EXPECT_EQ(result.value, 0);
    EXPECT_EQ(control.HitTest(790, 200, &result), &control);
    EXPECT_EQ(control.HitTest(679, 150, &result), nullptr);
    EXPECT_EQ(control.HitTest(700, 201, &result), nullptr);

    ViewTestView view;
    HitResult untouched{7, 7, 7};
    // A plain view takes a touch at any position, even off the screen, and leaves the result as it
    // was.
    EXPECT_EQ(view.HitTest(-5, 9000, &untouched), &view);
    EXPECT_EQ(untouched.action, 7);
}

TEST_F(ViewTest, WindowSetRectKeepsTheRectangleOnTheScreen)
{
    struct {
        WidgetRect given;
        // A rectangle past the right or bottom edge is shifted back with its size kept: 700 to 899
        // moves by 100 to 600 to 799. At the left and top edges the far side ends one further: -10
        // to 89 becomes 0 to 100, so a width of 100 becomes 101.
        WidgetRect kept;
    } const cases[] = {
        {{10, 20, 409, 319}, {10, 20, 409, 319}},
        {{-10, 20, 89, 119}, {0, 20, 100, 119}},     // the left edge: as the instrument does
        {{10, -20, 109, 79}, {10, 0, 109, 100}},
        {{700, 20, 899, 119}, {600, 20, 799, 119}},  // past the right edge: moved, size kept
        {{10, 550, 109, 649}, {10, 500, 109, 599}},  // past the bottom edge
        {{0, 0, 799, 599}, {0, 0, 799, 599}},
        {{100, 0, 1099, 99}, {0, 0, 799, 99}},       // wider than the screen: cut to it
    };
    for (const auto& c : cases) {
        WindowDescriptor descriptor{};
        TWindow window(&descriptor);
        window.SetRect(PackPoint(c.given.left, c.given.top), PackPoint(c.given.right, c.given.bottom));
        // The window works on the descriptor it was given by pointer, so the kept rectangle is
        // read back from there.
        EXPECT_EQ(descriptor.rect.left, c.kept.left) << c.given.left << "," << c.given.right;
        EXPECT_EQ(descriptor.rect.top, c.kept.top);
        EXPECT_EQ(descriptor.rect.right, c.kept.right);
        EXPECT_EQ(descriptor.rect.bottom, c.kept.bottom);
    }
}

class ViewEraseTest : public WidgetScreenTest {};

TEST_F(ViewEraseTest, WindowEraseClearsNothingAndControlEraseClearsItsRectangle)
{
    // Colour 3 over the whole plane makes each erased pixel show up as a drop in the painted
    // count.
    WidgetPlane()->FillRect(0, 0, 799, 599, 3);
    WindowDescriptor descriptor{{100, 100, 300, 300}};
    TWindow window(&descriptor);
    window.Erase();
    EXPECT_EQ(WidgetPaintedCount(0, 0, 799, 599), 800 * 600);

    ViewTestControl control;
    control.SetOwner(&window);
    // The control is 10 by 5 pixels, edges included, and lands at (110, 110) to (119, 114). That
    // accounts for the 50 pixels taken off the total below, and the two pixel checks look just
    // outside its left and right edges.
    control.rect = {10, 10, 19, 14};
    control.Erase();
    EXPECT_EQ(WidgetPaintedCount(110, 110, 119, 114), 0);
    EXPECT_EQ(WidgetPixel(109, 110), 3);
    EXPECT_EQ(WidgetPixel(120, 114), 3);
    EXPECT_EQ(WidgetPaintedCount(0, 0, 799, 599), 800 * 600 - 50);
}

} // namespace
