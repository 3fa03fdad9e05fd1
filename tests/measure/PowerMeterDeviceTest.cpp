/*
 * Checks the table that describes the installed detectors and the device that uses it to set
 * ranges, read samples and search for the zero point. The type installed for a detector selects
 * its range entries and spectral correction, and a detector of type 0 has neither. A zero search
 * has a fixed order: SetRange sets the starting DAC, PrepareZeroSearch clears the search, then
 * CheckZero judges a reading and NextZeroDac moves the DAC until a reading is accepted or the
 * tries run out. Waits go to a replaceable function, so the tests record them instead of sleeping.
 */
#include "measure/PowerMeterDetectorTable.h"
#include "measure/PowerMeterDevice.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Types 0 to 4 are accepted, where 0 means no detector; detector 0 starts with type 1 and detector
// 1 with type 0. Types 3 and 4 raise the flag, and removing the detector lowers it again. The
// variable starts at 9, which no call returns, so a call that wrote nothing would show.
TEST(PowerMeterDetectorTableTest, InstalledTypes)
{
    CPowerMeterDetectorTable table;
    uint16_t type = 9;
    ASSERT_TRUE(table.GetDetectorType(0, type));
    EXPECT_EQ(type, 1);
    ASSERT_TRUE(table.GetDetectorType(1, type));
    EXPECT_EQ(type, 0);
    EXPECT_FALSE(table.SetDetectorType(0, 5));
    EXPECT_FALSE(table.SetDetectorType(2, 1));
    EXPECT_FALSE(table.GetDetectorType(2, type));
    ASSERT_TRUE(table.GetDetectorType(0, type));
    EXPECT_EQ(type, 1);
    EXPECT_FALSE(table.IsDetectorTypeFlagged());
    for (uint16_t pon : {3, 4}) {
        ASSERT_TRUE(table.SetDetectorType(0, pon));
        EXPECT_TRUE(table.IsDetectorTypeFlagged());
    }
    ASSERT_TRUE(table.SetDetectorType(0, 0));
    EXPECT_FALSE(table.IsDetectorTypeFlagged());
    table.ResetDetectorTypes();
    ASSERT_TRUE(table.GetDetectorType(0, type));
    EXPECT_EQ(type, 1);
}

TEST(PowerMeterDetectorTableTest, SpectralCorrectionKeepsTheMeasuredRowsExact)
{
    CPowerMeterDetectorTable table;
    ASSERT_TRUE(table.SetDetectorType(1, 2)); // detector 1 on the second spectral table
    struct Row {
        int32_t nm;
        int32_t first;
        int32_t second;
    };
    // The last two rows check values between the neighbours listed here. At 1305 the midpoints
    // between the 1300 and 1310 values are 22.5 and 37.5, and they read 23 and 38, so halves are
    // rounded up and not cut.
    const Row rows[] = {{800, 12489, 14716}, {850, 10356, 12302}, {1300, 45, 75},       {1310, 0, 0},
                        {1490, -604, -1160}, {1550, -676, -1287}, {1625, -545, -1463}, {1650, -342, -1238},
                        {1700, 8102, 7130},  {1400, -302, -580},  {1305, 23, 38}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.nm);
        int32_t correction = 0;
        ASSERT_TRUE(table.GetSpectralCorrection(0, r.nm, correction));
        EXPECT_EQ(correction, r.first);
        ASSERT_TRUE(table.GetSpectralCorrection(1, r.nm, correction));
        EXPECT_EQ(correction, r.second);
    }
    // Refused calls must leave the output alone, which the value 55 shows at the end. Wavelengths
    // from 800 to 1700 are covered, so 799 and 1701 are the nearest ones outside.
    int32_t untouched = 55;
    EXPECT_FALSE(table.GetSpectralCorrection(0, 799, untouched));
    EXPECT_FALSE(table.GetSpectralCorrection(0, 1701, untouched));
    table.ResetDetectorTypes(); // detector 1 without a detector
    EXPECT_FALSE(table.GetSpectralCorrection(1, 1310, untouched));
    EXPECT_EQ(untouched, 55);
}

