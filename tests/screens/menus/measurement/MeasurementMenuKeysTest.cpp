/*
 * Checks the soft-key menus of the measurement screens and the hard keys that open or start them.
 * The helpers run a cluster's list selector before reading a key, because settings and the
 * real-time page decide which controls are shown. Expected values are held in tables of settings,
 * keys and requests, and the loops drive the real key objects through them. Those key objects and
 * the current real-time page outlive a single test, so SetUp clears the running state and returns
 * to page 0. The drawing check runs in a process of its own, since the display is shared with
 * other screen tests.
 */
#include "screens/menus/measurement/MeasurementMenuKeys.h"

#include "menus/engine/MenuKeyTables.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "menus/engine/MenuViewSets.h"
#include "params/GramAreaId.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/measurement/KnobKeys.h"
#include "screens/menus/measurement/MeasurementDialogs.h"
#include "screens/menus/measurement/MeasurementMenuScreens.h"
#include "screens/menus/measurement/TopMenuScreens.h"
#include "screens/menus/power/PowerAdjustmentScreens.h"
#include "support/screens/menus/ScreenDrawCheck.h"
#include "support/screens/menus/ScreenRulesTestSupport.h"
#include "widgets/controls/Button.h"
#include "widgets/controls/PlaceholderControls.h"
#include "widgets/controls/PopUp.h"
#include "widgets/controls/Switcher.h"

#include "support/platform/kernel/KernelTestSupport.h"
#include "support/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <tuple>
#include <vector>

namespace {

using namespace lumidoc::screens::test;

class MeasurementMenuKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BuildScreenDeclarations();
        RealtimeStartStopKey->ClearRunning();
        // The page can only be toggled here, not set, so it is read first; toggling without the
        // check would turn page 0 into page 1.
        if (GetRealtimePage() != 0) {
            ToggleRealtimePage();
        }
    }
    // A press takes two events with the same key bit, the first field being 0 and then 1.
    static void PressKey(TView& view, int32_t key)
    {
        const uint16_t bit = static_cast<uint16_t>(SoftKeyBit(key));
        view.HandleEvent(UiEvent{0, bit, 0});
        view.HandleEvent(UiEvent{1, bit, 0});
    }
    // Keys count from 1 and controls from 0, so key 5 is controls[4]. The selector must run first,
    // or the list could still be the one chosen under earlier settings.
    static TControl* Key(TCluster2& cluster, int32_t key)
    {
        cluster.RunListSelector();
        return cluster.GetControlList()->controls[key - 1];
    }
    // Tries the control types that carry a label in turn and gives 0 for anything else, a null
    // control included. A 0 in an expected row therefore means a key without a label of its own.
    static uint32_t LabelOf(TControl* control)
    {
        if (auto* button = dynamic_cast<TActionButton*>(control)) {
            return button->GetLabelId();
        }
        if (auto* popUp = dynamic_cast<TPopUp*>(control)) {
            return popUp->GetDescriptor()->common.labelId;
        }
        if (auto* radio = dynamic_cast<TRadioButton*>(control)) {
            return radio->GetDescriptor()->common.labelId;
        }
        return 0;
    }
    // A match anywhere in the record counts, so a loop that looks for the absence of a request has
    // to clear the record for each case.
    static bool Sent(int32_t area, int32_t function, int32_t value)
    {
        const auto& sets = ScreenGrams().sets;
        return std::find(sets.begin(), sets.end(), std::make_tuple(area, function, value)) != sets.end();
    }

    // The emptier is declared last and so destroyed first, while the gram scope still exists.
    ScreenGramScope grams;
    ScreenStackEmptier emptier;
};

