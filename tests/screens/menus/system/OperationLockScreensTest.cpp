/*
 * Walks through the operation lock: the administrator PIN check, the lock settings behind it, and
 * the changes of the user and administrator PINs. The fake host holds both stored PINs, and the
 * tests compare or read them there after typing digits and pressing a dialog's button. The number
 * set in Menu 2 tells how an attempt ended, and the menu manager tells which dialogs are open.
 * Entries keep what was typed until a check or a fresh opening empties them, so the order of
 * typing, opening and pressing matters.
 */
#include "screens/menus/system/OperationLockScreens.h"

#include "menus/callbacks/AdminPinCallbacks.h"
#include "support/menus/callbacks/CallbackTestSupport.h"
#include "menus/callbacks/OperationLock.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/system/NetworkSetupScreens.h"
#include "screens/menus/system/SystemSetupScreens.h"
#include "support/screens/menus/ScreenRulesTestSupport.h"
#include "support/screens/menus/SetupScreensTestSupport.h"
#include "widgets/controls/Button.h"
#include "widgets/controls/PopUp.h"
#include "widgets/controls/Switcher.h"
#include "widgets/core/UiEvent.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace lumidoc::screens::setup_test;
using lumidoc::screens::test::ScreenStackEmptier;

class OperationLockScreensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BuildScreenDeclarations();
        // PINs are stored as strings of four digits, so leading zeros count: typing 4 and 2 has to
        // match "0042".
        host.adminPin = "0042";
        host.lockCode = "1234";
        // As the system setup line leaves them.
        OpenOperationLockSetup();
        // The dialogs are shared between tests, so entries left from an earlier one are emptied
        // here; otherwise the checks for four blanks could fail.
        OpenAdminPinChange();
    }

    static TView* ControlOf(TDialogView& dialog, uint32_t control)
    {
        return dialog.GetDescriptor()->pages[0].controls[control];
    }
    static TPopUp& Field(TDialogView& dialog, uint32_t control)
    {
        auto* field = dynamic_cast<TPopUp*>(ControlOf(dialog, control));
        EXPECT_NE(field, nullptr);
        return *field;
    }
    static void Type(TDialogView& dialog, uint32_t control, std::initializer_list<int16_t> digits)
    {
        auto* entry = dynamic_cast<TTouchPoppedDeltaRotaryRB*>(Field(dialog, control).GetDescriptor()->views[0]);
        // ASSERT_NE leaves only this helper, so the calling test goes on after the failure is
        // recorded.
        ASSERT_NE(entry, nullptr);
        TypeIntoEditor(*entry, digits);
    }
    static std::string Shown(TDialogView& dialog, uint32_t control) { return Field(dialog, control).GetValueText(); }
    static void Press(TDialogView& dialog, uint32_t control)
    {
        ControlOf(dialog, control)->HandleEvent(UiEvent{1, kUiEventExec, 0});
    }

    SetupGramScope grams;
    callback_test::FakeCallbackHost host;
    ScreenStackEmptier emptier;
};

TEST_F(OperationLockScreensTest, PinEntriesShowBlanksUntilTypedThenOnlyAsterisks)
{
    EXPECT_EQ(AdminPinCheckDialog->GetDescriptor()->pages[0].controlCount, 3u);
    EXPECT_EQ(OperationLockDialog->GetDescriptor()->pages[0].controlCount, 6u);
    EXPECT_EQ(AdminPinChangeDialog->GetDescriptor()->pages[0].controlCount, 4u);
    EXPECT_EQ(Shown(AdminPinCheckDialog.Get(), 0), "    ");
    Type(AdminPinCheckDialog.Get(), 0, {4, 2});
    // Two digits already show four asterisks, so the display does not tell how many were typed.
    EXPECT_EQ(Shown(AdminPinCheckDialog.Get(), 0), "****");
    // Typing alone reports nothing; the PIN is compared only when the button is pressed.
    EXPECT_FALSE(AnySetOf(kAreaMenu, 2));
}

TEST_F(OperationLockScreensTest, AdministratorCheckStaysOpenOnAWrongPinAndOpensTheLockSettingsOnTheRightOne)
{
    EXPECT_TRUE(IsMenuView(&OperationLockDialog, MenuViewRole::OperationLockSettingsDialog));
    GetMenuManager().OpenView(&AdminPinCheckDialog);
    // This enters 0043, one off the stored 0042.
    Type(AdminPinCheckDialog.Get(), 0, {4, 3});
    Press(AdminPinCheckDialog.Get(), 1);
    EXPECT_TRUE(WasSet(kAreaMenu, 2, 931));
    EXPECT_EQ(GetMenuManager().GetTopView(), &AdminPinCheckDialog.Get());
    EXPECT_EQ(GetMenuManager().IsViewOpen(&OperationLockDialog), 0);
    EXPECT_EQ(Shown(AdminPinCheckDialog.Get(), 0), "    "); // emptied by the check

    Type(AdminPinCheckDialog.Get(), 0, {4, 2}); // 0042, compared as four digits
    Press(AdminPinCheckDialog.Get(), 1);
    EXPECT_NE(GetMenuManager().IsViewOpen(&OperationLockDialog), 0);
    // Entries 2 to 4 take the current PIN, the new one and its reentry. Controls 0 and 1 are the
    // lock lists and 5 is the button.
    for (uint32_t entry = 2; entry < 5; ++entry) {
        EXPECT_EQ(Shown(OperationLockDialog.Get(), entry), "    ") << entry;
    }
}