TEST(PowerMeterDetectorTableTest, RangeTablesOfTheInstalledTypes)
{
    CPowerMeterDetectorTable table;
    PowerMeterRangeEntry entry{};
    EXPECT_FALSE(table.FindRangeEntry(0, 8, false, entry));
    EXPECT_FALSE(table.FindRangeEntry(0, -1, false, entry));
    EXPECT_FALSE(table.FindRangeEntry(1, 0, false, entry)); // no detector 1
    int32_t value = 0;
    ASSERT_TRUE(table.GetLastRange(0, value));
    EXPECT_EQ(value, 7);
    ASSERT_TRUE(table.GetMaxLevel(0, value));
    EXPECT_EQ(value, 10500);
    ASSERT_TRUE(table.GetDefaultRange(0, value));
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(table.GetMaxLevel(1, value));
    EXPECT_FALSE(table.GetLastRange(1, value));

    ASSERT_TRUE(table.FindRangeEntry(0, 6, false, entry));
    EXPECT_EQ(entry.range, 6);
    EXPECT_EQ(entry.levelOffset, -50000);
    EXPECT_EQ(entry.zeroMode, 2);
    EXPECT_EQ(entry.defaultDac, 480);
    EXPECT_DOUBLE_EQ(entry.slope, 5.0);
    EXPECT_EQ(entry.upperLimit, 57182);
    EXPECT_EQ(entry.lowerLimit, 4542);
    ASSERT_TRUE(table.FindRangeEntry(0, 4, true, entry)); // the modulated table's own gain switches
    EXPECT_EQ(entry.gainBits[0], 1);
    EXPECT_EQ(entry.gainBits[3], 0);
    ASSERT_TRUE(table.FindRangeEntry(0, 4, false, entry));
    EXPECT_EQ(entry.gainBits[0], 0);

    ASSERT_TRUE(table.SetDetectorType(0, 2));
    ASSERT_TRUE(table.FindRangeEntry(0, 3, true, entry));
    EXPECT_EQ(entry.levelOffset, 0);
    ASSERT_TRUE(table.GetMaxLevel(0, value));
    EXPECT_EQ(value, 27500);

    struct Zero {
        int32_t range;
        int32_t mode;
        int32_t target;
        int32_t tolerance;
    };
    // Ranges with zero mode 0 or 1 report -1 for target and tolerance, while mode 2 brings real
    // numbers, such as 200 with 70 either way in range 6. The starting values differ from the
    // expected ones, so each output has to be written for the checks to pass.
    for (const Zero& z : {Zero{0, 0, -1, -1}, Zero{5, 1, -1, -1}, Zero{6, 2, 200, 70}, Zero{7, 2, 2000, 700}}) {
        int32_t mode = -5;
        int32_t target = 0;
        int32_t tolerance = 0;
        ASSERT_TRUE(table.GetZeroMode(0, z.range, false, mode));
        ASSERT_TRUE(table.GetZeroTarget(0, z.range, target, tolerance));
        EXPECT_EQ(mode, z.mode) << z.range;
        EXPECT_EQ(target, z.target) << z.range;
        EXPECT_EQ(tolerance, z.tolerance) << z.range;
    }
}

class PowerMeterDeviceTest : public testing::Test {
protected:
    // SetUp runs after the members are built, so the function may use waits_ through the captured
    // pointer. The device holds on to table_, which is why table_ is declared before it.
    void SetUp() override
    {
        device_.SetDelayFunction([this](int32_t ms) { waits_.push_back(ms); });
    }

    CPowerMeterDetectorTable table_;
    CPowerMeterDevice device_{table_};
    std::vector<int32_t> waits_;
};

// ReadSamples returns 1 for good samples, 2 while busy, 3 on overflow and 0 for a detector that
// does not exist. Both detectors read the same sample register, and writing the status register
// replaces the earlier status.
TEST_F(PowerMeterDeviceTest, SamplesComeFromTheSampleRegister)
{
    CPowerMeterDevice::Samples samples{};
    EXPECT_EQ(device_.ReadSamples(0, samples), 1);
    EXPECT_EQ(samples[19], 0);
    device_.WriteRegister(CPowerMeterDevice::kSampleRegister, 2940);
    EXPECT_EQ(device_.ReadSamples(1, samples), 1);
    for (uint16_t sample : samples) {
        EXPECT_EQ(sample, 2940);
    }
    device_.WriteRegister(CPowerMeterDevice::kStatusRegister, CPowerMeterDevice::kStatusOverflow);
    EXPECT_EQ(device_.ReadSamples(0, samples), 3);
    device_.WriteRegister(CPowerMeterDevice::kStatusRegister, CPowerMeterDevice::kStatusBusy);
    EXPECT_EQ(device_.ReadSamples(0, samples), 2);
    EXPECT_EQ(device_.ReadSamples(2, samples), 0);
    // Odd and unknown addresses hold nothing.
    device_.WriteRegister(139, 5);
    device_.WriteRegister(256, 5);
    EXPECT_EQ(device_.ReadRegister(139), 0);
    EXPECT_EQ(device_.ReadRegister(256), 0);
    EXPECT_EQ(device_.ReadRegister(CPowerMeterDevice::kSampleRegister), 2940);
}