TEST_F(MeasurementMenuKeysTest, KnobControlsFillTheKnobSetInTableOrder)
{
    // One expected knob control. Those with a format are stepped numbers; those without pick from
    // a list.
    struct Row {
        KnobControl knob;
        int32_t area; // -1: value ops
        int32_t function;
        uint32_t flags;
        const char* format; // null: a list
    };
    // Knob5 and DistanceScale both use Display 12, one as a stepped number and the other as a
    // list, so area and function alone don't identify a knob.
    const Row rows[] = {
        {KnobControl::TraceCursor, -1, -1, 4, "%2d"},
        {KnobControl::Knob2, kAreaAnalysis, 2, 4, "%2d"},
        {KnobControl::Knob3, kAreaDisplay, 11, 4, "%2d"},
        {KnobControl::DivideDistance, -1, -1, 4, "%2d"},
        {KnobControl::Knob5, kAreaDisplay, 12, 4, "%2d"},
        {KnobControl::CurrentEvent, kAreaAnalysis, 44, 4, "%2d"},
        {KnobControl::Knob7, kAreaAnalysis, 79, 4, "%2d"},
        {KnobControl::DistanceScale, kAreaDisplay, 12, 0x104, nullptr},
        {KnobControl::LevelScale, kAreaDisplay, 19, 0x104, nullptr},
        {KnobControl::PowerMeter1, kAreaPowerMeter, 43, 4, "%2d"},
        {KnobControl::PowerMeter2, kAreaPowerMeter, 44, 4, "%2d"},
        {KnobControl::PowerMeter3, kAreaPowerMeter, 45, 4, "%2d"},
        {KnobControl::PowerMeter4, kAreaPowerMeter, 102, 4, "%1u"},
        {KnobControl::PowerMeterList1, kAreaPowerMeter, 104, 0x104, nullptr},
        {KnobControl::PowerMeterList2, kAreaPowerMeter, 105, 0x104, nullptr},
        {KnobControl::MultiFiber1, kAreaMultiFiber, 1, 4, "%2d"},
        {KnobControl::MultiFiber2, kAreaMultiFiber, 2, 4, "%2d"},
        {KnobControl::MultiFiber3, kAreaMultiFiber, 3, 4, "%2d"},
        {KnobControl::Rerouting1, kAreaRerouting, 2, 4, "%2d"},
        {KnobControl::Rerouting2, kAreaRerouting, 3, 4, "%2d"},
        {KnobControl::Rerouting3, kAreaRerouting, 4, 4, "%2d"},
        {KnobControl::Schedule1, kAreaSchedule, 54, 4, "%2d"},
        {KnobControl::Schedule2, kAreaSchedule, 55, 4, "%2d"},
        {KnobControl::Schedule3, kAreaSchedule, 56, 4, "%2d"},
    };
    // Ties the table to the enum: a knob added there without a row here fails at once.
    ASSERT_EQ(std::size(rows), static_cast<size_t>(KnobControl::Count));
    for (const Row& row : rows) {
        TRotaryRadioButton* control = GetKnobValueControl(row.knob);
        ASSERT_NE(control, nullptr) << static_cast<int>(row.knob);
        // Both lookups must give the same object, or the knob set and the value controls would
        // drift apart.
        EXPECT_EQ(GetKnobControl(row.knob), control);
        const RadioButtonDescriptor& record = *control->GetDescriptor();
        EXPECT_EQ(record.common.typeCode, 0x23u);
        EXPECT_EQ(record.common.eventMask, 0xE01u);
        EXPECT_EQ(record.common.flags, row.flags);
        // The knob controls all take the place of soft key 1, since they replace one another
        // there.
        EXPECT_EQ(record.common.topLeft, SoftKeyTopLeft(1));
        EXPECT_EQ(record.common.bottomRight, SoftKeyBottomRight(1));
        EXPECT_EQ(record.key.area, row.area) << static_cast<int>(row.knob);
        EXPECT_EQ(record.key.function, row.function) << static_cast<int>(row.knob);
        auto* delta = dynamic_cast<TOtdrDeltaRotaryRB*>(control);
        // A null format must go with a control that is not a delta rotary. The four list rows are
        // also the ones with flags 0x104, which is the usual 4 plus 0x100.
        ASSERT_EQ(delta != nullptr, row.format != nullptr) << static_cast<int>(row.knob);
        if (delta != nullptr) {
            EXPECT_STREQ(delta->GetRange()->formatText, row.format);
            EXPECT_EQ(delta->GetRange()->maxValue, 0);
            EXPECT_EQ(delta->GetRange()->minValue, 0);
            EXPECT_FALSE(delta->HasCursor());
            // Value ops are present exactly where the row has no area, as for TraceCursor and
            // DivideDistance; the others are reached through their area and function.
            EXPECT_EQ(delta->GetDeltaOps() != nullptr, row.area == -1);
        }
    }
    EXPECT_EQ(GetKnobValueControl(KnobControl::DistanceScale)->GetDescriptor()->GetItemCount(), 13);
    EXPECT_EQ(GetKnobValueControl(KnobControl::LevelScale)->GetDescriptor()->GetItemCount(), 6);
}

