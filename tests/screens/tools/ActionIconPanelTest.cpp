/*
 * Checks the icon panel in its two uses, the tool bar and the cursor bar, mainly through what it
 * asks of the launcher. A tap goes in through OnPointer, and the area requests and refusal codes
 * collected by the launcher support are then compared with the expected ones. MenuFunction,
 * ScheduleState and the tool settings map steer the outcome, so each test sets them before it taps
 * or redraws. Fills are recorded instead of painted, except in the shrink animation test, which
 * reads real overlay pixels in a process of its own.
 */
#include "support/screens/tools/LauncherTestSupport.h"

#include "support/gfx/GfxTestSupport.h"
#include "gfx/PlaneWindowTable.h"
#include "gfx/StartUpScreen.h"
#include "params/GramAreaId.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/tools/ActionIconPanel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace lumidoc::screens::test;

// The event code these tests pass to OnPointer as its third argument; the cells act on it.
constexpr int32_t kIconBarRelease = 4;

struct IconBarBand {
    int32_t y;
    int32_t h;
};

// Keeps the vertical band of each fill in place of painting it. The bar is 450 wide and 40 high,
// so its lower half starts at y 20.
class RecordingIconBar : public CActionIconPanel {
public:
    explicit RecordingIconBar(cGTContainer* parent) : CActionIconPanel(52, 223, 560, 450, 40, nullptr, nullptr, parent)
    {
    }
    int32_t FillRectIn(int32_t, int32_t y, int32_t, int32_t h, uint32_t, int32_t) override
    {
        fills.push_back({y, h});
        return 0;
    }
    std::vector<IconBarBand> fills;
};

class ActionIconPanelTest : public LauncherTest {
protected:
    // The y of 30 lies in the lower half, the part a closed bar still draws, so the same tap suits
    // a closed and an open bar.
    void Tap(int32_t x) { bar.OnPointer(x, 30, kIconBarRelease); }

    // Declared before the bar because the bar is given its address; members are destroyed in
    // reverse order, so the parent outlives the child.
    cGTContainer root{1, 0, 0, 800, 600, nullptr};
    RecordingIconBar bar{&root};
};

TEST_F(ActionIconPanelTest, ClosedToolBarDrawsOnlyItsLowerHalf)
{
    lumidoc::gfx::test::RunGfxBody([&] {
        bar.Redraw();
        // An ASSERT, since the next lines index the first fill. It leaves the lambda, not the
        // whole test.
        ASSERT_EQ(bar.fills.size(), 1u);
        EXPECT_EQ(bar.fills[0].y, 20);
        EXPECT_EQ(bar.fills[0].h, 20);
        // Without this, entry 0 would still be the band of the closed bar.
        bar.fills.clear();
        bar.SetOpen(1);
        bar.Redraw();
        EXPECT_EQ(bar.fills[0].y, 0);
        EXPECT_EQ(bar.fills[0].h, 40);
    });
}

TEST_F(ActionIconPanelTest, ToolBarCells)
{
    lumidoc::gfx::test::RunGfxBody([&] {
        // x 50 opens the bar but sends nothing, unlike the cells hit at 20 and 60 on either side
        // of it.
        Tap(50);
        EXPECT_EQ(bar.IsOpen(), 1);
        EXPECT_TRUE(Requests().empty());
        struct Case {
            int32_t x;
            ToolRequests requests;
        };
        const Case cases[] = {
            {20, {{kAreaAnalysis, 168, 0}}},
            {60, {{kAreaAnalysis, 168, 1}}},
            {220, {{kAreaDisplay, 2, 0}}},
            {270, {}}, // the analysis cell outside menu function 1
            {449, {}}, // no quick save here
        };
        for (const Case& c : cases) {
            ClearRequests();
            // Each case starts from a closed bar, which proves that one tap both opens the bar and
            // runs its cell.
            bar.SetOpen(0);
            Tap(c.x);
            EXPECT_EQ(Requests(), c.requests) << c.x;
            EXPECT_EQ(bar.IsOpen(), 1) << c.x;
        }
        // One refusal each for x 270 and x 449, the two cases without a request; they add up over
        // the loop although the requests are cleared in each round.
        EXPECT_EQ(ToolRefusals(), (std::vector<int32_t>{1031, 1031}));
        SetScreenTestSetting(DisplaySetting::MenuFunction, 1);
        ClearRequests();
        Tap(270);
        EXPECT_EQ(Requests(), (ToolRequests{{kAreaAnalysis, 65, 1}}));
    });
}

TEST_F(ActionIconPanelTest, SaveCellsAreRefusedWhileBit53IsSet)
{
    lumidoc::gfx::test::RunGfxBody([&] {
        SetScreenTestSetting(DisplaySetting::MenuFunction, 1);
        // Static, so that the quickSave lambda reaches it without a capture. The value outlives
        // the test body, hence the separate reset.
        static int32_t quickSaves = 0;
        quickSaves = 0;
        LauncherToolServices services;
        services.delay = [](int32_t) {};
        services.quickSave = [] { ++quickSaves; };
        SetLauncherToolServices(services);
        GetInstrumentStatus().SetBit53(true);
        Tap(375);
        Tap(425);
        EXPECT_EQ(ToolRefusals(), (std::vector<int32_t>{1031, 1031}));
        EXPECT_TRUE(Requests().empty());
        GetInstrumentStatus().SetBit53(false);
        Tap(375);
        EXPECT_EQ(Requests(), (ToolRequests{{kAreaFile, 23, 13}}));
        // An accepted save sets bit 53 itself. It must be cleared again before the tap at 425, or
        // that tap would be refused like the first two.
        EXPECT_TRUE(GetInstrumentStatus().IsBit53Set());
        GetInstrumentStatus().SetBit53(false);
        Tap(425);
        EXPECT_EQ(quickSaves, 1);
        EXPECT_TRUE(GetInstrumentStatus().IsBit53Set());
    });
}

