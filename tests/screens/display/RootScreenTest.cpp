/*
 * Checks how the root screens turn touches into keys, messages, tool routines and launcher steps,
 * and how the top screen paints itself. Touches enter at three depths: straight into a root's
 * listener, through the root's DispatchPointer, and through the event handler that finds the
 * current root and captures the touch. The results arrive in plain functions installed as posters,
 * armers, queries or grid routines, which write to shared variables. Those hooks are global, so
 * each test that installs them takes them out again at its end.
 */
#include "support/screens/display/ScreenTestSupport.h"
#include "support/gfx/GfxTestSupport.h"

#include "gfx/PlaneWindowTable.h"
#include "gfx/StartUpScreen.h"
#include "menus/engine/UIEventHandler.h"
#include "screens/display/ScreenInputHooks.h"
#include "screens/display/TopDisplayRootContainer.h"
#include "screens/tools/UtilityLaunchPanel.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace lumidoc::screens::test;

namespace {

// The recorders are installed as plain function pointers and cannot carry a target, so they share
// these lists. Each list is built on first use.
std::vector<int32_t>& RootTestKeys()
{
    static std::vector<int32_t> keys;
    return keys;
}
std::vector<int32_t>& RootTestMessages()
{
    static std::vector<int32_t> messages;
    return messages;
}
void RecordRootTestKey(uint16_t key) { RootTestKeys().push_back(key); }
void RecordRootTestMessage(int32_t message) { RootTestMessages().push_back(message); }

int32_t gRootTestActionRuns = 0;
void CountRootTestAction() { ++gRootTestActionRuns; }

} // namespace

TEST(RootScreenTest, BaseListenerPostsKeysOnReleaseOnly)
{
    CDisplayManager& manager = MakeScreenTestManager();
    ClearScreenTestStatus();
    SetMenuKeyPoster(&RecordRootTestKey);
    SetMenuEventTimerArmer(&RecordRootTestMessage);
    // The OTDR screen has its function key in the OTDR function.
    SetScreenTestSetting(DisplaySetting::MenuFunction, 1);
    cGTMouseListener& listener = manager.GetOtdrRoot()->GetRootListener();
    struct Case {
        int32_t x;
        int32_t y;
        int32_t kind;
        bool busy;
        int32_t key;     // 0: none
        int32_t message; // 0: none
    };
    // The right-hand area answers with key 1 for x 761 to 791; 760 and 792 are just outside. The
    // function-key area at (700, 470) gives key 20, or message 1031 in place of the key while
    // averaging runs. Presses give nothing in either area, and y 466 and x 730 lie outside the
    // function key.
    constexpr Case kCases[] = {
        {760, 470, kRootPointerRelease, false, 0, 0},  {761, 470, kRootPointerRelease, false, 1, 0},
        {791, 485, kRootPointerRelease, false, 1, 0},  {792, 470, kRootPointerRelease, false, 0, 0},
        {761, 470, kRootPointerPress, false, 0, 0},    {700, 470, kRootPointerRelease, false, 20, 0},
        {700, 470, kRootPointerRelease, true, 0, 1031}, {700, 470, kRootPointerPress, false, 0, 0},
        {700, 466, kRootPointerRelease, false, 0, 0},  {730, 470, kRootPointerRelease, false, 0, 0},
    };
    for (const Case& c : kCases) {
        // Both lists are emptied per case, so the comparison also catches a key or message posted
        // in addition to the expected one.
        RootTestKeys().clear();
        RootTestMessages().clear();
        GetInstrumentStatus().SetAveragingRunning(c.busy);
        listener.OnPointer(c.x, c.y, c.kind);
        EXPECT_EQ(RootTestKeys(), c.key == 0 ? std::vector<int32_t>{} : std::vector<int32_t>{c.key})
            << c.x << "," << c.y << " kind " << c.kind;
        EXPECT_EQ(RootTestMessages(),
                  c.message == 0 ? std::vector<int32_t>{} : std::vector<int32_t>{c.message})
            << c.x << "," << c.y;
    }
    // The instrument status is shared, and a running average would suppress the key for another
    // reason in the checks that follow.
    GetInstrumentStatus().SetAveragingRunning(false);
    // Outside the OTDR function the OTDR screen has no function key either.
    SetScreenTestSetting(DisplaySetting::MenuFunction, 0);
    RootTestKeys().clear();
    listener.OnPointer(700, 470, kRootPointerRelease);
    EXPECT_TRUE(RootTestKeys().empty());
    // The top screen has no function-key area.
    RootTestKeys().clear();
    manager.GetTopRoot()->GetRootListener().OnPointer(700, 470, kRootPointerRelease);
    EXPECT_TRUE(RootTestKeys().empty());
    SetMenuKeyPoster(nullptr);
    SetMenuEventTimerArmer(nullptr);
}

