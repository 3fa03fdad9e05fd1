/*
 * Exercises the power meter controller against a simulated device, checking the result code of
 * each step, the stored power and the waits requested. A test prepares a condition and calibration
 * block, writes a raw sample into the device's register, starts the controller and then steps it.
 * Counters for the reading cycle, over-range runs, invalid runs and range changes carry over from
 * one step to the next, so the order of calls decides which code is expected. Expected powers are
 * the range offset plus corrections plus 10000 x log10(raw / 23520).
 */
#include "measure/PowerMeterController.h"
#include "measure/PowerMeterData.h"
#include "measure/PowerMeterDetectorTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kNoPower = -99990;

// Detector 0 is type 1 (maximum 10500, range 0 offset 10000, range 1 offset
// 0, reference raw 23520). A raw value is 8 x the sample register.
class PowerMeterControllerTest : public testing::Test {
protected:
    // Wires the controller to the device, table and data before any test body runs. The wait log
    // is cleared last, so a test sees just the waits it causes itself.
    void SetUp() override
    {
        // Replaces real delays with a log, so tests run without sleeping and can compare the exact
        // sequence of waits.
        device_.SetDelayFunction([this](int32_t ms) { waits_.push_back(ms); });
        device_.SeedSimulation(7);
        controller_.SetDevice(&device_);
        controller_.SetDetectorTable(&table_);
        controller_.SetOwner(data_.get());
        // At 1310 the spectral correction is 0, which lets most tests expect the bare range offset
        // plus the logarithm.
        condition_.wavelength[0] = condition_.wavelength[1] = 1310;
        controller_.SetMeasureCondition(condition_);
        controller_.Stop(); // the started flag is process-wide
        waits_.clear();
    }

    // GoogleTest runs this even after a fatal assertion in the body, so a failed test does not
    // leave the shared started flag set for the next one.
    void TearDown() override { controller_.Stop(); }

    // The division drops the remainder, so use multiples of 8 for exact results: 23520 is written
    // as 2940 and comes back as 23520.
    void SetRaw(int32_t raw) { device_.WriteRegister(CPowerMeterDevice::kSampleRegister, static_cast<uint16_t>(raw / 8)); }

    // Hands over condition_ and block_ as they stand, so a test must edit them before calling
    // this. Calling it again without a stop is allowed and begins a fresh run.
    void Start(uint16_t range, uint16_t autoRange, uint16_t modulation = 0)
    {
        condition_.range[0] = range;
        condition_.autoRange = autoRange;
        condition_.modulation = modulation;
        controller_.SetMeasureCondition(condition_);
        controller_.SetCalibrationBlock(block_);
        // A fatal assertion in a helper leaves just the helper; the test body goes on after a
        // failed start.
        ASSERT_EQ(controller_.StartMeasurement(CPowerMeterController::kTypeDetector0, false), 0);
    }

    // Reads the power the controller has stored, without taking a new reading. The detector index
    // is ignored here.
    int32_t Power() const
    {
        int32_t detector = -1;
        int32_t power = 0;
        controller_.GetCurrentIndexedValue(detector, power);
        return power;
    }

    // Collects the codes of consecutive steps on detector 0. Each call continues the controller's
    // counters from where the previous step left them.
    std::vector<int32_t> Steps(int32_t count)
    {
        std::vector<int32_t> results;
        for (int32_t i = 0; i < count; ++i) {
            results.push_back(controller_.MeasureStep(0));
        }
        return results;
    }

    CPowerMeterDetectorTable table_;
    CPowerMeterDevice device_{table_};
    std::unique_ptr<CPowerMeterData> data_ = std::make_unique<CPowerMeterData>();
    CPowerMeterController controller_;
    PowerMeterCondition condition_{};
    PowerMeterCalibrationBlock block_{};
    std::vector<int32_t> waits_;
};