TEST_F(ActionIconPanelTest, NothingIsDrawnOrTakenInMenuFunctions7_13And14)
{
    for (const int32_t function : {7, 13, 14}) {
        SetScreenTestSetting(DisplaySetting::MenuFunction, function);
        bar.fills.clear();
        bar.Redraw();
        EXPECT_TRUE(bar.fills.empty()) << function;
        // x 20 is a working cell in ToolBarCells, so a closed bar and no request here come from
        // the menu function alone.
        Tap(20);
        EXPECT_EQ(bar.IsOpen(), 0) << function;
        EXPECT_TRUE(Requests().empty()) << function;
    }
}

TEST_F(ActionIconPanelTest, CursorBarWidthAndPlacement)
{
    struct Case {
        int32_t layout, markerMode, menu28, width;
    };
    // Layouts 1 and 10 give 150 in marker mode 1 and 100 in the other modes tried. Layout 0
    // follows menu setting 28 instead: 300 when it is 1, 250 when it is 0.
    const Case cases[] = {{1, 1, 0, 150}, {10, 1, 1, 150}, {1, 0, 0, 100}, {10, 2, 1, 100}, {0, 1, 1, 300},
                          {0, 1, 0, 250}};
    for (const Case& c : cases) {
        ToolSettings()[{kAreaMenu, 28}] = c.menu28;
        EXPECT_EQ(CActionIconPanel::CursorBarWidth(c.layout, c.markerMode), c.width) << c.layout << c.markerMode;
    }
    cGTContainer tracePanel(3, 10, 80, 650, 400, nullptr);
    CActionIconPanel cursor(54, 130, 30, 250, 25, nullptr, nullptr, &root);
    // The bar sits on top of the trace panel: 80 - 25 = 55. It is centred on the cursor, and 10 +
    // 20 - 125 = -95 is held at 0, not at the panel's left edge of 10. On the right, 10 + 640 -
    // 125 = 525 is held at 410, where the bar ends with the panel.
    cursor.PlaceCursorBar(20, tracePanel);
    EXPECT_EQ(cursor.GetX(), 0);
    EXPECT_EQ(cursor.GetY(), 55);
    cursor.PlaceCursorBar(640, tracePanel);
    EXPECT_EQ(cursor.GetX(), 10 + 650 - 250);
    cursor.PlaceCursorBar(300, tracePanel);
    EXPECT_EQ(cursor.GetX(), 10 + 300 - 125);
}

TEST_F(ActionIconPanelTest, CursorBarActsInTheScheduleOnlyInState2AndItsDeleteCellHidesIt)
{
    lumidoc::gfx::test::RunGfxBody([&] {
        CActionIconPanel cursor(54, 130, 30, 250, 25, nullptr, nullptr, &root);
        cursor.SetAutoPlacement(1);
        // The tool bar takes no taps in menu function 14; the cursor bar does, once the schedule
        // state is 2.
        SetScreenTestSetting(DisplaySetting::MenuFunction, 14);
        SetScreenTestSetting(DisplaySetting::ScheduleState, 1);
        cursor.OnPointer(20, 10, kIconBarRelease);
        EXPECT_TRUE(Requests().empty());
        SetScreenTestSetting(DisplaySetting::ScheduleState, 2);
        cursor.OnPointer(20, 10, kIconBarRelease);
        EXPECT_EQ(Requests(), (ToolRequests{{kAreaAnalysis, 12, 0}}));
        ClearRequests();
        cursor.OnPointer(220, 10, kIconBarRelease); // five icons: the delete cell is cell 4
        EXPECT_EQ(Requests(), (ToolRequests{{kAreaAnalysis, 16, 0}, {kAreaAnalysis, 6, 0}}));
        EXPECT_EQ(cursor.IsVisible(), 0);
    });
}

// Shared between the delay lambda, which has no captures, and the check after the animation.
std::vector<uint8_t>& ShrinkFrameCorners()
{
    static std::vector<uint8_t> corners;
    return corners;
}

void CheckShrinkAnimation()
{
    OpenDisplay();
    StartUpScreen();
    cGTContainer root(1, 0, 0, 800, 600, nullptr);
    CActionIconPanel bar(52, 223, 560, 450, 40, nullptr, nullptr, &root);
    LauncherToolServices services;
    // Each pause follows one frame: its top-left corner is in colour 210.
    services.delay = [](int32_t) {
        static int32_t frame = 0;
        // The steps are 573 / 9 = 63 across and 600 / 9 = 66 down, so frame 0 starts at (0, 0) and
        // the tenth, frame 9, at (567, 594).
        const int32_t dl = (223 + 350) / 9;
        const int32_t dt = 600 / 9;
        ShrinkFrameCorners().push_back(lumidoc::gfx::test::PixelAt(kOverlayPlane, dl * frame, dt * frame));
        ++frame;
    };
    SetLauncherToolServices(services);
    bar.PlayShrinkAnimation(223 + 350, 223 + 400);
    EXPECT_EQ(ShrinkFrameCorners(), std::vector<uint8_t>(10, 210));
    // The pauses saw ten frames; after the last one the overlay must hold no set pixel.
    EXPECT_EQ(lumidoc::gfx::test::CountSetPixels(kOverlayPlane, 0, 0, 799, 599), 0);
}

TEST(ActionIconPanelDrawingTest, ShrinkAnimationDrawsTenFramesAndLeavesTheOverlayClear)
{
    // The display is opened here, and the frame counter and corner list are static, so a new
    // process gives them a fresh start.
    EXPECT_IN_FRESH_PROCESS(CheckShrinkAnimation());
}

} // namespace
