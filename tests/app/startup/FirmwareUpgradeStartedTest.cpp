// The firmware upgrade's confirmation in the started application: "Execute"
// of the dialog asks the file task for the update, and only the file task's
// progress turns the dialog into the progress display.

#include "MenuKeyDriving.h"
#include "support/FreshProcess.h"
#include "support/platform/util/UtilTestSupport.h"

#include "menus/callbacks/FirmwareUpgradeCallbacks.h"
#include "menus/engine/MenuViewRegistry.h"
#include "screens/menus/system/InformationRules.h"

#include <gtest/gtest.h>

namespace firmware_upgrade_started_test {
namespace {

namespace menu_keys = lumidoc::test::menu_keys;

// Here the update is refused (no update file and no AC adapter): the
// refusal is shown, and the dialog never claims that an upgrade runs.
void RunRefusedUpgradeShowsNoProgress()
{
    lumidoc::util::test::TempFolder folder;
    menu_keys::StartInstrument();
    ASSERT_TRUE(menu_keys::RunOnMenuTask(&PrepareFirmwareUpdate));
    ASSERT_TRUE(menu_keys::RunOnMenuTask(&OpenUpgradeConfirm));
    ASSERT_TRUE(menu_keys::WaitUntil([] { return menu_keys::IsMenuRoleActive(MenuViewRole::UpgradeDialog); }));
    EXPECT_EQ(menu_keys::ShownErrorCode(), 0u);
    ASSERT_TRUE(menu_keys::RunOnMenuTask(&ExecuteUpgrade));
    ASSERT_TRUE(menu_keys::WaitUntil([] { return menu_keys::ShownErrorCode() != 0; })) << "the refusal is shown";
    EXPECT_EQ(IsUpgradeRunning(), 0) << "a refused update is no upgrade in progress";
}

TEST(FirmwareUpgradeStartedTest, RefusedUpgradeShowsNoProgress)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunRefusedUpgradeShowsNoProgress());
}

} // namespace
} // namespace firmware_upgrade_started_test
