/*
 * Checks the measurement dialogs through their descriptors and through the menu manager: lock code
 * fields, key confirmations, wavelength lines and the multi-fibre panel. The tests put instrument
 * settings in place with SetScreenGram, open a view or press a key, then look at the view stack
 * and at the requests recorded in ScreenGrams(). The lock tests need three things to agree: the
 * PIN given by the installed host, the action left pending by the lock, and the field that
 * receives the code. These live outside the fixture, so SetUp puts them back to a known state
 * first.
 */
#include "screens/menus/measurement/MeasurementDialogs.h"

#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/MenuCallbackHost.h"
#include "menus/callbacks/OperationLock.h"
#include "menus/callbacks/TraceMenuState.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/framework/ScreenKeyRecords.h"
#include "screens/menus/measurement/MeasurementMenuKeys.h"
#include "support/screens/menus/ScreenRulesTestSupport.h"
#include "screens/panels/MeasureTouchSelectors.h"
#include "widgets/controls/Button.h"
#include "widgets/controls/PopUp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>

namespace {

using namespace lumidoc::screens::test;

// Answers with a PIN that begins with zeros, so a numeric entry of 42 matches only when it is
// compared as four digits.
class PinHost : public IMenuCallbackHost {
public:
    void GetStoredAdminPin(char* buffer, size_t size) override
    {
        // strncpy adds no terminator when the source fills the count, so the last byte is set by
        // hand. The buffer must hold at least one byte, because size - 1 would wrap at 0, and five
        // bytes to keep the whole PIN.
        std::strncpy(buffer, "0042", size - 1);
        buffer[size - 1] = '\0';
    }
};

// At file scope because RunLockedAction is given a plain function, which has no fixture to count
// in.
int gLockedRuns = 0;
void CountLockedRun()
{
    ++gLockedRuns;
}

class MeasurementDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BuildScreenDeclarations();
        RealtimeStartStopKey->ClearRunning();
        // The callback host is a fixture member, so the installed pointer is good only while this
        // fixture lives; TearDown takes it out before the member is destroyed.
        InstallMenuCallbackHost(&host);
        gLockedRuns = 0;
        StartUnlocked = 0;
        // An action still pending from an earlier test could otherwise be run by the code entered
        // in this one.
        PendingLockedAction = PendingLock{};
    }
    void TearDown() override { InstallMenuCallbackHost(nullptr); }
    // Searches the entire record, so it tells that a request was sent at some time, not that it
    // was the last or the only one.
    static bool Sent(int32_t area, int32_t function, int32_t value)
    {
        const auto& sets = ScreenGrams().sets;
        return std::find(sets.begin(), sets.end(), std::make_tuple(area, function, value)) != sets.end();
    }

    // Members are destroyed in reverse order: the emptier goes first, while the gram scope and the
    // host object still exist.
    PinHost host;
    ScreenGramScope grams;
    ScreenStackEmptier emptier;
};

TEST_F(MeasurementDialogsTest, EachLockCodeFieldOpensBlankUnderItsRole)
{
    struct Row {
        LockCodeField field;
        uint32_t topLeft;
    };
    // Five of the eight fields share the corner (306, 20), so position can't tell them apart; the
    // role lookup below does.
    const Row rows[] = {{LockCodeField::ModeChange, PackPoint(214, 40)},  {LockCodeField::LightSource, PackPoint(306, 20)},
                        {LockCodeField::PowerAdjust, PackPoint(306, 20)}, {LockCodeField::Action, PackPoint(306, 20)},
                        {LockCodeField::ToggleKey, PackPoint(306, 20)},   {LockCodeField::StartStop, PackPoint(306, 20)},
                        {LockCodeField::StartLockMode, PackPoint(210, 71)},
                        {LockCodeField::SettingLockMode, PackPoint(210, 103)}};
    for (const Row& row : rows) {
        TPoppedDeltaRotaryRB* field = GetLockCodeField(row.field);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(GetMenuView(LockCodeFieldRole(row.field)), field);
        const RadioButtonDescriptor& record = *field->GetDescriptor();
        EXPECT_EQ(record.common.typeCode, 0x14u);
        EXPECT_EQ(record.common.eventMask, 0xF00u);
        EXPECT_EQ(record.common.flags, 0x2008u);
        EXPECT_EQ(record.common.topLeft, row.topLeft);
        EXPECT_STREQ(field->GetRange()->formatText, "%4u");
        EXPECT_EQ(field->GetRange()->maxValue, 9999);
        EXPECT_EQ(field->GetDeltaOps(), &kLockPinEntryAccess);
        OpenRoleView(LockCodeFieldRole(row.field));
        EXPECT_EQ(GetMenuManager().IsViewOpen(field), 1) << static_cast<int>(row.field);
        // 20000 lies above the maximum of 9999, so no four-digit code can equal it. It marks a
        // field with nothing entered, which shows as four spaces.
        EXPECT_EQ(field->GetValue(), 20000);
        EXPECT_EQ(std::string(field->GetValueText()), "    ");
        // Leaves the stack as it was, so the next row opens its field from the same state.
        GetMenuManager().CloseTop();
    }
    EXPECT_EQ(LockCodeHolderDialog->GetDescriptor()->labelId, 0u);
    EXPECT_EQ(LockCodeHolderDialog->GetDescriptor()->pages[0].controlCount, 8u);
}

