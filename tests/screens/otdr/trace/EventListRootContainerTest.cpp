// The event-list screen as the display manager builds it: its children,
// list modes and screen events.

#include "support/screens/display/ScreenTestSupport.h"

#include "screens/otdr/trace/EventListRootContainer.h"

#include <gtest/gtest.h>

namespace {

using namespace lumidoc::screens::test;

// Expected rectangle and visibility of one child, looked up by its id.
struct EventListChildPlace {
    int32_t id;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    int32_t visible;
};

TEST(EventListRootContainerTest, ChildrenAndListModes)
{
    CDisplayManager& manager = MakeScreenTestManager();
    CEventListRootContainer& root = *manager.GetEventListRoot();
    // Puts the root in list mode 0 first, which the visibility column below relies on.
    root.Reset();
    // Panels 25 and 26 share one rectangle, as do lists 27 and 17. Only one of each pair is
    // visible, so a mode switch swaps them in place.
    const EventListChildPlace places[] = {
        {2, 0, 0, 800, 22, 1},        {25, 0, 22, 520, 180, 1},      {26, 0, 22, 520, 180, 0},
        {27, 4, 200, 666, 380, 1},    {17, 4, 200, 666, 380, 0},
    };
    for (const EventListChildPlace& place : places) {
        const cGTComponent* child = root.FindChildById(place.id);
        ASSERT_NE(child, nullptr) << place.id;
        EXPECT_EQ(child->GetX(), place.x) << place.id;
        EXPECT_EQ(child->GetY(), place.y) << place.id;
        EXPECT_EQ(child->GetWidth(), place.width) << place.id;
        EXPECT_EQ(child->GetHeight(), place.height) << place.id;
        EXPECT_EQ(child->IsVisible(), place.visible) << place.id;
    }
    EXPECT_EQ(root.GetNormalList()->GetVisibleRowCount(), 17);
    EXPECT_EQ(root.GetMergeList()->GetVisibleRowCount(), 17);
    EXPECT_EQ(root.GetNormalList()->HasTabMark(), 0);

    // Mode 1 swaps both pairs together: the merge list becomes the list panel, and search panel 26
    // takes over from 25.
    root.SetListMode(1);
    EXPECT_EQ(root.GetListPanel(), root.GetMergeList());
    EXPECT_EQ(root.GetSearchPanel(), root.FindChildById(26));
    EXPECT_EQ(root.FindChildById(25)->IsVisible(), 0);
    // Values on either side of the two modes are ignored. Mode 1 is active here, so a wrong
    // fallback to 0 would show.
    for (const int32_t ignored : {2, -1}) {
        root.SetListMode(ignored);
        EXPECT_EQ(root.GetListMode(), 1) << ignored;
    }
    root.Reset();
    EXPECT_EQ(root.GetListMode(), 0);
    EXPECT_EQ(root.GetListPanel(), root.GetNormalList());
}

TEST(EventListRootContainerTest, BlinkTickFlipsTheStatusBarPhase)
{
    CEventListRootContainer& root = *MakeScreenTestManager().GetEventListRoot();
    // The phase is compared with its own earlier value, so the test does not depend on the
    // starting phase; two ticks bring it back.
    const uint8_t before = root.GetStatusBar()->GetBlinkPhase();
    root.OnPeriodicUpdate();
    EXPECT_NE(root.GetStatusBar()->GetBlinkPhase(), before);
    root.OnPeriodicUpdate();
    EXPECT_EQ(root.GetStatusBar()->GetBlinkPhase(), before);
}

} // namespace
