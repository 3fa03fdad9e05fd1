/*
 * Checks the keys and dialogs of the power, loss-test and IP-test screens against the values they
 * depend on. Tests set grams with SetToolGram and status bits through GetInstrumentStatus, then
 * ask for the shown key or row and compare its label, type or enabled state. Writes made by the
 * controls themselves collect in ToolGramStore().sets, where area, function and value are read
 * back. The drawing check stands apart from the fixture and runs in its own process.
 */
#include "screens/menus/power/LossTestMenuScreens.h"

#include "menus/callbacks/ToolScreenSelectors.h"
#include "menus/engine/MenuKeyTables.h"
#include "menus/engine/MenuViewRegistry.h"
#include "menus/engine/MenuViewSets.h"
#include "params/GramAreaId.h"
#include "screens/menus/ScreenDeclarations.h"
#include "screens/menus/measurement/AnalysisMenuScreens.h"
#include "screens/menus/measurement/OtdrMenuScreens.h"
#include "screens/menus/power/PowerAdjustmentScreens.h"
#include "screens/menus/power/PowerMeterScreens.h"
#include "support/screens/menus/ScreenDrawCheck.h"
#include "support/screens/menus/ToolScreensTestSupport.h"
#include "widgets/controls/Button.h"
#include "widgets/controls/PlaceholderControls.h"
#include "widgets/controls/PopUp.h"
#include "widgets/rotary/TouchPoppedDeltaRotaryRB.h"

#include "support/platform/kernel/KernelTestSupport.h"
#include "support/widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace lumidoc::screens::test;

class LossTestMenuScreensTest : public ::testing::Test {
protected:
    void SetUp() override { BuildScreenDeclarations(); }

    ToolGramScope grams;
};

// Unwraps a dialog row: the row is a pop-up and the number it edits is its first view. Null comes
// back for a null field, for a control that is no pop-up and for a pop-up whose first view is
// another kind of control, so callers assert on the result before using it.
TTouchPoppedDeltaRotaryRB* LossTestNumberOf(TView* field)
{
    auto* popUp = dynamic_cast<TPopUp*>(field);
    return popUp != nullptr ? dynamic_cast<TTouchPoppedDeltaRotaryRB*>(popUp->GetDescriptor()->views[0]) : nullptr;
}

// Does no bounds check, so the index must be below the control count of page 0. The tests here use
// 0, 1, 2 and 4.
TView* EventSearchControl(uint32_t index)
{
    return EventSearchSetupDialog->GetDescriptor()->pages[0].controls[index];
}

TEST_F(LossTestMenuScreensTest, LossTestKeyFollowsTheFunctionAndTheLightSource)
{
    struct Case {
        int32_t function; // PowerMeter 90
        int32_t ready;    // LightSource 11
        bool lightOn;
        uint32_t label;   // 0: the empty key
        bool enabled;
    };
    // The two rows with function 0 differ only in the ready value: 1 gives label 4985 enabled, 0
    // gives the same label disabled. Functions 1 and 3 leave the key empty although ready is 1.
    const Case cases[] = {{1, 1, false, 0, false},   {0, 1, false, 4985, true}, {2, 1, true, 4986, true},
                          {0, 0, false, 4985, false}, {3, 1, true, 0, false}};
    for (const Case& c : cases) {
        SetToolGram(kAreaPowerMeter, 90, c.function);
        SetToolGram(kAreaLightSource, 11, c.ready);
        GetInstrumentStatus().WriteBit(39, c.lightOn);
        for (TCluster2* cluster : {&AutoLossTestKeys.Get(), &LossTestSaveDataKeys.Get()}) {
            // The same key sits in a different place on each menu, fifth on the loss test menu and
            // first on the save menu, so one table of cases serves both.
            const int32_t key = cluster == &AutoLossTestKeys.Get() ? 5 : 1;
            TControl* shown = ShownKey(*cluster, key);
            if (c.label == 0) {
                EXPECT_NE(dynamic_cast<TNothingCntl*>(shown), nullptr) << c.function;
                // An empty key has no label to compare, so the loop goes on to the other menu.
                continue;
            }
            EXPECT_EQ(ToolKeyLabel(shown), c.label) << c.function << " " << c.ready;
            EXPECT_EQ(shown->IsEnabled() != 0, c.enabled) << c.function << " " << c.ready;
        }
    }
}