TEST_F(MeasurementDialogsTest, AWrongCodeShows931AndRunsNothingAndFourDigitsAreCompared)
{
    // With System 44 at 2 the action is held back and the code field opens in its place.
    SetScreenGram(kAreaSystem, 44, 2);
    RunLockedAction(CountLockedRun);
    TPoppedDeltaRotaryRB* field = GetLockCodeField(LockCodeField::Action);
    EXPECT_EQ(GetMenuManager().IsViewOpen(field), 1);
    // 43 becomes "0043", which differs from "0042": message 931 is requested and the counter stays
    // at 0.
    field->GetDeltaOps()->set(43);
    EXPECT_TRUE(Sent(kAreaMenu, 2, 931));
    EXPECT_EQ(gLockedRuns, 0);
    // Asks for the action anew, so the right code has a pending action to run.
    RunLockedAction(CountLockedRun);
    field->GetDeltaOps()->set(42); // compared as "0042"
    EXPECT_EQ(gLockedRuns, 1);
    // The accepted code does not stay in the field; it reads as blank again.
    EXPECT_EQ(field->GetDeltaOps()->get(), 20000);
}

TEST_F(MeasurementDialogsTest, RealtimeStartWaitsForFieldSixUnderTheLock)
{
    SetScreenGram(kAreaSystem, 44, 2);
    // Instrument function 1 starts through the Acquisition area, which is the request looked for
    // below.
    SetScreenGram(kAreaMenu, 21, 1);
    RealtimeExecKey->OnKey(UiEvent{1, 0, 0}, 0);
    EXPECT_EQ(GetMenuManager().IsViewOpen(GetLockCodeField(LockCodeField::StartStop)), 1);
    // Opening the field must not start anything yet; the start request appears only after the code
    // is entered.
    EXPECT_FALSE(Sent(kAreaAcquisition, 4, 0));
    GetLockCodeField(LockCodeField::StartStop)->GetDeltaOps()->set(42);
    EXPECT_TRUE(Sent(kAreaAcquisition, 4, 0));
}

TEST_F(MeasurementDialogsTest, ConfirmationsPressTheirHardKeys)
{
    struct Case {
        TDialogView* dialog;
        uint32_t firstLabel;
        ButtonActionCallback action;
        uint32_t controls;
    };
    // The real-time dialog has a second button, which cancels; the average dialog has just the one
    // that presses its key.
    const Case cases[] = {{&RealtimeConfirmDialog.Get(), 4152, RunScreenKeyAction<PressRealtimeKey>, 2},
                          {&AverageConfirmDialog.Get(), 4153, RunScreenKeyAction<PressAverageKey>, 1}};
    for (const Case& c : cases) {
        const DialogDescriptor& record = *c.dialog->GetDescriptor();
        EXPECT_EQ(record.labelId, 3774u);
        EXPECT_EQ(record.topLeft, PackPoint(190, 100));
        EXPECT_EQ(record.bottomRight, PackPoint(610, 300));
        // Stops the test before a control is read from a page with another number of controls.
        ASSERT_EQ(record.pages[0].controlCount, c.controls);
        auto* button = dynamic_cast<TActionButton*>(record.pages[0].controls[0]);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetLabelId(), c.firstLabel);
        EXPECT_EQ(button->GetDescriptor()->action, c.action);
    }
    auto* cancel = dynamic_cast<TActionButton*>(RealtimeConfirmDialog->GetDescriptor()->pages[0].controls[1]);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->GetLabelId(), 3058u);
}

TEST_F(MeasurementDialogsTest, WavelengthLinesTwoToFourFollowTheirMenuSwitches)
{
    const DialogDescriptor& record = *MultiWavelengthDialog->GetDescriptor();
    EXPECT_EQ(record.labelId, 2724u);
    EXPECT_EQ(record.topLeft, PackPoint(370, 370));
    const DialogPage& page = record.pages[0];
    ASSERT_EQ(page.controlCount, 4u);
    // Runs with the switches off and then on, so a line stuck in either state fails one of the
    // passes.
    for (const int32_t on : {0, 1}) {
        for (int32_t function = 63; function <= 65; ++function) {
            SetScreenGram(kAreaMenu, function, on);
        }
        // The first line has no switch among Menu 63 to 65 and stays enabled in both passes.
        EXPECT_TRUE(page.controls[0]->IsEnabled());
        for (int32_t line = 1; line < 4; ++line) {
            EXPECT_EQ(page.controls[line]->IsEnabled() != 0, on != 0) << line;
        }
    }
    auto* line2 = dynamic_cast<TPopUp*>(page.controls[1]);
    ASSERT_NE(line2, nullptr);
    EXPECT_EQ(line2->GetDescriptor()->common.topLeft, PackPoint(180, 73));
    // The touch selectors must point at this same dialog object, not at another with equal
    // contents.
    EXPECT_EQ(GetMeasureTouchSelectors().wavelengthDialog, &MultiWavelengthDialog.Get());
}

TEST_F(MeasurementDialogsTest, MultiFiberPanelShowsPageOneOnceMenu131IsSet)
{
    const DialogDescriptor& record = *MultiFiberOperatePanel->GetDescriptor();
    ASSERT_NE(record.pageSelector, nullptr);
    SetScreenGram(kAreaMenu, 131, 0);
    EXPECT_EQ(record.pageSelector(), 0);
    SetScreenGram(kAreaMenu, 131, 1);
    EXPECT_EQ(record.pageSelector(), 1);
    // Controls 1 and 2 are the same objects on both pages, so their state carries over a page
    // change; only control 0 is replaced.
    EXPECT_EQ(record.pages[0].controls[1], record.pages[1].controls[1]);
    EXPECT_EQ(record.pages[0].controls[2], record.pages[1].controls[2]);
    EXPECT_NE(record.pages[0].controls[0], record.pages[1].controls[0]);
}

} // namespace