TEST_F(PowerMeterControllerTest, NothingIsMeasuredBeforeAStart)
{
    EXPECT_FALSE(CPowerMeterController::IsMeasurementStarted());
    EXPECT_EQ(controller_.MeasureStep(0), 0);
    Start(0, 0);
    EXPECT_TRUE(CPowerMeterController::IsMeasurementStarted());
    // Recorded delays must match in order as well as in value.
    EXPECT_EQ(waits_, (std::vector<int32_t>{200, 100})); // device ready, then the start's settle
    EXPECT_EQ(controller_.MeasureStep(2), CPowerMeterController::kNoEntry);
    EXPECT_EQ(controller_.Stop(), CPowerMeterController::kStopped);
    EXPECT_FALSE(CPowerMeterController::IsMeasurementStarted());
    EXPECT_EQ(controller_.MeasureStep(0), 0);
}

TEST_F(PowerMeterControllerTest, ReadingCombinesTheCalibrationAndCorrections)
{
    block_.tableC[0][0] = 5;
    block_.detectorCalibrationWord2[0] = 7;
    block_.tableD[0][0][0] = 11;
    block_.tableA[0][0] = 11760; // dark reading: half the raw value
    // The point lies exactly at the wavelength measured below, so its full 100 enters the sum.
    ASSERT_TRUE(data_->SetCorrectionPoint(0, 1550, 100));
    condition_.wavelength[0] = 1550; // spectral correction -676
    SetRaw(23520);
    Start(0, 0);
    EXPECT_EQ(controller_.MeasureStep(0), CPowerMeterController::kCycleComplete);
    // 10000 + 5 + 7 + 11 + 100 - 676, and log(11760) - log(23520) = -3010.
    EXPECT_EQ(Power(), 10000 + 5 + 7 + 11 + 100 - 676 - 3010);
    PowerMeterCondition started{};
    controller_.GetStartedCondition(started);
    EXPECT_EQ(started.raw[0], 23520); // the raw value before the dark reading
    // The first step completed a cycle, and these four continue it: steps 1 and 4 give 102, the
    // others 104, so a cycle is three readings long.
    EXPECT_EQ(Steps(4), (std::vector<int32_t>{104, 104, 102, 104}));
}

TEST_F(PowerMeterControllerTest, RawValuesAreLimitedBeforeTheLogarithm)
{
    struct Case {
        int32_t raw;
        int32_t power;
    };
    // Raw 0 has no logarithm, so it is raised to a floor: -16588 corresponds to a raw value of
    // about 516. Raw 72000 would give +4859 by itself; +4450 is the result for 65535, the upper
    // limit.
    for (const Case& c : {Case{0, 10000 - 16588}, Case{72000, 10000 + 4450}}) {
        SetRaw(c.raw);
        Start(0, 0);
        controller_.MeasureStep(0);
        EXPECT_EQ(Power(), c.power) << c.raw;
    }
}

TEST_F(PowerMeterControllerTest, OverRangeRunsReportTheFirstAndEveryFourth)
{
    SetRaw(32000); // 11337 > 10500
    Start(0, 0);
    // Codes 111 fall on steps 1 and 5 of the run, with 112 for the three between.
    EXPECT_EQ(Steps(5), (std::vector<int32_t>{111, 112, 112, 112, 111}));
    EXPECT_EQ(Power(), 11337);
    SetRaw(23520);
    // One reading within the limit ends the run, so the next over-range step is again a first one.
    // The 102 also shows that over-range steps do not advance the three-step cycle; otherwise this
    // sixth step would give 104.
    EXPECT_EQ(Steps(1), std::vector<int32_t>{102});
    SetRaw(32000);
    EXPECT_EQ(Steps(2), (std::vector<int32_t>{111, 112}));
}

TEST_F(PowerMeterControllerTest, ModulatedLightLowersTheOverRangeLimit)
{
    struct Case {
        uint16_t modulation;
        int32_t correction; // table C (continuous) or D (modulated) at range 0
        int32_t result;
    };
    // Both limits are inclusive. Unmodulated, 10000 + 500 = 10500 still passes and 10501 is over.
    // With modulation 1, 10000 - 2500 = 7500 passes and 7501 is over, so the limit lies 3000
    // lower.
    const Case cases[] = {{0, 500, 102}, {0, 501, 111}, {1, -2500, 102}, {1, -2499, 111}};
    SetRaw(23520); // level offset 10000 exactly
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.modulation << " " << c.correction);
        // Clears the previous case's correction, which would otherwise be added to this one.
        block_ = PowerMeterCalibrationBlock{};
        if (c.modulation == 0) {
            block_.tableC[0][0] = c.correction;
        } else {
            block_.tableD[0][0][c.modulation] = c.correction;
        }
        Start(0, 0, c.modulation);
        EXPECT_EQ(controller_.MeasureStep(0), c.result);
    }
}

