/*
 * Checks the launcher that holds five tool panels: the tab that folds its strip in and out, the
 * buttons that show tools, the requests and refusals that follow, and the tiling of shown panels.
 * Touches go through TouchLauncher, while SetToolShown, ToggleTool and SetExpanded reach the same
 * state without hit testing. Showing or folding also changes the shared instrument status, and
 * that status can block a tool or stop it, so the order of calls within a test matters. Drawing is
 * checked by reading pixels from the launcher plane in a separate process.
 */
#include "support/screens/tools/LauncherTestSupport.h"

#include "support/gfx/GfxTestSupport.h"
#include "gfx/PlaneWindowTable.h"
#include "gfx/StartUpScreen.h"
#include "params/GramAreaId.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/tools/UtilFiberScopePanel.h"
#include "screens/tools/UtilityLaunchPanel.h"

#include <gtest/gtest.h>

namespace {

using namespace lumidoc::screens::test;

constexpr int32_t kLauncherPress = 3;
constexpr int32_t kLauncherRelease = 4;

// Also checks on each touch that the launcher names itself as the receiver exactly when it takes
// the event, and leaves the pointer null otherwise.
int32_t TouchLauncher(CUtilityLaunchPanel& launcher, int32_t x, int32_t y, int32_t kind)
{
    cGTComponent* receiver = nullptr;
    GtPointerEvent event{x, y, kind, &receiver};
    const int32_t taken = launcher.DispatchPointer(event);
    EXPECT_EQ(receiver, taken == 1 ? &launcher : nullptr);
    return taken;
}

class UtilityLaunchPanelTest : public LauncherTest {
protected:
    CUtilityLaunchPanel launcher{53, 0, 0, 800, 600, nullptr, nullptr, nullptr};
};

TEST_F(UtilityLaunchPanelTest, BuildsFiveHiddenToolPanels)
{
    struct Place {
        int32_t x, y, w, h;
    };
    // Panels 0 and 1 share one rectangle, which works because showing one is refused while the
    // other is shown.
    const Place places[] = {{45, 21, 222, 104}, {45, 21, 222, 104}, {446, 21, 222, 104}, {446, 295, 222, 104},
                            {44, 260, 360, 319}};
    for (int32_t n = 0; n < 5; ++n) {
        CUtilToolPanel* panel = launcher.GetToolPanel(n);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->GetId(), n);
        EXPECT_EQ(panel->GetParent(), &launcher);
        EXPECT_EQ(panel->GetX(), places[n].x);
        EXPECT_EQ(panel->GetY(), places[n].y);
        EXPECT_EQ(panel->GetWidth(), places[n].w);
        EXPECT_EQ(panel->GetHeight(), places[n].h);
        EXPECT_FALSE(panel->IsShown());
    }
    EXPECT_EQ(launcher.GetToolPanel(5), nullptr);
    EXPECT_EQ(launcher.GetToolPanel(-1), nullptr);
    EXPECT_EQ(launcher.IsExpanded(), 0);
    EXPECT_EQ(launcher.GetCurrentIndex(), 0);
    EXPECT_FALSE(launcher.IsToolPanelShown(-1));
    // An index outside 0 to 4 is clamped rather than refused: 9 becomes 4 and -3 becomes 0.
    launcher.SetCurrentIndex(9);
    EXPECT_EQ(launcher.GetCurrentIndex(), 4);
    launcher.SetCurrentIndex(-3);
    EXPECT_EQ(launcher.GetCurrentIndex(), 0);
}

TEST_F(UtilityLaunchPanelTest, TabPressThenReleaseAnywhereTogglesTheStrip)
{
    EXPECT_EQ(TouchLauncher(launcher, 10, 280, kLauncherPress), 1);
    EXPECT_EQ(launcher.IsTabPressed(), 1);
    // The press on the tab arms it, and the next release toggles the strip wherever it lands. The
    // same release without a press before it is not taken.
    EXPECT_EQ(TouchLauncher(launcher, 400, 400, kLauncherRelease), 1);
    EXPECT_EQ(launcher.IsExpanded(), 1);
    EXPECT_EQ(launcher.IsTabPressed(), 0);
    EXPECT_EQ(TouchLauncher(launcher, 400, 400, kLauncherRelease), 0) << "away from the strip and every panel";
    EXPECT_EQ(TouchLauncher(launcher, 10, 280, kLauncherPress), 1);
    EXPECT_EQ(TouchLauncher(launcher, 700, 10, kLauncherRelease), 1);
    EXPECT_EQ(launcher.IsExpanded(), 0);
    // Folded in, only the tab takes events.
    EXPECT_EQ(TouchLauncher(launcher, 10, 100, kLauncherRelease), 0);
}

