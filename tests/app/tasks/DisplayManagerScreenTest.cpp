#include "support/params/FakeGrams.h"
#include "support/platform/util/UtilTestSupport.h"

#include "support/gfx/GfxTestSupport.h"

#include "app/tasks/DisplayManagerScreen.h"
#include "app/tasks/TaskOfDisplay.h"
#include "gfx/PlaneWindowTable.h"
#include "gfx/StartUpScreen.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/status/MenuEventTimer.h"
#include "platform/messages/MessageTextRegistry.h"
#include "screens/display/ColourScheme.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/tools/OneLineHelpContainer.h"
#include "grams/display/DisplayKindGrams.h"
#include "grams/valid/ValidGrams.h"
#include "params/GramContainers.h"
#include "params/areas/BaseGrams.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/PowerMeterBaseGram.h"
#include "screens/tools/PowerMeterMemoryRootContainer.h"
#include "screens/display/DisplayManager.h"

#include <gtest/gtest.h>

#include <string>

namespace display_manager_screen_test {

// Runs the body on a display-kind container over the Valid grams with the
// manager's screens built.
template <typename Body>
void WithDisplayContainer(Body body)
{
    lumidoc::util::test::TempFolder folder;
    lumidoc::test::ClearGramKinds();
    RegisterBaseGrams();
    RegisterValidGrams();
    RegisterDisplayKindGrams();
    {
        CGramOfDisplay container;
        container.ResetAllAreas();
        CDisplayManagerScreen screen;
        screen.InitScreens();
        body(container, screen);
        container.GetDisplayContext()->SetSettingsContainer(nullptr);
    }
    SetDisplayKindScreens(nullptr);
    lumidoc::test::ClearGramKinds();
}

} // namespace display_manager_screen_test

TEST(DisplayManagerScreenTest, TaskScreenOperationsReachTheBoundManager)
{
    display_manager_screen_test::WithDisplayContainer([](CGramOfDisplay& container, CDisplayManagerScreen& screen) {
        CDisplayManager& manager = *container.GetDisplayContext();
        ASSERT_EQ(&manager, &GetDisplayManager());
        container.GetMenuGram()->SetMenuFunction(9);
        EXPECT_EQ(screen.GetFunctionCode(), 9);
        screen.SetRefreshRequest(0);
        EXPECT_EQ(manager.GetRefreshRequest(), 0);
        screen.SetRefreshRequest(1);
        EXPECT_EQ(screen.GetRefreshRequest(), 1);
        screen.ShowNotice(3);
        EXPECT_EQ(manager.GetNoticeKind(), 3);
        EXPECT_EQ(manager.GetStatusMode(), 1);
        screen.ShowNotice(0);
        manager.GetOtdrRoot()->SetLayoutMode(4);
        screen.RepaintForRemote(1);
        EXPECT_EQ(manager.GetOtdrRoot()->GetLayoutMode(), 0);
    });
}

namespace display_manager_screen_test {

// The power-monitor step redraws the momentary-disconnection screen and
// clears the warm-up plane only while the first acquisition flag is set.
void CheckPowerMonitorViewFollowsTheFirstAcquisitionFlag()
{
    OpenDisplay();
    StartUpScreen();
    WithDisplayContainer([](CGramOfDisplay&, CDisplayManagerScreen& screen) {
        GetScreenColourScheme().Load(0);
        using lumidoc::gfx::test::CountSetPixels;
        using lumidoc::gfx::test::PixelAt;
        CInstrumentStatus& status = GetInstrumentStatus();
        // The display task holds the root plane's group for its steps.
        AttachWindow(kRootPlane);
        ASSERT_NE(LookupWindow(kWarmUpPlane), nullptr);
        LookupWindow(kWarmUpPlane)->FillRect(10, 10, 20, 20, 30);
        status.SetAcqRequestA(0);
        screen.UpdatePowerMonitorView();
        EXPECT_EQ(PixelAt(kWarmUpPlane, 15, 15), 30);
        EXPECT_EQ(CountSetPixels(kRootPlane, 0, 0, 799, 599), 0);
        status.SetAcqRequestA(1);
        screen.UpdatePowerMonitorView();
        EXPECT_EQ(PixelAt(kWarmUpPlane, 15, 15), kTransparentColour);
        EXPECT_GT(CountSetPixels(kRootPlane, 0, 0, 799, 599), 0);
        status.SetAcqRequestA(0);
        DetachWindow(kRootPlane);
    });
}

// The manager's screen with a scripted timed message holder.
class ScriptedHelpScreen : public CDisplayManagerScreen {
public:
    OneLineHelpState TickOneLineHelp() override { return state; }
    uint16_t GetFunctionCode() override { return 1; }

