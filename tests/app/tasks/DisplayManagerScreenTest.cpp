#include "../../params/FakeGrams.h"
#include "../../platform/util/UtilTestSupport.h"

#include "app/tasks/DisplayManagerScreen.h"
#include "grams/display/DisplayKindGrams.h"
#include "grams/sync/ValidGrams.h"
#include "params/GramContainers.h"
#include "params/areas/BaseGrams.h"
#include "params/areas/MenuBaseGram.h"
#include "screens/display/DisplayManager.h"

#include <gtest/gtest.h>

TEST(DisplayManagerScreenTest, TaskScreenOperationsReachTheBoundManager)
{
    lumidoc::util::test::TempFolder folder;
    lumidoc::test::ClearGramKinds();
    RegisterBaseGrams();
    RegisterValidGrams();
    RegisterDisplayKindGrams();
    {
        CGramOfDisplay container;
        container.ResetAllAreas();
        CDisplayManager& manager = *container.GetDisplayContext();
        ASSERT_EQ(&manager, &GetDisplayManager());
        CDisplayManagerScreen screen;
        screen.InitScreens();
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
        manager.SetSettingsContainer(nullptr);
    }
    SetDisplayKindScreens(nullptr);
    lumidoc::test::ClearGramKinds();
}
