/*
 * Checks the schedule menu keys and dialogs: which keys are shown and enabled, what the start and
 * stop questions do, which display items are offered, and which numbers the entries accept. Tests
 * seed grams, set the fake host's display value or switch the running state in the instrument
 * status, then fetch controls through the fixture's helpers. Key runs the menu's list selector
 * before each lookup, so its result follows the display value at that moment. Presses go in as
 * exec events or typed digits, and the recorded gram writes show the effect.
 */
#include "screens/menus/measurement/ScheduleScreens.h"

#include "support/menus/callbacks/CallbackTestSupport.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "platform/status/InstrumentStatus.h"
#include "screens/menus/ScreenDeclarations.h"
#include "support/screens/menus/ScreenRulesTestSupport.h"
#include "support/screens/menus/SetupScreensTestSupport.h"
#include "screens/otdr/schedule/ScheduleTouchSelectors.h"
#include "widgets/controls/Button.h"
#include "widgets/controls/PopUp.h"
#include "widgets/controls/Switcher.h"
#include "widgets/core/UiEvent.h"
#include "widgets/rotary/TouchPoppedDeltaRotaryRB.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

using namespace lumidoc::screens::setup_test;
using lumidoc::screens::test::ScreenStackEmptier;

// The schedule gram's display value as the host reports it.
struct ScheduleHost : callback_test::FakeCallbackHost {
    // Tests change this value directly, and the override reports it at the next query.
    uint16_t display = 0;
    uint16_t GetScheduleDisplay() override { return display; }
};

class ScheduleScreensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BuildScreenDeclarations();
        // The running state is global and not part of the fixture, so it is cleared both before
        // and after each test.
        GetInstrumentStatus().SetScheduleMeasurement(false);
    }
    void TearDown() override { GetInstrumentStatus().SetScheduleMeasurement(false); }

    static TControl* Key(int32_t index)
    {
        // The selector must run before the list is read; otherwise the keys of an earlier display
        // value would be returned. The index is not checked against the list.
        ScheduleKeys->RunListSelector();
        return ScheduleKeys->GetControlList()->controls[index];
    }
    static uint32_t ActiveLabel(TControl* control)
    {
        // A control that is not a switcher, or whose active child is not an action button, gives
        // label 0, which matches none of the expected ids.
        auto* switcher = dynamic_cast<TSwitcher*>(control);
        auto* button = switcher != nullptr ? dynamic_cast<TActionButton*>(switcher->GetActiveChild()) : nullptr;
        return button != nullptr ? button->GetLabelId() : 0;
    }
    static TView* Control(TDialogView& dialog, uint32_t index)
    {
        const DialogPage& page = dialog.GetDescriptor()->pages[0];
        // An index past the end gives null instead of reading beyond the list, and the other
        // helpers pass that null on.
        return index < page.controlCount ? page.controls[index] : nullptr;
    }
    // EXEC released on a dialog button.
    static void Exec(TView* button)
    {
        // A failed assertion leaves only this helper, so the calling test goes on after it.
        ASSERT_NE(button, nullptr);
        button->HandleEvent(UiEvent{1, kUiEventExec, 0});
    }
    static TView* Popped(TView* field)
    {
        auto* popUp = dynamic_cast<TPopUp*>(field);
        return popUp != nullptr ? popUp->GetDescriptor()->views[0] : nullptr;
    }
    // The item list of a "Display Item" line (series 0-3, line 0 wavelength,
    // 1 item).
    static const RadioButtonDescriptor& ListOf(int32_t series, int32_t line)
    {
        auto* list = dynamic_cast<TRadioButton*>(Popped(Control(ScheduleItemDialog.Get(), 2 * series + line)));
        EXPECT_NE(list, nullptr);
        return *list->GetDescriptor();
    }

    SetupGramScope grams;
    ScheduleHost host;
    ScreenStackEmptier emptier;
};