TEST(RootScreenTest, TopScreenCellsAndTouches)
{
    CDisplayManager& manager = MakeScreenTestManager();
    CTopDisplayRootContainer& top = *manager.GetTopRoot();
    EXPECT_EQ(top.GetColumnWidth(), 170);
    EXPECT_EQ(top.GetRowHeight(), 144);
    SetToolGridRoutines(0, &CountRootTestAction, nullptr);
    SetToolGridRoutines(3, &CountRootTestAction, nullptr); // an empty entry
    struct Case {
        int32_t x;
        int32_t y;
        int32_t kind;
        int32_t runs;
    };
    // Cell 0 takes x 1 to 169 and y 23 to 165: the grid starts at y 22, and the border lines at 0,
    // 170, 22 and 22 + 144 = 166 belong to no cell. At y 167 the touch is already in the next row,
    // which has no routine here, and x 700 lies beyond four columns of 170.
    constexpr Case kCases[] = {
        {85, 100, kRootPointerRelease, 1}, {85, 100, kRootPointerPress, 0}, {170, 100, kRootPointerRelease, 0},
        {0, 100, kRootPointerRelease, 0},  {85, 22, kRootPointerRelease, 0}, {85, 166, kRootPointerRelease, 0},
        {85, 167, kRootPointerRelease, 0}, {85, 500, kRootPointerRelease, 0}, {700, 100, kRootPointerRelease, 0},
        {1, 23, kRootPointerRelease, 1},
    };
    for (const Case& c : kCases) {
        gRootTestActionRuns = 0;
        // With a result slot, as the touch routing offers a touch to the
        // root (an event without one is a drag start handed to the status
        // bar).
        cGTComponent* taker = nullptr;
        GtPointerEvent event{c.x, c.y, c.kind, &taker};
        top.DispatchPointer(event);
        EXPECT_EQ(gRootTestActionRuns, c.runs) << c.x << "," << c.y << " kind " << c.kind;
    }
    EXPECT_EQ(top.FindCell(85, 100), 0);
    // (255, 244) is column 1, row 1. Cells are numbered along rows of four, so the index is 1 x 4
    // + 1 = 5.
    EXPECT_EQ(top.FindCell(255, 100 + 144), 5);
    SetToolGridRoutines(0, nullptr, nullptr);
    SetToolGridRoutines(3, nullptr, nullptr);
}

// The query is installed as a plain function pointer, so the root it returns has to be kept at
// namespace scope.
CTopDisplayRootContainer* gRootTestTop = nullptr;
cGTContainer* RootTestTopQuery()
{
    return gRootTestTop;
}

// A touch the top screen holds, through the menu engine's touch routing: its
// press, a move and the release run the tile once; the moves the root passes
// to its children start no drag of the status bar, so the next touch is the
// top screen's again.
TEST(RootScreenTest, TouchHeldByTheTopScreenLeavesTheStatusBarAlone)
{
    CDisplayManager& manager = MakeScreenTestManager();
    gRootTestTop = manager.GetTopRoot();
    // The handler learns the current root from this query, so it must be in place before the first
    // touch.
    SetCurrentRootQuery(&RootTestTopQuery);
    SetToolGridRoutines(0, &CountRootTestAction, nullptr);
    cUIEventHandler& handler = GetUIEventHandler();
    handler.Reset();
    gRootTestActionRuns = 0;
    for (int32_t touch = 1; touch <= 2; ++touch) {
        SCOPED_TRACE(touch);
        handler.OnTouchPress(85, 100);
        // The press makes the root the capture holder, and the release has to clear it; a capture
        // left behind would send the second touch to the old holder.
        EXPECT_EQ(PointerCaptureComponent, gRootTestTop);
        handler.OnPointerMove(85, 110);
        // -1 means that no drag is in progress.
        EXPECT_EQ(CStatusContainer::GetDragStartY(), -1);
        handler.OnTouchUp(85, 110);
        // The counter is not reset between touches, so it equals the touch number only if each
        // touch ran the routine exactly once.
        EXPECT_EQ(gRootTestActionRuns, touch);
        EXPECT_EQ(PointerCaptureComponent, nullptr);
    }
    handler.Reset();
    SetCurrentRootQuery(nullptr);
    SetToolGridRoutines(0, nullptr, nullptr);
}