TEST_F(PowerMeterControllerTest, InvalidRunsUnderAutomaticRangeReportTheThirdAndEveryHundredth)
{
    // Flagged as overflowing while far below range 1's top: invalid.
    SetRaw(8000);
    device_.WriteRegister(CPowerMeterDevice::kStatusRegister, CPowerMeterDevice::kStatusOverflow);
    Start(1, 1);
    std::vector<int32_t> expected = {115, 115, 114};
    // The expected list is 3 + 99 + 1 = 103 steps long, with 114 on steps 3 and 103.
    expected.insert(expected.end(), 99, 115);
    expected.push_back(114);
    EXPECT_EQ(Steps(static_cast<int32_t>(expected.size())), expected);
    // A valid reading starts the count again.
    device_.WriteRegister(CPowerMeterDevice::kStatusRegister, 0);
    SetRaw(23520);
    // The result is of no interest here; the step is needed because the invalid count restarts on
    // a reading, not on a register write.
    controller_.MeasureStep(0);
    device_.WriteRegister(CPowerMeterDevice::kStatusRegister, CPowerMeterDevice::kStatusOverflow);
    SetRaw(8000);
    EXPECT_EQ(Steps(3), (std::vector<int32_t>{115, 115, 114}));
}

TEST_F(PowerMeterControllerTest, TheFirstStepAfterARangeChangeIsDropped)
{
    SetRaw(4000); // below range 0's lower limit
    Start(0, 1);
    // This step uses its reading to move from range 0 to range 1 and reports no power.
    EXPECT_EQ(controller_.MeasureStep(0), CPowerMeterController::kNoReading);
    PowerMeterCondition started{};
    controller_.GetStartedCondition(started);
    // The started condition follows automatic ranging, while the fixture's condition_ still holds
    // range 0.
    EXPECT_EQ(started.range[0], 1);
    SetRaw(23520);
    // The sample is already good, but the first step in a new range is discarded whatever it
    // reads.
    EXPECT_EQ(controller_.MeasureStep(0), CPowerMeterController::kNoReading);
    EXPECT_EQ(controller_.MeasureStep(0), CPowerMeterController::kCycleComplete);
    EXPECT_EQ(Power(), 0); // range 1's offset is 0
}

TEST_F(PowerMeterControllerTest, TheModeByteSuppressesReadings)
{
    SetRaw(23520);
    Start(0, 0);
    controller_.SetModeWord(1);
    // The mode word reaches the device at once, without waiting for a step.
    EXPECT_EQ(device_.GetOutputState(), 1);
    EXPECT_EQ(Steps(4), std::vector<int32_t>(4, CPowerMeterController::kSuppressed));
    int32_t detector = -1;
    int32_t power = 0;
    controller_.GetCurrentIndexedValue(detector, power);
    EXPECT_EQ(detector, 0);
    // A suppressed step overwrites the stored power with the no-power value, so an earlier reading
    // cannot be mistaken for a current one.
    EXPECT_EQ(power, kNoPower);
    // A busy device under the mode byte gives no reading at all.
    device_.WriteRegister(CPowerMeterDevice::kStatusRegister, CPowerMeterDevice::kStatusBusy);
    EXPECT_EQ(controller_.MeasureStep(0), CPowerMeterController::kNoReading);
    controller_.SetModeWord(0);
    // The device is still busy. Without the mode byte the same state is reported as a device
    // failure instead of a missing reading.
    EXPECT_EQ(controller_.MeasureStep(0), CPowerMeterController::kDeviceFailed);
}