TEST_F(ScheduleScreensTest, KeysFollowTheDisplayAndTheRunningSchedule)
{
    EXPECT_TRUE(IsMenuView(&ScheduleKeys, MenuViewRole::ScheduleMenu));
    EXPECT_TRUE(IsMenuView(&ScheduleAuxKeys, MenuViewRole::ScheduleZoomMenu));
    EXPECT_TRUE(IsMenuView(&ScheduleItemKeys, MenuViewRole::DisplayItemMenu));
    EXPECT_TRUE(IsMenuView(&ScheduleItemHintDialog, MenuViewRole::DisplayItemDialog));
    EXPECT_TRUE(IsMenuView(&ScheduleStopDialog, MenuViewRole::ScheduleStopDialog));
    const ClusterControlList& aux = ScheduleAuxKeys->GetDescriptor()->groups[0][0];
    EXPECT_EQ(aux.keyMask, 0x10Eu);
    EXPECT_EQ(aux.topLeft, PackPoint(680, 143));
    EXPECT_EQ(aux.bottomRight, PackPoint(799, 382));

    SetGram(kAreaMenu, 87, 1);
    host.display = 0;
    // This pointer is kept across the display change, so the key can be compared with those of the
    // other list and checked again once the schedule runs.
    TControl* itemSetup = Key(3);
    EXPECT_EQ(ActiveLabel(Key(4)), 4774u);
    EXPECT_NE(itemSetup->IsEnabled(), 0);
    // Display value 1 makes the selector choose keys with a marker and an event analysis, both
    // enabled while no schedule runs.
    host.display = 1;
    TControl* marker = Key(1);
    TControl* eventAnalysis = Key(2);
    EXPECT_NE(marker, itemSetup);
    EXPECT_NE(marker->IsEnabled(), 0);
    EXPECT_NE(eventAnalysis->IsEnabled(), 0);

    // The pointers fetched earlier are asked again without a new lookup, so the keys must read the
    // running state themselves. Key 4 stays in place and only switches its label from 4774 to
    // 4775.
    GetInstrumentStatus().SetScheduleMeasurement(true);
    EXPECT_EQ(ActiveLabel(Key(4)), 4775u);
    EXPECT_EQ(itemSetup->IsEnabled(), 0);
    EXPECT_EQ(marker->IsEnabled(), 0);
    EXPECT_EQ(eventAnalysis->IsEnabled(), 0);
    auto* stop = dynamic_cast<TActionButton*>(dynamic_cast<TSwitcher*>(Key(4))->GetActiveChild());
    ASSERT_NE(stop, nullptr);
    // The stop key only opens the question. The write to schedule function 18 comes from the first
    // button of that dialog, which also closes it.
    stop->RunAction();
    EXPECT_NE(GetMenuManager().IsViewOpen(&ScheduleStopDialog), 0);
    Exec(Control(ScheduleStopDialog.Get(), 0));
    EXPECT_TRUE(WasSet(kAreaSchedule, 18, 0));
    EXPECT_EQ(GetMenuManager().IsViewOpen(&ScheduleStopDialog), 0);
}

TEST_F(ScheduleScreensTest, CancelOnlyClosesTheStartQuestion)
{
    GetMenuManager().OpenView(&ScheduleStartDialog);
    // Control 1 is the cancel button. No write at all may be recorded, so a cancelled start leaves
    // the settings untouched.
    Exec(Control(ScheduleStartDialog.Get(), 1));
    EXPECT_EQ(GetMenuManager().IsViewOpen(&ScheduleStartDialog), 0);
    EXPECT_TRUE(Grams().sets.empty());
}

TEST_F(ScheduleScreensTest, DisplayItemListsOfferOffFromTheSecondSeriesAndMarkUsedItems)
{
    ASSERT_EQ(ScheduleItemDialog->GetDescriptor()->pages[0].controlCount, 8u);
    // The first series has no "Off", so its list has ten entries and none with value 0. Lists from
    // the second series on put value 0 in front, which makes eleven.
    const RadioButtonDescriptor& first = ListOf(0, 1);
    ASSERT_EQ(first.count, 10);
    for (int32_t item = 0; item < first.count; ++item) {
        EXPECT_NE(first.items[item].value, 0) << item;
    }
    const RadioButtonDescriptor& second = ListOf(1, 1);
    ASSERT_EQ(second.count, 11);
    EXPECT_EQ(second.items[0].value, 0);

    // Series 1 and 2 measure 1550 nm; series 2 shows "Return Loss", series 3
    // (also 1550 nm) is off, series 4 measures 1310 nm.
    for (const auto& [function, value] :
         {std::pair{46, 5}, std::pair{47, 5}, std::pair{48, 5}, std::pair{49, 3}, std::pair{51, 2}}) {
        // Functions 46 to 49 take the wavelengths of the four series, and 51 the item of the
        // second. The series numbers above count from 1, while ListOf counts from 0.
        SetGram(kAreaSchedule, function, value);
    }
    ASSERT_NE(first.countCallback, nullptr);
    // The callback updates the selectable flags in the item table and returns the count, so it has
    // to run before the flags are read. Value 2 is locked here because the second series already
    // shows it at the same wavelength.
    EXPECT_EQ(first.countCallback(first.items), 10);
    for (int32_t item = 0; item < first.count; ++item) {
        EXPECT_EQ(first.items[item].selectable, first.items[item].value == 2 ? 0 : 1) << item;
    }
    const RadioButtonDescriptor& third = ListOf(2, 1);
    third.countCallback(third.items);
    EXPECT_EQ(third.items[0].selectable, 1); // "Off" although series 1 is off too
    EXPECT_EQ(third.items[2].selectable, 0);
    // The fourth series has wavelength code 3 and not 5, so the item used by the second series
    // stays free for it.
    const RadioButtonDescriptor& fourth = ListOf(3, 1);
    fourth.countCallback(fourth.items);
    EXPECT_EQ(fourth.items[2].selectable, 1);

    // The wavelength lists take the slots' codes in the table's order.
    for (const auto& [slot, code] : {std::pair{0, 5}, std::pair{1, 9}, std::pair{2, 0xFFFF}, std::pair{3, 3}}) {
        SetGram(kAreaAcquisition, 85, code, slot);
    }
    const RadioButtonDescriptor& wavelengths = ListOf(1, 0);
    // The slots hold 5, 9, 0xFFFF and 3. The empty slot is dropped, which leaves three entries,
    // and they come out as 9, 3, 5, which is neither slot order nor numeric order.
    ASSERT_EQ(wavelengths.countCallback(wavelengths.items), 3);
    EXPECT_EQ(wavelengths.items[0].value, 9);
    EXPECT_EQ(wavelengths.items[1].value, 3);
    EXPECT_EQ(wavelengths.items[2].value, 5);
}

