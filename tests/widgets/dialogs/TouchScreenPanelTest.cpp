/*
 * Drives a touch panel through its public calls and checks what it stores, reports and hits. The
 * tests set a mode first, then add points, and read the result back through the point count,
 * single points, formatted texts or target flags. Points go into a ring, a pending reset is
 * carried out by the next point, and an Exec release clears the panel at once. The last test
 * stores points from a second thread while the first one paints.
 */
#include "widgets/dialogs/TouchScreenPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

constexpr uint32_t kGestureColour = 108;

TEST(TouchScreenPanelTest, TheRingKeepsTheLast500Points)
{
    TTouchScreenPanel panel;
    panel.SetMode(kTouchModeRawData);
    // The index stays below 800, so x equals the index: the 501st point has x 500 and lands in
    // slot 0, while slot 1 still holds x 1.
    for (int i = 0; i < 501; ++i) {
        panel.AddTouchPoint(i % 800, 7, 1, kGestureColour);
    }
    EXPECT_EQ(panel.GetPointCount(), 500u);
    EXPECT_EQ(panel.GetPoint(0).x, 500.0) << "the 501st point overwrote the first";
    EXPECT_EQ(panel.GetPoint(1).x, 1.0);
    TouchPanelTexts texts{};
    panel.GetTexts(&texts);
    EXPECT_STREQ(texts.count, "Count : 500");
    EXPECT_STREQ(texts.last, "(500,   7)");
}

TEST(TouchScreenPanelTest, PointsAreAtLeastThreeWideAndStayOnTheScreen)
{
    struct Case {
        TTouchScreenPanel::TouchPoint point;
        WidgetRect square;
    };
    // Edges are inclusive. Size 1 grows to 3, so x 100 gives 99 to 101, while size 6 at 50 gives
    // 47 to 52. Size 5 at 799 would reach 801 and is cut to 800. A fraction is dropped first: 0.9
    // counts as 0, and its left edge -1 is cut to 0.
    const Case cases[] = {
        {{100, 200, 1, 1, 0}, {99, 199, 101, 201}},
        {{799, 599, 1, 1, 0}, {798, 598, 800, 600}},
        {{799, 599, 5, 5, 0}, {797, 597, 800, 600}},
        {{0.9, 0, 1, 1, 0}, {0, 0, 1, 1}},
        {{50, 50, 6, 6, 0}, {47, 47, 52, 52}},
    };
    for (const Case& c : cases) {
        const WidgetRect square = TouchPointSquare(c.point);
        EXPECT_EQ(square.left, c.square.left) << c.point.x;
        EXPECT_EQ(square.top, c.square.top) << c.point.y;
        EXPECT_EQ(square.right, c.square.right) << c.point.x;
        EXPECT_EQ(square.bottom, c.square.bottom) << c.point.y;
    }
}

TEST(TouchScreenPanelTest, ATargetIsHitWithinFifteenPixels)
{
    TTouchScreenPanel panel;
    panel.SetMode(kTouchModeTargets);
    panel.AddTouchPoint(56, 45, 1, kGestureColour);
    EXPECT_FALSE(panel.IsTargetHit(0));
    // Both coordinates are 15 away from (40, 30), the point used in the release test below; x 56
    // was one too far.
    panel.AddTouchPoint(55, 45, 1, kGestureColour);
    EXPECT_TRUE(panel.IsTargetHit(0));
    EXPECT_FALSE(panel.IsTargetHit(1));
    panel.SetMode(kTouchModeRawData);
    panel.AddTouchPoint(280, 120, 1, kGestureColour);
    EXPECT_FALSE(panel.IsTargetHit(1)) << "only mode 3 hits targets";
}

TEST(TouchScreenPanelTest, AStrokeStartsOnACleanPanelAfterARelease)
{
    TTouchScreenPanel panel;
    panel.SetMode(kTouchModeStartEnd);
    panel.AddTouchPoint(10, 20, 1, kGestureColour);
    panel.AddTouchPoint(30, 40, 1, kGestureColour);
    panel.MarkResetPending();
    EXPECT_EQ(panel.GetPointCount(), 2u) << "the reset waits for the next point";
    panel.AddTouchPoint(300, 400, 1, kGestureColour);
    EXPECT_EQ(panel.GetPointCount(), 1u);
    panel.AddTouchPoint(310, 420, 1, kGestureColour);
    TouchPanelTexts texts{};
    panel.GetTexts(&texts);
    EXPECT_STREQ(texts.start, "Start : (300, 400)");
    EXPECT_STREQ(texts.end, "End : (310, 420)");
}

TEST(TouchScreenPanelTest, ExecReleaseClearsAllButTheMode)
{
    TTouchScreenPanel panel;
    panel.SetMode(kTouchModeTargets);
    panel.AddTouchPoint(40, 30, 1, kGestureColour);
    panel.SetCaption("Raw Data : (  1,   2)");
    EXPECT_EQ(panel.HandleEvent(UiEvent{0, kUiEventExec, 0}), 0u);
    EXPECT_EQ(panel.GetPointCount(), 1u) << "the press clears nothing";
    // The first event field tells press (0) from release (1). Both return 0, so the clearing shows
    // just in the panel's state.
    EXPECT_EQ(panel.HandleEvent(UiEvent{1, kUiEventExec, 0}), 0u);
    EXPECT_EQ(panel.GetPointCount(), 0u);
    EXPECT_FALSE(panel.IsTargetHit(0));
    panel.SetMode(kTouchModeRawData);
    TouchPanelTexts texts{};
    panel.GetTexts(&texts);
    EXPECT_STREQ(texts.caption, "");
    EXPECT_STREQ(texts.count, "Count :   0");
    EXPECT_STREQ(texts.last, "(  0,   0)");
    HitResult hit{};
    EXPECT_EQ(panel.HitTest(400, 300, &hit), &panel);
    EXPECT_EQ(hit.action, 7);
}

TEST(TouchScreenPanelTest, StoresFromAnotherThreadDoNotRaceThePaints)
{
    TTouchScreenPanel panel;
    panel.SetMode(kTouchModeRawData);
    // The last reset is marked after point 9900, so the next store clears the ring and points 9901
    // to 9999 remain, 99 in number and within the bound checked at the end.
    std::thread gesture([&panel] {
        for (int i = 0; i < 10000; ++i) {
            panel.AddTouchPoint(i % 800, i % 600, 1, kGestureColour);
            if (i % 100 == 0) {
                panel.SetCaption("Raw Data : (  1,   2)");
                panel.MarkResetPending();
            }
        }
    });
    for (int i = 0; i < 200; ++i) {
        panel.Paint(0);
    }
    // Joining comes before the count is read: the thread works on the local panel by reference,
    // and destroying a joinable std::thread ends the program.
    gesture.join();
    EXPECT_LE(panel.GetPointCount(), 100u);
}

} // namespace