TEST_F(PowerMeterDeviceTest, WaitReadyWaitsOnceAfterEachReset)
{
    EXPECT_TRUE(device_.WaitReady());
    EXPECT_TRUE(device_.WaitReady());
    EXPECT_EQ(waits_, std::vector<int32_t>{200});
    device_.Reset();
    EXPECT_TRUE(device_.WaitReady());
    EXPECT_EQ(waits_, (std::vector<int32_t>{200, 200}));
}

// A DAC that was never set reads -1, as does one that does not exist, so 0 stays a real setting.
// Refused values leave the present one in place.
TEST_F(PowerMeterDeviceTest, DacTakesZeroTo1023)
{
    EXPECT_EQ(device_.GetDac(0), -1);
    EXPECT_FALSE(device_.SetDac(0, 1024));
    EXPECT_TRUE(device_.SetDac(0, 1023));
    EXPECT_TRUE(device_.SetDac(0, 1023)); // the present value
    EXPECT_FALSE(device_.SetDac(0, -2));
    EXPECT_EQ(device_.GetDac(0), 1023);
    EXPECT_TRUE(device_.SetDac(0, 0));
    EXPECT_FALSE(device_.SetDac(2, 5));
    EXPECT_EQ(device_.GetDac(2), -1);
}

TEST_F(PowerMeterDeviceTest, SetRangeSetsTheDacAndAChangedModulation)
{
    // The last argument of SetRange picks where the DAC value comes from: 3 takes the range's
    // default, 480 for range 6, and 1 takes table B of this block. Of 0x10123 the low 16 bits
    // remain, 0x123 or 291, which fits the DAC's limit of 1023. A result of 100 means no range
    // entry was found.
    PowerMeterCalibrationBlock block{};
    block.tableB[0][6] = 0x10123; // the low 16 bits count
    device_.SetCalibrationBlock(block);
    EXPECT_EQ(device_.SetRange(0, 8, 0, 1), 100);
    EXPECT_EQ(device_.SetRange(1, 0, 0, 1), 100); // no detector 1

    EXPECT_EQ(device_.SetRange(0, 6, 2, 3), 0);
    EXPECT_EQ(device_.GetDac(0), 480); // the range's zero-set default
    EXPECT_EQ(device_.ReadRegister(CPowerMeterDevice::kModulationRegister), 2);
    // Puts a marker into the register behind SetRange's back. It survives the next call because
    // modulation 2 is already set, and it is overwritten when the code changes to 9.
    device_.WriteRegister(CPowerMeterDevice::kModulationRegister, 77);
    EXPECT_EQ(device_.SetRange(0, 6, 2, 1), 0);
    EXPECT_EQ(device_.GetDac(0), 0x123);
    EXPECT_EQ(device_.ReadRegister(CPowerMeterDevice::kModulationRegister), 77); // unchanged modulation
    EXPECT_EQ(device_.SetRange(0, 6, 9, 1), 0);
    EXPECT_EQ(device_.ReadRegister(CPowerMeterDevice::kModulationRegister), 0); // unknown codes write 0

    device_.Reset();
    device_.ApplyDefaultRanges();
    EXPECT_EQ(device_.GetDac(0), 0); // range 0 of table B
    EXPECT_EQ(device_.GetDac(1), -1);
}

TEST_F(PowerMeterDeviceTest, ZeroSearchInterpolatesBetweenTheSidesSeen)
{
    ASSERT_EQ(device_.SetRange(0, 6, 0, 3), 0); // DAC 480; target 200 +- 70
    device_.PrepareZeroSearch(0, 6);
    EXPECT_EQ(device_.CheckZero(0, 400), 0); // too high at 480
    ASSERT_TRUE(device_.SetDac(0, 200));
    EXPECT_EQ(device_.CheckZero(0, 100), 0); // too low at 200
    // A straight line through the two readings, 100 at DAC 200 and 400 at DAC 480, meets the
    // target of 200 near 293.3; the search lands on 294. The accepted band is 130 to 270, so 230
    // then ends the search.
    ASSERT_TRUE(device_.NextZeroDac(0));
    EXPECT_EQ(device_.GetDac(0), 294);
    EXPECT_EQ(waits_.back(), 100);
    EXPECT_EQ(device_.CheckZero(0, 230), 1);
}