TEST_F(MeasurementMenuKeysTest, KnobKeysHoldTheKnobControlOfTheMomentOnKeyOne)
{
    const ClusterControlList& page = *KnobKeys->GetControlList();
    EXPECT_EQ(page.keyMask, 0xF3Fu);
    EXPECT_EQ(page.controlCount, 6);
    EXPECT_EQ(page.topLeft, PackPoint(680, 62));
    EXPECT_EQ(page.bottomRight, PackPoint(799, 542));
    // The page starts with the trace cursor on key one, and the other five keys hold empty
    // placeholders.
    EXPECT_EQ(page.controls[0], GetKnobValueControl(KnobControl::TraceCursor));
    for (int32_t key = 1; key < 6; ++key) {
        EXPECT_NE(dynamic_cast<TNothingCntl*>(page.controls[key]), nullptr) << key;
    }
    int32_t candidates = 0;
    // The candidate list ends with a null pointer. Its index is cast to KnobControl, so the
    // candidates have to follow the enum from its first value.
    while (page.focusCandidates[candidates] != nullptr) {
        EXPECT_EQ(page.focusCandidates[candidates], GetKnobValueControl(static_cast<KnobControl>(candidates)));
        ++candidates;
    }
    // Seven candidates reach from TraceCursor to Knob7; the scales, power meters and later knobs
    // are not among them.
    EXPECT_EQ(candidates, 7);
}

TEST_F(MeasurementMenuKeysTest, AKnobStepSendsARelativeRequestForItsSetting)
{
    auto* knob = dynamic_cast<TOtdrDeltaRotaryRB*>(GetKnobValueControl(KnobControl::Knob3));
    ASSERT_NE(knob, nullptr);
    knob->StepValue(1);
    const auto& sets = ScreenGrams().sets;
    // Looks only at the low byte of the area and at the function. Sent would demand an exact area
    // word and value, which a relative request need not have.
    EXPECT_TRUE(std::any_of(sets.begin(), sets.end(), [](const auto& set) {
        return (std::get<0>(set) & 0xFF) == kAreaDisplay && std::get<1>(set) == 11;
    }));
}

TEST_F(MeasurementMenuKeysTest, RealtimeNextAlternatesThePagesAndThePageSurvivesClosing)
{
    // The 0 on the second page is key 3, for which LabelOf finds no label.
    const std::array<std::array<uint32_t, 5>, 2> pages = {{{4123, 4124, 4125, 4102, 4126},
                                                           {4127, 4128, 0, 4129, 4130}}};
    GetMenuManager().OpenView(&RealtimeKeys);
    EXPECT_EQ(RealtimeKeys->GetCaptionId(), 2806u);
    // Three presses go through pages 0, 1 and 0, so the way back is checked as well as the way
    // forward. The third press leaves page 1 showing.
    for (int32_t press = 0; press < 3; ++press) {
        std::array<uint32_t, 5> labels{};
        for (int32_t key = 1; key <= 5; ++key) {
            labels[key - 1] = LabelOf(Key(RealtimeKeys.Get(), key));
        }
        EXPECT_EQ(labels, pages[press % 2]) << press;
        // Only the first page has a guide text, so it must change together with the labels.
        EXPECT_EQ(RealtimeKeys->GetControlList()->guideTextId, press % 2 == 0 ? 4131u : 0u);
        PressKey(RealtimeKeys.Get(), 5);
    }
    GetMenuManager().CloseTop();
    // Closing the menu keeps page 1, and the next reading of key 1 gives the second page's label.
    EXPECT_EQ(GetRealtimePage(), 1);
    EXPECT_EQ(LabelOf(Key(RealtimeKeys.Get(), 1)), 4127u);
}

TEST_F(MeasurementMenuKeysTest, ConditionKeysFollowTheirMenuSwitches)
{
    struct Case {
        int32_t page;
        int32_t key;
        int32_t area;
        int32_t function;
    };
    // The first three keys follow Menu settings, while key 2 of the second page follows one of the
    // Acquisition area.
    const Case cases[] = {{0, 2, kAreaMenu, 69}, {0, 3, kAreaMenu, 70}, {1, 1, kAreaMenu, 71},
                          {1, 2, kAreaAcquisition, 64}};
    for (const Case& c : cases) {
        if (GetRealtimePage() != c.page) {
            ToggleRealtimePage();
        }
        // Takes each switch from 0 to 1. The key is fetched again each time, so the list selector
        // runs under the new value.
        for (const int32_t value : {0, 1}) {
            SetScreenGram(c.area, c.function, value);
            EXPECT_EQ(Key(RealtimeKeys.Get(), c.key)->IsEnabled() != 0, value != 0) << c.function << "=" << value;
        }
    }
}

