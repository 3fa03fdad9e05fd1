/*
 * Follows the firmware upgrade from the update menu to its confirmation and on to the progress
 * display. One dialog serves both stages: its page selector gives page 0 until progress is
 * reported and page 1 afterwards. The tests drive it through the upgrade callbacks and read the
 * text the progress box draws.
 */
#include "screens/menus/system/FirmwareUpdateScreens.h"

#include "support/menus/callbacks/CallbackTestSupport.h"
#include "menus/callbacks/FirmwareUpgradeCallbacks.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/file/FileMenuScreens.h"
#include "support/screens/menus/ScreenRulesTestSupport.h"
#include "support/screens/menus/SetupScreensTestSupport.h"
#include "widgets/controls/Button.h"
#include "widgets/controls/TextBox.h"
#include "widgets/filedialog/FileScreens.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace lumidoc::screens::setup_test;
using lumidoc::screens::test::ScreenStackEmptier;

class FirmwareUpdateScreensTest : public ::testing::Test {
protected:
    void SetUp() override { BuildScreenDeclarations(); }
    // Progress reported by a test would leave the dialog on page 1; this call returns it to page
    // 0. TearDown runs before the fixture's members are destroyed, so the gram scope and the
    // callback host are still there for it.
    void TearDown() override { OpenUpgradeConfirm(); }

    static const DialogPage& Page(int32_t page) { return UpgradeConfirmDialog->GetDescriptor()->pages[page]; }
    // The progress box's text after a draw.
    static std::string ProgressText()
    {
        auto* box = dynamic_cast<TTextBox*>(Page(1).statics[1]);
        EXPECT_NE(box, nullptr);
        box->Draw();
        return box->GetValueText();
    }

    SetupGramScope grams;
    callback_test::FakeCallbackHost host;
    ScreenStackEmptier emptier;
};

TEST_F(FirmwareUpdateScreensTest, ConfirmationTurnsIntoTheProgressDisplayOnceTheUpgradeRuns)
{
    EXPECT_TRUE(IsMenuView(&UpgradeConfirmDialog, MenuViewRole::UpgradeDialog));
    const DialogDescriptor& record = *UpgradeConfirmDialog->GetDescriptor();
    ASSERT_NE(record.pageSelector, nullptr);
    EXPECT_EQ(Page(0).controlCount, 2u);
    EXPECT_EQ(Page(1).controlCount, 0u);
    EXPECT_EQ(Page(0).statics[0], Page(1).statics[0]);

    OpenUpgradeConfirm();
    EXPECT_EQ(record.pageSelector(), 0);
    // Drawn before the upgrade sets a total: nothing done yet.
    OnUpgradeProgress(0, 0);
    EXPECT_EQ(record.pageSelector(), 1);
    // A total of 0 gives 0 % and ten dashes, so the percentage must not be divided out blindly.
    EXPECT_EQ(ProgressText(), "    0 %   ----------");
    OnUpgradeProgress(45, 100);
    // 45 % is 4.5 of the ten marks and shows as five, so the bar does not simply cut off the
    // fraction.
    EXPECT_EQ(ProgressText(), "   45 %   >>>>>-----");
    OnUpgradeProgress(100, 100);
    EXPECT_EQ(ProgressText(), "  100 %   >>>>>>>>>>");
}

// "Execute" runs the entry under the first dialog's cursor: that list shows.
TEST_F(FirmwareUpdateScreensTest, KeysShowTheFirstFileDialogWithDriveAndExecute)
{
    const ClusterControlList& keys = *FirmwareUpdateKeys->GetDescriptor()->groups[0];
    EXPECT_EQ(keys.controls[2], &FileDriveKey.Get());
    EXPECT_EQ(FirmwareUpdateKeys->GetSelectedSubView(), GetFileScreenDialog(0));
    // With progress already reported, the last check shows that Execute leaves no upgrade marked
    // as running when it opens the confirmation.
    OnUpgradeProgress(5, 10);
    auto* execute = dynamic_cast<TActionButton*>(keys.controls[4]);
    ASSERT_NE(execute, nullptr);
    // The action is called directly with its own descriptor, as the button would hand it over, so
    // no key event is needed.
    execute->GetDescriptor()->action(execute->GetDescriptor());
    EXPECT_NE(GetMenuManager().IsViewOpen(&UpgradeConfirmDialog), 0);
    EXPECT_EQ(IsUpgradeRunning(), 0);
}

} // namespace