TEST_F(LossTestMenuScreensTest, FunctionSelectIsDisabledWhileTheLightSourceIsOn)
{
    // The label stays 4984 in both rounds and only the enabled state changes: the key is disabled
    // in place, not swapped for an empty one.
    for (bool on : {false, true}) {
        GetInstrumentStatus().WriteBit(39, on);
        TControl* shown = ShownKey(AutoLossTestKeys.Get(), 1);
        EXPECT_EQ(ToolKeyLabel(shown), 4984u);
        EXPECT_EQ(shown->IsEnabled() != 0, !on);
        EXPECT_EQ(dynamic_cast<TPopUp*>(shown)->GetDescriptor()->views[0], &LossTestFunctionSelector.Get());
    }
    // The power-meter keys appear with the power-meter function.
    SetToolGram(kAreaPowerMeter, 90, 1);
    EXPECT_EQ(ToolKeyLabel(ShownKey(AutoLossTestKeys.Get(), 2)), 4146u);
    EXPECT_EQ(ToolKeyLabel(ShownKey(AutoLossTestKeys.Get(), 4)), 3443u);
    // Going back to function 0 must empty key 2 again, which shows that the keys are chosen anew
    // at each look and not fixed at the first.
    SetToolGram(kAreaPowerMeter, 90, 0);
    EXPECT_NE(dynamic_cast<TNothingCntl*>(ShownKey(AutoLossTestKeys.Get(), 2)), nullptr);
}

TEST_F(LossTestMenuScreensTest, EventSearchThresholdsKeepTheirRanges)
{
    struct Case {
        uint32_t control;
        int32_t minimum;
        int32_t maximum;
    };
    // Splice Loss, Return Loss, End of Fiber, Splitter Loss, in thousandths.
    for (const Case& c : {Case{0, 10, 9990}, Case{1, 20000, 70000}, Case{2, 3000, 65000}, Case{4, 1000, 20000}}) {
        auto* number = LossTestNumberOf(EventSearchControl(c.control));
        ASSERT_NE(number, nullptr) << c.control;
        const DeltaRangeRecord& range = *number->GetRange();
        // For the first case the three steps give 10, 9990 and 11: the ends hold, and one step is
        // one thousandth.
        EXPECT_EQ(SaturateDeltaValue(range, c.minimum, -1, true), c.minimum) << c.control;
        EXPECT_EQ(SaturateDeltaValue(range, c.maximum, 1, true), c.maximum) << c.control;
        EXPECT_EQ(SaturateDeltaValue(range, c.minimum, 1, true), c.minimum + 1) << c.control;
    }
}

TEST_F(LossTestMenuScreensTest, ReturnLossIsStoredInThousandths)
{
    auto* returnLoss = LossTestNumberOf(EventSearchControl(1));
    ASSERT_NE(returnLoss, nullptr);
    // 40.000 as a typed number: mantissa 40000, decimal exponent -3.
    returnLoss->ApplyValueRecord(40000, kDeltaExponentCode, 0, static_cast<uint32_t>(-3));
    // Must stop the test on an empty record, since calling back() on an empty container is
    // undefined.
    ASSERT_FALSE(ToolGramStore().sets.empty());
    EXPECT_EQ(ToolGramStore().sets.back().area, kAreaAnalysis);
    EXPECT_EQ(ToolGramStore().sets.back().function, 38);
    EXPECT_EQ(ToolGramStore().sets.back().value, 40000);
    // Sets the value explicitly, so the text check does not rest on the write above having reached
    // the place the text is read from.
    SetToolGram(kAreaAnalysis, 38, 40000);
    EXPECT_NE(std::string(returnLoss->GetValueText()).find("40.000"), std::string::npos)
        << returnLoss->GetValueText();
}