TEST_F(UtilityLaunchPanelTest, ButtonRowsAreHitAtAPitchOf42AndTheSwitchInvertsTheLayout)
{
    launcher.SetExpanded(1);
    ClearRequests();
    // The strip takes both releases, yet no tool is shown and the index stays at 0. At 106, only 5
    // further down, button 1 answers.
    for (const int32_t y : {98, 101}) {
        EXPECT_EQ(TouchLauncher(launcher, 10, y, kLauncherRelease), 1);
        EXPECT_FALSE(launcher.IsToolPanelShown(-1)) << y;
        EXPECT_EQ(launcher.GetCurrentIndex(), 0) << y;
    }
    TouchLauncher(launcher, 10, 106, kLauncherRelease);
    EXPECT_EQ(launcher.GetCurrentIndex(), 1);
    EXPECT_TRUE(launcher.IsToolPanelShown(1));
    EXPECT_EQ(Requests(), (ToolRequests{{kAreaPowerMonitor, 0, 0}}));
    EXPECT_TRUE(GetInstrumentStatus().IsOpmRunning());
    // The first release has to leave 0 and the second 1, so the layout must be full when this test
    // starts.
    TouchLauncher(launcher, 10, 320, kLauncherRelease);
    EXPECT_EQ(LauncherFullLayout.load(), 0);
    TouchLauncher(launcher, 10, 320, kLauncherRelease);
    EXPECT_EQ(LauncherFullLayout.load(), 1);
    // Where the launcher does not belong its listener does nothing.
    SetScreenTestSetting(DisplaySetting::MenuFunction, 0);
    TouchLauncher(launcher, 10, 320, kLauncherRelease);
    EXPECT_EQ(LauncherFullLayout.load(), 1);
}

TEST_F(UtilityLaunchPanelTest, PowerMeterAndCheckerExcludeEachOther)
{
    launcher.SetToolShown(0, 1);
    EXPECT_EQ(Requests(), (ToolRequests{{kAreaPowerMeter, 0, 0}}));
    EXPECT_TRUE(GetInstrumentStatus().IsOpticalPowerMeterRunning());
    ClearRequests();
    launcher.SetToolShown(1, 1);
    EXPECT_EQ(ToolRefusals(), (std::vector<int32_t>{1031}));
    EXPECT_FALSE(launcher.IsToolPanelShown(1));
    EXPECT_TRUE(Requests().empty());

    // A second launcher starts with its own panels hidden, so the opposite order can be tried
    // without closing anything in the first.
    CUtilityLaunchPanel other(53, 0, 0, 800, 600, nullptr, nullptr, nullptr);
    other.SetToolShown(1, 1);
    // Drops what showing tool 1 left behind, so the checks below see the outcome of ToggleTool
    // alone.
    ClearRequests();
    ToolRefusals().clear();
    // Toggling a hidden tool tries to show it and meets the same refusal, 1031, as SetToolShown.
    other.ToggleTool(0);
    EXPECT_EQ(ToolRefusals(), (std::vector<int32_t>{1031}));
    EXPECT_FALSE(other.IsToolPanelShown(0));
    EXPECT_TRUE(Requests().empty());
}