TEST_F(MeasurementMenuKeysTest, StartStopSelectorPicksTheRequestsByInstrumentFunction)
{
    struct Case {
        int32_t function;
        ActionRecord start;
    };
    // Functions 7 and 10 start through their own areas. Functions 1 and 14 both give Acquisition
    // 4, the start shared by functions without an area of their own here.
    const Case cases[] = {{7, {kAreaMultiFiber, 11, 0, 0, 0}},
                          {10, {kAreaRerouting, 13, 0, 0, 0}},
                          {1, {kAreaAcquisition, 4, 0, 0, 0}},
                          {14, {kAreaAcquisition, 4, 0, 0, 0}}};
    for (const Case& c : cases) {
        SetScreenGram(kAreaMenu, 21, c.function);
        const ActionRecordPair* pair = SelectStartStopRecord(RealtimeStartStopKey.Get());
        ASSERT_NE(pair, nullptr);
        // Compares the first three fields of the record: area, function and value.
        EXPECT_EQ(std::make_tuple(pair->start.area, pair->start.function, pair->start.value),
                  std::make_tuple(c.start.area, c.start.function, 0))
            << c.function;
        // Stopping is the same request whichever function is set; only the start differs.
        EXPECT_EQ(std::make_tuple(pair->stop.area, pair->stop.function, pair->stop.value),
                  std::make_tuple(int32_t{kAreaAcquisition}, 5, 0));
        // Choosing a record must not start anything, so the OTDR key stays at rest.
        EXPECT_EQ(OtdrStartStopKey->GetRunning(), 0);
    }
}

TEST_F(MeasurementMenuKeysTest, HardKeysSitAtTheirCodes)
{
    // The table is indexed by key code, so an entry at a wrong index would answer to another hard
    // key.
    const KeyTable& table = GetNormalKeyTable();
    EXPECT_EQ(table[21]->key, &ScaleKey.Get());
    EXPECT_EQ(table[22]->key, &OtdrExecKey.Get());
    EXPECT_EQ(table[23]->key, &RealtimeExecKey.Get());
    EXPECT_EQ(GetStartStopKey(StartStopKeyRole::Second), &RealtimeStartStopKey.Get());
}

TEST_F(MeasurementMenuKeysTest, RealtimeExecStartsAtOnceWithoutTheLock)
{
    SetScreenGram(kAreaMenu, 21, 1);
    // Goes to page 1 first, so that page 0 at the end shows the start has turned it back.
    ToggleRealtimePage();
    // System 44 is not set here, unlike in the lock tests, and the request goes out without a code
    // being entered.
    RealtimeExecKey->OnKey(UiEvent{1, 0, 0}, 0);
    EXPECT_TRUE(Sent(kAreaAcquisition, 4, 0));
    EXPECT_EQ(GetRealtimePage(), 0);
}

// The multi-fibre and rerouting functions start their real-time measurement
// through their own areas, as the measurement screens' START/STOP key does.
TEST_F(MeasurementMenuKeysTest, RealtimeExecStartsThroughTheInstrumentFunctionsArea)
{
    struct Case {
        int32_t function;
        int32_t area;
        int32_t start;
    };
    for (const Case& c : {Case{7, kAreaMultiFiber, 11}, Case{10, kAreaRerouting, 13}}) {
        // Both the running state and the record are cleared for each case, so the second starts as
        // the first did and can find only its own requests.
        RealtimeStartStopKey->ClearRunning();
        ScreenGrams().sets.clear();
        SetScreenGram(kAreaMenu, 21, c.function);
        RealtimeExecKey->OnKey(UiEvent{1, 0, 0}, 0);
        EXPECT_TRUE(Sent(c.area, c.start, 0)) << c.function;
        // Shows that the function's own start replaces the general one and is not sent in addition
        // to it.
        EXPECT_FALSE(Sent(kAreaAcquisition, 4, 0)) << c.function;
    }
}

TEST_F(MeasurementMenuKeysTest, ScaleBoxCoversKeysOneAndTwo)
{
    ScaleKeys->RunListSelector();
    const ClusterControlList& page = *ScaleKeys->GetControlList();
    EXPECT_EQ(page.captionId, 4138u);
    EXPECT_EQ(page.guideTextId, 4139u);
    // One box stands in both slots, so pressing key 1 or key 2 reaches the same control.
    EXPECT_EQ(page.controls[0], page.controls[1]);
    auto* box = dynamic_cast<TBoxRadioButton*>(page.controls[0]);
    ASSERT_NE(box, nullptr);
    // The column of six keys runs from 62 to 542, 80 for each, so a box over two keys ends at 62 +
    // 160 = 222.
    EXPECT_EQ(box->GetDescriptor()->common.bottomRight, PackPoint(799, 222));
    EXPECT_EQ(box->GetDescriptor()->GetItemCount(), 2);
    EXPECT_EQ(ScaleKey->GetCurrentEntry(), &ScaleKeys.Get());
}