TEST_F(LossTestMenuScreensTest, SplitterSearchShowsAutoForTheEndOfFiber)
{
    auto* endOfFiber = LossTestNumberOf(EventSearchControl(2));
    ASSERT_NE(endOfFiber, nullptr);
    // Counted in thousandths, 10000 reads as 10.000. Setting function 129 to 1 must take these
    // digits out of the text and setting it to 0 must bring them back, with the stored threshold
    // left alone in between.
    SetToolGram(kAreaAnalysis, 39, 10000);
    // The word comes from the catalogue (message 2701) by the line's format.
    EXPECT_EQ(endOfFiber->GetRange()->format, &FormatEndOfFiberValue);
    SetToolGram(kAreaAnalysis, 129, 1);
    EXPECT_EQ(std::string(endOfFiber->GetValueText()).find("10.000"), std::string::npos);
    SetToolGram(kAreaAnalysis, 129, 0);
    EXPECT_NE(std::string(endOfFiber->GetValueText()).find("10.000"), std::string::npos)
        << endOfFiber->GetValueText();
    // SetToolGram adds nothing to the record, so an empty record shows that formatting the value
    // wrote nothing back.
    EXPECT_TRUE(ToolGramStore().sets.empty());
}

TEST_F(LossTestMenuScreensTest, IpTestRowsFollowTheModeAndThePing)
{
    const DialogDescriptor& record = *IpTestSetupDialog->GetDescriptor();
    auto* countRow = dynamic_cast<TSwitcher*>(record.pages[0].controls[6]);
    ASSERT_NE(countRow, nullptr);
    struct Case {
        int32_t mode;
        int32_t function; // 0: nothing shown
    };
    for (const Case& c : {Case{0, 0}, Case{1, 42}, Case{2, 43}}) {
        SetToolGram(kAreaNetwork, 41, c.mode);
        countRow->UpdateSelection();
        TControl* shown = countRow->GetActiveChild();
        if (c.function == 0) {
            EXPECT_NE(dynamic_cast<THiddenControl*>(shown), nullptr);
        } else {
            // Modes 1 and 2 both show a number, so the type cannot tell them apart; the gram
            // function behind it does, 42 for mode 1 and 43 for mode 2.
            auto* number = LossTestNumberOf(shown);
            ASSERT_NE(number, nullptr) << c.mode;
            EXPECT_EQ(number->GetGramRequest()->function, c.function);
        }
    }
    // Needs status bit 45 to be clear when the test gets here. Setting the bit moves the dialog to
    // page 1 and key 5 from label 4995 to 4996 together.
    EXPECT_EQ(record.pageSelector(), 0);
    EXPECT_EQ(ToolKeyLabel(ShownKey(IpTestKeys.Get(), 5)), 4995u);
    GetInstrumentStatus().SetBit(45);
    EXPECT_EQ(record.pageSelector(), 1);
    EXPECT_EQ(ToolKeyLabel(ShownKey(IpTestKeys.Get(), 5)), 4996u);
    // The rows are locked by changing the page: each control of page 1 is disabled, while those of
    // page 0 stay enabled even though the bit is set. A row added to one page needs the matching
    // state there.
    for (uint32_t k = 0; k < record.pages[1].controlCount; ++k) {
        EXPECT_EQ(record.pages[1].controls[k]->IsEnabled(), 0) << k;
    }
    for (uint32_t k = 0; k < record.pages[0].controlCount; ++k) {
        EXPECT_NE(record.pages[0].controls[k]->IsEnabled(), 0) << k;
    }
}

