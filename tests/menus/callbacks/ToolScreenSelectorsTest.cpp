/*
 * Feeds settings into the fake store, or flags into the shared instrument status, and checks the
 * small index, flag, list or text that each tool screen callback derives from them. Values written
 * in one step of a test stay in force for the steps after it, so the order of the writes is part
 * of what is checked. Tables of cases are used where a result depends on several inputs at once,
 * and they show which input wins.
 */
#include "support/menus/callbacks/CallbackTestSupport.h"

#include "menus/callbacks/ToolScreenSelectors.h"
#include "platform/status/InstrumentStatus.h"

#include <array>
#include <string>
#include <vector>

namespace {

using callback_test::CallbackTest;

class ToolScreenSelectorsTest : public CallbackTest {
protected:
    // The status object comes from a global accessor and is not owned by the fixture, so the flags
    // raised in these tests are lowered again here. Without this, expectations such as
    // IsPingRunning() being 0 at the start of StatusSelectors would depend on which test ran
    // before.
    void TearDown() override
    {
        CInstrumentStatus& status = GetInstrumentStatus();
        status.SetNetworkBusy(false);
        status.SetOpticalLightSourceOn(false);
        status.SetOpticalPowerMeterLogging(false);
        status.SetBit44(false);
        status.SetLightSourceBusy(false);
        CallbackTest::TearDown();
    }
};

TEST_F(ToolScreenSelectorsTest, ThreeWaySelectorsKeepOneAndTwo)
{
    for (const int32_t value : {0, 1, 2, 3, 7}) {
        // Values other than 1 and 2 collapse to 0: 2 stays 2, while 3 and 7 become 0. Both
        // settings get the same value so that one expectation serves both callbacks.
        const uint8_t expected = value == 1 || value == 2 ? static_cast<uint8_t>(value) : 0;
        store.Set(kAreaNetwork, 41, value);
        store.Set(kAreaPowerMeter, 5, value);
        EXPECT_EQ(GetTxModeIndex(), expected);
        EXPECT_EQ(SelectPowerMeterWavelengthInput(), expected);
    }
}

TEST_F(ToolScreenSelectorsTest, PowerMeterKeysFollowTheirSettings)
{
    // Nothing is stored yet, and the settings act as zero. Unit index 0 counts as dB, so the dB
    // predicate starts at 1 and drops to 0 when the unit becomes 1. The max/min row is likewise 1
    // at the start and 0 after the writes.
    EXPECT_EQ(SelectTapeLabel(), 0);
    EXPECT_EQ(SelectByPowerMeterUnit(), 0);
    EXPECT_EQ(IsPowerMeterUnitDb(), 1);
    EXPECT_EQ(SelectMaxMinRow(), 1);
    EXPECT_EQ(GetHoldKeyIndex(), 0);
    store.Set(kAreaPowerMeter, 58, 2);
    store.Set(kAreaPowerMeter, 4, 1);
    store.Set(kAreaPowerMeter, 29, 1);
    store.Set(kAreaPowerMeter, 27, 1);
    EXPECT_EQ(SelectTapeLabel(), 1);
    EXPECT_EQ(SelectByPowerMeterUnit(), 1);
    EXPECT_EQ(IsPowerMeterUnitDb(), 0);
    EXPECT_EQ(SelectMaxMinRow(), 0);
    EXPECT_EQ(IsPowerMeterHeld(), 1);
    // Hold keys: 0 while idle, then 2 held or 1 not.
    EXPECT_EQ(GetHoldKeyIndex(), 0);
    EXPECT_EQ(IsPowerMeterFunction(), 0);
    // This item gates the hold key. The meter already counted as held above while the index stayed
    // 0, and this write is what lets the held state through as 2.
    store.Set(kAreaPowerMeter, 90, 1);
    EXPECT_EQ(GetHoldKeyIndex(), 2);
    EXPECT_EQ(IsPowerMeterFunction(), 1);
    store.Set(kAreaPowerMeter, 27, 0);
    EXPECT_EQ(GetHoldKeyIndex(), 1);

    store.Set(kAreaPowerMonitor, 4, 1);
    EXPECT_EQ(GetPowerCheckerUnit(), 1);
    EXPECT_EQ(IsPowerCheckerUnitDb(), 0);
}

TEST_F(ToolScreenSelectorsTest, SetupPagesAndClusters)
{
    struct Case {
        int32_t kind;
        int32_t function30;
        int32_t function60;
        uint8_t page;
    };
    // Kind 0 depends on both functions, and function30 = 2 does not count as on: {0, 2, 0} gives
    // page 0, just like all zeros. Kind 1 with both functions on gives page 3. Kinds 2 and 5 give
    // page 1, with the functions on or off.
    const Case cases[] = {
        {0, 1, 1, 4}, {0, 0, 1, 2}, {0, 0, 0, 0}, {0, 2, 0, 0}, {1, 1, 1, 3}, {2, 1, 1, 1}, {5, 0, 0, 1},
    };
    for (const Case& c : cases) {
        store.Set(kAreaPowerMeter, 64, c.kind);
        store.Set(kAreaPowerMeter, 30, c.function30);
        store.Set(kAreaPowerMeter, 60, c.function60);
        EXPECT_EQ(SelectOpmSetupPage(), c.page) << c.kind << " " << c.function30 << " " << c.function60;
        // Here a nonzero value in either function is enough and the kind plays no part, so
        // function30 = 2 gives page 1 although the setup page for the same case is 0.
        EXPECT_EQ(SelectDeleteDataPage(), c.function30 != 0 || c.function60 != 0 ? 1 : 0);
    }
    EXPECT_EQ(SelectPowerMeterMenuPage(), 0);
    GetInstrumentStatus().SetOpticalPowerMeterLogging(true);
    EXPECT_EQ(SelectPowerMeterMenuPage(), 1);
}

TEST_F(ToolScreenSelectorsTest, StatusSelectors)
{
    CInstrumentStatus& status = GetInstrumentStatus();
    EXPECT_EQ(IsPingRunning(), 0);
    status.SetNetworkBusy(true);
    EXPECT_EQ(IsPingRunning(), 1);
    EXPECT_EQ(IsLightSourceOn(), 0);
    status.SetOpticalLightSourceOn(true);
    EXPECT_EQ(IsLightSourceOn(), 1);
    EXPECT_EQ(IsLightSourceStarting(), 0);
    status.SetBit44(true);
    EXPECT_EQ(IsLightSourceStarting(), 1);
    // Bit 44 is lowered before the busy flag goes up, to show that either flag alone reports a
    // starting source.
    status.SetBit44(false);
    status.SetLightSourceBusy(true);
    EXPECT_EQ(IsLightSourceStarting(), 1);
}

TEST_F(ToolScreenSelectorsTest, LossTestKeyFollowsMeterAndSource)
{
    struct Case {
        int32_t meter;
        int32_t sourcePart;
        bool sourceOn;
        uint8_t index;
    };
    // The meter value 1 or 3 gives 3 whatever the source does, while 0 and 2 leave the choice to
    // the source. Then sourcePart 0 gives 2 with the source on or off, and otherwise sourceOn
    // picks between 1 and 0, as {0, 1, true} and {0, 1, false} show.
    const Case cases[] = {
        {1, 1, true, 3}, {3, 0, false, 3}, {0, 0, true, 2}, {2, 0, false, 2},
        {0, 1, true, 1}, {2, 1, true, 1}, {0, 1, false, 0},
    };
    for (const Case& c : cases) {
        store.Set(kAreaPowerMeter, 90, c.meter);
        store.Set(kAreaLightSource, 11, c.sourcePart);
        GetInstrumentStatus().SetOpticalLightSourceOn(c.sourceOn);
        EXPECT_EQ(GetLossTestStartIndex(), c.index) << c.meter << " " << c.sourcePart << " " << c.sourceOn;
    }
}

TEST_F(ToolScreenSelectorsTest, MultiCoreLossTestKeys)
{
    struct Case {
        int32_t state;
        int32_t result;
        uint8_t startStop;
    };
    // A result matters to the start/stop key in state 3, where it turns 0 into 2. In states 4 and
    // 0 the index stays 0 even with a result.
    const Case cases[] = {{2, 0, 1}, {3, 1, 2}, {3, 0, 0}, {4, 1, 0}, {0, 1, 0}};
    for (const Case& c : cases) {
        store.Set(kAreaMultiFiberLossTest, 22, c.state);
        store.Set(kAreaMultiFiberLossTest, 8, c.result);
        EXPECT_EQ(SelectLossTestStartStop(), c.startStop) << c.state << " " << c.result;
        EXPECT_EQ(SelectLossTestMenuPage(), c.result != 0 ? 1 : 0);
        EXPECT_EQ(IsLossTestReceiving(), c.state == 4 ? 1 : 0);
        EXPECT_EQ(IsProjectTransmitting(), 0);
    }
    // State 5 is kept out of the table because the loop expects IsProjectTransmitting() to be 0 in
    // every round.
    store.Set(kAreaMultiFiberLossTest, 22, 5);
    EXPECT_EQ(IsProjectTransmitting(), 1);
}

TEST_F(ToolScreenSelectorsTest, ProjectClusterNeedsANameAndWavelengths)
{
    EXPECT_EQ(SelectNewProjectMenuPage(), 1);
    store.SetText(kAreaMultiFiberLossTest, 1, "Project");
    EXPECT_EQ(SelectNewProjectMenuPage(), 1);
    store.Set(kAreaMultiFiberLossTest, 7, 1);
    EXPECT_EQ(SelectNewProjectMenuPage(), 0);
    // Item 7 is cleared before item 6 is set, so the second 0 proves that either wavelength item
    // is enough beside the name.
    store.Set(kAreaMultiFiberLossTest, 7, 0);
    store.Set(kAreaMultiFiberLossTest, 6, 3);
    EXPECT_EQ(SelectNewProjectMenuPage(), 0);
}

TEST_F(ToolScreenSelectorsTest, SecondWavelengthOffersThePartnerAndOff)
{
    struct Case {
        int32_t first;
        std::vector<int32_t> codes;
        std::vector<uint32_t> captions;
    };
    // Codes 1 and 2 are partners, and so are 3 and 5; 4 and 6 have none. Code 0 with caption 2791
    // closes every list, so first = 3 gives {5, 0} and first = 4 just {0}.
    const Case cases[] = {
        {1, {2, 0}, {2174, 2791}}, {2, {1, 0}, {2173, 2791}}, {3, {5, 0}, {2179, 2791}},
        {5, {3, 0}, {2176, 2791}}, {4, {0}, {2791}},          {6, {0}, {2791}},
    };
    for (const Case& c : cases) {
        store.Set(kAreaMultiFiberLossTest, 5, c.first);
        std::array<RadioItem, 4> items{};
        const uint8_t count = ListLossTestSecondWavelengths(items.data());
        EXPECT_EQ(Codes(items.data(), count), c.codes) << c.first;
        EXPECT_EQ(Captions(items.data(), count), c.captions) << c.first;
    }
}

TEST_F(ToolScreenSelectorsTest, ReferencesMoveFiveAwayFromZero)
{
    struct Case {
        int32_t stored;
        int32_t shown;
    };
    // Zero is treated as positive and becomes 5, while -12344 moves down to -12349.
    const Case cases[] = {{-12344, -12349}, {12344, 12349}, {0, 5}};
    for (const Case& c : cases) {
        store.Set(kAreaPowerMeter, 8, c.stored);
        store.Set(kAreaPowerMonitor, 6, c.stored);
        EXPECT_EQ(GetPowerMeterReference(), c.shown);
        EXPECT_EQ(GetPowerCheckerReference(), c.shown);
    }
    store.Refuse(kAreaPowerMeter, 8);
    EXPECT_EQ(GetPowerMeterReference(), 5);
}

TEST_F(ToolScreenSelectorsTest, WordFormatsReplaceZeroOrAutomaticValues)
{
    const ValueFormatRecord record{0, "%3d", 3, 0, 0, 0, nullptr};
    auto format = [&](auto callback, int32_t value) {
        char text[64];
        callback(&value, text, sizeof text, record, 4, 4);
        return std::string(text);
    };
    // Ordinary numbers are compared with what FormatItemValue makes of the same record, so the
    // test does not depend on how that record lays out 30.
    auto plain = [&](int32_t value) {
        char text[64];
        FormatItemValue(&value, text, sizeof text, record, 4, 4);
        return std::string(text);
    };
    EXPECT_EQ(format(FormatTimeoutValue, 0), "Infinite");
    EXPECT_EQ(format(FormatTimeoutValue, 30), plain(30));
    EXPECT_EQ(format(FormatEndOfFiberValue, 30), plain(30));
    // This setting, not the value, switches the end of fibre text to the word: the same 30 printed
    // as a number one line earlier. The timeout text instead reacts to the value 0.
    store.Set(kAreaAnalysis, 129, 1);
    EXPECT_EQ(format(FormatEndOfFiberValue, 30), "Auto");
    // The word is cut to ten characters.
    char small[4];
    int32_t zero = 0;
    // Four bytes leave room for three letters and the terminator, so "Infinite" must arrive as a
    // terminated "Inf".
    FormatTimeoutValue(&zero, small, sizeof small, record, 4, 4);
    EXPECT_STREQ(small, "Inf");
}

} // namespace