TEST_F(PowerMeterControllerTest, RangeDecisionsKeepToTheTable)
{
    // Sets autoRange in condition_, which the restarts below keep while they replace the range.
    Start(0, 1);
    struct Case {
        uint16_t range;
        int32_t raw;
        bool overflow;
        int32_t kind;
        int32_t next;
    };
    // Kind 0 keeps the range, 1 asks for the range in next, and 3 marks the reading invalid.
    // Higher range numbers serve weaker signals: in range 3, raw 60000 leads to range 2 and raw
    // 1000 to range 4. An overflow flag is believed at raw 20000, giving a step down, but
    // contradicts raw 14000, giving kind 3.
    const Case cases[] = {
        {0, 65535, false, 0, 0}, // range 0 has no upper limit
        {0, 100, false, 1, 1},   {3, 60000, false, 1, 2}, {3, 1000, false, 1, 4}, {3, 30000, false, 0, 3},
        {7, 10, false, 0, 7},    // range 7 has no lower limit and no range above
        {3, 20000, true, 1, 2},  {3, 14000, true, 3, 3},  {0, 65535, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.range << " " << c.raw << " " << c.overflow);
        condition_.range[0] = c.range;
        controller_.SetMeasureCondition(condition_);
        // DecideRange works from the range of the started condition, so each case needs a restart;
        // that also keeps changes counted in one case out of the next.
        ASSERT_EQ(controller_.StartMeasurement(0, false), 0);
        const CPowerMeterController::RangeDecision decision = controller_.DecideRange(0, c.raw, c.overflow);
        EXPECT_EQ(decision.kind, c.kind);
        EXPECT_EQ(decision.range, c.next);
    }
    // Modulation 3 in range 7: an overflow always steps down.
    condition_.range[0] = 7;
    condition_.modulation = 3;
    controller_.SetMeasureCondition(condition_);
    ASSERT_EQ(controller_.StartMeasurement(0, false), 0);
    // Raw 10 is far too low to support an overflow flag, and in range 3 such a mismatch gave kind
    // 3; here the flag alone decides.
    EXPECT_EQ(controller_.DecideRange(0, 10, true).range, 6);
    // No more than eight changes in a row.
    condition_.range[0] = 3;
    condition_.modulation = 0;
    controller_.SetMeasureCondition(condition_);
    ASSERT_EQ(controller_.StartMeasurement(0, false), 0);
    // DecideRange counts the changes it asks for but leaves the range itself alone. If it
    // switched, range 3 would reach range 0 within three calls and kind 1 would stop there.
    for (int32_t change = 1; change <= 7; ++change) {
        EXPECT_EQ(controller_.DecideRange(0, 60000, false).kind, 1) << change;
    }
    // The eighth call in a row is held at kind 0 although the raw value is still too high. That
    // also restarts the count, so the ninth call asks for a change again.
    EXPECT_EQ(controller_.DecideRange(0, 60000, false).kind, 0);
    EXPECT_EQ(controller_.DecideRange(0, 60000, false).kind, 1);
}

TEST_F(PowerMeterControllerTest, SensitiveRangesReadTheSimulatedSignal)
{
    // In this range the samples come from the seeded simulation rather than the sample register,
    // so the test checks bounds: 10000 x log10(16384 / 23520) = -1570 and 10000 x log10(32760 /
    // 23520) = 1439.
    Start(3, 0); // offset -20000; samples 2048..4095, raw 16384..32760
    for (int32_t step = 0; step < 20; ++step) {
        const int32_t result = controller_.MeasureStep(0);
        EXPECT_TRUE(result == 102 || result == 104) << result;
        EXPECT_GE(Power(), -20000 - 1570);
        EXPECT_LE(Power(), -20000 + 1439);
    }
}

TEST_F(PowerMeterControllerTest, AChangedConditionConfiguresTheDetectorAgain)
{
    SetRaw(23520);
    Start(0, 0);
    EXPECT_EQ(controller_.MeasureStep(0), 102);
    condition_.wavelength[0] = 1550;
    controller_.SetMeasureCondition(condition_);
    // A changed condition needs no restart; the next step spends itself on configuring. The 102
    // after it shows that the reading cycle begins anew, since a second reading in the old cycle
    // would give 104.
    EXPECT_EQ(controller_.MeasureStep(0), 0); // configured, no reading
    EXPECT_EQ(controller_.MeasureStep(0), 102);
    EXPECT_EQ(Power(), 10000 - 676);
    controller_.ClearCalibrationState();
    // Clearing the calibration state costs one configuring step too, even though the condition is
    // unchanged.
    EXPECT_EQ(controller_.MeasureStep(0), 0);
    condition_.wavelength[0] = 799; // outside the spectral table
    controller_.SetMeasureCondition(condition_);
    EXPECT_EQ(controller_.MeasureStep(0), CPowerMeterController::kNoEntry);
    condition_.wavelength[0] = 1310;
    condition_.range[0] = 9; // no such range: the device's answer is passed on
    controller_.SetMeasureCondition(condition_);
    EXPECT_EQ(controller_.MeasureStep(0), CPowerMeterController::kNoEntry);
}