TEST_F(UtilityLaunchPanelTest, ShowRefusalsByMenuFunction)
{
    struct Case {
        int32_t menuFunction;
        int32_t tool;
    };
    // Pairs of menu function and tool. Tool 1, for example, is refused in functions 2, 3 and 5.
    // Each pair gets a fresh launcher and must give exactly one refusal.
    const Case cases[] = {{2, 0}, {5, 0}, {2, 1}, {3, 1}, {5, 1}, {3, 2}, {6, 3}, {8, 4}};
    for (const Case& c : cases) {
        CUtilityLaunchPanel fresh(53, 0, 0, 800, 600, nullptr, nullptr, nullptr);
        SetScreenTestSetting(DisplaySetting::MenuFunction, c.menuFunction);
        ToolRefusals().clear();
        fresh.SetToolShown(c.tool, 1);
        EXPECT_FALSE(fresh.IsToolPanelShown(c.tool)) << c.menuFunction << " " << c.tool;
        EXPECT_EQ(ToolRefusals().size(), 1u) << c.menuFunction << " " << c.tool;
    }
    ClearRequests();
    // There is no tool 7, so the call is ignored and sends no request.
    launcher.SetToolShown(7, 1);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(UtilityLaunchPanelTest, FoldingInStopsTheLightSourceEvenWithItsPanelHidden)
{
    launcher.SetExpanded(1);
    // Sets the light as on without showing tool 2, so the stop request can only come from the
    // status, not from the panel's shown flag.
    GetInstrumentStatus().SetBit(39);
    ClearRequests();
    launcher.SetExpanded(0);
    EXPECT_EQ(Requests(), (ToolRequests{{kAreaLightSource, 3, 0}}));
}

TEST_F(UtilityLaunchPanelTest, FoldingOutDuringAveragingHidesThePowerChecker)
{
    launcher.SetExpanded(1);
    launcher.SetToolShown(1, 1);
    // Folding in stops the tool but keeps its panel marked as shown. Folding out would bring it
    // back, but with averaging running the panel is hidden instead, and nothing is requested or
    // started.
    launcher.SetExpanded(0);
    EXPECT_FALSE(GetInstrumentStatus().IsOpmRunning());
    EXPECT_TRUE(launcher.IsToolPanelShown(1)) << "folding in keeps the shown flags";
    GetInstrumentStatus().SetAveragingRunning(true);
    ClearRequests();
    launcher.SetExpanded(1);
    EXPECT_FALSE(launcher.IsToolPanelShown(1));
    EXPECT_TRUE(Requests().empty());
    EXPECT_FALSE(GetInstrumentStatus().IsOpmRunning());
    // Taken back because the status object is reached through a global accessor and not owned by
    // the launcher.
    GetInstrumentStatus().SetAveragingRunning(false);
}

TEST_F(UtilityLaunchPanelTest, LightSourceShowsOnlyWhileNothingBlocksIt)
{
    // The running flag alone blocks the light source; no power panel is shown here.
    GetInstrumentStatus().SetOpmRunning(true);
    launcher.SetToolShown(2, 1);
    EXPECT_FALSE(launcher.IsToolPanelShown(2));
    GetInstrumentStatus().SetOpmRunning(false);
    launcher.SetToolShown(2, 1);
    EXPECT_TRUE(launcher.IsToolPanelShown(2));
    // Hiding a shown light source stops a light that is on.
    GetInstrumentStatus().SetBit(39);
    ClearRequests();
    launcher.ToggleTool(2);
    EXPECT_FALSE(launcher.IsToolPanelShown(2));
    EXPECT_EQ(Requests(), (ToolRequests{{kAreaLightSource, 3, 0}}));
    ClearRequests();
    // Tool 3 uses the light source area too. The list holds just one entry after both calls, so
    // showing it sends nothing and hiding it sends request 7.
    launcher.SetToolShown(3, 1);
    launcher.SetToolShown(3, 0);
    EXPECT_EQ(Requests(), (ToolRequests{{kAreaLightSource, 7, 0}}));
}

TEST_F(UtilityLaunchPanelTest, CompactLayoutTilesTheShownPanels)
{
    lumidoc::gfx::test::RunGfxBody([&] {
        launcher.SetToolShown(4, 1);
        launcher.SetToolShown(2, 1);
        EXPECT_TRUE(GetInstrumentStatus().IsFiberScopeActive());
        launcher.SetExpanded(1);
        LauncherFullLayout.store(0);
        launcher.Redraw();
        // The panels stand side by side with a common bottom edge: 4 + 222 = 226 is the x of the
        // next one, and both 439 + 140 and 489 + 90 give 579.
        EXPECT_EQ(launcher.GetToolPanel(4)->GetX(), 4);
        EXPECT_EQ(launcher.GetToolPanel(4)->GetY(), 439);
        EXPECT_EQ(launcher.GetToolPanel(4)->GetWidth(), 222);
        EXPECT_EQ(launcher.GetToolPanel(4)->GetHeight(), 140);
        EXPECT_EQ(launcher.GetToolPanel(2)->GetX(), 226);
        EXPECT_EQ(launcher.GetToolPanel(2)->GetY(), 489);
        EXPECT_EQ(launcher.GetToolPanel(2)->GetHeight(), 90);
        launcher.SetToolShown(4, 0);
        EXPECT_FALSE(GetInstrumentStatus().IsFiberScopeActive());
    });
}

TEST_F(UtilityLaunchPanelTest, RootOffersPointerEventsToItsLauncherFirst)
{
    lumidoc::gfx::test::RunGfxBody([&] {
        CRedrawingContainer root(1, 0, 0, 800, 600, nullptr);
        root.SetLauncherPanel(&launcher);
        // These events carry no receiver pointer, unlike those of TouchLauncher, so dispatching
        // has to accept null there.
        GtPointerEvent press{10, 280, kLauncherPress, nullptr};
        EXPECT_EQ(root.DispatchPointer(press), 1);
        // Far from the tab, this release toggles the strip only because the root passes it to the
        // launcher that took the press.
        GtPointerEvent release{500, 500, kLauncherRelease, nullptr};
        EXPECT_EQ(root.DispatchPointer(release), 1);
        EXPECT_EQ(launcher.IsExpanded(), 1);
        // The launcher belongs to the fixture and outlives this root, so the root gives it up
        // before it is destroyed.
        root.SetLauncherPanel(nullptr);
    });
}

TEST_F(UtilityLaunchPanelTest, FullLayoutQueryIsOneInMenuFunctions7And8)
{
    // With the stored layout flag at 0, an answer of 1 can only come from the menu function.
    LauncherFullLayout.store(0);
    const std::pair<int32_t, uint8_t> cases[] = {{1, 0}, {7, 1}, {8, 1}, {9, 0}};
    for (const auto& [function, full] : cases) {
        SetScreenTestSetting(DisplaySetting::MenuFunction, function);
        EXPECT_EQ(IsLauncherFullLayout(), full) << function;
    }
}

void CheckLauncherDrawing()
{
    OpenDisplay();
    StartUpScreen();
    // No fixture runs for this function, so it installs the setting readers itself before the
    // launcher is built and drawn.
    GetDisplayManager().SetSettingReader(&ReadScreenTestSetting);
    SetScreenTestSetting(DisplaySetting::MenuFunction, 4);
    SetToolSettingReader(&ReadToolTestSetting);
    ColourScheme& scheme = GetScreenColourScheme();
    CUtilityLaunchPanel launcher(53, 0, 0, 800, 600, nullptr, &scheme, nullptr);
    launcher.SetPlaneId(kLauncherPlane);
    // Resolves a scheme entry and cuts it to one byte, the form in which it is compared with a
    // pixel of the plane.
    const auto word = [&scheme](SchemeEntry n) {
        return static_cast<uint8_t>(cGTComponent::ResolveColour(scheme.GetWord(n)));
    };
    const auto named = [](uint32_t colour) { return static_cast<uint8_t>(cGTComponent::ResolveColour(colour)); };
    using lumidoc::gfx::test::CountSetPixels;
    using lumidoc::gfx::test::PixelAt;
    AttachWindow(kLauncherPlane);
    launcher.Redraw();
    EXPECT_EQ(PixelAt(kLauncherPlane, 0, 269), word(SchemeEntry::Handle));
    EXPECT_EQ(PixelAt(kLauncherPlane, 25, 290), word(SchemeEntry::Handle));
    EXPECT_EQ(PixelAt(kLauncherPlane, 16, 279), named(kGtColourBlack)) << "the right arrow";
    EXPECT_EQ(PixelAt(kLauncherPlane, 21, 284), named(kGtColourBlack));
    // Equal counts mean that each set pixel of the plane lies within the tab, x 0 to 33 and y 269
    // to 298, so nothing else was drawn.
    EXPECT_EQ(CountSetPixels(kLauncherPlane, 0, 0, 799, 599), CountSetPixels(kLauncherPlane, 0, 269, 33, 298));
    DetachWindow(kLauncherPlane);
    // Wipes the folded-in picture; otherwise pixels left from the tab could satisfy the checks on
    // the strip.
    ClearLayerWindow(kLauncherPlane, 0, 0, 799, 599);
    AttachWindow(kLauncherPlane);
    launcher.SetExpanded(1);
    launcher.Redraw();
    EXPECT_EQ(PixelAt(kLauncherPlane, 38, 58), word(SchemeEntry::IconBarFill)) << "the strip";
    EXPECT_EQ(PixelAt(kLauncherPlane, 0, 55), word(SchemeEntry::Outline)) << "its frame";
    for (int32_t i = 0; i < 5; ++i) {
        // Buttons are drawn 41 apart, which puts the last sample at 63 + 164 + 4 = 231. The touch
        // rows have a pitch of 42, so neither can be derived from the other.
        EXPECT_EQ(PixelAt(kLauncherPlane, 5, 63 + 41 * i + 4), 226) << "button " << i;
    }
    EXPECT_EQ(PixelAt(kLauncherPlane, 8, 315), named(kGtColourWhite)) << "the layout switch";
    EXPECT_EQ(PixelAt(kLauncherPlane, 20, 280), named(kGtColourBlack)) << "the left arrow";
    DetachWindow(kLauncherPlane);
}

TEST(UtilityLaunchPanelDrawingTest, FoldedInDrawsTheTabOnlyAndFoldedOutTheStrip)
{
    // Opening the display and installing readers changes global state, and a process of its own
    // keeps that away from the other tests.
    EXPECT_IN_FRESH_PROCESS(CheckLauncherDrawing());
}

} // namespace
