/*
 * Sends requests through the manager container and checks what they leave behind in the meter
 * data, the log, the instrument status and the loss-test setting. Most tests run a small table of
 * cases in which the order of requests matters, because a mode or tape type set first decides how
 * the next value is treated. The log, the status and the setting are reached through global
 * getters and outlive a test. The fixture restores the setting; the logging test puts back the
 * status and the log itself.
 */
#include "PowerMeterManagerWorld.h"

#include "grams/powermeter/PowerMeterPowerMeterManagerGram.h"
#include "params/PowerMeterLog.h"
#include "params/areas/MultiFiberLossTestBaseGram.h"
#include "platform/status/InstrumentStatus.h"

namespace pmmgramtest {
namespace {

TEST_F(PowerMeterManagerTest, WavelengthDetailFollowsTheWavelengthMode)
{
    struct Case {
        uint16_t mode;
        int32_t sent;
        int32_t stored;
    };
    // Mode 2 rounds down and does not pick the nearest value: 1289 becomes 1270 and 1335 becomes
    // 1330, which fits steps of 20 nm from 1270, with 1610 as the top. Mode 1 only limits to 800
    // to 1700, and mode 0 keeps the 1750 as sent.
    for (const Case& c : {Case{2, 1289, 1270}, Case{2, 1700, 1610}, Case{2, 1335, 1330}, Case{1, 1750, 1700},
                          Case{1, 700, 800}, Case{0, 1750, 1750}}) {
        ASSERT_EQ(Run(kAreaPowerMeter, 5, c.mode), 0);
        EXPECT_EQ(Run(kAreaPowerMeter, 7, static_cast<uint32_t>(c.sent), 0), 0);
        EXPECT_EQ(meter.GetSettingWavelength(0), c.stored) << c.mode << " " << c.sent;
        // The request names index 0, yet the second wavelength follows it in these modes.
        EXPECT_EQ(meter.GetSettingWavelength(1), c.stored);
    }
}

TEST_F(PowerMeterManagerTest, LogIntervalCodesAndLimit)
{
    struct Case {
        uint16_t code;
        uint32_t milliseconds;
    };
    // Code 7 is accepted too and gives the same 500 ms as code 0.
    for (const Case& c : {Case{0, 500}, Case{3, 5000}, Case{4, 10000}, Case{7, 500}}) {
        EXPECT_EQ(Run(kAreaPowerMeter, 37, c.code), 0);
        EXPECT_EQ(GetPowerMeterLog().GetPowerMeterLogInterval(), c.milliseconds) << c.code;
    }
    EXPECT_EQ(Run(kAreaPowerMeter, 38, 120), 0);
    EXPECT_EQ(GetPowerMeterLog().GetPowerMeterLogCount(), 120u);
}

TEST_F(PowerMeterManagerTest, LoggingStopsAtTheLimitAndAFullLogFails)
{
    CInstrumentStatus& status = GetInstrumentStatus();
    Run(kAreaPowerMeter, 38, 2);
    // Function 39 appends a reading only while the status says logging is on; otherwise it answers
    // 0 and the count stays 0.
    EXPECT_EQ(Run(kAreaPowerMeter, 39), 0); // logging off
    EXPECT_EQ(GetPowerMeterLog().Record().count, 0u);

    status.SetOpticalPowerMeterLogging(true);
    EXPECT_EQ(Run(kAreaPowerMeter, 39), 0);
    // With a limit of 2, the second reading reaches it. That call answers 100 and also switches
    // the logging status off.
    EXPECT_EQ(Run(kAreaPowerMeter, 39), 100);
    EXPECT_FALSE(status.IsOpticalPowerMeterLogging());

    // The limit is raised so that the capacity ends the log and not the count. The entries are
    // then appended directly, and the next request finds no room and answers -1.
    Run(kAreaPowerMeter, 38, 40000);
    for (uint32_t n = 0; n < kPowerMeterLogCapacity; ++n) {
        GetPowerMeterLog().AppendPowerMeterLogValue(0);
    }
    status.SetOpticalPowerMeterLogging(true);
    EXPECT_EQ(Run(kAreaPowerMeter, 39), -1);
    status.SetOpticalPowerMeterLogging(false);
    GetPowerMeterLog().ResetPowerMeterLog();
}

TEST_F(PowerMeterManagerTest, TapeStepsFollowTheTapeTypeAndFunction59)
{
    struct Case {
        uint16_t tapeType;
        uint16_t function59;
        uint16_t function;
        int32_t moved;
    };
    // Function 59 swaps the two step sizes of tape type 3. At 0, function 44 moves 4 fibres and
    // function 45 moves 1; at 1 it is the other way round. Type 0 moves 10 with function 44, from
    // position 1 to 11.
    for (const Case& c : {Case{3, 0, 44, 4}, Case{3, 1, 44, 1}, Case{3, 0, 45, 1}, Case{3, 1, 45, 4},
                          Case{0, 0, 44, 10}}) {
        ASSERT_EQ(Run(kAreaPowerMeter, 58, c.tapeType), 0);
        ASSERT_EQ(Run(kAreaPowerMeter, 57, 100), 0);
        ASSERT_EQ(Run(kAreaPowerMeter, 59, c.function59), 0);
        // Each case starts again at position 1, so the steps of earlier cases do not add up.
        ASSERT_TRUE(meter.SetLossTestCurrentPosition(1));
        EXPECT_EQ(Run(kAreaPowerMeter, c.function, 1), 0);
        EXPECT_EQ(meter.GetLossTestCurrentPosition(), 1 + c.moved)
            << c.tapeType << " " << c.function59 << " " << c.function;
    }
}

TEST_F(PowerMeterManagerTest, LossTestStateIsKeptAsTheModeWord)
{
    struct Case {
        uint16_t state;
        uint32_t mode;
        uint32_t readBack;
    };
    // State and mode use different numbers: state 2 is kept as mode 1, and state 6 as mode 3.
    // State 1 has no mode of its own here; it is kept as 0, which reads back as state 3.
    for (const Case& c : {Case{2, 1, 2}, Case{3, 0, 3}, Case{4, 4, 4}, Case{5, 2, 5}, Case{6, 3, 6}, Case{1, 0, 3}}) {
        EXPECT_EQ(Run(kAreaMultiFiberLossTest, 22, c.state), 0);
        EXPECT_EQ(GetMultiFiberLossTestSetting().GetMode(), c.mode) << c.state;
        EXPECT_EQ(State(), c.readBack) << c.state;
    }
}

TEST_F(PowerMeterManagerTest, LossTestSettingsReachTheSetting)
{
    // The 7 differs from the default, so the 100 below can only come from the gram's SetDefaults.
    GetMultiFiberLossTestSetting().SetFibreLimit(7);
    container->GetMultiFiberLossTestGram()->SetDefaults();
    EXPECT_EQ(GetMultiFiberLossTestSetting().GetFibreLimit(), 100);

    EXPECT_EQ(Run(kAreaMultiFiberLossTest, 5, 5), 0); // 1550 nm
    EXPECT_EQ(GetMultiFiberLossTestSetting().GetWavelength(0), 1550);
    EXPECT_EQ(Run(kAreaMultiFiberLossTest, 9, 40), 0);
    EXPECT_EQ(Read(kAreaMultiFiberLossTest, 9), 40u);
    EXPECT_EQ(lumidoc::test::TextOn(*container, kAreaMultiFiberLossTest, 1, kOperationSet, "Route 66"), 0);
    char name[CMultiFiberLossTestSetting::kProjectNameSize] = {};
    GetMultiFiberLossTestSetting().GetProjectName(name, sizeof name);
    EXPECT_STREQ(name, "Route 66");
}

TEST_F(PowerMeterManagerTest, StepsSetTheRunFlagAndTheMenuEndsIt)
{
    Run(kAreaMultiFiberLossTest, 22, 4);
    EXPECT_EQ(Run(kAreaMultiFiberLossTest, 17), 0);
    EXPECT_TRUE(meter.IsLossTestRunning());
    // Function 18 clears the run flag and also moves the state from 4 to 3.
    EXPECT_EQ(Run(kAreaMultiFiberLossTest, 18), 0);
    EXPECT_FALSE(meter.IsLossTestRunning());
    EXPECT_EQ(State(), 3u);

    meter.SetLossTestRunFlag(true);
    // This has to be a real menu request. The fixture's Menu helper calls the base version of the
    // menu function directly and would pass by what the derived gram does on a change.
    Run(kAreaMenu, 21, 11);
    EXPECT_FALSE(meter.IsLossTestRunning());
}

TEST_F(PowerMeterManagerTest, SkipTogglesTheCurrentFiber)
{
    ASSERT_TRUE(meter.SetLossTestCurrentPosition(3));
    EXPECT_EQ(Run(kAreaPowerMeter, 50), 0);
    EXPECT_TRUE(meter.IsCurrentFiberSkipped());
    // Function 20 of the loss-test area toggles the same flag as function 50 of the power-meter
    // area, so the second request undoes the first.
    EXPECT_EQ(Run(kAreaMultiFiberLossTest, 20), 0);
    EXPECT_FALSE(meter.IsCurrentFiberSkipped());
}

TEST_F(PowerMeterManagerTest, ThresholdsKeepTheirOrderAndOffsetsFollowTheMenu)
{
    ASSERT_EQ(Run(kAreaPowerMeter, 12, static_cast<uint32_t>(-20000), 0), 0);
    // An upper threshold of -30000 would lie below the lower one of -20000. The request is still
    // answered with 0, and the two thresholds end up equal.
    EXPECT_EQ(Run(kAreaPowerMeter, 11, static_cast<uint32_t>(-30000), 0), 0);
    EXPECT_EQ(meter.GetUpperThreshold(0), meter.GetLowerThreshold(0));

    EXPECT_EQ(Run(kAreaPowerMeter, 9, 300, 1), 0);
    EXPECT_EQ(meter.GetCalibrationOffset(1), 300);
    EXPECT_EQ(meter.GetCalibrationOffset(0), 0);
    Menu(11);
    // Outside the loss test the offset goes only to the slot in the index. In menu 11 the same
    // index 1 sets all three slots.
    EXPECT_EQ(Run(kAreaPowerMeter, 9, 500, 1), 0);
    for (uint16_t slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(meter.GetCalibrationOffset(slot), 500) << slot;
    }
}

TEST_F(PowerMeterManagerTest, AveragingAcceptsOnlyTheChoices)
{
    EXPECT_EQ(Run(kAreaPowerMeter, 13, 50, 0), 0);
    for (uint16_t channel = 0; channel < 3; ++channel) {
        EXPECT_EQ(meter.GetAverageTimes(channel), 50);
    }
    // A count that is not among the choices is refused as a whole: the answer is -1 and the
    // earlier 50 stays.
    EXPECT_EQ(Run(kAreaPowerMeter, 13, 7, 0), -1);
    EXPECT_EQ(meter.GetAverageTimes(0), 50);
}

TEST_F(PowerMeterManagerTest, WavelengthsMustBeTheLightSources)
{
    auto& gram = *static_cast<CPowerMeterPowerMeterManagerGram*>(container->GetPowerMeterGram());
    // The first wavelength is required, so 0 is refused there. In the second and third place 0
    // means unused, as the accepted call below shows.
    EXPECT_FALSE(gram.AreWavelengthsAvailable(0, 0, 0));
    EXPECT_FALSE(gram.AreWavelengthsAvailable(99, 0, 0));
    const std::vector<uint16_t> codes = SourceCodes();
    if (codes.empty()) {
        GTEST_SKIP() << "the unit has no light-source wavelength";
    }
    EXPECT_TRUE(gram.AreWavelengthsAvailable(codes[0], 0, 0));
    EXPECT_FALSE(gram.AreWavelengthsAvailable(codes[0], 99, 0));
}

} // namespace
} // namespace pmmgramtest
