/*
 * Drives one root container through its panel and status bar, checking the blink phase, the
 * activity icon and a touch on the adjustment row. The blink follows bit 40 of the shared
 * instrument status, while the icon follows a static flag of the status container, so both outlive
 * a test and are reset after it.
 */
#include "support/screens/tools/LauncherTestSupport.h"

#include "screens/display/StatusContainer.h"
#include "screens/tools/VisibleLightSourceContainer.h"
#include "screens/tools/VisibleLightSourceRootContainer.h"

#include <gtest/gtest.h>

namespace {

using namespace lumidoc::screens::test;

class VisibleLightSourceRootContainerTest : public LauncherTest {
protected:
    void SetUp() override
    {
        // The root is a fixture member, so it is constructed before this runs; its children are
        // built only once the base set-up is done.
        LauncherTest::SetUp();
        root.BuildChildren();
    }
    void TearDown() override
    {
        GetInstrumentStatus().ClearBit(40);
        CStatusContainer::SetExternalActivity(0);
        LauncherTest::TearDown();
    }

    CVisibleLightSourceRootContainer root{38, 0, 0, 800, 600, nullptr, nullptr, nullptr};
};

TEST_F(VisibleLightSourceRootContainerTest, EmissionBlinksWhileTheLightIsOnAndStartsDarkAfterIt)
{
    GetInstrumentStatus().SetBit(40);
    const uint8_t expected[] = {1, 0, 1, 0};
    for (const uint8_t phase : expected) {
        root.OnPeriodicUpdate();
        EXPECT_EQ(root.GetPanel()->GetBlink(), phase);
    }
    // The loop ends on phase 0, so this call first brings the blink to 1; otherwise the final
    // check for 0 would pass without the redraw doing anything.
    root.OnToolStateChanged();
    ASSERT_EQ(root.GetPanel()->GetBlink(), 1);
    GetInstrumentStatus().ClearBit(40);
    root.Redraw();
    EXPECT_EQ(root.GetPanel()->GetBlink(), 0);
}

// The indicator is the flag every status bar reads: its activity icon shows
// while the visible light is on.
TEST_F(VisibleLightSourceRootContainerTest, StatusIndicatorShowsTheActivityIconOfEveryStatusBar)
{
    ASSERT_NE(root.GetStatusBar(), nullptr);
    root.SetStatusIndicator(1);
    EXPECT_EQ(CStatusContainer::GetExternalActivity(), 1);
    root.GetStatusBar()->Redraw();
    EXPECT_EQ(root.GetStatusBar()->IsActivityIconShown(), 1);
    root.SetStatusIndicator(0);
    EXPECT_EQ(CStatusContainer::GetExternalActivity(), 0);
    root.GetStatusBar()->Redraw();
    EXPECT_EQ(root.GetStatusBar()->IsActivityIconShown(), 0);
}

TEST_F(VisibleLightSourceRootContainerTest, AdjustmentRowIgnoresTouchesOutsideFactoryMode)
{
    ToolRecordingView dialog;
    LauncherToolViews views;
    views.vlsAdjustment = &dialog;
    SetLauncherToolViews(views);
    root.GetPanel()->OnPointer(150, 270, 4);
    EXPECT_EQ(dialog.opened, 0);
}

} // namespace