TEST_F(MeasurementMenuKeysTest, RequestKeysSendTheirFunctions)
{
    struct Case {
        TCluster2* cluster;
        int32_t key;
        int32_t area;
        int32_t function;
        int32_t value;
    };
    // Range keys 3 and 4 share function 48 and differ only in the value, 1 against 0.
    const Case cases[] = {
        {&MeasRangeKeys.Get(), 3, kAreaAcquisition, 48, 1}, {&MeasRangeKeys.Get(), 4, kAreaAcquisition, 48, 0},
        {&ScaleKeys.Get(), 4, kAreaDisplay, 36, 0},         {&ScaleKeys.Get(), 5, kAreaDisplay, 2, 0},
        {&PowerMonitorKeys.Get(), 1, kAreaPowerMonitor, 3, 0}, {&PowerMonitorKeys.Get(), 3, kAreaPowerMonitor, 17, 0},
        {&VlsKeys.Get(), 2, kAreaLightSource, 7, 0},        {&WarmUpKeys.Get(), 1, kAreaAcquisition, 61, 0},
    };
    for (const Case& c : cases) {
        auto* button = dynamic_cast<TActionButton*>(Key(*c.cluster, c.key));
        ASSERT_NE(button, nullptr) << c.function;
        // Reads the request stored in the button; the button is not pressed, so nothing is sent.
        const ActionRecord& preset = button->GetDescriptor()->preset;
        EXPECT_EQ(std::make_tuple(preset.area, preset.function, preset.value),
                  std::make_tuple(c.area, c.function, c.value));
    }
}

TEST_F(MeasurementMenuKeysTest, VlsAdjustmentOnlyInServiceMode)
{
    // The switcher is fetched once and asked twice: its active child follows System 0 at the time
    // of the call. With 0 it is an empty placeholder, with 1 the pop-up.
    auto* adjustment = dynamic_cast<TSwitcher*>(Key(VlsKeys.Get(), 5));
    ASSERT_NE(adjustment, nullptr);
    SetScreenGram(kAreaSystem, 0, 0);
    EXPECT_NE(dynamic_cast<TNothingCntl*>(adjustment->GetActiveChild()), nullptr);
    SetScreenGram(kAreaSystem, 0, 1);
    auto* popUp = dynamic_cast<TPopUp*>(adjustment->GetActiveChild());
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->GetDescriptor()->views[0], &PowerMeterAdjustmentDialog.Get());
}

TEST_F(MeasurementMenuKeysTest, MenuKindReachesTheMeasurementMenus)
{
    EXPECT_TRUE(IsMenuView(&RealtimeKeys, MenuViewRole::RealTimeMenu));
    // The real-time menu must be known both by its single role and as a member of a view set.
    EXPECT_TRUE(IsMenuSetView(MenuViewSet::RealTimeMenu, &RealtimeKeys));
    EXPECT_TRUE(IsMenuView(&ControlIoKeys, MenuViewRole::RemoteControlMenu));
    EXPECT_TRUE(IsMenuView(&VlsKeys, MenuViewRole::VisibleLightSourceMenu));
    EXPECT_TRUE(IsMenuView(&WarmUpKeys, MenuViewRole::WarmUpMenu));
}

// The widget planes are made once per process; other screen tests change the display.
void CheckEveryMeasurementViewDrawsInsideItsRectangle()
{
    using namespace lumidoc::widgets::test;
    PrepareWidgetScreen();
    BuildScreenDeclarations();
    ScreenGramScope scope;
    // Left, top, right and bottom of the soft-key column, the same corners as the knob page has.
    const WidgetRect keyColumn{680, 62, 799, 542};
    CheckViewsDrawInsideTheirRectangles({{&RealtimeKeys, keyColumn},
                          {&MeasRangeKeys, keyColumn},
                          {&ScaleKeys, keyColumn},
                          {&ControlIoKeys, keyColumn},
                          {&PowerMonitorKeys, keyColumn},
                          {&VlsKeys, keyColumn},
                          {&WarmUpKeys, keyColumn},
                          {&KnobKeys, keyColumn},
                          {&WorkNoticeDialog, {280, 50, 670, 250}},
                          {&RealtimeConfirmDialog, {190, 100, 610, 300}},
                          {&AverageConfirmDialog, {190, 100, 610, 300}},
                          {&MultiWavelengthDialog, {370, 370, 710, 550}},
                          {&MultiFiberOperatePanel, {30, 30, 270, 150}}});
}

TEST_F(MeasurementMenuKeysTest, EveryViewOpensDrawsAndCloses)
{
    EXPECT_IN_FRESH_PROCESS(CheckEveryMeasurementViewDrawsInsideItsRectangle());
}

} // namespace