TEST(RootScreenTest, LauncherOperations)
{
    CDisplayManager& manager = MakeScreenTestManager();
    SetScreenTestSetting(DisplaySetting::MenuFunction, 4);
    CRedrawingContainer& root = *manager.GetPowerMonitorRoot();
    // Without a panel everything is a no-op.
    EXPECT_FALSE(root.IsLauncherActive(1));
    root.MoveLauncherSelection(7);
    root.ForwardLauncherCommand(1);
    CUtilityLaunchPanel panel(53, 0, 0, 800, 600, nullptr, nullptr, nullptr);
    root.SetLauncherPanel(&panel);
    // Command 5 expands the panel and command 0, at the end, collapses it. The expanded state
    // answers IsLauncherActive(1), while IsLauncherActive(0) asks for a shown tool.
    root.ForwardLauncherCommand(5);
    EXPECT_EQ(panel.IsExpanded(), 1);
    EXPECT_TRUE(root.IsLauncherActive(1));
    EXPECT_FALSE(root.IsLauncherActive(0)) << "no tool shown";
    // Kinds 1 and 5 step on, 2 and 3 back, without wrapping.
    const std::pair<int32_t, int32_t> steps[] = {{1, 1}, {5, 2}, {1, 3}, {1, 4}, {1, 4}, {3, 3}, {2, 2},
                                                 {2, 1}, {2, 0}, {2, 0}, {4, 0}};
    // The steps continue from one another, starting at index 0. The repeated kinds at 4 and at 0
    // show the selection stopping at either end, and kind 4 leaves it alone.
    for (const auto& [kind, index] : steps) {
        root.MoveLauncherSelection(kind);
        EXPECT_EQ(panel.GetCurrentIndex(), index) << "kind " << kind;
    }
    root.MoveLauncherSelection(8); // OPM is not shown

    EXPECT_FALSE(panel.IsToolPanelShown(0)) << "kind 8 only hides a shown tool";
    // Two steps from index 0 select tool 2. Kind 7 then shows the selected tool and kind 8 hides
    // it again.
    root.MoveLauncherSelection(1);
    root.MoveLauncherSelection(1); // LS
    root.MoveLauncherSelection(7);
    EXPECT_TRUE(panel.IsToolPanelShown(2));
    EXPECT_TRUE(root.IsLauncherActive(0));
    root.MoveLauncherSelection(8);
    EXPECT_FALSE(panel.IsToolPanelShown(2));
    root.ForwardLauncherCommand(0);
    EXPECT_EQ(panel.IsExpanded(), 0);
    // The panel is local to this test while the root belongs to the manager, so the root must drop
    // its pointer first.
    root.SetLauncherPanel(nullptr);
}

TEST(RootScreenTest, TopScreenRedrawFillsWithColourWordSix)
{
    // The test opens the display and attaches a window, which is state for the whole process, so
    // it runs in one of its own.
    EXPECT_IN_FRESH_PROCESS([] {
        OpenDisplay();
        StartUpScreen();
        AttachWindow(1);
        CDisplayManager& manager = MakeScreenTestManager();
        CTopDisplayRootContainer& top = *manager.GetTopRoot();
        top.InitialiseRoot();
        GetScreenColourScheme().Load(0);
        top.Redraw();
        // Scheme 0 is expected to give black and scheme 1 a different value, so the second set of
        // pixels can only come from the second redraw.
        const uint8_t black = static_cast<uint8_t>(cGTComponent::ResolveColour(0x10001));
        EXPECT_EQ(lumidoc::gfx::test::PixelAt(1, 10, 30), black);
        EXPECT_EQ(lumidoc::gfx::test::PixelAt(1, 700, 300), black);
        EXPECT_EQ(lumidoc::gfx::test::PixelAt(1, 400, 598), black);
        GetScreenColourScheme().Load(1); // word 6 = 229
        // Loading a scheme does not repaint by itself here; the new fill is looked for after
        // another redraw.
        top.Redraw();
        EXPECT_EQ(lumidoc::gfx::test::PixelAt(1, 10, 30), 229);
        EXPECT_EQ(lumidoc::gfx::test::PixelAt(1, 700, 300), 229);
        EXPECT_EQ(lumidoc::gfx::test::PixelAt(1, 400, 598), 229);
        // A tool icon at the centre of cell (0, 0): x 45, y 54.
        EXPECT_EQ(lumidoc::gfx::test::PixelAt(1, 45, 54), 0);
        DetachWindow(1);
    }());
}