    OneLineHelpState state;
};

// The display task's help step draws the bar on the menu plane, redraws it
// only when its state or message changed, and clears it when it goes.
void CheckHelpBarOnTheMenuPlane()
{
    OpenDisplay();
    StartUpScreen();
    static const char* const texts[] = {"The key pressed is not valid in the current menu."};
    ASSERT_EQ(lumidoc::messages::GetMessageTextRegistry().Register(texts, 1, 1031), 0);
    COneLineHelpContainer& bar = GetOneLineHelpContainer();
    bar.SetPlaneId(kMenuPlane);
    bar.CreateLabel(3, 0, 664, 21, &bar);
    GetScreenColourScheme().Load(0);
    const uint8_t fill =
        static_cast<uint8_t>(cGTComponent::ResolveColour(GetScreenColourScheme().GetWord(SchemeEntry::HelpFill)));
    using lumidoc::gfx::test::PixelAt;

    cTaskOfDisplay task;
    ScriptedHelpScreen screen;
    task.SetScreen(&screen);
    screen.state = {true, 1, 1031};
    task.RefreshOneLineHelp();
    EXPECT_EQ(PixelAt(kMenuPlane, 5, 579), fill);
    EXPECT_EQ(std::string(bar.GetLabel()->GetText()), texts[0]);
    // Armed again with the same message: the bar is not drawn again.
    ClearLayerWindow(kMenuPlane, 0, 0, 799, 599);
    task.RefreshOneLineHelp();
    EXPECT_EQ(PixelAt(kMenuPlane, 5, 579), kTransparentColour);
    // Counted down: hidden and its strip cleared.
    AttachWindow(kMenuPlane);
    bar.Redraw();
    DetachWindow(kMenuPlane);
    EXPECT_EQ(PixelAt(kMenuPlane, 5, 579), fill);
    screen.state = {true, 0, -1};
    task.RefreshOneLineHelp();
    EXPECT_EQ(bar.IsVisible(), 0);
    EXPECT_EQ(PixelAt(kMenuPlane, 5, 579), kTransparentColour);
    EXPECT_EQ(PixelAt(kMenuPlane, 668, 599), kTransparentColour);
    task.SetScreen(nullptr);
}

} // namespace display_manager_screen_test

TEST(DisplayManagerScreenTest, PowerMonitorViewDrawsOnlyWhileTheFirstAcquisitionFlagIsSet)
{
    EXPECT_IN_FRESH_PROCESS(display_manager_screen_test::CheckPowerMonitorViewFollowsTheFirstAcquisitionFlag());
}

TEST(DisplayManagerScreenTest, HelpBarIsDrawnOnTheMenuPlaneWhenItChanges)
{
    EXPECT_IN_FRESH_PROCESS(display_manager_screen_test::CheckHelpBarOnTheMenuPlane());
}

TEST(DisplayManagerScreenTest, HelpHolderIsEnabledWhileArmedAndCountsDown)
{
    CMenuEventTimer& holder = GetMenuEventTimer();
    holder.Reset();
    CDisplayManagerScreen screen;
    EXPECT_FALSE(screen.TickOneLineHelp().enabled) << "an idle holder costs nothing";
    holder.Arm(854, 0);
    for (int32_t pass = 1; pass < CMenuEventTimer::kCountdown; ++pass) {
        const OneLineHelpState state = screen.TickOneLineHelp();
        ASSERT_TRUE(state.enabled);
        ASSERT_EQ(state.active, 1) << "pass " << pass;
        ASSERT_EQ(state.messageId, 854);
    }
    // The last count: still enabled once, so the bar is hidden and redrawn.
    const OneLineHelpState last = screen.TickOneLineHelp();
    EXPECT_TRUE(last.enabled);
    EXPECT_EQ(last.active, 0);
    EXPECT_FALSE(screen.TickOneLineHelp().enabled);
    holder.Reset();
}

// The power meter's Save Data sets its memory-view word: the power-meter
// function (display mode 5) then shows the memory screen, and the meter
// again once the word is cleared.
TEST(DisplayManagerScreenTest, PowerMeterMemoryViewWordChoosesTheMemoryScreen)
{
    display_manager_screen_test::WithDisplayContainer([](CGramOfDisplay& container, CDisplayManagerScreen&) {
        CDisplayManager& manager = *container.GetDisplayContext();
        manager.SetDisplayMode(5);
        EXPECT_EQ(manager.GetCurrentRoot(), manager.GetPowerMeterRoot());
        ASSERT_NE(container.GetPowerMeterGram(), nullptr);
        container.GetPowerMeterGram()->SetFunction40(1);
        EXPECT_EQ(manager.GetCurrentRoot(), static_cast<CRedrawingContainer*>(manager.GetPowerMeterMemoryRoot()));
        container.GetPowerMeterGram()->SetFunction40(0);
        EXPECT_EQ(manager.GetCurrentRoot(), manager.GetPowerMeterRoot());
    });
}