TEST_F(OperationLockScreensTest, UserPinChangeRefusesAnEmptyPinAndStoresAValidOne)
{
    TDialogView& dialog = OperationLockDialog.Get();
    // The current PIN is right, so the refusal below can only come from the two empty entries.
    Type(dialog, 2, {1, 2, 3, 4});
    Press(dialog, 5); // new PIN and its reentry both empty
    EXPECT_TRUE(WasSet(kAreaMenu, 2, 930));
    EXPECT_EQ(host.lockCode, "1234");

    // Drops the sets of the refused attempt, so the check for 19 sees only what the second press
    // sends.
    Grams().sets.clear();
    Type(dialog, 2, {1, 2, 3, 4});
    Type(dialog, 3, {7});
    Type(dialog, 4, {7});
    Press(dialog, 5);
    EXPECT_TRUE(WasSet(kAreaMenu, 2, 19));
    // A single 7 is filled up with zeros to four digits before it is stored.
    EXPECT_EQ(host.lockCode, "0007");
}

TEST_F(OperationLockScreensTest, AdministratorPinChangeOpensEmptyAndClosesAfterSuccess)
{
    // Digits are left in the entry before the dialog opens, so the blanks found afterwards prove
    // that opening it empties the entry.
    Type(AdminPinChangeDialog.Get(), 0, {4, 2});
    auto* changeLine = dynamic_cast<TActionPopUp*>(ControlOf(AdminPinCheckDialog.Get(), 2));
    ASSERT_NE(changeLine, nullptr);
    // This line runs an action before its dialog shows, so it has to be executed; looking at the
    // view behind it would not empty the entries.
    changeLine->Execute();
    EXPECT_NE(GetMenuManager().IsViewOpen(&AdminPinChangeDialog), 0);
    EXPECT_EQ(Shown(AdminPinChangeDialog.Get(), 0), "    ");

    Type(AdminPinChangeDialog.Get(), 0, {4, 2});
    Type(AdminPinChangeDialog.Get(), 1, {9, 9, 9, 9});
    Type(AdminPinChangeDialog.Get(), 2, {9, 9, 9, 9});
    Press(AdminPinChangeDialog.Get(), 3);
    EXPECT_EQ(host.adminPin, "9999");
    EXPECT_TRUE(WasSet(kAreaMenu, 2, 19));
    // Success closes the dialog, unlike the administrator check, which stays on top after a wrong
    // PIN.
    EXPECT_EQ(GetMenuManager().IsViewOpen(&AdminPinChangeDialog), 0);
}

TEST_F(OperationLockScreensTest, LockListsSendTheirModeAndAskForThePinAgain)
{
    auto* lightSource = dynamic_cast<TRadioButton*>(Field(OperationLockDialog.Get(), 0).GetDescriptor()->views[0]);
    ASSERT_NE(lightSource, nullptr);
    SetGram(kAreaSystem, 44, 1);
    // The mode is already 1 and is chosen again below. Even without a change of mode, the
    // selection has to take StartUnlocked back to 0.
    StartUnlocked = 1;
    lightSource->SelectItem(1); // "Check only once" again
    EXPECT_TRUE(WasSet(kAreaSystem, 44, 1));
    EXPECT_EQ(StartUnlocked, 0);

    // "Measure Mode Lock": label and list behind switchers that show them.
    auto* modeSwitch = dynamic_cast<TSwitcher*>(ControlOf(OperationLockDialog.Get(), 1));
    ASSERT_NE(modeSwitch, nullptr);
    // The switcher's active child is the list field itself here, so the list is reached one level
    // deeper than for control 0.
    auto* mode = dynamic_cast<TPopUp*>(modeSwitch->GetActiveChild());
    ASSERT_NE(mode, nullptr);
    auto* modeList = dynamic_cast<TRadioButton*>(mode->GetDescriptor()->views[0]);
    ASSERT_NE(modeList, nullptr);
    modeList->SelectItem(2);
    EXPECT_TRUE(WasSet(kAreaSystem, 45, 2));
}

TEST_F(OperationLockScreensTest, SystemSetupLinesOpenTheLockAndNetworkDialogs)
{
    TDialogView& system = SystemSetupDialog.Get();
    // A digit is left behind first, so the blanks below show that the lock line empties the entry
    // when it opens the check.
    Type(AdminPinCheckDialog.Get(), 0, {1});
    auto* lockLine = dynamic_cast<TActionPopUp*>(ControlOf(system, 9));
    ASSERT_NE(lockLine, nullptr);
    lockLine->Execute();
    EXPECT_NE(GetMenuManager().IsViewOpen(&AdminPinCheckDialog), 0);
    EXPECT_EQ(Shown(AdminPinCheckDialog.Get(), 0), "    ");

    auto* networkLine = dynamic_cast<TPopUp*>(ControlOf(system, 11));
    ASSERT_NE(networkLine, nullptr);
    // The network line is an ordinary pop-up with no action to run, so comparing the view it holds
    // is enough and nothing is opened.
    EXPECT_EQ(networkLine->GetDescriptor()->views[0], &NetworkSetupDialog.Get());
}

} // namespace
