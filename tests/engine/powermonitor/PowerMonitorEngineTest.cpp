#include "support/engine/acquisition/AcqControllerTestSupport.h"

#include "engine/acquisition/AcqDataBuffer.h"
#include "engine/acquisition/LinearToDecibel.h"
#include "engine/powermonitor/PowerMonitorEngine.h"
#include "measure/ChannelAverager.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <random>

namespace {

using acqcontrollertest::k1310;
using acqcontrollertest::TestCalibrationBlock;

// Unit type 1 measures 1310 nm with detector kind 1: ranges 0 to 4 at
// -1000, -11000, -22000, -30000 and -42500; a reading above the first limit
// (-, 6000, 5500, 7000, 7000) moves a range down, one below the second
// (550, 550, 500, 600, -) a range up.
class PowerMonitorEngineTest : public acqcontrollertest::AcqControllerTest {
protected:
    PowerMonitorEngineTest()
    {
        engine.SetController(controller.get());
        engine.SetUnitSpec(&unit);
        engine.SetDataBuffer(buffer.get());
        engine.SetCalibrationBlock(TestCalibrationBlock());
        SetParameters(0, 2);
    }

    void SetParameters(uint16_t automatic, uint16_t manualRange, uint16_t wavelength = k1310)
    {
        PowerMonitorBlock parameters{};
        parameters.MonitorWavelength = wavelength;
        parameters.MonitorAutoRange = automatic;
        parameters.MonitorCalibrationRange = manualRange;
        engine.SetParameters(parameters);
    }

    // The zero readings of the ranges (power-monitor calibration coefficients).
    void SetZeroReadings(std::initializer_list<int32_t> zeros)
    {
        OtdrCalibrationBlock block = TestCalibrationBlock();
        std::copy(zeros.begin(), zeros.end(), std::begin(block.opmZeroAd));
        engine.SetCalibrationBlock(block);
    }

    // The raw reading of the run just started when the noise is seeded.
    int32_t NextRawReading(uint32_t seed)
    {
        engine.SeedNoise(seed);
        std::minstd_rand noise(seed);
        const int32_t* data = nullptr;
        controller->GetTraceData(&data);
        return (data[64] >> 9) + static_cast<int32_t>(noise() % 2000);
    }

    // The power of a ring average v on the range, in thousandths of a dBm.
    int32_t ExpectedPower(int32_t range, int32_t average) const
    {
        int32_t level = 0;
        EXPECT_TRUE(unit.GetPowerMonitorRangeLevel(k1310, range, &level));
        const OtdrCalibrationBlock block = TestCalibrationBlock();
        return level + block.opmStep[range] + block.opmAbsValue0 + LinearToDecibel(static_cast<uint32_t>(average)) -
               LinearToDecibel(16384) + block.opmLambda[k1310];
    }

    int32_t Power() const
    {
        int32_t power = 0;
        EXPECT_TRUE(engine.GetPower(&power));
        return power;
    }