TEST_F(LossTestMenuScreensTest, EachOctetHasItsIndexAndStopsAtItsLimits)
{
    const DialogPage& page = IpTestSetupDialog->GetDescriptor()->pages[0];
    for (int32_t octet = 0; octet < 4; ++octet) {
        auto* number = LossTestNumberOf(page.controls[octet]);
        ASSERT_NE(number, nullptr);
        // The four octets share function 106 and differ only in the second index, 0 to 3. With a
        // wrong index one octet would read and write the place of another.
        EXPECT_EQ(number->GetGramRequest()->function, 106);
        EXPECT_EQ(number->GetGramRequest()->secondIndex, octet);
        EXPECT_EQ(SaturateDeltaValue(*number->GetRange(), 255, 1, true), 255);
        EXPECT_EQ(SaturateDeltaValue(*number->GetRange(), 0, -1, true), 0);
    }
    // Two numbers are packed into one word, 4 in the low half and 5 in the high half: 5 times
    // 65536 plus 4 is 327684.
    EXPECT_EQ(page.gridSize, 4u | (5u << 16));
}

TEST_F(LossTestMenuScreensTest, LightSourceExecKeysHoldCodesFortyAndFortyOne)
{
    const KeyTable& table = GetNormalKeyTable();
    // Both entries are checked for null first because the comparisons after them read through the
    // pointers.
    ASSERT_NE(table[41], nullptr);
    ASSERT_NE(table[40], nullptr);
    EXPECT_EQ(table[41]->key, &LightSourceOutputExecKey.Get());
    EXPECT_EQ(table[40]->key, &LightSourceFunction8ExecKey.Get());
    EXPECT_EQ(LightSourceOutputToggleKey->GetKey().function, 4);
    EXPECT_EQ(LightSourceFunction8ToggleKey->GetKey().function, 8);
}

TEST_F(LossTestMenuScreensTest, MacroBendingKeysChooseTheTraceAndLeaveTheMode)
{
    MacroBendingTraceKeys->RunListSelector();
    for (int32_t key = 1; key <= 5; ++key) {
        auto* popUp = dynamic_cast<TPopUp*>(MacroBendingTraceKeys->GetControlList()->controls[key - 1]);
        ASSERT_NE(popUp, nullptr);
        // Keys 1 to 4 open the same view, so the choice of trace cannot come from the view; it has
        // to be stored by the key press, as tested next. Key 5 leads to the event analysis
        // instead.
        EXPECT_EQ(popUp->GetDescriptor()->views[0],
                  key < 5 ? static_cast<TView*>(&TraceSlotKeys.Get()) : &EventAnalysisKeys.Get());
    }
    auto* second = MacroBendingTraceKeys->GetControlList()->controls[1];
    // Only the event with code 1 is sent, and it alone must cause the write. Key 2 stores 1, so
    // traces count from 0. The first record is read, which leaves room for later writes by the
    // same press.
    second->HandleEvent(UiEvent{1, static_cast<uint16_t>(SoftKeyBit(2)), 0});
    ASSERT_FALSE(ToolGramStore().sets.empty());
    EXPECT_EQ(ToolGramStore().sets.front().area, kAreaFile);
    EXPECT_EQ(ToolGramStore().sets.front().function, 39);
    EXPECT_EQ(ToolGramStore().sets.front().value, 1);
    // Empties the record so that the size check below counts only what the escape callback writes,
    // which must be a single entry.
    ToolGramStore().sets.clear();
    MacroBendingTraceKeys->GetEscapeCallback()(&MacroBendingTraceKeys.Get());
    ASSERT_EQ(ToolGramStore().sets.size(), 1u);
    EXPECT_EQ(ToolGramStore().sets[0].area, kAreaAnalysis);
    EXPECT_EQ(ToolGramStore().sets[0].function, 56);
}

