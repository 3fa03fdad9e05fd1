/*
 * Covers the page toggles, list selectors, steppers, predicates and text builders behind the trace
 * menus. Inputs reach the callbacks by several routes: the fake store, the host fake, the shared
 * instrument status, and setters for state kept outside the fixture. Some of that outside state
 * survives a test, so several tests save and restore it, set it to a known value first, or compare
 * against what they read on entry.
 */
#include "support/menus/callbacks/CallbackTestSupport.h"

#include "measure/MultiFiberLossTestSetting.h"
#include "menus/callbacks/TraceMenuRules.h"
#include "menus/callbacks/TraceMenuState.h"
#include "menus/callbacks/WavelengthCaptions.h"
#include "menus/engine/MenuKeyTables.h"
#include "platform/status/DisplayFlags.h"
#include "widgets/rotary/TouchListStyle.h"

#include <array>

namespace {

using namespace callback_test;

class TraceMenuCallbacksTest : public CallbackTest {
protected:
    // The fake views registered by FallbackTextsByControl are locals of that test and are already
    // destroyed when this runs. The registrations and the text rule are therefore dropped here, so
    // that no later lookup can match an address that no longer belongs to a view.
    void TearDown() override
    {
        ClearRotaryFallbackControls();
        InstallRotaryFallbackTextRule(nullptr);
        CallbackTest::TearDown();
    }
};

TEST_F(TraceMenuCallbacksTest, FourQuarterPagePressesReturnToZero)
{
    // The page counter is not reset by the fixture, so the test compares with the page found on
    // entry instead of with 0. Four presses from any page below 4 must come back to it.
    const uint8_t start = GetTopMenuPage();
    for (int i = 0; i < 4; ++i) {
        NextTopMenuPage();
        EXPECT_LT(GetTopMenuPage(), 4);
    }
    EXPECT_EQ(GetTopMenuPage(), start);
    const uint8_t half = GetHalfPage();
    ToggleHalfPage();
    EXPECT_NE(GetHalfPage(), half);
    ToggleHalfPage();
    EXPECT_EQ(GetHalfPage(), half);
    ShowOtdrMenuSecondPage();
    EXPECT_EQ(IsOtdrMenuSecondPage(), 1);
    ShowOtdrMenuFirstPage();
    EXPECT_EQ(IsOtdrMenuSecondPage(), 0);
}

TEST_F(TraceMenuCallbacksTest, EscapeClusterSelectors)
{
    struct Case {
        uint16_t value;
        uint8_t deleteList;
        uint8_t routeList;
    };
    // Both selectors get the same value and differ at 100 and 101. The delete list is 0 for 101
    // and the route list is 0 for 100; each treats the other's special value like the ordinary 7
    // and returns 3.
    const Case cases[] = {{0, 1, 1}, {1, 1, 1}, {2, 2, 2}, {100, 3, 0}, {101, 0, 3}, {7, 3, 3}};
    for (const Case& c : cases) {
        SetDeletePointMode(c.value);
        SetRoutePick(c.value);
        EXPECT_EQ(SelectDeletePointList(), c.deleteList) << c.value;
        EXPECT_EQ(SelectRoutePickList(), c.routeList) << c.value;
    }
    EXPECT_EQ(GetDeletePointMode(), 7);
    MarkRoutePickChanged();
    SetRoutePick(100);
    EXPECT_EQ(SelectRoutePickList(), 0);
}

TEST_F(TraceMenuCallbacksTest, DivisionDistanceStep)
{
    struct Case {
        int32_t value;
        int32_t direction;
        int32_t expected;
    };
    // A value between two steps goes to the neighbour in the given direction: 150 becomes 200 or
    // 100. Direction 0 steps down like -1, so 200 becomes 100. The ends hold, with 100 staying at
    // 100 and 6000000 at 6000000. Values beyond the ends, 50 and 7000000, come back unchanged even
    // when the step would lead towards the list.
    const Case cases[] = {
        {150, 1, 200},       {150, -1, 100},          {100, -1, 100},   {6000000, 1, 6000000},
        {200, 1, 500},       {200, 0, 100},           {50, 1, 50},      {7000000, -1, 7000000},
        {3500000, 1, 4000000}, {4000000, -1, 3000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StepDistancePerDivision(c.value, c.direction), c.expected) << c.value << "/" << c.direction;
    }
    store.Set(kAreaDisplay, 17, 5000);
    EXPECT_EQ(GetDistancePerDivision(), 6);
    // Index 0 is returned both for this largest value and for one that matches no step, such as
    // 1234, so the index alone does not tell the two apart.
    store.Set(kAreaDisplay, 17, 2147483647);
    EXPECT_EQ(GetDistancePerDivision(), 0);
    store.Set(kAreaDisplay, 17, 1234);
    EXPECT_EQ(GetDistancePerDivision(), 0);
}

TEST_F(TraceMenuCallbacksTest, FibreCountLimitsFollowTheTapeSize)
{
    struct Case {
        int32_t tape;
        int32_t maximum;
    };
    // The first five limits equal 100 divided by tape + 1 with the fraction dropped: tape 2 gives
    // 100 / 3 = 33 and tape 7 gives 100 / 8 = 12. Tapes 8 and 9 fall back to 100.
    const Case cases[] = {{0, 100}, {1, 50}, {2, 33}, {5, 16}, {7, 12}, {8, 100}, {9, 100}};
    for (const Case& c : cases) {
        store.Set(kAreaPowerMeter, 58, c.tape);
        EXPECT_EQ(GetMaxFiberCount(), c.maximum) << c.tape;
    }
    EXPECT_EQ(GetMinFiberCount(), 10);
}

TEST_F(TraceMenuCallbacksTest, FallbackTextsByControl)
{
    menu_engine_test::FakeView range;
    menu_engine_test::FakeView sampling;
    menu_engine_test::FakeView names;
    menu_engine_test::FakeView other;
    ASSERT_TRUE(RegisterRotaryFallbackControl(&range, RotaryFallbackKind::Auto));
    ASSERT_TRUE(RegisterRotaryFallbackControl(&sampling, RotaryFallbackKind::SamplingTable));
    ASSERT_TRUE(RegisterRotaryFallbackControl(&names, RotaryFallbackKind::NoText));
    InstallMenuCallbackRules();
    // The text depends on the control as well as on the value: 7 gives 0 on the sampling and name
    // controls but 2133 on the unregistered one. The sampling control also tells values apart,
    // with texts for 20 and 0x8000 and 0 for 7.
    EXPECT_EQ(GetRotaryFallbackTextId(5, &range), 2701);
    EXPECT_EQ(GetRotaryFallbackTextId(20, &sampling), 2194);
    EXPECT_EQ(GetRotaryFallbackTextId(0x8000, &sampling), 2857);
    EXPECT_EQ(GetRotaryFallbackTextId(7, &sampling), 0);
    EXPECT_EQ(GetRotaryFallbackTextId(7, &names), 0);
    EXPECT_EQ(GetRotaryFallbackTextId(7, &other), 2133);
}

TEST_F(TraceMenuCallbacksTest, HardKeyButtonsHandKeysToTheMenuManager)
{
    menu_engine_test::FakeKey key;
    const KeyTableEntry entry{0, &key};
    const KeyTable table = menu_engine_test::MakeKeyTable(entry);
    GetMenuManager().Init(&table, &table);
    TapRealtimeKey();
    PressAverageKey();
    // The two calls must deliver three events in all, with phases 0, 1 and 1. The size is asserted
    // so that a shorter list stops the test before the elements are indexed.
    ASSERT_EQ(key.events.size(), 3u);
    EXPECT_EQ(key.events[0].phase, 0);
    EXPECT_EQ(key.events[1].phase, 1);
    EXPECT_EQ(key.events[2].phase, 1);
    // The table, its entry and the key are locals, so the manager has to be given the regular
    // tables again before they go out of scope.
    GetMenuManager().Init(&GetNormalKeyTable(), &GetAlternateKeyTable());
}

TEST_F(TraceMenuCallbacksTest, RefreshButtonsRaiseTheDisplayRequests)
{
    MenuRefreshRequest.store(0);
    TraceRefreshRequest.store(0);
    RequestMenuRefresh();
    EXPECT_EQ(MenuRefreshRequest.load(), 1);
    EXPECT_EQ(TraceRefreshRequest.load(), 0);
    // The menu request is lowered before the second call. The 1 seen afterwards therefore comes
    // from RequestTraceRefresh(), which raises both requests, whereas RequestMenuRefresh() left
    // the trace request at 0.
    MenuRefreshRequest.store(0);
    RequestTraceRefresh();
    EXPECT_EQ(MenuRefreshRequest.load(), 1);
    EXPECT_EQ(TraceRefreshRequest.load(), 1);
    MenuRefreshRequest.store(0);
    TraceRefreshRequest.store(0);
}

TEST_F(TraceMenuCallbacksTest, PredicatesFollowTheRunningMeasurement)
{
    CInstrumentStatus& status = GetInstrumentStatus();
    EXPECT_EQ(IsMeasurementIdle(), 1);
    EXPECT_EQ(SelectMeasurementKeyCaption(), 0);
    status.SetAveragingRunning(true);
    EXPECT_EQ(IsMeasurementIdle(), 0);
    EXPECT_EQ(IsNotAveraging(), 0);
    EXPECT_EQ(SelectMeasurementKeyCaption(), 2);
    // Averaging is lowered before realtime is raised, so caption 1 comes from realtime alone.
    // IsNotAveraging() ignores realtime and is 1 again.
    status.SetAveragingRunning(false);
    status.SetRealtimeRunning(true);
    EXPECT_EQ(IsNotAveraging(), 1);
    EXPECT_EQ(SelectMeasurementKeyCaption(), 1);
    status.SetRealtimeRunning(false);

    store.Set(kAreaMenu, 87, 1);
    EXPECT_EQ(IsMarkerMenuEnabled(), 1);
    // A running schedule overrides the stored setting: item 87 is still 1, yet the marker menu
    // becomes disabled.
    status.SetScheduleMeasurement(true);
    EXPECT_EQ(IsMarkerMenuEnabled(), 0);
    EXPECT_EQ(IsScheduleRunning(), 1);
    status.SetScheduleMeasurement(false);

    store.Set(kAreaAnalysis, 56, 1);
    EXPECT_EQ(SelectMultiTraceCaption(), 0);
    store.Set(kAreaAnalysis, 56, 0);
    EXPECT_EQ(SelectMultiTraceCaption(), 1);
}

TEST_F(TraceMenuCallbacksTest, TargetPortNeedsTheFlagAndAPortWavelength)
{
    host.portWavelengths = 1;
    SetLossTestPortFlag(0);
    EXPECT_EQ(IsTargetPortSelectable(), 0);
    SetLossTestPortFlag(1);
    EXPECT_EQ(IsTargetPortSelectable(), 1);
    // The flag is still 1 here, so the missing port wavelength alone makes the port unselectable,
    // just as the missing flag did before.
    host.portWavelengths = 0;
    EXPECT_EQ(IsTargetPortSelectable(), 0);
    SetLossTestPortFlag(0);
}

TEST_F(TraceMenuCallbacksTest, PreviousProjectKeyFollowsTheLossTestItem)
{
    CMultiFiberLossTestSetting& setting = GetMultiFiberLossTestSetting();
    // The setting object is shared, so its test item is saved first and put back at the end.
    const uint16_t item = setting.GetTestItem();
    setting.SetTestItem(0);
    EXPECT_EQ(HasNoPreviousProject(), 1);
    setting.SetTestItem(2);
    EXPECT_EQ(HasNoPreviousProject(), 0);
    setting.SetTestItem(item);
}

TEST_F(TraceMenuCallbacksTest, ReferenceDefaultsGoToTheLossTestScreen)
{
    SetMmfReferenceDefault();
    SetSmfReferenceDefault();
    // The list keeps the order of the calls: -20000 comes from the MMF default and -3000 from the
    // SMF default.
    EXPECT_EQ(host.referenceDefaults, (std::vector<int32_t>{-20000, -3000}));
}

TEST_F(TraceMenuCallbacksTest, WavelengthRadiosListTheMeasurement)
{
    // The third slot is off and the fourth holds 6, yet the lists end after 5 and 3. An off slot
    // ends the list instead of being skipped, and the partition count is 2 accordingly.
    store.SetSlots(5, 3, -1, 6);
    std::array<RadioItem, kWavelengthItemCapacity> items{};
    EXPECT_EQ(Codes(items.data(), ListTraceWavelengths(items.data())), (std::vector<int32_t>{5, 3}));
    EXPECT_EQ(ListPartitionLines(items.data()), 2);
    store.Set(kAreaAcquisition, 93, 2);
    EXPECT_EQ(Codes(items.data(), ListMeasuredWavelengths(items.data())), (std::vector<int32_t>{5, 3}));
}

TEST_F(TraceMenuCallbacksTest, MeasurementFileLine)
{
    struct Case {
        uint16_t kind;
        int32_t function;
        uint16_t projectState;
        bool letters;
        const char* line;
    };
    host.fileName = "TRACE001.SOR";
    store.SetText(kAreaFiberScope, 10, "PROBE.BMP");
    host.fiberNumber = 12;
    host.currentTrace = 2;
    // Kind 14 gives an empty line. For kind 1, function 8 takes the fibre scope name, and function
    // 7 in project state 3 builds a name from the fibre number: 12 is padded to "0012", and trace
    // 2 adds "c" when letters are on. In project state 1 the trace file name is used instead.
    // Kinds 19 and 20 put a picture ending behind the trace name.
    const Case cases[] = {
        {14, 1, 0, false, ""},
        {1, 8, 0, false, "PROBE.BMP"},
        {1, 7, 3, true, "0012c.BMP"},
        {1, 7, 3, false, "0012.BMP"},
        {1, 7, 1, false, "TRACE001.SOR"},
        {19, 1, 0, false, "TRACE001.SOR | .BMP"},
        {20, 1, 0, false, "TRACE001.SOR | .JPG"},
    };
    for (const Case& c : cases) {
        store.Set(kAreaFile, 25, c.kind);
        store.Set(kAreaMenu, 21, c.function);
        host.projectState = c.projectState;
        host.traceLetters = c.letters;
        // A fresh zeroed buffer in each round keeps the previous case's line from satisfying the
        // next check.
        std::array<char, kCallbackTextBytes> text{};
        FormatMeasurementFileLine(text.data());
        EXPECT_STREQ(text.data(), c.line);
    }
}

TEST_F(TraceMenuCallbacksTest, ActionsOpenTheirViews)
{
    RoleView& stop = Register(MenuViewRole::ScheduleStopDialog);
    OpenScheduleStopDialog();
    EXPECT_EQ(stop.opened, 1);
    // Unregistered pictures and alerts are left alone.
    PrepareMarkerImageDialog();
    // No expectation follows these two calls; they pass by returning with no view registered for
    // them.
    ConfirmDeleteAllCoreData();
}

} // namespace
