/*
 * Checks how the acquisition controller turns requests into register words, shadow values, waits
 * and simulated trace data. Measurement tests follow one order: prepare the path, set up the
 * measurement, start the acquisition, read the trace. Offset-search tests feed in readings, ask
 * for a step and look at the level it leaves. Expected numbers are worked out by hand from the
 * test calibration block, which some tests replace before the controller uses it. Refusal tests
 * compare the state before and after a rejected value, because earlier settings have to stay in
 * force.
 */
#include "AcqBufferTestSupport.h"
#include "support/engine/acquisition/AcqControllerTestSupport.h"

#include "engine/acquisition/AcqSimulatedRecordings.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

namespace {

using acqbuffertest::AdjustmentValues;
using acqcontrollertest::AcqControllerTest;
using acqcontrollertest::k1310;
using acqcontrollertest::k1550;
using acqcontrollertest::ServiceRangeValue;

// ---- Windows and delays ----

TEST_F(AcqControllerTest, RangeWindowTakesTheRangeConstantOrTheServiceValue)
{
    AdjustmentValues adjustments;
    ServiceRangeValue service;
    // Results are in units of 1/2000 tick: range code 100 has an end of 13600 ticks, so it gives
    // 27,200,000. A code without a table entry falls back to 25000 ticks and is not refused.
    EXPECT_EQ(controller->GetRangeWindow(k1310, 300, false), 25000 * 2000); // not in the table
    EXPECT_EQ(controller->GetRangeWindow(k1310, 100, false), 13600 * 2000);
    EXPECT_EQ(controller->GetRangeWindow(k1310, 5120, false), 256500 * 2000);
    // With the delay: less 30 ticks and five times the reference distance.
    EXPECT_EQ(controller->GetRangeWindow(k1310, 100, true), (13600 - 30) * 2000 - 5 * 1000);

    service.Set(1000); // without the adjustment flag the value is not used
    EXPECT_EQ(controller->GetRangeWindow(k1310, 100, false), 13600 * 2000);
    adjustments.SetFilterAdjust(1);
    // The service value replaces the table for every code tried, including 300, which has no
    // entry: 1000 becomes 250 ticks each time. It needs both the adjustment flag and a value other
    // than zero.
    for (uint16_t range : {2, 100, 300, 5120}) {
        EXPECT_EQ(controller->GetRangeWindow(k1310, range, false), 250 * 2000) << range;
    }
    service.Set(0); // a zero value leaves the table in force
    EXPECT_EQ(controller->GetRangeWindow(k1310, 100, false), 13600 * 2000);
    EXPECT_EQ(GetAcqServiceRangeValue(), 0);
}

// The start has to be even, but the end is computed from the start before it is lowered. Swapping
// the two steps would shift the end of every window whose raw start is odd.
TEST_F(AcqControllerTest, OddWindowStartIsLoweredAfterTheEndWasTaken)
{
    ASSERT_EQ(PrepareOtdrPath(k1310, 100, 10, 0), CAcqController::kSettingsApplied);
    // s = 5000 / 1000 + 30 - 12 = 23; 20004 points at sampling 50 (x4) are
    // 5001 samples, so e = 23 + 5001 + 21 = 5045, odd: + 15 = 5060. Taken
    // from the lowered start it would have been 5058.
    ASSERT_EQ(controller->SetupMeasurement(k1310, 100, 100, 0, 50, 64, 20004), CAcqController::kRunSetUp);
    EXPECT_EQ(Window1(), std::make_pair(22u, 5060u));
    // An even end: e = 23 + 5000 + 21 = 5044, + 14 = 5058.
    ASSERT_EQ(controller->SetupMeasurement(k1310, 100, 100, 0, 50, 64, 20000), CAcqController::kRunSetUp);
    EXPECT_EQ(Window1(), std::make_pair(22u, 5058u));
    // A start of 1 000 000 moves it by 1000 ticks.
    ASSERT_EQ(controller->SetupMeasurement(k1310, 100, 100, 1000000, 50, 64, 20000), CAcqController::kRunSetUp);
    // The raw start is 23 + 1000 = 1023, lowered to 1022. The end is 1023 + 5000 + 21 = 6044,
    // even, so + 14 = 6058.
    EXPECT_EQ(Window1(), std::make_pair(1022u, 6058u));
}

// A raw start below zero is clamped to 0 before the end is computed. At sampling 800 the 1000
// points become 4000 samples, so e = 0 + 4000 + 33 = 4033, odd, and + 27 = 4060. The fine delay
// drops from 40 to 39 for q = 11 but stays at 40 for q = -1, so being odd is not enough: q must
// also be positive.
TEST_F(AcqControllerTest, CoarseSamplingLeadsWith24ButTheSecondWindowOnlyFrom8Metres)
{
    // A reference distance of -1400 puts the start delay at -7 ticks, so the
    // lead decides whether the fine delay's q (-7 + 30 - lead) is positive.
    ReplaceCalibration([](OtdrCalibrationBlock& block) { block.referenceDistance[k1310] = -1400; });
    ASSERT_EQ(PrepareOtdrPath(k1310, 100, 10, 0), CAcqController::kSettingsApplied);
    struct Case {
        uint16_t sampling;
        std::pair<uint32_t, uint32_t> window1;
        uint16_t fineDelay;
        std::pair<uint32_t, uint32_t> window2;
    };
    const Case cases[] = {
        // Lead 12: s = 11 -> 10, e = 11 + 250 + 21 = 282 -> 296; q = 11 odd.
        {50, {10, 296}, 39, {13630 - 12, 13630 + 512 + 12 + 10}},
        // Lead 24: s = -1 -> 0, e = 0 + 2000 + 33 = 2033 -> 2060; q = -1; lead 12 for window 2.
        {400, {0, 2060}, 40, {13630 - 12, 13630 + 4096 + 12 + 10}},
        {800, {0, 4060}, 40, {13630 - 24, 13630 + 4096 + 24 + 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sampling);
        ASSERT_EQ(controller->SetupMeasurement(k1310, 100, 100, 0, c.sampling, 1, 1000), CAcqController::kRunSetUp);
        EXPECT_EQ(Window1(), c.window1);
        EXPECT_EQ(Reg(AcqBank::T, acqreg::kT44FineDelay), c.fineDelay);
        EXPECT_EQ(Window2(), c.window2);
    }
}

TEST_F(AcqControllerTest, ShotPhaseMovesTheFineDelayUntilThePathIsSetUpAgain)
{
    ASSERT_EQ(PrepareOtdrPath(k1310, 100, 10, 0), CAcqController::kSettingsApplied);
    // Each call for a 100 ns pulse moves the phase on by one and returns the pulse width it was
    // given.
    EXPECT_EQ(controller->AdvanceShotPhase(100), 100);
    EXPECT_EQ(controller->AdvanceShotPhase(100), 100); // phase 2
    ASSERT_EQ(controller->SetupMeasurement(k1310, 100, 100, 0, 50, 1, 1000), CAcqController::kRunSetUp);
    EXPECT_EQ(Reg(AcqBank::T, acqreg::kT44FineDelay), 40 + 2 - 1);
    // The same phase counts double at this coarser sampling: 2 x 2 = 4. The lead is 24 here, so q
    // = 5 + 30 - 24 = 11 is still odd and the 1 is still taken off, giving 43.
    ASSERT_EQ(controller->SetupMeasurement(k1310, 100, 100, 0, 400, 1, 1000), CAcqController::kRunSetUp);
    EXPECT_EQ(Reg(AcqBank::T, acqreg::kT44FineDelay), 40 + 4 - 1);
    EXPECT_EQ(controller->AdvanceShotPhase(10000), 10000); // long pulses keep the phase
    // A pulse width that is not known gives -1 instead of the width.
    EXPECT_EQ(controller->AdvanceShotPhase(7), -1);
    // Setting up the path clears the phase, while the two measurement set-ups above left it at 2.
    // The fine delay is therefore back at 40 - 1.
    ASSERT_EQ(controller->SetupOtdrPath(k1310, 100, 10, 0, 0, 0), CAcqController::kSettingsApplied);
    ASSERT_EQ(controller->SetupMeasurement(k1310, 100, 100, 0, 50, 1, 1000), CAcqController::kRunSetUp);
    EXPECT_EQ(Reg(AcqBank::T, acqreg::kT44FineDelay), 39);
}

TEST_F(AcqControllerTest, RealtimeSetUpCountsFromTheUnitTableAndKeepsTheGeometry)
{
    ASSERT_EQ(PrepareOtdrPath(k1310, 100, 10, 0), CAcqController::kSettingsApplied);
    // Fixes the geometry that the next call must keep: 200 m at 5 cm is 4000 points.
    ASSERT_EQ(controller->SetupMeasurement(k1310, 2, 10, 0, 5, 1, 100), CAcqController::kRunSetUp);
    ASSERT_EQ(controller->SetupMeasurementAtRange(k1310, 100, 100, 0, 50, 64, 20000), CAcqController::kRunSetUp);
    EXPECT_EQ(Reg(AcqBank::T, acqreg::kT10Count), 204800 / 1280); // the real-time point count of 10 km
    EXPECT_EQ(Window1(), std::make_pair(22u, 5058u));
    // The second window is not taken from the range here: it opens 2 ticks after the first one
    // closes and is 2 ticks wide.
    EXPECT_EQ(Window2(), std::make_pair(5060u, 5062u));
    // The trace of the kept geometry: 200 m at 5 cm.
    ASSERT_TRUE(controller->StartAcquisition());
    // The register words now describe 10 km, but the amount of data still follows the earlier
    // set-up, so word 3999 is the last one filled.
    const int32_t* data = nullptr;
    ASSERT_TRUE(controller->GetTraceData(&data));
    EXPECT_EQ(data[4000], 0);
    EXPECT_NE(data[3999], 0);
}

// With the offset switch on, the path set-up puts D18 at 2048 instead of the default 2100. The
// step then divides the distance from 1024 by the slope: (1030 - 1024) / 0.0169 = 355, taken off
// because the reading was too high.
TEST_F(AcqControllerTest, OffsetSwitchMakesThePathStartTheSearchAtMidLevelWithTheProfileSlope)
{
    ReplaceCalibration([](OtdrCalibrationBlock& block) { block.offsetSwitch = 1; });
    ASSERT_EQ(PrepareOtdrPath(k1310, 100, 10, 0), CAcqController::kSettingsApplied);
    EXPECT_EQ(controller->GetOffsetLevel1(), 2048);
    controller->ResetOffsetSearch();
    EXPECT_EQ(controller->AddOffsetSampleD18(1030), 1);
    ASSERT_TRUE(controller->StepOffsetSearchD18());
    EXPECT_EQ(controller->GetOffsetLevel1(), 2048 - 355); // 6 / 0.0169, the profile's slope
}

// ---- Selector and drive ----

TEST_F(AcqControllerTest, FixedLaserSelectAddsTheTemperatureTermToTheDrive)
{
    ASSERT_TRUE(controller->SetSelector(83, -1, 1));
    EXPECT_EQ(Reg(AcqBank::A, acqreg::kA0Selector), 4); // the fixed select alone, without the route
    // The temperature is in tenths of a degree, so 250 is 25 degrees. The sum is 46,875,000 +
    // 2,125,000 = 49,000,000, and dividing by 100000 gives the 490 added to the base drive of
    // 1800.
    EXPECT_TRUE(controller->IsFixedSelect());
    // 1800 + (750 x 250^2 + 10 x 850 x 250) / 100000 = 1800 + 490.
    EXPECT_EQ(controller->SetDriveLevel(k1310, 250), CAcqController::kSettingsApplied);
    EXPECT_EQ(Reg(AcqBank::A, acqreg::kA16Drive), 2290);
    EXPECT_EQ(Reg(AcqBank::A, acqreg::kA18Drive), 2290);
    EXPECT_EQ(Reg(AcqBank::A, acqreg::kA20Bias1), 0x1000 + 1200);
    EXPECT_EQ(Reg(AcqBank::A, acqreg::kA22Bias2), 0x1000 + 1100);

    ASSERT_TRUE(controller->SetSelector(6, 2, 1)); // route 1, auxiliary 2, laser 6
    EXPECT_EQ(Reg(AcqBank::A, acqreg::kA0Selector), 0x100 + 0x2 + 0x20);
    EXPECT_FALSE(controller->IsFixedSelect());
    // With an ordinary laser number the temperature term drops out, so the same call at the same
    // temperature writes the bare 1800.
    EXPECT_EQ(controller->SetDriveLevel(k1310, 250), CAcqController::kSettingsApplied);
    EXPECT_EQ(Reg(AcqBank::A, acqreg::kA16Drive), 1800);

    // A refused laser number leaves the selector register and the laser shadow at the last
    // accepted choice, but the fixed-select flag still changes. The flag alone therefore does not
    // tell which select is in the register.
    EXPECT_FALSE(controller->SetSelector(7, -1, 0));
    EXPECT_EQ(Reg(AcqBank::A, acqreg::kA0Selector), 0x100 + 0x2 + 0x20);
    EXPECT_TRUE(controller->IsFixedSelect());
    EXPECT_EQ(controller->Shadow(AcqShadow::LaserSelect), 6);
}

// Bias 1 is zeroed when version element 2 is 1 and the module and wavelength match as a pair:
// module 7 with 7, module 11 or 12 with 9. The last four cases break one part of the condition at
// a time, so loosening any part of it fails here.
TEST_F(AcqControllerTest, LaserBiasExceptionWritesZeroForTheListedModules)
{
    struct Case {
        int32_t versionElement2;
        uint16_t module;
        uint16_t wavelength;
        bool zeroBias;
    };
    const Case cases[] = {
        {1, 7, 7, true},   {1, 11, 9, true}, {1, 12, 9, true},
        {0, 11, 9, false}, {1, 7, 9, false}, {1, 11, 7, false}, {1, 1, 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "module " << c.module << " wavelength " << c.wavelength << " element "
                                        << c.versionElement2);
        OtdrCalibrationBlock block = acqcontrollertest::TestCalibrationBlock();
        block.hardwareVersion = c.versionElement2;
        block.moduleType = c.module;
        block.laserCw[c.wavelength] = 1000;
        controller->SetCalibrationBlock(block);
        ASSERT_TRUE(controller->SetA16(0));
        EXPECT_EQ(controller->SetDriveLevel(c.wavelength, 0), CAcqController::kSettingsApplied);
        // A zero bias still carries the 0x1000 tag in the upper bits, so the register word is
        // never plain 0 here.
        EXPECT_EQ(Reg(AcqBank::A, acqreg::kA20Bias1), c.zeroBias ? 0x1000 : 0x1000 + 1200);
        EXPECT_EQ(Reg(AcqBank::A, acqreg::kA22Bias2), 0x1000 + 1100); // laser bias 2 always
    }
}

// A change of APD while bias is applied first takes D16 down to 0 and then waits 4000 ms. The bias
// stays at zero afterwards, so whoever changes the APD has to load it again.
TEST_F(AcqControllerTest, ApdChangeWithBiasGoesThroughZeroAndTheLongWait)
{
    ASSERT_EQ(PrepareOtdrPath(k1310, 100, 10, 0), CAcqController::kSettingsApplied);
    ASSERT_GT(controller->Shadow(AcqShadow::D16), 0);
    // Makes the recorded index differ from the 1 that this wavelength needs. Without it the path
    // would find the right APD already selected and there would be no change to test.
    controller->SelectApdIndex(0);
    controller->ClearWaitLog();
    EXPECT_EQ(controller->SelectPathForWavelength(k1310), CAcqController::kSettingsApplied);
    EXPECT_EQ(controller->Shadow(AcqShadow::ApdIndex), 1);
    EXPECT_EQ(controller->Shadow(AcqShadow::D16), 0);
    EXPECT_EQ(Reg(AcqBank::D, acqreg::kD16ApdBias), 0);
    EXPECT_EQ(Waits(AcqWaitKind::Busy), (std::vector<int32_t>{1, 1, 4000}));
    EXPECT_TRUE(controller->IsLongSettle());
}

// ---- Offset search ----

TEST_F(AcqControllerTest, OffsetSamplesEndInTheirWindowsAndCountStepsOutside)
{
    ReplaceCalibration([](OtdrCalibrationBlock& block) { block.offsetSwitch = 1; });
    for (int32_t reading : {974, 1074}) {
        controller->ResetOffsetSearch();
        EXPECT_EQ(controller->AddOffsetSampleD18(reading), 1) << reading;
        // A reading inside the window also clears the settings-changed flag; the refusal test
        // further down uses this to start from a cleared flag.
        EXPECT_FALSE(controller->IsSettingChanged());
    }
    controller->ResetOffsetSearch();
    EXPECT_EQ(controller->AddOffsetSampleD18(973), 0);
    EXPECT_EQ(controller->AddOffsetSampleD18(1075), 0);
    EXPECT_EQ(controller->GetOffsetSearchSteps(), 2);

    controller->ResetOffsetSearch();
    EXPECT_EQ(controller->AddOffsetSample(1013, 0), 0);
    EXPECT_EQ(controller->GetOffsetSearchSteps(), 1);
    EXPECT_EQ(controller->AddOffsetSample(1035, 1), 0);
    EXPECT_EQ(controller->GetOffsetSearchSteps(), 2);
    EXPECT_EQ(controller->AddOffsetSample(1014, 2), 1);
    // A hit sets the step count back to 0, so the ten misses below are counted from the start
    // without another reset.
    EXPECT_EQ(controller->GetOffsetSearchSteps(), 0);
    for (int32_t sample = 1; sample < 10; ++sample) {
        EXPECT_EQ(controller->AddOffsetSample(900, 0), 0) << sample;
    }
    // The tenth miss in a row ends the search with 2, which keeps a level that never settles from
    // looping for ever.
    EXPECT_EQ(controller->AddOffsetSample(900, 0), 2);
}

// The default block leaves the switch off. Even a reading of 0, far outside the window, then
// reports success and counts no step, so a caller's search loop ends on its first sample.
TEST_F(AcqControllerTest, OffsetSwitchOffEndsTheD18SearchAtOnce)
{
    controller->ResetOffsetSearch();
    EXPECT_EQ(controller->AddOffsetSampleD18(0), 1);
    EXPECT_EQ(controller->GetOffsetSearchSteps(), 0);
}

// A slope of 0 cannot be divided by, so the step goes straight to the end of the DAC range that
// lies in the right direction. A last reading above 1024 sends the level to 0, one at or below
// 1024 sends it to 4095. The correction uses the last reading even when that reading was already
// inside the window.
TEST_F(AcqControllerTest, D18StepWithOneSideSeenAndAFlatSlopeJumpsToTheEnd)
{
    ReplaceCalibration([](OtdrCalibrationBlock& block) { block.offsetSwitch = 1; });
    controller->PowerUp(); // D18 at 2048; the slope of a fresh controller is 0
    controller->ResetOffsetSearch();
    EXPECT_EQ(controller->AddOffsetSampleD18(1200), 0); // above the window
    EXPECT_EQ(controller->AddOffsetSampleD18(1025), 1); // the last reading
    ASSERT_TRUE(controller->StepOffsetSearchD18());
    EXPECT_EQ(controller->GetOffsetLevel1(), 0);
    EXPECT_EQ(Reg(AcqBank::D, acqreg::kD18Offset1), 0x1000);
    // Up to 1024 the step goes the other way, capped at 4095.
    EXPECT_EQ(controller->AddOffsetSampleD18(1000), 1);
    ASSERT_TRUE(controller->StepOffsetSearchD18());
    EXPECT_EQ(controller->GetOffsetLevel1(), 4095);
}

// The power monitor set-up replaces the slope used by the step. One count above 1024 at 0.0005 per
// DAC unit is 2000 units, so the level falls from 2048 to 48.
TEST_F(AcqControllerTest, D18StepFollowsTheSlopeOfThePowerMonitorRange)
{
    ReplaceCalibration([](OtdrCalibrationBlock& block) { block.offsetSwitch = 1; });
    controller->PowerUp();
    // Range 0's slope is 0.0005; the reference set-up puts D18 at 2048.
    ASSERT_EQ(controller->SetupPowerMonitor(0, k1310, true, 0), CAcqController::kSettingsApplied);
    controller->ResetOffsetSearch();
    EXPECT_EQ(controller->AddOffsetSampleD18(1025), 1);
    ASSERT_TRUE(controller->StepOffsetSearchD18());
    EXPECT_EQ(controller->GetOffsetLevel1(), 2048 - 2000); // (1025 - 1024) / 0.0005
}

// Each sample is remembered with the level that was set when it was taken, so the level has to be
// written before its sample is added. With one reading above and one below the window, the step
// uses the line through both points and no longer needs the slope.
TEST_F(AcqControllerTest, D18StepInterpolatesOnceBothSidesWereSeen)
{
    ReplaceCalibration([](OtdrCalibrationBlock& block) { block.offsetSwitch = 1; });
    controller->PowerUp();
    controller->ResetOffsetSearch();
    ASSERT_TRUE(controller->SetOffset1(2000));
    EXPECT_EQ(controller->AddOffsetSampleD18(1100), 0);
    ASSERT_TRUE(controller->SetOffset1(1000));
    EXPECT_EQ(controller->AddOffsetSampleD18(900), 0);
    controller->ClearWaitLog();
    // The exact crossing is at 2000 - 380. The factor 10 and the added 5 work in tenths with a
    // half for rounding: 759000 / -2000 = -379.5, and integer division cuts that to -379. A change
    // to the rounding would move the level by one.
    ASSERT_TRUE(controller->StepOffsetSearchD18());
    // 2000 + ((1024 - 1100) x (1000 - 2000) x 10 + (900 - 1100) x 5) / ((900 - 1100) x 10) = 2000 - 379.
    EXPECT_EQ(controller->GetOffsetLevel1(), 1621);
    EXPECT_EQ(Waits(AcqWaitKind::Busy), (std::vector<int32_t>{1, 50}));
}

// With no side seen yet, the step takes the middle of the two start limits: (4095 + 0) / 2 = 2047.
// Arriving at the level already set means the search makes no progress, so the step count jumps by
// 5.
TEST_F(AcqControllerTest, ConverterStepHalvesOneSidedAndPenalisesARepeat)
{
    controller->PowerUp();
    controller->ResetOffsetSearch(); // lowest 4095, highest 0
    ASSERT_TRUE(controller->StepOffsetSearch(1));
    EXPECT_EQ(controller->GetOffsetLevel2(), 2047);
    EXPECT_EQ(controller->GetOffsetSearchSteps(), 0);
    ASSERT_TRUE(controller->StepOffsetSearch(1)); // the same level again
    EXPECT_EQ(controller->GetOffsetSearchSteps(), 5);
    // Another converter number only waits.
    const uint16_t d22 = Reg(AcqBank::D, acqreg::kD22Offset3);
    // Cleared so that the log holds just the one 200 ms wait of this step.
    controller->ClearWaitLog();
    ASSERT_TRUE(controller->StepOffsetSearch(3));
    EXPECT_EQ(Reg(AcqBank::D, acqreg::kD22Offset3), d22);
    EXPECT_EQ(Waits(AcqWaitKind::Busy), std::vector<int32_t>{200});
}

// One reading above the window and one below would normally allow interpolation, but no level was
// stored with either. The step then uses (4095 + 0) / 2 = 2047. The samples came from converter 5
// and the step is for converter 0, so the sides seen are not kept per converter.
TEST_F(AcqControllerTest, InterpolationWithoutKnownLevelsFallsBackToTheMiddle)
{
    // Converter 5 has no level: both sides are seen but no reading is kept.
    controller->PowerUp();
    controller->ResetOffsetSearch();
    EXPECT_EQ(controller->AddOffsetSample(2000, 5), 0);
    EXPECT_EQ(controller->AddOffsetSample(0, 5), 0);
    ASSERT_TRUE(controller->StepOffsetSearch(0));
    EXPECT_EQ(controller->GetOffsetLevel1(), 2047);
}

// ---- Pattern transmitter ----

TEST_F(AcqControllerTest, PatternOfOneTo32BytesGoesToTheTransmitterLowByteFirst)
{
    const uint8_t bytes[33] = {0x11, 0x22, 0x33, 0x44, 0x55};
    // Lengths just outside 1 to 32 return 0 before any transmitter register is written, so no part
    // of a refused pattern is left behind.
    for (int32_t length : {0, 33}) {
        EXPECT_EQ(controller->SendPattern(bytes, length), 0) << length;
        EXPECT_EQ(Reg(AcqBank::A, acqreg::kA52PatternCount), 0);
        EXPECT_EQ(Reg(AcqBank::A, acqreg::kA64PatternData), 0);
        EXPECT_EQ(Reg(AcqBank::A, acqreg::kA50PatternSend), 0);
    }
    EXPECT_EQ(controller->SendPattern(bytes, 5), CAcqController::kRunSetUp);
    EXPECT_EQ(Reg(AcqBank::A, acqreg::kA52PatternCount), 5);
    // Register offsets count bytes, so each pair of pattern bytes sits 2 further on. The first
    // byte is the low half: 0x11 and 0x22 make 0x2211. An odd length leaves the high half of its
    // last word at 0, which gives 0x0055.
    EXPECT_EQ(Reg(AcqBank::A, acqreg::kA64PatternData), 0x2211);
    EXPECT_EQ(Reg(AcqBank::A, acqreg::kA64PatternData + 2), 0x4433);
    EXPECT_EQ(Reg(AcqBank::A, acqreg::kA64PatternData + 4), 0x0055);
    EXPECT_EQ(Reg(AcqBank::A, acqreg::kA64PatternData + 6), 0);
    EXPECT_EQ(Reg(AcqBank::A, acqreg::kA50PatternSend), 1);
    EXPECT_EQ(Reg(AcqBank::A, acqreg::kA48PatternOpen), 0);
    uint8_t full[32];
    std::memset(full, 0xAB, sizeof full);
    EXPECT_EQ(controller->SendPattern(full, 32), CAcqController::kRunSetUp);
    // 32 bytes are 16 words, so the last one is at offset 30.
    EXPECT_EQ(Reg(AcqBank::A, acqreg::kA64PatternData + 30), 0xABAB);
}

TEST_F(AcqControllerTest, ModulationCodesSetThePulseModeAndTheSwitches)
{
    const uint16_t modes[] = {0x31, 0x21, 0x11, 0x01};
    for (int32_t code = 0; code < 4; ++code) {
        EXPECT_EQ(controller->SetModulation(code), CAcqController::kRunSetUp);
        EXPECT_EQ(Reg(AcqBank::T, acqreg::kT46PulseMode), modes[code]);
    }
    // Code 4 is beyond the four modes and is refused, leaving the mode of code 3 in the register.
    EXPECT_EQ(controller->SetModulation(4), CAcqController::kNotInTables);
    EXPECT_EQ(Reg(AcqBank::T, acqreg::kT46PulseMode), 0x01);
    EXPECT_EQ(Reg(AcqBank::S, acqreg::kS32Switches), 0x23);
}

// ---- Runs and the simulated data ----

TEST_F(AcqControllerTest, ClockMeasurementsFill128WordsFromTheTwoResponsesInTurn)
{
    const auto first = GetSimulatedResponse(false);
    const auto second = GetSimulatedResponse(true);
    // If the two recordings were equal, the checks on alternation below could not tell one from
    // the other.
    ASSERT_FALSE(std::equal(first.begin(), first.end(), second.begin()));
    std::array<std::vector<int32_t>, 3> runs;
    for (std::vector<int32_t>& run : runs) {
        ASSERT_EQ(controller->RunClockMeasurement(256), CAcqController::kRunSetUp);
        EXPECT_EQ(Reg(AcqBank::T, acqreg::kT10Count), 67);
        EXPECT_EQ(Window1(), std::make_pair(18u, 2100u));
        EXPECT_EQ(Window2(), std::make_pair(2102u, 2106u));
        EXPECT_EQ(Reg(AcqBank::T, acqreg::kT44FineDelay), 1);
        EXPECT_EQ(Reg(AcqBank::T, acqreg::kT42PulseCount), 5);
        EXPECT_EQ(Reg(AcqBank::T, acqreg::kT46PulseMode), 8);
        EXPECT_EQ(Reg(AcqBank::T, acqreg::kT40Sampling), 0);
        EXPECT_EQ(Reg32(AcqBank::T, acqreg::kT36ShotCount), 256u);
        ASSERT_TRUE(controller->StartAcquisition());
        const int32_t* data = nullptr;
        ASSERT_TRUE(controller->GetTraceData(&data));
        EXPECT_EQ(data[kSimulatedResponseWords], 0); // nothing beyond the response
        // Copied, because the next acquisition writes into the same data area and would change
        // what the pointer shows.
        run.assign(data, data + kSimulatedResponseWords);
    }
    // Which recording comes first is left open. What has to hold is the alternation: the second
    // run differs from the first, and the third equals the first.
    const bool firstIsFirst = std::equal(first.begin(), first.end(), runs[0].begin());
    EXPECT_TRUE(firstIsFirst || std::equal(second.begin(), second.end(), runs[0].begin()));
    EXPECT_NE(runs[0], runs[1]);
    EXPECT_EQ(runs[0], runs[2]);
    EXPECT_EQ(Reg(AcqBank::S, acqreg::kS6Start), 4);
    EXPECT_EQ(Reg(AcqBank::T, acqreg::kT6Run), 1);
    // A clock run leaves read mode 3, whereas a trace run leaves 0, as the trace test below
    // checks.
    EXPECT_EQ(Reg(AcqBank::T, acqreg::kT4ReadMode), 3);
}

// In this set-up the data is a constant level made from the amplifier offsets, not a recorded
// pulse. Both offsets are set away from their nulls in both cases, so the 50 counts between them
// come from the second stage alone. Each word is a sum over the shots: 1124 x 128 = 143872 without
// that stage and 1174 x 128 = 150272 with it.
TEST_F(AcqControllerTest, AClockRunInTheAmplifierCalibrationSetUpReadsTheStagesInThePath)
{
    struct Case {
        bool secondStage; // flag h of the set-up
        int32_t reading;
    };
    for (const Case& c : {Case{false, 1024 + 100}, Case{true, 1024 + 100 + 50}}) {
        ASSERT_EQ(controller->SetupAmpCalibration(true, false, !c.secondStage, c.secondStage, false, false),
                  CAcqController::kSettingsApplied);
        ASSERT_TRUE(controller->SetOffset3(kSimulatedAmpNull3 + 200));
        ASSERT_TRUE(controller->SetOffset2(kSimulatedAmpNull2 + 100));
        ASSERT_EQ(controller->RunClockMeasurement(128), CAcqController::kRunSetUp);
        ASSERT_TRUE(controller->StartAcquisition());
        const int32_t* data = nullptr;
        ASSERT_TRUE(controller->GetTraceData(&data));
        // Every word is the 128-shot sum of the reading.
        EXPECT_TRUE(std::all_of(data, data + kSimulatedResponseWords,
                                [&c](int32_t word) { return word == c.reading * 128; }))
            << c.secondStage;
    }
    // Another set-up opens the input again: the clock pulse comes back.
    ASSERT_EQ(controller->SetupWarmUp(), CAcqController::kSettingsApplied);
    ASSERT_EQ(controller->RunClockMeasurement(128), CAcqController::kRunSetUp);
    ASSERT_TRUE(controller->StartAcquisition());
    const int32_t* data = nullptr;
    ASSERT_TRUE(controller->GetTraceData(&data));
    const auto first = GetSimulatedResponse(false);
    const auto second = GetSimulatedResponse(true);
    // Either recording is accepted, since the test does not fix which one is next in turn.
    EXPECT_TRUE(std::equal(first.begin(), first.end(), data) || std::equal(second.begin(), second.end(), data));
}

TEST_F(AcqControllerTest, TraceFillsThePointCountOfTheRunGeometry)
{
    ASSERT_EQ(PrepareOtdrPath(k1310, 100, 10, 0), CAcqController::kSettingsApplied);
    // 512 km at 16 m: 512000 / 4 points, stretched from the recording.
    ASSERT_EQ(controller->SetupMeasurement(k1310, 5120, 100, 0, 1600, 1, 1000), CAcqController::kRunSetUp);
    ASSERT_TRUE(controller->StartAcquisition());
    EXPECT_EQ(Reg(AcqBank::T, acqreg::kT4ReadMode), 0);
    const int32_t* data = nullptr;
    ASSERT_TRUE(controller->GetTraceData(&data));
    EXPECT_EQ(data[128000], 0);
    EXPECT_GT(data[127999], 4000000);
    const int32_t* middle = nullptr;
    // The middle pointer leads into the same data area as the trace: 57600 is 45 % of the 128000
    // points.
    ASSERT_TRUE(controller->GetMidTraceData(&middle));
    EXPECT_EQ(middle - data, 57600);
    // Word i is recording word trunc(i x 122112 / 128000).
    const auto source = [](int32_t i) { return static_cast<size_t>(i * (122112.0 / 128000)); };
    const auto first = GetSimulatedTrace(false);
    const auto second = GetSimulatedTrace(true);
    // Word 1000 decides which recording this run used. The loop then has to find the same one at
    // every other position, including both ends.
    const auto recording = data[1000] == first[source(1000)] ? first : second;
    // The last word maps to trunc(127999 x 0.954) = 122111, the last word of the recording.
    // Truncating also makes words 0 and 1 both read source word 0.
    for (int32_t i : {0, 1, 1000, 64000, 127999}) {
        EXPECT_EQ(data[i], recording[source(i)]) << i;
    }
    // The next trace comes from the other recording.
    ASSERT_TRUE(controller->StartAcquisition());
    const auto other = recording.data() == first.data() ? second : first;
    // Read through the pointer from the first run: it stays usable, but it now shows the new
    // trace.
    EXPECT_EQ(data[1000], other[source(1000)]);
}

TEST_F(AcqControllerTest, GeometryBeyondTheDataAreaIsRefused)
{
    ASSERT_EQ(PrepareOtdrPath(k1310, 100, 10, 0), CAcqController::kSettingsApplied);
    // 512 km at 2 m gives 256,000 points, the largest geometry used here, and it reaches the last
    // word of the data area.
    ASSERT_EQ(controller->SetupMeasurement(k1310, 5120, 100, 0, 200, 1, 1000), CAcqController::kRunSetUp);
    const uint16_t t10 = Reg(AcqBank::T, acqreg::kT10Count);
    // 512 km at 1 m would be 512,000 points.
    EXPECT_EQ(controller->SetupMeasurement(k1310, 5120, 100, 0, 100, 1, 1000), CAcqController::kNotInTables);
    // The refusal comes before the count and the sampling are written. Registers and geometry
    // therefore still describe the same earlier run, and starting it stays possible.
    EXPECT_EQ(Reg(AcqBank::T, acqreg::kT10Count), t10);
    EXPECT_EQ(Reg(AcqBank::T, acqreg::kT40Sampling), 0);
    // The kept geometry is still the 256,000 points at 2 m.
    ASSERT_TRUE(controller->StartAcquisition());
    const int32_t* data = nullptr;
    ASSERT_TRUE(controller->GetTraceData(&data));
    EXPECT_GT(data[CAcqController::kDataWords - 1], 4000000);
}

// A sequencer that stays busy makes the set-up try twice and then report it. The polls with k = 0,
// 5 and 10 have no extra 10 ms, so one attempt waits 6 + 15 + 120 = 141 ms and the whole call 282
// ms.
TEST_F(AcqControllerTest, BusySequencerFailsBothAttemptsAfterItsPolls)
{
    ASSERT_EQ(PrepareOtdrPath(k1310, 100, 10, 0), CAcqController::kSettingsApplied);
    controller->SetSequencerStatus(1, 3);
    controller->ClearWaitLog();
    EXPECT_EQ(controller->SetupMeasurement(k1310, 100, 100, 0, 50, 1, 1000), CAcqController::kSequencerBusy);
    // Per attempt 15 polls of 1 ms, twelve of them followed by 10 ms.
    std::vector<int32_t> attempt = {6};
    for (int32_t k = 0; k < 15; ++k) {
        attempt.push_back(1);
        if (k % 5 != 0) {
            attempt.push_back(10);
        }
    }
    std::vector<int32_t> expected = attempt;
    expected.insert(expected.end(), attempt.begin(), attempt.end());
    EXPECT_EQ(Waits(AcqWaitKind::Busy), expected);
    EXPECT_EQ(Reg(AcqBank::T, acqreg::kT8Control), 2);
    EXPECT_EQ(controller->RunClockMeasurement(256), CAcqController::kSequencerBusy);
    // Once the status is clear the next run succeeds without any other step, so a busy failure
    // leaves nothing that must be reset.
    controller->SetSequencerStatus(1, 0);
    EXPECT_EQ(controller->RunClockMeasurement(256), CAcqController::kRunSetUp);
}

// Stopping polls seven times at 1 ms and then six times at 100 ms, so the call gives up after 607
// ms. The stop command, 2, stays in the run register although the call failed.
TEST_F(AcqControllerTest, SequencerThatNeverGetsReadyDoesNotStop)
{
    controller->SetSequencerStatus(0, 0);
    EXPECT_TRUE(controller->IsNotReady());
    controller->ClearWaitLog();
    EXPECT_FALSE(controller->StopSequencer());
    EXPECT_EQ(Waits(AcqWaitKind::Busy), (std::vector<int32_t>{1, 1, 1, 1, 1, 1, 1, 100, 100, 100, 100, 100, 100}));
    EXPECT_EQ(Reg(AcqBank::T, acqreg::kT6Run), 2);
    // Choosing the input fails as long as the sequencer is not ready and works as soon as it is.
    EXPECT_FALSE(controller->SelectInput(256));
    controller->SetSequencerStatus(1, 0);
    EXPECT_TRUE(controller->SelectInput(256));
    EXPECT_EQ(Reg(AcqBank::S, acqreg::kS34Input), 256);
    EXPECT_EQ(Reg(AcqBank::S, acqreg::kS32Switches), 0);
}

// Unlike the measurement set-ups, the port check starts its run itself, so no separate start
// follows. The APD bias stays at 0 although the laser is driven.
TEST_F(AcqControllerTest, PortCheckDrivesTheLaserAndStartsItsRun)
{
    controller->PowerUp();
    EXPECT_EQ(controller->RunPortCheck(k1310), CAcqController::kRunSetUp);
    EXPECT_EQ(Reg(AcqBank::A, acqreg::kA16Drive), 1600); // pulse drive 7
    EXPECT_EQ(Reg(AcqBank::D, acqreg::kD16ApdBias), 0);
    EXPECT_EQ(Reg(AcqBank::S, acqreg::kS32Switches), 0x23);
    EXPECT_EQ(Reg(AcqBank::T, acqreg::kT10Count), 4000);
    EXPECT_EQ(Reg(AcqBank::T, acqreg::kT46PulseMode), 0);
    EXPECT_EQ(Reg(AcqBank::T, acqreg::kT40Sampling), 5);
    // 262080 is 4095 x 64, just below the largest shot count the controller accepts, 0x3FFFF =
    // 262143.
    EXPECT_EQ(Reg32(AcqBank::T, acqreg::kT36ShotCount), 262080u);
    EXPECT_EQ(Reg(AcqBank::T, acqreg::kT6Run), 1); // started
    EXPECT_EQ(controller->RunPortCheck(7), CAcqController::kNotInTables);
}

TEST_F(AcqControllerTest, ClockCalibrationWidensTheWindows)
{
    EXPECT_EQ(controller->RunClockCalibration(), CAcqController::kRunSetUp);
    // The start of 18 is that of the plain clock run, but the end moves from 2100 to 25046. The
    // second window again opens 2 ticks later and is 4 wide.
    EXPECT_EQ(Window1(), std::make_pair(18u, 25046u));
    EXPECT_EQ(Window2(), std::make_pair(25048u, 25052u));
    EXPECT_EQ(Reg(AcqBank::T, acqreg::kT10Count), 800);
    EXPECT_EQ(Reg32(AcqBank::T, acqreg::kT36ShotCount), 1024u);
}

// Four 32-bit values are written 2 bytes apart, so each one overwrites the high half of the one
// before it and the low halves 5, 6, 7 and 8 remain. The high half of the last value, 4, has no
// successor and lands in the shot count. The timing words must therefore be loaded before the shot
// count, or they would damage it.
TEST_F(AcqControllerTest, TimingWordsOverlapSoTheLastHighHalfLandsInT36)
{
    ReplaceCalibration([](OtdrCalibrationBlock& block) {
        block.ddf2[k1550] = 0x10005;
        block.ddf5[k1550] = 0x20006;
        block.ddf10[k1550] = 0x30007;
        block.ddf20[k1550] = 0x40008;
    });
    controller->LoadWavelengthTimingWords(k1550);
    EXPECT_EQ(Reg(AcqBank::T, acqreg::kT28Timing), 5);
    EXPECT_EQ(Reg(AcqBank::T, acqreg::kT28Timing + 2), 6);
    EXPECT_EQ(Reg(AcqBank::T, acqreg::kT28Timing + 4), 7);
    EXPECT_EQ(Reg(AcqBank::T, acqreg::kT28Timing + 6), 8);
    EXPECT_EQ(Reg(AcqBank::T, acqreg::kT36ShotCount), 4);
}

// ---- Refusals, power and idle ----

// Everything a refused write must leave alone.
struct ControllerSnapshot {
    std::array<std::array<uint16_t, CAcqController::kBankWords>, 4> banks{};
    std::array<int32_t, static_cast<size_t>(AcqShadow::Count)> shadows{};
    std::array<bool, 4> flags{};
    int32_t waits = 0;

    explicit ControllerSnapshot(const CAcqController& controller)
    {
        for (size_t bank = 0; bank < banks.size(); ++bank) {
            for (int32_t word = 0; word < CAcqController::kBankWords; ++word) {
                // ReadRegister takes a byte offset, hence the word index times 2.
                banks[bank][static_cast<size_t>(word)] =
                    controller.ReadRegister(static_cast<AcqBank>(bank), word * 2);
            }
        }
        for (size_t i = 0; i < shadows.size(); ++i) {
            shadows[i] = controller.Shadow(static_cast<AcqShadow>(i));
        }
        flags = {controller.IsSettingChanged(), controller.IsLongSettle(), controller.IsShortSettle(),
                 controller.IsFixedSelect()};
        waits = controller.GetWaitCount();
    }
    bool operator==(const ControllerSnapshot&) const = default;
};

TEST_F(AcqControllerTest, RefusedWriteLeavesRegisterShadowAndFlagsUnchanged)
{
    ASSERT_EQ(PrepareOtdrPath(k1310, 100, 10, 0), CAcqController::kSettingsApplied);
    // From a cleared flag, a refused write that wrongly marks the settings as changed shows up in
    // the comparison.
    ASSERT_EQ(controller->AddOffsetSample(1024, 0), 1); // clears settings-changed
    struct Case {
        const char* name;
        bool (*write)(CAcqController&);
    };
    // Many of the values are the first ones past a limit, such as 4096 for a 12-bit DAC level or
    // 8192 for T10. The largest accepted neighbours of several of them follow the loop, so a limit
    // that moves by one in either direction is noticed.
    const Case cases[] = {
        {"D16 4096", [](CAcqController& c) { return c.SetBias(4096); }},
        {"D16 -1", [](CAcqController& c) { return c.SetBias(-1); }},
        {"D18", [](CAcqController& c) { return c.SetOffset1(4096); }},
        {"D20", [](CAcqController& c) { return c.SetOffset2(5000); }},
        {"D22", [](CAcqController& c) { return c.SetOffset3(-3); }},
        {"D24", [](CAcqController& c) { return c.SetD24(4096); }},
        {"D26", [](CAcqController& c) { return c.SetD26(4096); }},
        {"D28", [](CAcqController& c) { return c.SetD28(70000); }},
        {"D2", [](CAcqController& c) { return c.SetD2Value(6145); }},
        {"A16", [](CAcqController& c) { return c.SetA16(4096); }},
        {"A18", [](CAcqController& c) { return c.SetA18(-1); }},
        {"A20", [](CAcqController& c) { return c.SetA20(4096); }},
        {"A22", [](CAcqController& c) { return c.SetA22(4096); }},
        {"T10", [](CAcqController& c) { return c.SetT10(8192); }},
        {"T44", [](CAcqController& c) { return c.SetT44(256); }},
        {"window 1", [](CAcqController& c) { return c.SetWindow1(0, 0x100000); }},
        {"window 2", [](CAcqController& c) { return c.SetWindow2(-1, 10); }},
        {"shot count", [](CAcqController& c) { return c.SetShotCount(0x40000, 1); }},
        {"shot factor", [](CAcqController& c) { return c.SetShotCount(1, -1); }},
        {"sampling", [](CAcqController& c) { return c.SetSamplingSelect(7); }},
        {"pulse count", [](CAcqController& c) { return c.SetPulseWidthCount(7); }},
        {"pulse mode", [](CAcqController& c) { return c.SetPulseMode(15); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, so one failing write does not make the later cases fail as
        // well.
        const ControllerSnapshot before(*controller);
        EXPECT_FALSE(c.write(*controller));
        EXPECT_TRUE(ControllerSnapshot(*controller) == before);
    }
    // The largest accepted values are written.
    EXPECT_TRUE(controller->SetT10(8191));
    EXPECT_TRUE(controller->SetShotCount(0x3FFFF, 1));
    EXPECT_TRUE(controller->SetD2Value(6144));
    EXPECT_TRUE(controller->SetWindow1(0, 0xFFFFF));
}

// Idling writes the idle levels but marks the shadows as unknown with -1, so after it a shadow
// does not tell what its register holds. The 2000 ms wait for the drive to fall is left out when
// no drive was ever set.
TEST_F(AcqControllerTest, IdleOnAFreshControllerSkipsTheDriveWait)
{
    EXPECT_EQ(controller->IdleHardware(), CAcqController::kHardwareIdled);
    EXPECT_FALSE(controller->IsPowerOn());
    EXPECT_EQ(Reg(AcqBank::S, acqreg::kS16Power), 0);
    for (AcqShadow unknown : {AcqShadow::D2, AcqShadow::D6, AcqShadow::D16, AcqShadow::D18, AcqShadow::D20,
                              AcqShadow::D22, AcqShadow::D26, AcqShadow::A4, AcqShadow::A16, AcqShadow::ApdIndex,
                              AcqShadow::LaserSelect, AcqShadow::Route}) {
        EXPECT_EQ(controller->Shadow(unknown), -1) << static_cast<int>(unknown);
    }
    // The idle levels are in the registers.
    EXPECT_EQ(Reg(AcqBank::D, acqreg::kD18Offset1), 0x1000 + 2048);
    EXPECT_EQ(Reg(AcqBank::D, acqreg::kD20Offset2), 0x2000 + 2048);
    EXPECT_EQ(Reg(AcqBank::D, acqreg::kD22Offset3), 0x3000 + 2048);
    const std::vector<int32_t> busy = Waits(AcqWaitKind::Busy);
    EXPECT_EQ(std::count(busy.begin(), busy.end(), 2000), 0);

    // Preparing the path loads real drive and bias values, so idling now has something to bring
    // down and ends with the 2000 ms wait.
    ASSERT_EQ(PrepareOtdrPath(k1310, 100, 10, 0), CAcqController::kSettingsApplied);
    controller->ClearWaitLog();
    EXPECT_EQ(controller->IdleHardware(), CAcqController::kHardwareIdled);
    EXPECT_EQ(Waits(AcqWaitKind::Busy), (std::vector<int32_t>{6, 1, 1, 1, 1, 1, 1, 1, 1, 2000}));
}

TEST_F(AcqControllerTest, PowerUpZeroesTheDriveAndLoadsTheDefaultOffsetsOnce)
{
    controller->PowerUp();
    EXPECT_TRUE(controller->IsPowerOn());
    EXPECT_EQ(Reg(AcqBank::S, acqreg::kS16Power), 1);
    EXPECT_EQ(controller->Shadow(AcqShadow::D16), 0);
    EXPECT_EQ(controller->Shadow(AcqShadow::A16), 0);
    EXPECT_EQ(controller->GetOffsetLevel1(), 2048);
    EXPECT_EQ(controller->GetOffsetLevel2(), 2200);
    EXPECT_EQ(controller->GetOffsetLevel3(), 2300);
    EXPECT_TRUE(controller->IsLongSettle());
    const int32_t waits = controller->GetWaitCount();
    controller->PowerUp();
    // No wait is added, so powering up while already on returns without repeating the sequence.
    EXPECT_EQ(controller->GetWaitCount(), waits);
    EXPECT_EQ(controller->ReadHardwareVersion(), 0); // no function driver here
}

// With the power off the call reports success but writes nothing, and D16 stays unknown at -1.
// With the power on it also clears the gate bias, here from 1234 to 0.
TEST_F(AcqControllerTest, ZeroDriveIsNothingWhilePoweredOff)
{
    ASSERT_TRUE(controller->ZeroDrive());
    EXPECT_EQ(controller->Shadow(AcqShadow::D16), -1);
    controller->PowerUp();
    ASSERT_TRUE(controller->SetD26(1234));
    ASSERT_TRUE(controller->ZeroDrive());
    EXPECT_EQ(controller->Shadow(AcqShadow::D26), 0);
}

// With the third argument false, D18 gets the calibrated value of the range, 2002; the slope test
// above passes true and gets 2048. The set-up also ends the long settle that powering up asked
// for. Range 9 has no table entry and is refused.
TEST_F(AcqControllerTest, PowerMonitorSetUpLoadsItsBiasAndZeroDac)
{
    controller->PowerUp();
    ASSERT_EQ(controller->SetupPowerMonitor(2, k1310, false, 0), CAcqController::kSettingsApplied);
    EXPECT_EQ(controller->Shadow(AcqShadow::ApdIndex), 1);
    EXPECT_EQ(Reg(AcqBank::D, acqreg::kD16ApdBias), 1500);
    EXPECT_EQ(controller->GetOffsetLevel1(), 2002); // the range's calibrated DAC value
    EXPECT_EQ(Reg(AcqBank::D, acqreg::kD6Control), 1);
    EXPECT_EQ(Reg(AcqBank::A, acqreg::kA4Amplifier), 4);
    EXPECT_FALSE(controller->IsLongSettle());
    EXPECT_EQ(controller->SetupPowerMonitor(9, k1310, false, 0), CAcqController::kNotInTables);
    EXPECT_EQ(controller->RestoreBias(), CAcqController::kSettingsApplied);
}

// Warm-up and amplifier calibration both park D18 at 2048, the middle of its range. The default
// level of 2100 comes back through RestoreOffsets, so a set-up that relies on it has to follow
// that call or load the level itself.
TEST_F(AcqControllerTest, FrontEndSetUpsWithoutARun)
{
    controller->PowerUp();
    EXPECT_EQ(controller->SetupWarmUp(), CAcqController::kSettingsApplied);
    EXPECT_EQ(Reg(AcqBank::S, acqreg::kS32Switches), 0x21);
    EXPECT_EQ(Reg(AcqBank::D, acqreg::kD0Control), 7);
    EXPECT_EQ(Reg(AcqBank::D, acqreg::kD2Control), 1 | 8);
    EXPECT_EQ(controller->GetOffsetLevel1(), 2048);
    EXPECT_EQ(controller->RestoreOffsets(), CAcqController::kSettingsApplied);
    EXPECT_EQ(controller->GetOffsetLevel1(), 2100);
    EXPECT_EQ(controller->SetupAmpCalibration(false, true, false, true, true, true), CAcqController::kSettingsApplied);
    EXPECT_EQ(Reg(AcqBank::D, acqreg::kD2Control), 2 | 8);
    EXPECT_EQ(Reg(AcqBank::D, acqreg::kD4Control), 1); // hold: neither bit 1 nor bit 2
    EXPECT_EQ(controller->GetOffsetLevel1(), 2048);
}

} // namespace
