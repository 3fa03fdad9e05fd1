/*
 * Drives the callbacks that change settings or open and close views from the trace screens, and
 * judges them by their effects. Those are the records posted to the fake store, the chain of views
 * in the menu manager and the requests collected by the host fake. Posted records are often
 * compared as a whole list, so an extra write or a changed order fails a test just as a wrong
 * value does. Pauses of the menu task are replaced by a function that returns at once.
 */
#include "support/menus/callbacks/CallbackTestSupport.h"

#include "menus/callbacks/AcquisitionMenuActions.h"
#include "menus/callbacks/TraceViewActions.h"
#include "menus/callbacks/TraceViewCallbacks.h"
#include "menus/callbacks/OperationLock.h"

#include <cstring>
#include <utility>

namespace {

using namespace callback_test;

// Ignores the requested time, so a callback that pauses between its steps runs through without
// delaying the test.
void SkipMenuTaskPause(int32_t) {}

class TraceViewCallbacksTest : public CallbackTest {
protected:
    void SetUp() override
    {
        CallbackTest::SetUp();
        SetMenuTaskPause(&SkipMenuTaskPause);
    }
    void TearDown() override
    {
        SetMenuTaskPause(nullptr);
        CallbackTest::TearDown();
    }
};

using Pairs = std::vector<std::pair<int32_t, int32_t>>;

TEST_F(TraceViewCallbacksTest, AveragingShowsTheLabelKeyAndBlocksDisplayItemSetup)
{
    EXPECT_EQ(SelectLabelKey(), 1);
    EXPECT_EQ(IsDisplayItemSetupEnabled(), 1);
    GetInstrumentStatus().SetAveragingRunning(true);
    EXPECT_EQ(SelectLabelKey(), 0);
    EXPECT_EQ(IsMeasurementRunning(), 1);
    EXPECT_EQ(IsDisplayItemSetupEnabled(), 0);
}

TEST_F(TraceViewCallbacksTest, MarkerModeZeroSelectsTheFirstList)
{
    EXPECT_EQ(IsMarkerModeOn(), 0);
    store.Set(kAreaMenu, 28, 2);
    // Mode 2 also counts as on; the result is a plain 0 or 1 and not the mode.
    EXPECT_EQ(IsMarkerModeOn(), 1);
}

TEST_F(TraceViewCallbacksTest, CurrentTraceRadioShowsTheWaveformsWavelength)
{
    host.currentWavelength = 1383;
    EXPECT_EQ(GetCurrentTraceWavelengthIndex(), 8);
    // Wavelengths are matched exactly: 1551 is one away from 1550 but still gives index 0 and is
    // not rounded to its neighbour.
    host.currentWavelength = 1551;
    EXPECT_EQ(GetCurrentTraceWavelengthIndex(), 0);
}

TEST_F(TraceViewCallbacksTest, CurrentTraceSwitcherRules)
{
    EXPECT_EQ(IsTraceChoiceAvailable(), 0);
    store.Set(kAreaAcquisition, 106, 1);
    EXPECT_EQ(IsTraceChoiceAvailable(), 1);
    // Item 106 stays 1 from here on, so the later zeros have other causes. With this item at 3 a
    // second used slot is needed: 3 alone gives 0, and 3 with 5 gives 1.
    store.Set(kAreaAcquisition, 15, 3);
    store.SetSlots(3, 0xFFFF, 0xFFFF, 0xFFFF);
    EXPECT_EQ(IsTraceChoiceAvailable(), 0);
    store.SetSlots(3, 5, 0xFFFF, 0xFFFF);
    EXPECT_EQ(IsTraceChoiceAvailable(), 1);
    store.Set(kAreaAcquisition, 15, 1);
    store.Set(kAreaMenu, 21, 13);
    EXPECT_EQ(IsTraceChoiceAvailable(), 1);
    // Function 13 alone left the choice available. It is blocked once this item is 1 too, although
    // two slots are still in use.
    store.Set(kAreaAcquisition, 96, 1);
    EXPECT_EQ(IsTraceChoiceAvailable(), 0);
}

TEST_F(TraceViewCallbacksTest, EventFixModeTextsAndChecks)
{
    char text[kEventFixTextBytes] = {};
    FormatEventFixMode(text);
    EXPECT_STREQ(text, "Off");
    EXPECT_EQ(IsEventFixMode<0>(), 1);
    store.Set(kAreaAnalysis, 43, 1);
    store.Set(kAreaMenu, 141, 2);
    FormatEventFixMode(text);
    EXPECT_STREQ(text, "Master Mode");
    EXPECT_EQ(IsEventFixMode<2>(), 1);
    EXPECT_EQ(SelectEventFixCaption(), 3);
    RoleView& dialog = Register(MenuViewRole::EventFixModeDialog);
    // The caption also depends on the active view. The stored mode is unchanged, but the caption
    // drops from 3 to 0 while the dialog is on top.
    OpenRoleView(MenuViewRole::EventFixModeDialog);
    EXPECT_EQ(GetMenuManager().GetActiveView(), &dialog);
    EXPECT_EQ(SelectEventFixCaption(), 0);
    EXPECT_EQ(IsEventFixAppendSelectable(), 1);
    store.Set(kAreaMenu, 21, 7);
    EXPECT_EQ(IsEventFixAppendSelectable(), 0);
}

TEST_F(TraceViewCallbacksTest, StartStopHandlersReturnTheModesPair)
{
    // This key has no handlers and merely serves as the argument when the selector functions are
    // called directly.
    TOtdrStartStopEventKey key(nullptr, nullptr, nullptr);
    store.Set(kAreaMenu, 21, 13);
    store.Set(kAreaAcquisition, 96, 1);
    const ActionRecordPair* pair = SelectAverageStartStop(key);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(std::make_pair(pair->start.area, pair->start.function), std::make_pair(9, 103));
    EXPECT_EQ(std::make_pair(pair->stop.area, pair->stop.function), std::make_pair(9, 2));

    // The key sends the start record: its running flag was cleared first.
    TOtdrStartStopEventKey averaging(nullptr, nullptr, &SelectAverageStartStop);
    averaging.OnKey(UiEvent{1, 0, 0}, 0);
    // The second press posts start function 103 again and not stop function 2, so a press by
    // itself does not turn the key over to stop.
    averaging.OnKey(UiEvent{1, 0, 0}, 0);
    EXPECT_EQ(store.PostedTo(kAreaAcquisition), (Pairs{{103, 0}, {103, 0}}));

    store.Set(kAreaMenu, 21, 10);
    pair = SelectRealtimeStartStop(key);
    EXPECT_EQ(std::make_pair(pair->start.area, pair->start.function), std::make_pair(23, 13));
    EXPECT_EQ(pair->stop.function, 5);
    store.Set(kAreaMenu, 21, 1);
    // Item 96 is still 1 from the first part, but with menu item 21 at 1 the start function
    // follows item 15 instead: 3 gives 91 and 0 gives 1.
    store.Set(kAreaAcquisition, 15, 3);
    EXPECT_EQ(SelectAverageStartStop(key)->start.function, 91);
    store.Set(kAreaAcquisition, 15, 0);
    EXPECT_EQ(SelectAverageStartStop(key)->start.function, 1);
}

TEST_F(TraceViewCallbacksTest, AnalysisClusterSelector)
{
    struct Case {
        uint16_t menu25;
        uint16_t setting;
        uint16_t detail;
        uint8_t list;
    };
    // For menu25 0 and 1 a nonzero setting gives list 2. With setting 0 the results part: {0, 0,
    // 0} gives 1 and {1, 0, 1} gives 0. Values 2 and 3 give lists 3 and 4, and 9 falls back to 0.
    const Case cases[] = {{0, 1, 0, 2}, {1, 3, 1, 2}, {0, 0, 0, 1}, {1, 0, 1, 0}, {2, 0, 0, 3}, {3, 0, 0, 4}, {9, 0, 0, 0}};
    for (const Case& c : cases) {
        store.Set(kAreaMenu, 25, c.menu25);
        store.Set(kAreaAcquisition, 15, c.setting);
        store.Set(kAreaAcquisition, 84, c.detail);
        EXPECT_EQ(SelectFaultLocatorSetupDialog(), c.list) << c.menu25 << " " << c.setting;
    }
}

TEST_F(TraceViewCallbacksTest, CloseAnalysisMenusClosesDeepestFirstAndKeepsTheOtdrCluster)
{
    RoleView& otdr = Register(MenuViewRole::OtdrMenu);
    RoleView& box = Register(MenuViewRole::AnalysisBoxRadio);
    RoleView& top = Register(MenuViewRole::SetupDialog);
    // The order of opening builds the stack, with the OTDR menu at the bottom and the setup dialog
    // on top. Closing has to remove the upper two and stop at the OTDR menu.
    for (RoleView* view : {&otdr, &box, &top}) {
        view->mask = 0x100;
        view->Open(0);
    }
    store.Set(kAreaMenu, 87, 1);
    CloseAnalysisMenus();
    EXPECT_EQ(GetMenuManager().GetTopView(), &otdr);
    // The list records what the callbacks post and not the test's own Set calls, so it is empty
    // although item 87 was written above.
    EXPECT_TRUE(store.sets.empty());
}

TEST_F(TraceViewCallbacksTest, CloseAnalysisMenusLeavesTheEventMapSubMode)
{
    store.Set(kAreaMenu, 29, 1);
    store.Set(kAreaMenu, 21, 13);
    CloseAnalysisMenus();
    // The write that moves item 29 from 1 to 3 must come before the two that follow it.
    EXPECT_EQ(store.PostedTo(kAreaMenu), (Pairs{{29, 3}, {5, 0}, {120, 0}}));
}

TEST_F(TraceViewCallbacksTest, PonModeLimitsTheRange)
{
    store.Set(kAreaAcquisition, 20, 2000);
    SetMeasurementMode(5);
    // The range of 2000 is cut to 1000, and this is posted before the mode itself, which goes out
    // last.
    EXPECT_EQ(store.PostedTo(kAreaAcquisition), (Pairs{{20, 1000}, {24, 2}, {15, 5}}));
}

TEST_F(TraceViewCallbacksTest, SettingLockAsksBeforeLeavingModeZero)
{
    Register(MenuViewRole::LockCodeField1);
    host.adminPin = "1234";
    SettingUnlocked = 0;
    store.Set(kAreaSystem, 45, 1);
    // With the lock on and not yet opened, the request posts nothing. It is remembered, though:
    // entering the matching PIN below sets mode 3 without a second call.
    SetMeasurementMode(3);
    EXPECT_TRUE(store.PostedTo(kAreaAcquisition).empty());
    SetLockPinEntry(1234);
    EXPECT_EQ(store.Get(kAreaAcquisition, 15), 3);
    SettingUnlocked = 0;
}

TEST_F(TraceViewCallbacksTest, DivisionListAndKnobSteps)
{
    // Index 0 is the entry for the largest integer, the same pair that GetDistancePerDivision()
    // maps back to 0.
    SetDistancePerDivision(0);
    EXPECT_EQ(store.Get(kAreaDisplay, 17), 2147483647);
    host.viewerDivision = 15000;
    host.viewerLargest = 6000000;
    // The step starts from the viewer's 15000 and not from the stored value, which is still the
    // largest integer here, so one step up gives 20000.
    StepDivideDistance(1);
    EXPECT_EQ(store.Get(kAreaDisplay, 17), 20000);
    StepDivideDistance(-1);
    EXPECT_EQ(store.Get(kAreaDisplay, 17), 10000);
    // The viewer now already shows its largest division. The next step up posts item 13 and leaves
    // the division in item 17 alone.
    host.viewerLargest = 15000;
    store.sets.clear();
    StepDivideDistance(1);
    EXPECT_EQ(store.PostedTo(kAreaDisplay), (Pairs{{13, 1}}));
}

TEST_F(TraceViewCallbacksTest, FiveFailedTriesKeepTheSlot)
{
    store.Set(kAreaAnalysis, 55, 2);
    SelectNextLoadedTrace(0);
    // With no valid viewer the search ends by posting the slot it started from. Once viewer 1 is
    // valid, the same call moves from 2 to 1.
    EXPECT_EQ(store.PostedTo(kAreaAnalysis), (Pairs{{55, 2}}));
    host.validViewers = {1};
    SelectNextLoadedTrace(0);
    EXPECT_EQ(store.Get(kAreaAnalysis, 55), 1);
}

TEST_F(TraceViewCallbacksTest, EventSearchVariantSearchesAnEmptyTrace)
{
    host.slotsByWavelength[1550] = 3;
    SetCurrentTraceWavelength(5);
    // Code 5 stands for 1550, which the host maps to slot 3. That slot must be selected before the
    // search is posted, or the search would start with the earlier trace still selected.
    EXPECT_EQ(store.PostedTo(kAreaAnalysis), (Pairs{{55, 3}, {18, 0}}));
}

TEST_F(TraceViewCallbacksTest, KnobUpdatesDirectlyOnlyInTraceModes)
{
    const std::pair<uint16_t, bool> cases[] = {{1, true}, {4, true}, {7, true}, {9, true}, {14, true},
                                               {2, false}, {8, false}};
    for (const auto& [mode, direct] : cases) {
        host.directUpdates.clear();
        store.Set(kAreaMenu, 21, mode);
        SetTraceKnobValue<44>(7);
        EXPECT_EQ(host.directUpdates.size(), direct ? 1u : 0u) << mode;
    }
    // Nothing is posted in any of the modes, not even in 2 and 8, where the direct update is left
    // out as well.
    EXPECT_TRUE(store.sets.empty());
}

TEST_F(TraceViewCallbacksTest, MarkerModeUnlinksTheMarkerClusters)
{
    RoleView& otdr = Register(MenuViewRole::OtdrMenu);
    RoleView& marker = Register(MenuViewRole::TwoPointMarkerMenu);
    RoleView& top = Register(MenuViewRole::SetupDialog);
    for (RoleView* view : {&otdr, &marker, &top}) {
        view->Open(0);
    }
    SetMarkerModeSetting(1);
    EXPECT_EQ(store.Get(kAreaMenu, 28), 1);
    // The marker menu sat between these two views, so taking it out must join its upper neighbour
    // to its lower one.
    EXPECT_EQ(top.GetNext(), &otdr);
}

TEST_F(TraceViewCallbacksTest, NewProjectReplacesTheProjectMenu)
{
    RoleView& project = Register(MenuViewRole::MultiCoreLossTestMenu);
    RoleView& fresh = Register(MenuViewRole::NewProjectMenu);
    project.mask = 0x100;
    project.Open(0);
    OpenNewProjectMenu();
    EXPECT_EQ(GetMenuManager().GetTopView(), &fresh);
    // With no view beneath the new menu, the project menu has really been closed and not merely
    // covered.
    EXPECT_EQ(fresh.GetNext(), nullptr);
}

TEST_F(TraceViewCallbacksTest, MeasurementDialogAnswers)
{
    ConfirmMeasurementDialog();
    CancelMeasurementDialog();
    // Confirming sends 0 and cancelling sends 1, so the number must not be read as a yes flag.
    EXPECT_EQ(host.returnRequests, (std::vector<uint16_t>{0, 1}));
}

} // namespace
