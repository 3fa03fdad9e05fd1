#include "menus/engine/MenuViewStash.h"

#include "support/menus/engine/MenuEngineTestSupport.h"
#include "widgets/core/WidgetDisplay.h"

#include <gtest/gtest.h>

#include <array>
#include <mutex>
#include <vector>

namespace {

using menu_engine_test::FakeView;

constexpr uint32_t kStashRootFlag = 0x80000000u;

int32_t& StashSignals()
{
    static int32_t count = 0;
    return count;
}

int32_t CountStashSignal()
{
    ++StashSignals();
    return 0;
}

// Views a to e, stacked from the bottom as the test opens them.
class MenuViewStashTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EmptyStack();
        StashSignals() = 0;
        SetMenuStashWindowSignal(&CountStashSignal);
    }
    void TearDown() override
    {
        ReopenStashedMenuClusters();
        EmptyStack();
        // Empties the manager's redraw list while the views still live, with
        // the menu manager's lock before the drawing as the menu task takes them.
        {
            const std::lock_guard lock(GetMenuManager().GetLock());
            BeginWidgetDrawing();
            GetMenuManager().RedrawAll();
            EndWidgetDrawing();
        }
        SetMenuStashWindowSignal(nullptr);
    }

    static void EmptyStack()
    {
        MenuManager& manager = GetMenuManager();
        manager.ClearModalView();
        while (manager.GetTopView() != nullptr) {
            manager.CloseTop();
        }
    }

    void Open(std::initializer_list<FakeView*> stacked)
    {
        for (FakeView* view : stacked) {
            GetMenuManager().OpenView(view);
        }
    }

    // The stack from the top.
    static std::vector<TView*> Stack()
    {
        std::vector<TView*> views;
        for (TView* view = GetMenuManager().GetTopView(); view != nullptr; view = view->GetNext()) {
            views.push_back(view);
        }
        return views;
    }

    FakeView a{1, 'a'};
    FakeView b{1, 'b'};
    FakeView c{1, 'c'};
    FakeView d{1, 'd'};
    FakeView e{1, 'e'};
};

TEST_F(MenuViewStashTest, TakesThreeViewsAndPutsThemBackInTheirOrder)
{
    Open({&a, &b, &c, &d});
    StashOpenMenuClusters();
    EXPECT_EQ(Stack(), std::vector<TView*>{&a});
    EXPECT_EQ(GetStashedMenuClusterCount(), 3);
    EXPECT_EQ(StashSignals(), 1);

    // With every slot filled a second call closes nothing, yet redraws.
    Open({&e});
    StashOpenMenuClusters();
    EXPECT_EQ((Stack()), (std::vector<TView*>{&e, &a}));
    EXPECT_EQ(StashSignals(), 2);

    ReopenStashedMenuClusters();
    EXPECT_EQ((Stack()), (std::vector<TView*>{&d, &c, &b, &e, &a}));
    EXPECT_EQ(GetStashedMenuClusterCount(), 0);
    EXPECT_EQ(StashSignals(), 2); // re-opening draws nothing itself
}

TEST_F(MenuViewStashTest, RootViewStopsTheStashBelowTheFirstSlot)
{
    // The top view goes whatever its flags.
    a.flags = kStashRootFlag;
    Open({&a});
    StashOpenMenuClusters();
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(GetStashedMenuClusterCount(), 1);
    ReopenStashedMenuClusters();
    EXPECT_EQ(Stack(), std::vector<TView*>{&a});

    // A root view beneath it stays open, and so does everything below it.
    Open({&b, &c});
    b.flags = kStashRootFlag;
    StashOpenMenuClusters();
    EXPECT_EQ((Stack()), (std::vector<TView*>{&b, &a}));
    EXPECT_EQ(GetStashedMenuClusterCount(), 1);

    // Only the empty slots fill on the next call; the root view a stops it.
    b.flags = 0;
    StashOpenMenuClusters();
    EXPECT_EQ(Stack(), std::vector<TView*>{&a});
    EXPECT_EQ(GetStashedMenuClusterCount(), 2);
    ReopenStashedMenuClusters();
    EXPECT_EQ((Stack()), (std::vector<TView*>{&c, &b, &a}));
}

TEST_F(MenuViewStashTest, EmptyStackFillsNothing)
{
    StashOpenMenuClusters();
    EXPECT_EQ(GetStashedMenuClusterCount(), 0);
    EXPECT_EQ(StashSignals(), 1);
    ReopenStashedMenuClusters();
    EXPECT_TRUE(Stack().empty());
}

} // namespace
