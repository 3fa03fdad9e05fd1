/*
 * Checks the declared system setup dialogs against the values their controls store and the rules
 * that enable them. The fixture builds the declarations first; the helpers then reach through a
 * dialog's first page to a control, and through a pop-up control to the list or editor it opens.
 * Tests change a gram or operate such a list, then look at the recorded sets or at the control's
 * state. Controls are addressed by position, so inserting a line into a dialog shifts the numbers
 * used here.
 */
#include "screens/menus/SystemSetupScreens.h"

#include "menus/callbacks/CallbackTestSupport.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "screens/menus/OtdrPreferenceScreens.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/ScreenRulesTestSupport.h"
#include "screens/menus/SetupScreensTestSupport.h"
#include "widgets/PopUp.h"
#include "widgets/WidgetDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace lumidoc::screens::setup_test;
using lumidoc::screens::test::ScreenStackEmptier;

class SystemSetupScreensTest : public ::testing::Test {
protected:
    void SetUp() override { BuildScreenDeclarations(); }

    static const DialogPage& PageOf(TDialogView& dialog) { return dialog.GetDescriptor()->pages[0]; }
    static TView* ControlOf(TDialogView& dialog, uint32_t control) { return PageOf(dialog).controls[control]; }
    // The list or editor a value pop-up opens.
    template <typename T>
    static T& OpenedBy(TDialogView& dialog, uint32_t control)
    {
        auto* field = dynamic_cast<TPopUp*>(ControlOf(dialog, control));
        EXPECT_NE(field, nullptr);
        auto* view = dynamic_cast<T*>(field->GetDescriptor()->views[0]);
        EXPECT_NE(view, nullptr);
        return *view;
    }
    static std::vector<int16_t> ItemValues(const RadioButtonDescriptor& list)
    {
        std::vector<int16_t> values;
        // The loop asks GetItemCount and not the size of the items array, so the result follows a
        // count that RefreshRadioItemCount has changed.
        for (uint8_t item = 0; item < list.GetItemCount(); ++item) {
            values.push_back(list.items[item].value);
        }
        return values;
    }

    // Members are destroyed in reverse order, so the emptier goes first, while the host and the
    // grams still exist.
    SetupGramScope grams;
    callback_test::FakeCallbackHost host;
    ScreenStackEmptier emptier;
};

TEST_F(SystemSetupScreensTest, SystemSetupDialogHoldsItsLinesAndEveryLanguageUntilTheRegionListIsBuilt)
{
    const DialogDescriptor& record = *SystemSetupDialog->GetDescriptor();
    EXPECT_EQ(record.topLeft, PackPoint(160, 30));
    EXPECT_EQ(record.bottomRight, PackPoint(660, 590));
    EXPECT_EQ(SystemSetupDialog->GetTitleId(), 5500u);
    EXPECT_EQ(PageOf(SystemSetupDialog.Get()).controlCount, 13u);
    EXPECT_EQ(PageOf(SystemSetupDialog.Get()).staticCount, 15u);

    RadioButtonDescriptor& languages = *OpenedBy<TRadioButton>(SystemSetupDialog.Get(), 0).GetDescriptor();
    EXPECT_EQ(languages.key.area, kAreaMisc);
    EXPECT_EQ(languages.key.function, 19);
    std::vector<int16_t> values = ItemValues(languages);
    EXPECT_EQ(values.size(), kStaticLanguageCount);
    // Value 19 is present before the refresh and gone after it, which shows that the refresh
    // really filters the list and does not merely shorten a list that lacked the value.
    EXPECT_NE(std::find(values.begin(), values.end(), 19), values.end());

    // An unknown region: sixteen languages, Ukrainian not among them.
    RefreshRadioItemCount(languages);
    // The count field carries the kRadioCountInstalled flag together with the number, so comparing
    // it with a bare 16 would fail.
    EXPECT_EQ(languages.count, 16 | kRadioCountInstalled);
    values = ItemValues(languages);
    EXPECT_EQ(std::find(values.begin(), values.end(), 19), values.end());
    EXPECT_EQ(values.front(), 1);
}