TEST_F(LossTestMenuScreensTest, MenuKindReachesTheMenusByRole)
{
    EXPECT_TRUE(IsMenuView(&LogResultSaveKeys.Get(), MenuViewRole::LogResultSaveMenu));
    EXPECT_TRUE(IsMenuView(&AutoLossTestKeys.Get(), MenuViewRole::AutoLossTestMenu));
    EXPECT_TRUE(IsMenuView(&LossTestSaveDataKeys.Get(), MenuViewRole::AutoLossTestSaveDataMenu));
    EXPECT_TRUE(IsMenuView(&LightSourcePowerAdjustKeys.Get(), MenuViewRole::LightSourceAdjustMenu));
    EXPECT_TRUE(IsMenuView(&IpTestKeys.Get(), MenuViewRole::IpTestMenu));
    // The views have different classes, and a braced list in a loop needs one element type, hence
    // the cast of each pointer to TView.
    for (TView* setup : {static_cast<TView*>(&OpmSetupKeys.Get()), static_cast<TView*>(&EventSearchSetupKeys.Get()),
                         static_cast<TView*>(&PowerMeterSetupKeys.Get()),
                         static_cast<TView*>(&PowerCheckerSetupKeys.Get())}) {
        EXPECT_TRUE(IsMenuSetView(MenuViewSet::SetupStripSet, setup));
    }
    for (TView* menu : {static_cast<TView*>(&PowerMeterKeys.Get()), static_cast<TView*>(&PowerCheckerKeys.Get()),
                        static_cast<TView*>(&LightSourceKeys.Get()), static_cast<TView*>(&AutoLossTestKeys.Get()),
                        static_cast<TView*>(&IpTestKeys.Get())}) {
        EXPECT_TRUE(IsMenuSetView(MenuViewSet::EscExclusions, menu));
    }
    EXPECT_TRUE(IsMenuSetView(MenuViewSet::TraceComparisonMenus, &MacroBendingTraceKeys.Get()));
}

// The widget planes are made once per process; other screen tests change the display.
void CheckEveryToolViewDrawsInsideItsRectangle()
{
    using namespace lumidoc::widgets::test;
    PrepareWidgetScreen();
    BuildScreenDeclarations();
    // A free function has no fixture members, so it makes its own scope, which has to live until
    // the drawing is finished.
    ToolGramScope scope;
    // Left, top, right and bottom of the strip that the key menus share. Each dialog below has its
    // own rectangle, so moving or enlarging one means changing its entry here too.
    const WidgetRect keyColumn{680, 62, 799, 542};
    CheckViewsDrawInsideTheirRectangles({{&PowerMeterKeys, keyColumn},
                          {&LoggingKeys, keyColumn},
                          {&LoggingDisplayKeys, keyColumn},
                          {&PowerMeterSaveDataKeys, keyColumn},
                          {&PowerMeterDeleteDataKeys, keyColumn},
                          {&PowerMeterSetupKeys, keyColumn},
                          {&PowerCheckerKeys, keyColumn},
                          {&PowerCheckerSetupKeys, keyColumn},
                          {&LightSourceKeys, keyColumn},
                          {&LogResultSaveKeys, keyColumn},
                          {&AutoLossTestKeys, keyColumn},
                          {&LossTestSaveDataKeys, keyColumn},
                          {&LightSourcePowerAdjustKeys, keyColumn},
                          {&MacroBendingTraceKeys, keyColumn},
                          {&EventSearchSetupKeys, keyColumn},
                          {&OpmSetupKeys, keyColumn},
                          {&IpTestKeys, keyColumn},
                          {&OpmSetupDialog, {190, 30, 660, 510}},
                          {&PowerMeterQuickSetupDialog, {90, 120, 590, 500}},
                          {&PowerCheckerSetupDialog, {190, 30, 660, 370}},
                          {&PowerCheckerQuickSetupDialog, {0, 250, 400, 440}},
                          {&PowerMeterAdjustmentDialog, {30, 275, 580, 585}},
                          {&PowerMeterPanelAdjustmentDialog, {410, 70, 700, 540}},
                          {&PowerMonitorAdjustmentDialog, {0, 0, 538, 460}},
                          {&PowerMonitorPanelAdjustmentDialog, {410, 70, 700, 530}},
                          {&EventSearchSetupDialog, {190, 30, 660, 485}},
                          {&IpTestSetupDialog, {0, 21, 524, 330}}});
}

TEST_F(LossTestMenuScreensTest, EveryViewOpensDrawsAndCloses)
{
    // Work that touches the display belongs inside the called function; placed before this line it
    // would run in the process shared with the other tests.
    EXPECT_IN_FRESH_PROCESS(CheckEveryToolViewDrawsInsideItsRectangle());
}

} // namespace