TEST_F(ScheduleScreensTest, StartTimeEntriesFollowTheirCheckAndKeepTheirValues)
{
    struct Case {
        TDialogView* dialog;
        uint32_t firstEntry;
    };
    // The five start time entries follow each other in both dialogs, as controls 4 to 8 in the
    // setup dialog and 1 to 5 in the start time dialog.
    const Case cases[] = {{&ScheduleSetupDialog.Get(), 4}, {&ScheduleStartTimeDialog.Get(), 1}};
    SetGram(kAreaSchedule, 0, 2020);
    for (const Case& c : cases) {
        for (const int32_t on : {0, 1}) {
            SetGram(kAreaSchedule, 14, on);
            for (uint32_t entry = c.firstEntry; entry < c.firstEntry + 5; ++entry) {
                TView* field = Control(*c.dialog, entry);
                ASSERT_NE(field, nullptr);
                EXPECT_EQ(field->IsEnabled() != 0, on == 1) << entry;
            }
        }
    }
    // Turning the check off and on must not write function 0, so the 2020 seeded above survives
    // while the entry is disabled.
    EXPECT_FALSE(AnySetOf(kAreaSchedule, 0));
    EXPECT_EQ(ScheduleSetupDialog->GetDescriptor()->pages[0].controlCount, 10u);
    EXPECT_EQ(ScheduleStartTimeDialog->GetDescriptor()->pages[0].controlCount, 6u);
    // The schedule screen's condition panel opens this dialog.
    EXPECT_EQ(GetScheduleTouchSelectors().startTime, &ScheduleStartTimeDialog.Get());
}

TEST_F(ScheduleScreensTest, EntriesStopAtTheirLimits)
{
    // Each digit list is typed into the editor as one number. Those in below and above lie just
    // outside the range and must not be written; lowest and highest are the limits themselves and
    // must be.
    struct Case {
        TDialogView* dialog;
        uint32_t control;
        int32_t function;
        std::initializer_list<int16_t> below;
        std::initializer_list<int16_t> above;
        std::initializer_list<int16_t> lowest;
        std::initializer_list<int16_t> highest;
        int32_t minimum;
        int32_t maximum;
    };
    const Case cases[] = {
        {&ScheduleSetupDialog.Get(), 0, 12, {0}, {6, 1}, {1}, {6, 0}, 1, 60},
        {&ScheduleSetupDialog.Get(), 4, 0, {2, 0, 1, 3}, {2, 0, 3, 1}, {2, 0, 1, 4}, {2, 0, 3, 0}, 2014, 2030},
        {&ScheduleStartTimeDialog.Get(), 1, 0, {2, 0, 1, 3}, {2, 0, 3, 1}, {2, 0, 1, 4}, {2, 0, 3, 0}, 2014, 2030}};
    // The start time entries are disabled while this gram is 0, so it is set before their editors
    // are used.
    SetGram(kAreaSchedule, 14, 1);
    for (const Case& c : cases) {
        auto* editor = dynamic_cast<TTouchPoppedDeltaRotaryRB*>(Popped(Control(*c.dialog, c.control)));
        ASSERT_NE(editor, nullptr) << c.function;
        TypeIntoEditor(*editor, c.below);
        TypeIntoEditor(*editor, c.above);
        // One check covers both rejected numbers, for example 2013 and 2031 against the range 2014
        // to 2030. A value clamped to the limit would also count as a write and fail here.
        EXPECT_FALSE(AnySetOf(kAreaSchedule, c.function)) << c.function;
        TypeIntoEditor(*editor, c.lowest);
        EXPECT_TRUE(WasSet(kAreaSchedule, c.function, c.minimum)) << c.function;
        TypeIntoEditor(*editor, c.highest);
        EXPECT_TRUE(WasSet(kAreaSchedule, c.function, c.maximum)) << c.function;
        // The last two cases write the same function, so writes left from the setup dialog would
        // break the check for no writes in the start time dialog.
        Grams().sets.clear();
    }
}

} // namespace