    std::unique_ptr<CAcqDataBuffer> buffer = std::make_unique<CAcqDataBuffer>();
    CPowerMonitorEngine engine;
};

TEST(PowerMonitorRingTest, WindowOfSixOutOf400RoundsHalfUp)
{
    ChannelAverager ring(CPowerMonitorEngine::kRingCapacity);
    ASSERT_TRUE(ring.SetWindow(CPowerMonitorEngine::kRingWindow));
    ring.Add(1000);
    EXPECT_EQ(ring.Average(), 1000);
    ring.Restart();
    for (int32_t push = 1; push <= 7; ++push) {
        ring.Add(push * 10);
    }
    EXPECT_EQ(ring.Average(), (20 + 30 + 40 + 50 + 60 + 70) / 6); // pushes 2 to 7
    ring.Restart();
    ring.Add(516);
    ring.Add(517);
    EXPECT_EQ(ring.Average(), 517);
    // Past the end of the 400 slots the window wraps.
    ring.Restart();
    for (int32_t push = 1; push <= 405; ++push) {
        ring.Add(push);
    }
    EXPECT_EQ(ring.Average(), (400 + 401 + 402 + 403 + 404 + 405) / 6 + 1); // 402.5 rounds up
    EXPECT_FALSE(ring.SetWindow(401));
}

TEST_F(PowerMonitorEngineTest, ReadingIsLimitedBeforeItEntersTheRing)
{
    struct Case {
        int32_t reading;
        int32_t entered;
    };
    for (const Case& c : {Case{100, 516}, Case{40000, 32768}, Case{1000, 1000}}) {
        SCOPED_TRACE(c.reading);
        ASSERT_EQ(engine.StartMeasuring(), CPowerMonitorEngine::kRunStarted);
        ASSERT_EQ(engine.GetRange(), 2);
        const int32_t raw = NextRawReading(17);
        SetZeroReadings({4096, 4096, raw - c.reading});
        EXPECT_EQ(engine.Process(), CPowerMonitorEngine::kMeasuredLow);
        EXPECT_EQ(engine.GetRawReading(), raw);
        EXPECT_EQ(Power(), ExpectedPower(2, c.entered));
        EXPECT_EQ(engine.GetState(), CPowerMonitorEngine::kMeasured);
    }
}

TEST_F(PowerMonitorEngineTest, MeasuringReportsTheComputedPowerAgainstMinus4Dbm)
{
    // Raw readings lie between 8270 and 10290: a zero of 0 reads about
    // -3 dBm at range 0, one of 8000 far below -4 dBm.
    SetParameters(0, 0);
    for (const int32_t zero : {0, 8000}) {
        SCOPED_TRACE(zero);
        SetZeroReadings({zero});
        ASSERT_EQ(engine.StartMeasuring(), CPowerMonitorEngine::kRunStarted);
        const int32_t raw = NextRawReading(zero == 0 ? 5u : 11u);
        const int32_t result = engine.Process();
        const int32_t power = ExpectedPower(0, std::clamp(raw - zero, 516, 32768));
        EXPECT_EQ(Power(), power);
        EXPECT_EQ(result, power < -4000 ? CPowerMonitorEngine::kMeasuredLow : CPowerMonitorEngine::kMeasuringContinues);
        EXPECT_EQ(result, zero == 0 ? CPowerMonitorEngine::kMeasuringContinues : CPowerMonitorEngine::kMeasuredLow);
        EXPECT_EQ(engine.GetState(), zero == 0 ? CPowerMonitorEngine::kMeasuring : CPowerMonitorEngine::kMeasured);
    }
}

TEST_F(PowerMonitorEngineTest, FifthRangeChangeInARowKeepsTheRange)
{
    SetParameters(1, 0);
    // Readings below 550 at ranges 0 to 3 move up; at range 4 a reading of
    // about 9000 would move down.
    SetZeroReadings({12000, 12000, 12000, 12000, 0});
    ASSERT_EQ(engine.StartMeasuring(), CPowerMonitorEngine::kRunStarted);
    ASSERT_EQ(engine.GetRange(), 0);
    for (uint16_t range = 1; range <= 4; ++range) {
        EXPECT_EQ(engine.Process(), CPowerMonitorEngine::kRunStarted);
        EXPECT_EQ(engine.GetRange(), range);
        EXPECT_EQ(engine.GetState(), CPowerMonitorEngine::kMeasuring);
    }
    EXPECT_EQ(engine.Process(), CPowerMonitorEngine::kMeasuredLow);
    EXPECT_EQ(engine.GetRange(), 4);
    // A continue clears the count, so the reading moves the range now.
    EXPECT_EQ(engine.ContinueMeasuring(), CPowerMonitorEngine::kRunStarted);
    EXPECT_EQ(engine.Process(), CPowerMonitorEngine::kRunStarted);
    EXPECT_EQ(engine.GetRange(), 3);
}

TEST_F(PowerMonitorEngineTest, LowestAndHighestRangesStayPutAtTheirLimits)
{
    SetParameters(1, 0);
    SetZeroReadings({-100000}); // far above every first limit
    ASSERT_EQ(engine.StartMeasuring(), CPowerMonitorEngine::kRunStarted);
    EXPECT_EQ(engine.Process(), CPowerMonitorEngine::kMeasuringContinues);
    EXPECT_EQ(engine.GetRange(), 0);

    SetZeroReadings({12000, 12000, 12000, 12000, 12000}); // far below every second limit
    ASSERT_EQ(engine.StartMeasuring(), CPowerMonitorEngine::kRunStarted);
    for (int32_t step = 0; step < 4; ++step) {
        ASSERT_EQ(engine.Process(), CPowerMonitorEngine::kRunStarted);
    }
    ASSERT_EQ(engine.GetRange(), 4);
    EXPECT_EQ(engine.Process(), CPowerMonitorEngine::kMeasuredLow); // the fifth call
    EXPECT_EQ(engine.ContinueMeasuring(), CPowerMonitorEngine::kRunStarted);
    EXPECT_EQ(engine.Process(), CPowerMonitorEngine::kMeasuredLow);
    EXPECT_EQ(engine.GetRange(), 4);
}

TEST_F(PowerMonitorEngineTest, ContinueRestartsOnlyForChangedParameters)
{
    ASSERT_EQ(engine.StartMeasuring(), CPowerMonitorEngine::kRunStarted);
    ASSERT_EQ(engine.GetRange(), 2);
    SetParameters(0, 1);
    EXPECT_EQ(engine.ContinueMeasuring(), CPowerMonitorEngine::kRunStarted);
    EXPECT_EQ(engine.GetRange(), 1);
    EXPECT_EQ(engine.GetState(), CPowerMonitorEngine::kMeasuring);
    // Unchanged parameters continue on the range in use.
    EXPECT_EQ(engine.ContinueMeasuring(), CPowerMonitorEngine::kRunStarted);
    EXPECT_EQ(engine.GetRange(), 1);
    // A changed wavelength restarts, here on one the unit does not monitor.
    engine.SetParameters(PowerMonitorBlock{});
    EXPECT_EQ(engine.ContinueMeasuring(), CPowerMonitorEngine::kMissingTableEntry);
}

TEST_F(PowerMonitorEngineTest, LightCheckEndsWithoutLightAfterOneChangeToRange3)
{
    ASSERT_EQ(engine.StartLightCheck(), CPowerMonitorEngine::kRunStarted);
    EXPECT_EQ(engine.GetState(), CPowerMonitorEngine::kLightCheckRange1);
    EXPECT_EQ(engine.GetRange(), 1);
    EXPECT_EQ(engine.Process(), CPowerMonitorEngine::kRunStarted);
    EXPECT_EQ(engine.GetState(), CPowerMonitorEngine::kLightCheckRange3);
    EXPECT_EQ(engine.GetRange(), 3);
    EXPECT_EQ(engine.Process(), CPowerMonitorEngine::kNoLight);
    EXPECT_EQ(engine.GetState(), CPowerMonitorEngine::kIdle);
    EXPECT_EQ(Power(), -75000);
    EXPECT_EQ(engine.Process(), CPowerMonitorEngine::kNothingToDo);
}

TEST_F(PowerMonitorEngineTest, ZeroSetWalksFromTheHighestRangeDownToRange0KeepingEachRunsLevel)
{
    for (const uint16_t offsetSwitch : {0, 1}) {
        SCOPED_TRACE(offsetSwitch);
        OtdrCalibrationBlock block = TestCalibrationBlock();
        block.offsetSwitch = offsetSwitch;
        controller->SetCalibrationBlock(block);
        ASSERT_EQ(engine.StartZeroSet(), CPowerMonitorEngine::kRunStarted);
        EXPECT_EQ(engine.GetState(), CPowerMonitorEngine::kZeroSetStart);
        EXPECT_EQ(engine.GetRange(), 4); // the detector's start range
        EXPECT_EQ(engine.Process(), CPowerMonitorEngine::kRunStarted);
        // Each walk step keeps the level of the run on its range (data word
        // 64 without its nine low bits) as that range's zero reading.
        std::array<int32_t, 14> expected{2048, 2048, 2048, 2048, 2048, 2048, 2048, //
                                         0,    0,    0,    0,    0,    4096, 4096};
        for (int32_t range = 4; range >= 0; --range) {
            ASSERT_EQ(engine.GetRange(), range);
            EXPECT_EQ(engine.GetState(), CPowerMonitorEngine::kZeroSetWalk);
            const int32_t* data = nullptr;
            controller->GetTraceData(&data);
            expected[static_cast<size_t>(7 + range)] = data[64] >> 9;
            EXPECT_EQ(engine.Process(),
                      range > 0 ? CPowerMonitorEngine::kRunStarted : CPowerMonitorEngine::kZeroSetComplete);
        }
        std::array<int32_t, 14> tables{};
        engine.GetReferenceTables(&tables);
        EXPECT_EQ(tables, expected);
    }
}

TEST_F(PowerMonitorEngineTest, PortWithoutLightReadsBelowTheLimitOnEveryRangeAfterAZeroSet)
{
    // A zero of 1024 on every range took the simulated receiver's resting
    // level for light of about -4 dBm at range 0 ("Exceeding limit").
    ASSERT_EQ(engine.StartZeroSet(), CPowerMonitorEngine::kRunStarted);
    int32_t result = CPowerMonitorEngine::kRunStarted;
    while (result == CPowerMonitorEngine::kRunStarted) {
        result = engine.Process();
    }
    ASSERT_EQ(result, CPowerMonitorEngine::kZeroSetComplete);
    for (uint16_t range = 0; range <= 4; ++range) {
        SCOPED_TRACE(range);
        SetParameters(0, range);
        ASSERT_EQ(engine.StartMeasuring(), CPowerMonitorEngine::kRunStarted);
        EXPECT_EQ(engine.Process(), CPowerMonitorEngine::kMeasuredLow);
        EXPECT_LT(Power(), -4000);
    }
}

TEST_F(PowerMonitorEngineTest, StopsAndBiasRestore)
{
    // A new engine is in state 3; without a selected APD there is no bias.
    EXPECT_EQ(engine.RestoreBiasWhileMeasuring(), CAcqController::kNotInTables);
    ASSERT_EQ(engine.StartMeasuring(), CPowerMonitorEngine::kRunStarted);
    EXPECT_EQ(engine.RestoreBiasWhileMeasuring(), CAcqController::kSettingsApplied);
    EXPECT_EQ(engine.Stop(true), CPowerMonitorEngine::kStopped);
    EXPECT_EQ(engine.GetState(), CPowerMonitorEngine::kIdle);
    EXPECT_EQ(engine.RestoreBiasWhileMeasuring(), CPowerMonitorEngine::kNotMeasuring);
    controller->SetSequencerStatus(0, 0);
    EXPECT_EQ(engine.Stop(false), CPowerMonitorEngine::kSequencerWouldNotStop);
    controller->SetSequencerStatus(1, 0);
    EXPECT_EQ(engine.StopAndIdle(), CAcqController::kHardwareIdled);
    EXPECT_FALSE(controller->IsPowerOn());
}

} // namespace
