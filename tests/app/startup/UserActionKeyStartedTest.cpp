// The user-action EXEC key of the started application on the OTDR screen,
// driven by key codes posted to the menu task as the keypad task posts them:
// it runs the quick action that the Menu area assigns to the user key.

#include "MenuKeyDriving.h"
#include "support/FreshProcess.h"
#include "support/platform/util/UtilTestSupport.h"

#include "menus/callbacks/CallbackSettings.h"
#include "menus/engine/MenuManager.h"
#include "params/GramAreaId.h"
#include "params/areas/MenuFunction.h"
#include "platform/values/FrontPanelKeys.h"
#include "screens/display/DisplayManager.h"
#include "screens/display/RedrawingContainer.h"
#include "screens/menus/file/FileNamingScreens.h"
#include "screens/menus/measurement/OtdrMenuScreens.h"
#include "screens/tools/ModeLauncherTable.h"
#include "widgets/core/WidgetRequests.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace user_action_key_started_test {
namespace {

namespace menu_keys = lumidoc::test::menu_keys;
using menu_keys::ActiveView;
using menu_keys::PressMenuKey;
using menu_keys::PressMenuKeyUntil;
using menu_keys::RunOnMenuTask;
using menu_keys::StartInstrument;
using menu_keys::LaunchOtdr;
using menu_keys::WaitUntil;

// Assignments of the user key: the utility launcher, the file-name save keys.
constexpr int32_t kLauncherToggle = 13;
constexpr int32_t kFileNameSave = 19;


bool OtdrRootShown()
{
    CDisplayManager& display = GetDisplayManager();
    return display.GetOtdrRoot() != nullptr && display.GetCurrentRoot() == display.GetOtdrRoot();
}

bool LauncherActive()
{
    const std::lock_guard lock(GetMenuManager().GetLock());
    return GetDisplayManager().GetOtdrRoot()->IsLauncherActive(1);
}

int32_t Assignment()
{
    return GetGramShortValue({kAreaMenu, MenuFunction::UtilityKeyAssignment, 0, 0});
}

void AssignFileNameSave()
{
    PresetSetting(kAreaMenu, MenuFunction::UtilityKeyAssignment, kFileNameSave);
}

bool FileNameSaveKeysOpen()
{
    const std::lock_guard lock(GetMenuManager().GetLock());
    return GetMenuManager().IsViewOpen(&FileNameSaveKeys.Get()) != 0;
}

void RunUserActionKeyRunsTheAssignedAction()
{
    lumidoc::util::test::TempFolder folder;
    StartInstrument();
    ASSERT_TRUE(RunOnMenuTask(&LaunchOtdr));
    ASSERT_TRUE(WaitUntil([] { return ActiveView() == &OtdrKeys.Get() && OtdrRootShown(); }));
    ASSERT_EQ(Assignment(), kLauncherToggle) << "the user key's assignment at first start";
    ASSERT_FALSE(LauncherActive());

    EXPECT_TRUE(PressMenuKeyUntil(kKeyCodeUserAction, &LauncherActive)) << "the launcher folds out";
    PressMenuKey(kKeyCodeUserAction);
    EXPECT_TRUE(WaitUntil([] { return !LauncherActive(); })) << "and folds in again";

    ASSERT_TRUE(RunOnMenuTask(&AssignFileNameSave));
    ASSERT_TRUE(WaitUntil([] { return Assignment() == kFileNameSave; }));
    EXPECT_TRUE(PressMenuKeyUntil(kKeyCodeUserAction, &FileNameSaveKeysOpen));
}

TEST(UserActionKeyStartedTest, UserActionKeyRunsTheAssignedAction)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunUserActionKeyRunsTheAssignedAction());
}

} // namespace
} // namespace user_action_key_started_test