TEST_F(PowerMeterDeviceTest, ZeroSearchStepsBySlopeAndGivesUpAfterTenMisses)
{
    ASSERT_EQ(device_.SetRange(0, 7, 0, 3), 0); // DAC 480, slope 50; target 2000 +- 700
    device_.PrepareZeroSearch(0, 7);
    EXPECT_EQ(device_.CheckZero(0, 20000), 0);
    ASSERT_TRUE(device_.NextZeroDac(0));
    EXPECT_EQ(device_.GetDac(0), 660); // (20000 - 2000) / 50 / 2 up, after a reading too high
    EXPECT_EQ(waits_.back(), 300);
    // One miss is counted above and eight are counted here, so the call after the loop is the
    // tenth and returns 106. PrepareZeroSearch clears the count, and 2700 passes because the edge
    // of the band, 2000 + 700, belongs to it.
    for (int32_t miss = 2; miss < 10; ++miss) {
        EXPECT_EQ(device_.CheckZero(0, 20000), 0) << miss;
    }
    EXPECT_EQ(device_.CheckZero(0, 20000), 106);
    device_.PrepareZeroSearch(0, 7);
    EXPECT_EQ(device_.CheckZero(0, 2700), 1);
}

TEST_F(PowerMeterDeviceTest, ZeroSearchRefusesANegativeDac)
{
    ASSERT_EQ(device_.SetRange(0, 3, 0, 3), 0); // DAC 430, slope -1: the step points down
    device_.PrepareZeroSearch(0, 3);
    EXPECT_EQ(device_.CheckZero(0, 5000), 0);
    // The step would take the DAC from 430 to below 0, so the call fails and the DAC keeps its
    // value.
    EXPECT_FALSE(device_.NextZeroDac(0));
    EXPECT_EQ(device_.GetDac(0), 430);
}

TEST_F(PowerMeterDeviceTest, ZeroSearchWithoutTwoRecordedSidesStillSteps)
{
    // Both sides seen, but at DAC values that record neither reading: the
    // interpolation has no span and the search steps by the slope instead.
    ASSERT_EQ(device_.SetRange(0, 6, 0, 3), 0);
    device_.PrepareZeroSearch(0, 6);
    EXPECT_EQ(device_.CheckZero(0, 10), 0); // low at 480: not below the lowest seen (255)
    ASSERT_TRUE(device_.SetDac(0, 0));
    EXPECT_EQ(device_.CheckZero(0, 1000), 0); // high at 0: not above the highest seen (0)
    ASSERT_TRUE(device_.NextZeroDac(0));
    EXPECT_EQ(device_.GetDac(0), 0);
    // A DAC that does not move costs five tries: two more misses end the search.
    EXPECT_EQ(device_.CheckZero(0, 1000), 0);
    EXPECT_EQ(device_.CheckZero(0, 1000), 0);
    // Two misses before the step and five for the DAC that stayed put make seven; the two calls
    // above bring nine, and this one is the tenth.
    EXPECT_EQ(device_.CheckZero(0, 1000), 106);
}

TEST_F(PowerMeterDeviceTest, SimulatedSamplesRepeatWithTheirSeed)
{
    CPowerMeterDevice::Samples first{};
    CPowerMeterDevice::Samples second{};
    device_.SeedSimulation(11);
    device_.SimulateSamples(first, 2048, 2048);
    device_.SeedSimulation(11);
    device_.SimulateSamples(second, 2048, 2048);
    EXPECT_EQ(first, second);
    // Samples start at the base and stay below base plus spread: 2048 + 2048 = 4096 is not
    // reached.
    for (uint16_t sample : first) {
        EXPECT_GE(sample, 2048);
        EXPECT_LT(sample, 4096);
    }
    device_.SimulateSamples(first, 25, 0); // no spread: the base
    EXPECT_EQ(first[0], 25);
}

TEST_F(PowerMeterDeviceTest, OutputsHaveNoEffectOnThePc)
{
    device_.SetOutputState(1);
    EXPECT_EQ(device_.GetOutputState(), 1);
    EXPECT_EQ(device_.SwitchVisibleLight(true), 0);
    EXPECT_EQ(device_.SwitchVisibleLight(false), 0);
    device_.Delay(120);
    EXPECT_EQ(waits_, std::vector<int32_t>{120});
}

} // namespace