TEST_F(PowerMeterControllerTest, OneShotReadingsIgnoreRangingAndTheModeByte)
{
    SetRaw(4000); // would change the range under automatic ranging
    Start(0, 1);
    // Drops the waits of the start, leaving the one-shot's own 350 to be compared.
    waits_.clear();
    controller_.SetModeWord(1);
    EXPECT_EQ(controller_.MeasureOnce(0, 2), CPowerMeterController::kOnceStored);
    EXPECT_EQ(controller_.GetOnceChannel(), 2);
    // 10000 x log10(4000 / 23520) = -7694 on range 0's offset, so the reading was taken in range 0
    // and neither ranged nor suppressed.
    EXPECT_EQ(Power(), 10000 - 7694);
    EXPECT_EQ(device_.GetOutputState(), 1); // cleared while reading, then restored
    EXPECT_EQ(waits_, std::vector<int32_t>{350});
    condition_.wavelength[0] = 1701;
    controller_.SetMeasureCondition(condition_);
    // The one-shot looks up the newly set wavelength itself, without a configuring step in
    // between; 1701 has no entry, just as 799 has none.
    EXPECT_EQ(controller_.MeasureOnce(0, 0), CPowerMeterController::kNoEntry);
    // The first argument is the detector, and there are just 0 and 1.
    EXPECT_EQ(controller_.MeasureOnce(2, 0), CPowerMeterController::kNoEntry);
}

TEST_F(PowerMeterControllerTest, ZeroSetFillsTheRangesWithAZeroMode)
{
    ASSERT_EQ(controller_.StartZeroSet(CPowerMeterController::kTypeDetector0), CPowerMeterController::kZeroSetComplete);
    EXPECT_TRUE(CPowerMeterController::IsMeasurementStarted());
    // Layout: 30 DAC values followed by 30 dark readings, each half holding 15 ranges of detector
    // 0 and then 15 of detector 1. Detector 1's dark reading for range 7 is therefore at 30 + 15 +
    // 7 = 52.
    int32_t tables[60];
    controller_.GetDetectorTables(tables);
    const int32_t* dac = tables;
    const int32_t* dark = tables + 30;
    for (int32_t range = 0; range < 15; ++range) {
        SCOPED_TRACE(range);
        // Zero set changes ranges 5 to 7 alone; the other entries keep the initial DAC value 430
        // and dark reading 0.
        const bool filled = range >= 5 && range <= 7;
        EXPECT_EQ(dac[range], filled ? 480 : 430);
        if (!filled) {
            EXPECT_EQ(dark[range], 0);
        }
        EXPECT_EQ(dac[15 + range], 430); // detector 1 untouched
        EXPECT_EQ(dark[15 + range], 0);
    }
    EXPECT_GE(dark[5], 8 * 410); // dark reading
    EXPECT_LT(dark[5], 8 * 420);
    EXPECT_GE(dark[6], 200 - 70); // inside the zero windows
    EXPECT_LE(dark[6], 200 + 70);
    EXPECT_GE(dark[7], 2000 - 700);
    EXPECT_LE(dark[7], 2000 + 700);
    EXPECT_EQ(waits_, (std::vector<int32_t>{200, 500, 200, 200}));
}

