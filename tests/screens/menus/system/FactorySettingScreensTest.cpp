/*
 * Checks that the two buttons of the factory setting dialog each open their own confirmation, and
 * that the second button of either confirmation closes it without recording a set. Buttons are
 * pressed by handing them an execute event, and the outcome is read from the menu manager and the
 * recorded gram sets.
 */
#include "screens/menus/system/FactorySettingScreens.h"

#include "support/menus/callbacks/CallbackTestSupport.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "screens/menus/ScreenDeclarations.h"
#include "support/screens/menus/ScreenRulesTestSupport.h"
#include "support/screens/menus/SetupScreensTestSupport.h"
#include "widgets/core/UiEvent.h"

#include <gtest/gtest.h>

namespace {

using namespace lumidoc::screens::setup_test;
using lumidoc::screens::test::ScreenStackEmptier;

class FactorySettingScreensTest : public ::testing::Test {
protected:
    void SetUp() override { BuildScreenDeclarations(); }

    static TView* ControlOf(TDialogView& dialog, uint32_t control)
    {
        return dialog.GetDescriptor()->pages[0].controls[control];
    }
    static void Press(TView* button) { button->HandleEvent(UiEvent{1, kUiEventExec, 0}); }

    SetupGramScope grams;
    callback_test::FakeCallbackHost host;
    ScreenStackEmptier emptier;
};

TEST_F(FactorySettingScreensTest, SetupAndAllOpenTheirConfirmations)
{
    EXPECT_TRUE(IsMenuView(&FactorySettingDialog, MenuViewRole::FactorySettingDialog));
    EXPECT_EQ(FactorySettingDialog->GetDescriptor()->pages[0].staticCount, 0u);
    // Each pair holds a button's position on the page and the confirmation it must open.
    const std::pair<uint32_t, TView*> choices[] = {{0, &MeasurementDefaultDialog.Get()},
                                                   {1, &FactoryRestoreDialog.Get()}};
    for (const auto& [button, confirmation] : choices) {
        GetMenuManager().OpenView(&FactorySettingDialog);
        Press(ControlOf(FactorySettingDialog.Get(), button));
        EXPECT_NE(GetMenuManager().IsViewOpen(confirmation), 0) << button;
        // Emptying the stack after each pass keeps the first confirmation from still being open
        // when the second button is tried.
        GetMenuManager().CloseAll();
    }
}

TEST_F(FactorySettingScreensTest, CancelOfEitherConfirmationClosesAndSendsNothing)
{
    for (TDialogView* dialog : {&MeasurementDefaultDialog.Get(), &FactoryRestoreDialog.Get()}) {
        // Cleared before the dialog opens, so a set made by opening it would fail the check as
        // well as one made by the button.
        Grams().sets.clear();
        GetMenuManager().OpenView(dialog);
        Press(ControlOf(*dialog, 1));
        EXPECT_TRUE(Grams().sets.empty());
        EXPECT_EQ(GetMenuManager().IsViewOpen(dialog), 0);
    }
}

} // namespace
