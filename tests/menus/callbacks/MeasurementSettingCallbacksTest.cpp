/*
 * Checks the callbacks of the measurement setup dialogs: which stored setting each row reads,
 * which items may be selected, and which page, list or title is shown. Nearly all tests put
 * settings into the gram store, call one callback and compare its answer. Rows are addressed by
 * enum values, and the access object for a row reads the store when its get is called. Two results
 * depend on more than the store: the mode list is remembered after it is selected, and the
 * macro-bending title also looks at the open views.
 */
#include "support/menus/callbacks/CallbackTestSupport.h"

#include "menus/callbacks/MeasurementSettingCallbacks.h"
#include "menus/callbacks/TraceMenuState.h"
#include "menus/callbacks/WavelengthCaptions.h"

#include <array>

namespace {

using namespace callback_test;

class MeasurementSettingCallbacksTest : public CallbackTest {};

TEST_F(MeasurementSettingCallbacksTest, DialogGetsReadTheirSettings)
{
    struct ValueCase {
        SetupDialogValue row;
        int32_t area;
        int32_t function;
    };
    const ValueCase values[] = {
        {SetupDialogValue::EventSearch, kAreaAcquisition, 33}, {SetupDialogValue::AutoSave, kAreaAcquisition, 34},
        {SetupDialogValue::AverageMethod, kAreaAcquisition, 24}, {SetupDialogValue::Drive, kAreaFile, 37},
        {SetupDialogValue::SplitterSearch, kAreaAnalysis, 129}, {SetupDialogValue::SplitterList83, kAreaAcquisition, 83},
        {SetupDialogValue::BackscatterBase, kAreaAcquisition, 107}, {SetupDialogValue::FromEnd, kAreaAnalysis, 160},
    };
    int32_t stored = 3;
    for (const ValueCase& c : values) {
        // Each row gets its own number, from 4 up to 11, so a row that read another row's setting
        // would not match.
        store.Set(c.area, c.function, ++stored);
        EXPECT_EQ(GetSetupDialogValueAccess(c.row).get(), stored) << c.function;
    }
    struct NumberCase {
        SetupDialogNumber row;
        int32_t area;
        int32_t function;
    };
    const NumberCase numbers[] = {
        {SetupDialogNumber::SplitterLoss, kAreaAnalysis, 128}, {SetupDialogNumber::ReturnLoss, kAreaAnalysis, 38},
        {SetupDialogNumber::PassFailRow155, kAreaAnalysis, 155}, {SetupDialogNumber::Ior3, kAreaAcquisition, 44},
    };
    for (const NumberCase& c : numbers) {
        // A negative value too large for 16 bits shows that numbers pass through with their sign
        // and full width.
        store.Set(c.area, c.function, -123456);
        EXPECT_EQ(GetSetupDialogNumberAccess(c.row).get(), -123456) << c.function;
    }
    // The stored number is still there, but a refused read gives 0.
    store.Refuse(kAreaAnalysis, 38);
    EXPECT_EQ(GetSetupDialogNumberAccess(SetupDialogNumber::ReturnLoss).get(), 0);
}

TEST_F(MeasurementSettingCallbacksTest, LaunchFibreChecksAndFromStart)
{
    // The dialog shows ten times the stored distance, so 250 becomes 2500.
    store.Set(kAreaAnalysis, 161, 250);
    EXPECT_EQ(ReadSetupDialogNumber(SetupDialogNumber::FromStartDistance), 2500);
    // Both rows are derived from function 158 and are each other's opposite, so exactly one of
    // them is set in either state.
    store.Set(kAreaAnalysis, 158, 1);
    EXPECT_EQ(ReadSetupDialogValue(SetupDialogValue::SetOnDistance), 1);
    EXPECT_EQ(ReadSetupDialogValue(SetupDialogValue::SetOnEventNumber), 0);
    store.Set(kAreaAnalysis, 158, 0);
    EXPECT_EQ(ReadSetupDialogValue(SetupDialogValue::SetOnDistance), 0);
    EXPECT_EQ(ReadSetupDialogValue(SetupDialogValue::SetOnEventNumber), 1);
}

// The eleven display items: 0 "Off" last for the later slots.
std::array<RadioItem, 11> DisplayItems()
{
    std::array<RadioItem, 11> items{};
    // The item with code n sits at index n - 1 and has caption 2733 + n, so codes 1 to 10 take
    // captions 2734 to 2743. "Off" follows at index 10, where a shorter count can leave it out.
    for (int16_t code = 1; code <= 10; ++code) {
        items[static_cast<size_t>(code - 1)] = {2733u + static_cast<uint32_t>(code), code, 1, 0, nullptr};
    }
    items[10] = {2075, 0, 1, 0, nullptr};
    return items;
}

TEST_F(MeasurementSettingCallbacksTest, DisplayItemOfAnotherSlotOnTheSameWavelengthIsDisabled)
{
    store.Set(kAreaSchedule, 46, 5); // slot 0 on 1550 nm
    store.Set(kAreaSchedule, 50, 2); // showing "Return Loss"
    store.Set(kAreaSchedule, 47, 5);
    std::array<RadioItem, 11> items = DisplayItems();
    // Slot 1 has the same wavelength as slot 0, so code 2, at index 1, is taken and cannot be
    // selected. Its neighbour and "Off" stay selectable.
    EXPECT_EQ(MarkDisplayItems<1>(items.data()), 11);
    EXPECT_EQ(items[1].selectable, 0);
    EXPECT_EQ(items[0].selectable, 1);
    EXPECT_EQ(items[10].selectable, 1);

    // On another wavelength nothing is taken. The same table is used again, so marking must also
    // set the flag back to 1 and not only clear it.
    store.Set(kAreaSchedule, 47, 3);
    EXPECT_EQ(MarkDisplayItems<1>(items.data()), 11);
    EXPECT_EQ(items[1].selectable, 1);
    // Slot 0 gets a count of 10, which ends the list before "Off".
    EXPECT_EQ(MarkDisplayItems<0>(items.data()), 10);
}

TEST_F(MeasurementSettingCallbacksTest, DisplayItemWavelengthsInTableOrder)
{
    // The result follows neither the slots nor the size of the codes but a fixed wavelength order.
    // The slot at -1 adds no entry.
    store.SetSlots(5, 9, 1, -1);
    std::array<RadioItem, kWavelengthItemCapacity> items{};
    EXPECT_EQ(Codes(items.data(), ListDisplayItemWavelengths(items.data())), (std::vector<int32_t>{1, 9, 5}));
}

TEST_F(MeasurementSettingCallbacksTest, EventFixMode)
{
    struct Case {
        int32_t eventFix;
        int32_t menuMode;
        uint16_t mode;
    };
    // The menu mode counts only while event fix is on, and then only 1 and 2 pass through; 0 and 3
    // give mode 0.
    const Case cases[] = {{0, 1, 0}, {0, 2, 0}, {1, 1, 1}, {1, 2, 2}, {1, 3, 0}, {1, 0, 0}};
    for (const Case& c : cases) {
        store.Set(kAreaAnalysis, 43, c.eventFix);
        store.Set(kAreaMenu, 141, c.menuMode);
        EXPECT_EQ(GetEventFixMode(), c.mode) << c.eventFix << "/" << c.menuMode;
    }
}

TEST_F(MeasurementSettingCallbacksTest, ModeClusterRemembersItsListAndTable)
{
    struct Case {
        int32_t kind;
        int32_t setting;
        int32_t detail;
        uint8_t list;
    };
    // For kind 0 with setting 5, the detail chooses between list 2 and list 3. Kinds 2 and 3 have
    // lists of their own, and the unknown kind 9 gives 0.
    const Case cases[] = {
        {0, 1, 0, 1}, {1, 3, 0, 1}, {0, 5, 1, 2}, {0, 5, 0, 3}, {1, 2, 0, 0}, {2, 1, 0, 4}, {3, 1, 0, 5}, {9, 1, 0, 0},
    };
    for (const Case& c : cases) {
        store.Set(kAreaMenu, 25, c.kind);
        store.Set(kAreaAcquisition, 15, c.setting);
        store.Set(kAreaAcquisition, 84, c.detail);
        EXPECT_EQ(SelectMeasurementModeList(), c.list) << c.kind << "/" << c.setting;
        // The selected list is remembered for later readers. Selecting again with unchanged
        // settings must give the same list, although it is now the remembered one.
        EXPECT_EQ(GetModeList(), c.list);
        EXPECT_EQ(SelectMeasurementModeList(), c.list);
    }
}

TEST_F(MeasurementSettingCallbacksTest, PredicatesAndCaptions)
{
    // Settings stay in the store through this whole test, so each check runs with all the earlier
    // ones still in place.
    store.Set(kAreaDisplay, 44, 1);
    EXPECT_EQ(IsMarkerInfoEditable(), 0);
    store.Set(kAreaAcquisition, 25, 2);
    EXPECT_EQ(SelectAverageLabel(), 1);
    store.Set(kAreaMenu, 21, 14);
    EXPECT_EQ(IsAverageUnitEditable(), 0);
    store.Set(kAreaMisc, 19, 0);
    EXPECT_EQ(SelectOtdrSetupPage(), 1);
    store.Set(kAreaMenu, 25, 1);
    EXPECT_EQ(SelectSimpleSetupPage(), 1);
    EXPECT_EQ(SelectSetupTitle(), 1);
    store.Set(kAreaAnalysis, 56, 6);
    EXPECT_EQ(IsMacroBendingEditable(), 0);

    RoleView& macro = Register(MenuViewRole::MacroBendingDialog);
    store.Set(kAreaAnalysis, 96, 1);
    EXPECT_EQ(SelectMacroBendingTitle(), 1);
    EXPECT_EQ(SelectLaunchFiberTitle(), 0);
    // Setting 96 is unchanged; the title goes from 1 to 2 only because the dialog itself is now on
    // the view stack.
    GetMenuManager().OpenView(&macro);
    EXPECT_EQ(SelectMacroBendingTitle(), 2);

    std::array<RadioItem, 2> items{};
    store.Set(kAreaAcquisition, 15, 5);
    // Only the caption of the second item is checked. Going back to setting 1 shows that the
    // normal caption is written again and does not merely stay from the start.
    SetHighResolutionCaption(items.data());
    EXPECT_EQ(items[1].labelId, 3270u);
    store.Set(kAreaAcquisition, 15, 1);
    SetHighResolutionCaption(items.data());
    EXPECT_EQ(items[1].labelId, 2857u);

    std::array<char, kCallbackTextBytes> text{};
    FormatAutoText(text.data());
    EXPECT_STREQ(text.data(), "Auto");
}

} // namespace