TEST_F(PowerMeterControllerTest, ZeroSetOfTheSecondDetector)
{
    // Detector 1 has no type in a fresh table, so it is refused until one is assigned. The
    // assignment takes effect without handing the table to the controller again.
    EXPECT_EQ(controller_.StartZeroSet(CPowerMeterController::kTypeDetector1), CPowerMeterController::kNoEntry);
    ASSERT_TRUE(table_.SetDetectorType(1, 1));
    ASSERT_EQ(controller_.StartZeroSet(CPowerMeterController::kTypeDetector1), CPowerMeterController::kZeroSetComplete);
    int32_t tables[60];
    controller_.GetDetectorTables(tables);
    EXPECT_EQ(tables[5], 430);       // detector 0 not zero-set
    EXPECT_EQ(tables[15 + 6], 480);  // detector 1, range 6
    EXPECT_EQ(tables[15 + 4], 430);
    EXPECT_GT(tables[30 + 15 + 7], 0);
    // Running both covers detector 0, whose entries were still at their initial values after the
    // previous zero set.
    ASSERT_EQ(controller_.StartZeroSet(CPowerMeterController::kTypeBoth), CPowerMeterController::kZeroSetComplete);
    controller_.GetDetectorTables(tables);
    EXPECT_EQ(tables[5], 480);
    EXPECT_EQ(tables[15 + 5], 480);
}

TEST_F(PowerMeterControllerTest, ADacSearchThatWouldGoBelowZeroEndsWith105)
{
    // Range 1 has no zero target and a slope of -1: a reading of 5000 points
    // the next DAC value far below 0, which the device refuses.
    SetRaw(5000);
    // The search is called directly here, so the test itself must select the range and prepare the
    // device, in that order.
    ASSERT_EQ(device_.SetRange(0, 1, 0, 3), 0);
    device_.PrepareZeroSearch(0, 1);
    EXPECT_EQ(controller_.SearchZeroDac(0, 1), CPowerMeterController::kDacOutOfRange);
    // A refused value changes nothing: the device keeps its DAC setting, and the table entries
    // checked below keep their initial values.
    EXPECT_EQ(device_.GetDac(0), 430);
    int32_t tables[60];
    controller_.GetDetectorTables(tables);
    EXPECT_EQ(tables[1], 430);
    EXPECT_EQ(tables[30 + 1], 0);
    EXPECT_EQ(waits_, std::vector<int32_t>{200}); // one reading, no settle after the refusal
}

TEST_F(PowerMeterControllerTest, VisibleLightAndStop)
{
    EXPECT_EQ(controller_.StartVisibleLight(), CPowerMeterController::kVisibleLightDone);
    EXPECT_EQ(controller_.UpdateVisibleLight(), CPowerMeterController::kVisibleLightDone);
    EXPECT_EQ(waits_, std::vector<int32_t>{200});
    // Stop keeps the device while the light is on.
    EXPECT_EQ(controller_.Stop(), CPowerMeterController::kStopped);
    // The device is still ready because the stop did not reset it, so no second wait is logged.
    device_.WaitReady();
    EXPECT_EQ(waits_.size(), 1u);
    EXPECT_EQ(controller_.StopVisibleLight(), CPowerMeterController::kVisibleLightDone);
    device_.WaitReady(); // reset: waits again
    EXPECT_EQ(waits_.size(), 2u);
    EXPECT_EQ(controller_.UpdateVisibleLight(), CPowerMeterController::kVisibleLightDone);

    controller_.SetModeWord(1);
    EXPECT_EQ(controller_.Stop(), CPowerMeterController::kStopped);
    // A plain stop also clears the output state that the mode word had set.
    EXPECT_EQ(device_.GetOutputState(), 0);
}

TEST_F(PowerMeterControllerTest, WithoutADeviceNothingRuns)
{
    // Has no device, table or owner set; starts and one-shots must fail with a code, while
    // stopping still succeeds.
    CPowerMeterController lone;
    EXPECT_EQ(lone.StartMeasurement(0, false), CPowerMeterController::kDeviceFailed);
    EXPECT_EQ(lone.StartZeroSet(0), CPowerMeterController::kDeviceFailed);
    EXPECT_EQ(lone.StartVisibleLight(), CPowerMeterController::kDeviceFailed);
    EXPECT_EQ(lone.MeasureOnce(0, 0), CPowerMeterController::kDeviceFailed);
    EXPECT_EQ(lone.Stop(), CPowerMeterController::kStopped);
    int32_t detector = -1;
    int32_t power = 0;
    lone.GetCurrentIndexedValue(detector, power);
    // Before any reading the stored power is the no-power value, not 0, which would be a valid
    // power.
    EXPECT_EQ(power, kNoPower);
}

} // namespace
