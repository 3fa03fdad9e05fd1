/*
 * Checks when the cursor panel shows its second value and how its handle is coloured. The first
 * test drives visibility from the menu function and level settings and the OTDR root's layout
 * mode; the second draws into a toolkit scene and reads pixels back. Both use the process's
 * display manager, and the settings and touch flag are shared too, so layout, settings and flag
 * are set back at the end.
 */
#include "support/gfx/toolkit/GraphToolkitTestSupport.h"
#include "support/screens/display/ScreenTestSupport.h"

#include "screens/panels/CursorInfomationContainer.h"
#include "screens/panels/OtdrTouchActive.h"

#include <gtest/gtest.h>

namespace {

using namespace lumidoc::gfx::test;
using namespace lumidoc::screens::test;

// The process's display manager with its roots, reading the test settings.
CDisplayManager& CursorTestManager()
{
    CDisplayManager& manager = GetDisplayManager();
    manager.SetSettingReader(&ReadScreenTestSetting);
    // Built only when the OTDR root is absent, because a test that ran earlier in the process may
    // have built the roots already.
    if (manager.GetOtdrRoot() == nullptr) {
        manager.BuildRoots();
    }
    return manager;
}

TEST(CursorInfomationContainerTest, SecondValueShowsByViewAndLayout)
{
    CDisplayManager& manager = CursorTestManager();
    CCursorInfomationContainer panel(4, 0, 0, 330, 20, &manager.GetLabelSet(), nullptr, nullptr);
    panel.CreateLabels(4, 0, 0, 0, &panel);
    EXPECT_EQ(panel.GetLabel(CCursorInfomationContainer::kValueId)->GetX(), 148);
    EXPECT_EQ(panel.GetLabel(CCursorInfomationContainer::kSecondValueId)->GetX(), 244);
    EXPECT_EQ(panel.GetLabel(CCursorInfomationContainer::kValueId)->GetHorizontalAlignment(), 2);
    struct Case {
        int32_t function;
        int32_t layout;
        int32_t levelShown;
        int32_t visible;
    };
    // For function 1 the value needs the level setting on and a layout other than 8. Functions 7,
    // 13 and 14 show it in the listed cases, 13 and 14 even with the level off, and function 9
    // hides it even with the level on.
    const Case kCases[] = {
        {1, 8, 1, 0}, {1, 0, 1, 1}, {1, 0, 0, 0}, {7, 8, 1, 1}, {13, 8, 0, 1}, {14, 0, 0, 1}, {9, 0, 1, 0},
    };
    for (const Case& c : kCases) {
        SetScreenTestSetting(DisplaySetting::MenuFunction, c.function);
        SetScreenTestSetting(DisplaySetting::CursorLevelShown, c.levelShown);
        manager.GetOtdrRoot()->SetLayoutMode(c.layout);
        panel.UpdateValues();
        EXPECT_EQ(panel.GetLabel(CCursorInfomationContainer::kSecondValueId)->IsVisible(), c.visible)
            << c.function << " layout " << c.layout;
    }
    manager.GetOtdrRoot()->SetLayoutMode(0);
    ScreenTestSettings().fill(0);
}

TEST(CursorInfomationContainerTest, HandleColoursSwapWhileTheOtdrScreenIsTouched)
{
    EXPECT_IN_TOOLKIT_SCENE([](ToolkitScene& scene) {
        CDisplayManager& manager = CursorTestManager();
        ColourScheme scheme;
        scheme.Load(0);
        ToolkitScene::Root root;
        CCursorInfomationContainer panel(4, 100, 100, 330, 20, &manager.GetLabelSet(), &scheme, &root);
        panel.CreateLabels(4, 0, 0, 0, &panel);
        const uint8_t c = static_cast<uint8_t>(cGTComponent::ResolveColour(scheme.GetWord(SchemeEntry::Handle)));
        const uint8_t d = static_cast<uint8_t>(cGTComponent::ResolveColour(scheme.GetWord(SchemeEntry::HandleEdge)));
        // Equal colours would let the pixel checks below pass without any swap.
        ASSERT_NE(c, d);
        for (const bool touched : {false, true}) {
            SetOtdrTouchActive(touched);
            panel.Redraw();
            EXPECT_EQ(ToolkitScene::At(100, 100), touched ? d : c);
            EXPECT_EQ(ToolkitScene::At(100, 101), touched ? c : d);
        }
        SetOtdrTouchActive(false);
        panel.SetHandleShown(0);
        // Without clearing, the handle drawn by the loop could still be in the scene and spoil the
        // check for its absence.
        scene.Clear();
        panel.Redraw();
        EXPECT_NE(ToolkitScene::At(100, 101), d);
    });
}

} // namespace