TEST_F(SystemSetupScreensTest, BlackAndWhiteStoresThreeAndSelectsTheThirdScheme)
{
    TRadioButton& colours = OpenedBy<TRadioButton>(SystemSetupDialog.Get(), 4);
    ASSERT_EQ(colours.GetItemCount(), 3);
    // The stored value and the scheme number differ: item 2 stores 3 but selects scheme 2.
    // FindSelectedIndex has to lead back to item 2, so neither number can be used in place of the
    // other.
    colours.SelectItem(2);
    EXPECT_TRUE(WasSet(kAreaDisplay, 32, 3));
    EXPECT_EQ(GetColorScheme(), 2);
    EXPECT_EQ(colours.FindSelectedIndex(), 2);
    colours.SelectItem(0);
    EXPECT_EQ(GetColorScheme(), 0);
}

TEST_F(SystemSetupScreensTest, LinesFollowTheirEnableRules)
{
    TView* usb = ControlOf(SystemSetupDialog.Get(), 10);
    TView* network = ControlOf(SystemSetupDialog.Get(), 11);
    for (const int32_t function : {1, 13, 14}) {
        SetGram(kAreaMenu, 21, function);
        // IsEnabled returns a number, so it is compared with 0 before it is matched with the rule.
        // Of the three menu functions tried, 14 alone turns this line off.
        EXPECT_EQ(usb->IsEnabled() != 0, function != 14) << function;
    }
    for (const int32_t networked : {0, 1}) {
        SetGram(kAreaSystem, 18, networked);
        EXPECT_EQ(network->IsEnabled() != 0, networked != 0);
    }

    const DialogPage& fileList = PageOf(FileListSetupDialog.Get());
    ASSERT_EQ(fileList.controlCount, 7u);
    EXPECT_EQ(fileList.staticCount, 13u);
    for (const int32_t display : {0, 1, 2}) {
        SetGram(kAreaMenu, 48, display);
        EXPECT_NE(fileList.controls[0]->IsEnabled(), 0);
        for (uint32_t line = 1; line < 7; ++line) {
            EXPECT_EQ(fileList.controls[line]->IsEnabled() != 0, display == 2) << display << " " << line;
        }
    }
}

TEST_F(SystemSetupScreensTest, DateAndTimeEntriesStopAtTheirLimits)
{
    struct Case {
        uint32_t line;
        int32_t function; // Misc
        std::initializer_list<int16_t> keys;
        int32_t value;
        bool accepted;
    };
    const Case cases[] = {
        {0, 9, {2, 0, 0, 8}, 2008, false}, {0, 9, {2, 0, 0, 9}, 2009, true}, {0, 9, {2, 0, 3, 7}, 2037, true},
        {0, 9, {2, 0, 3, 8}, 2038, false}, {3, 12, {0}, 0, true},           {3, 12, {2, 3}, 23, true},
        {3, 12, {2, 4}, 24, false},        {1, 10, {1, 3}, 13, false},      {2, 11, {3, 1}, 31, true},
    };
    for (const Case& c : cases) {
        Grams().sets.clear();
        // No row expects 5, so the starting value cannot be mistaken for the typed one.
        SetGram(kAreaMisc, c.function, 5);
        TypeIntoEditor(OpenedBy<TTouchPoppedDeltaRotaryRB>(DateTimeDialog.Get(), c.line), c.keys);
        // For a refused row this shows only that the typed value was not stored; it does not say
        // what the editor did with the keys.
        EXPECT_EQ(WasSet(kAreaMisc, c.function, c.value), c.accepted) << c.function << " " << c.value;
    }
    const DialogPage& page = PageOf(DateTimeDialog.Get());
    EXPECT_EQ(page.controlCount, 8u);
    EXPECT_EQ(page.staticCount, 14u);
    EXPECT_EQ(PageOf(PowerSaveDialog.Get()).controlCount, 4u);
    EXPECT_EQ(PageOf(PowerSaveDialog.Get()).staticCount, 9u);
}

TEST_F(SystemSetupScreensTest, SystemSetupKeysShowTheSystemOrTheOtdrSetupDialog)
{
    EXPECT_TRUE(IsMenuView(&SystemSetupKeys, MenuViewRole::SystemSetupMenu));
    // Index 1 is chosen before 0 so that both checks see a change made here, and the shared keys
    // end on the system setup dialog.
    SystemSetupKeys->SetSubViewIndex(1);
    EXPECT_EQ(SystemSetupKeys->GetSelectedSubView(), &OtdrSetupDialog.Get());
    SystemSetupKeys->SetSubViewIndex(0);
    EXPECT_EQ(SystemSetupKeys->GetSelectedSubView(), &SystemSetupDialog.Get());
}

} // namespace
