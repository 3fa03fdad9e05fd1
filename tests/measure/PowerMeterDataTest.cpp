/*
 * Checks the power meter's data object and the smaller power monitor object through their public
 * calls. Readings enter per channel, pass through a moving average and come out as a power;
 * judgement, max/min hold and calibration offset work on that power. Settings, correction tables,
 * module texts and calibration cells are stored beside the readings. Levels are whole thousandths
 * of a dB or dBm, so 3000 stands for 3 dBm. Channels run from 0 to 2 and modules from 0 to 1.
 * Order matters inside a test, because a changed setting can discard the readings collected before
 * it.
 */
#include "measure/PowerMeterData.h"
#include "measure/PowerMonitorData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// Stands for a channel or monitor that has no reading yet. It lies below the lowest measurable
// level of -80000, so it cannot be mistaken for a level that the settings accept.
constexpr int32_t kNoValue = -99990;

class PowerMeterDataTest : public testing::Test {
protected:
    // The object holds 800 loss-test records: keep it off the stack.
    std::unique_ptr<CPowerMeterData> owned_ = std::make_unique<CPowerMeterData>();
    // Declared after owned_, because members are initialised in declaration order and the
    // reference needs the object to exist. GoogleTest builds a new fixture for each test, so
    // changes to data_ do not carry over.
    CPowerMeterData& data_ = *owned_;
};

TEST_F(PowerMeterDataTest, ConstructionGivesTheDefaults)
{
    for (uint16_t slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(data_.GetSettingWavelength(slot), 1310);
        EXPECT_EQ(data_.GetReference(slot), -3000);
        EXPECT_EQ(data_.GetCalibrationOffset(slot), 0);
        EXPECT_EQ(data_.GetUpperThreshold(slot), -5000);
        EXPECT_EQ(data_.GetLowerThreshold(slot), -28000);
        EXPECT_EQ(data_.GetAverageTimes(slot), 1);
        EXPECT_EQ(data_.GetChannelPower(slot), kNoValue);
        EXPECT_EQ(data_.GetChannelReference(slot), -3000);
    }
    EXPECT_EQ(data_.GetModulation(), 0);
    EXPECT_EQ(data_.GetUnit(), 1);
    EXPECT_EQ(data_.GetUnitForAuto(), 1);
    EXPECT_EQ(data_.GetAutoRange(), 1);
    EXPECT_EQ(data_.GetMinimumLevel(), -80000);
    EXPECT_EQ(data_.GetMaximumLevel(), 40000);
    EXPECT_EQ(data_.GetCalibrationWordA(), 0);
    EXPECT_EQ(data_.GetCalibrationWordE(), 0);
    EXPECT_EQ(data_.GetCalibrationWordB(), 0);
    EXPECT_EQ(data_.GetCalibrationWordC(), 1);
    EXPECT_EQ(data_.GetModuleOptionFlag(), 0);
    EXPECT_EQ(data_.IsModulePresent(), 0);
    EXPECT_FALSE(data_.IsLossTestCaptureArmed());
    EXPECT_FALSE(data_.IsLossTestRunning());
    EXPECT_FALSE(data_.IsMaxMinModeOn());
    // The table starts as a flat line from 800 to 1700 nm with no correction at either end. The
    // arrays have 150 entries because LoadCorrectionTable accepts up to 150 points and
    // GetCorrectionTable is given no array size.
    int32_t n = 0;
    int32_t x[150];
    int32_t y[150];
    ASSERT_TRUE(data_.GetCorrectionTable(1, n, x, y));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(x[0], 800);
    EXPECT_EQ(x[1], 1700);
    EXPECT_EQ(y[0], 0);
    EXPECT_EQ(y[1], 0);
}

// A channel's power is the mean of its newest readings, as many as its average count says. A new
// count is applied to readings already held: going from 3 to 1 gives the newest one, 40, without
// another reading.
TEST_F(PowerMeterDataTest, ChannelAveragesItsWindow)
{
    ASSERT_TRUE(data_.SetAverageTimes(0, 3));
    for (int32_t reading : {10, 20, 30, 40}) {
        ASSERT_TRUE(data_.AddChannelReading(0, reading));
    }
    EXPECT_EQ(data_.GetChannelPower(0), 30); // (20 + 30 + 40) / 3
    ASSERT_TRUE(data_.SetAverageTimes(0, 1));
    EXPECT_EQ(data_.GetChannelPower(0), 40);
    // Refused counts change nothing.
    EXPECT_FALSE(data_.SetAverageTimes(0, 0));
    // Counts from 1 to 256 are accepted, so 257 is the first one above the range. Channel 3 does
    // not exist and is refused even with a valid count.
    EXPECT_FALSE(data_.SetAverageTimes(0, 257));
    EXPECT_FALSE(data_.SetAverageTimes(3, 10));
    EXPECT_EQ(data_.GetAverageTimes(0), 1);
    EXPECT_EQ(data_.GetChannelPower(0), 40);
    EXPECT_TRUE(data_.SetAverageTimes(0, 256));
    // The other channels are untouched.
    EXPECT_EQ(data_.GetChannelPower(1), kNoValue);
    EXPECT_FALSE(data_.AddChannelReading(3, 5));
}

TEST_F(PowerMeterDataTest, AverageAddsOneHalfAndTruncatesTowardZero)
{
    ASSERT_TRUE(data_.SetAverageTimes(1, 5));
    for (int32_t reading : {-1000, -1001, -1001, -1001, -1000}) {
        data_.AddChannelReading(1, reading);
    }
    EXPECT_EQ(data_.GetChannelPower(1), -1000); // -1000.6 + 0.5, truncated
    // The half is added before truncating toward zero, so an exact negative
    // mean reads 0.001 higher.
    ASSERT_TRUE(data_.SetAverageTimes(1, 1));
    // The newest reading is -1000, so a window of one gives -1000 + 0.5 = -999.5, cut to -999. A
    // test that wants an exact negative power has to feed readings whose mean lies half a unit
    // below it.
    EXPECT_EQ(data_.GetChannelPower(1), -999);
    ASSERT_TRUE(data_.SetAverageTimes(2, 2));
    data_.AddChannelReading(2, 1000);
    data_.AddChannelReading(2, 1001);
    EXPECT_EQ(data_.GetChannelPower(2), 1001); // 1000.5 + 0.5
}

// Feeds 600 readings, more than twice the largest window of 256. The last four average 598.5,
// which becomes 599 after adding 0.5; a window that picked up older readings would give a smaller
// number.
TEST_F(PowerMeterDataTest, TheRingWrapsOverItsCapacity)
{
    ASSERT_TRUE(data_.SetAverageTimes(0, 4));
    for (int32_t i = 1; i <= 600; ++i) {
        data_.AddChannelReading(0, i);
    }
    EXPECT_EQ(data_.GetChannelPower(0), 599); // 597..600
    ASSERT_TRUE(data_.SetAverageTimes(0, 2));
    EXPECT_EQ(data_.GetChannelPower(0), 600); // 599.5 + 0.5
}

// A new wavelength empties its own channel, while a new modulation empties the other channels too.
// Setting the value already present keeps the readings. Channel 1 is not asked after the
// modulation change, as the wavelength change has emptied it by then.
TEST_F(PowerMeterDataTest, SettingChangesRestartTheirChannels)
{
    for (uint16_t channel = 0; channel < 3; ++channel) {
        data_.AddChannelReading(channel, 1000);
    }
    ASSERT_TRUE(data_.SetSettingWavelength(1, 1310)); // unchanged: kept
    EXPECT_EQ(data_.GetChannelPower(1), 1000);
    ASSERT_TRUE(data_.SetSettingWavelength(1, 1550));
    EXPECT_EQ(data_.GetChannelPower(1), kNoValue);
    EXPECT_EQ(data_.GetChannelPower(0), 1000);
    EXPECT_EQ(data_.SetModulation(0), 1); // unchanged
    EXPECT_EQ(data_.GetChannelPower(0), 1000);
    EXPECT_EQ(data_.SetModulation(2), 1);
    EXPECT_EQ(data_.GetChannelPower(0), kNoValue);
    EXPECT_EQ(data_.GetChannelPower(2), kNoValue);
    EXPECT_FALSE(data_.SetSettingWavelength(3, 1550));
}

TEST_F(PowerMeterDataTest, LevelSettingsStayInsideTheMeasurableRange)
{
    struct Case {
        int32_t value;
        bool stored;
    };
    // The order of the cases matters for the checks below the loop: 40000 is stored and 40001
    // refused after it, so reading 40000 shows that a refusal keeps the old value. The thresholds
    // are not compared with each other, since the upper one takes -80000 while the lower one still
    // stands at its default of -28000.
    for (const Case& c : {Case{-80001, false}, Case{-80000, true}, Case{40000, true}, Case{40001, false}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(data_.SetReference(2, c.value), c.stored);
        EXPECT_EQ(data_.SetUpperThreshold(2, c.value), c.stored);
        EXPECT_EQ(data_.SetLowerThreshold(2, c.value), c.stored);
    }
    EXPECT_EQ(data_.GetReference(2), 40000);
    EXPECT_EQ(data_.GetLowerThreshold(2), 40000);
    EXPECT_FALSE(data_.SetReference(3, 0));
}

// The offset acts on values already taken. With a window of two, 2000 and 1000 average 1500 and
// the hold starts there; the next 1000 brings the average down to 1000, so the hold spans 1000 to
// 1500. An offset of 300 then moves the power and both held values by 300.
TEST_F(PowerMeterDataTest, CalibrationOffsetMovesReadingsAndHeldValues)
{
    data_.SetAverageTimes(0, 2);
    data_.AddChannelReading(0, 2000);
    data_.AddChannelReading(0, 1000);
    data_.SetMaxMinMode(1);
    data_.AddChannelReading(0, 1000);
    EXPECT_EQ(data_.GetHeldMinimum(), 1000);
    EXPECT_EQ(data_.GetHeldMaximum(), 1500);
    ASSERT_TRUE(data_.SetCalibrationOffset(0, 300));
    EXPECT_EQ(data_.GetChannelPower(0), 1300);
    EXPECT_EQ(data_.GetHeldMinimum(), 1300);
    EXPECT_EQ(data_.GetHeldMaximum(), 1800);
    // A new offset replaces the old one, so the difference is what moves the readings: 1300 - 300
    // + 100 = 1100. Adding the whole offset again would give 1400.
    ASSERT_TRUE(data_.SetCalibrationOffset(0, 100));
    EXPECT_EQ(data_.GetChannelPower(0), 1100);
    EXPECT_EQ(data_.GetCalibrationOffset(0), 100);
    EXPECT_FALSE(data_.SetCalibrationOffset(3, 1));
}

// Switching the mode on starts the main hold at channel 0's present average. The average count is
// 1 here, so each later reading is an average of its own and can widen the hold directly.
TEST_F(PowerMeterDataTest, MaxMinHoldFollowsTheAverages)
{
    data_.AddChannelReading(0, 5000);
    data_.SetMaxMinMode(0x101); // the low byte counts
    ASSERT_TRUE(data_.IsMaxMinModeOn());
    EXPECT_EQ(data_.GetHeldMinimum(), 5000);
    EXPECT_EQ(data_.GetHeldMaximum(), 5000);
    data_.AddChannelReading(0, 7000);
    data_.AddChannelReading(0, 3000);
    EXPECT_EQ(data_.GetHeldMinimum(), 3000);
    EXPECT_EQ(data_.GetHeldMaximum(), 7000);
    // While the mode is on every channel folds into the main hold.
    data_.AddChannelReading(2, 1000);
    EXPECT_EQ(data_.GetHeldMinimum(), 1000);
    // Unpausing restarts every hold at the averages; the channel holds follow their channels.
    data_.SetMaxMinPaused(0);
    // The main hold restarts from channel 0, whose average is 3000. A channel hold's index is one
    // less than its channel, so index 1 belongs to channel 2 and restarts at 1000.
    EXPECT_EQ(data_.GetHeldMinimum(), 3000);
    EXPECT_EQ(data_.GetChannelHeldMinimum(1), 1000);
    data_.AddChannelReading(2, 2000);
    EXPECT_EQ(data_.GetChannelHeldMaximum(1), 2000);
    EXPECT_EQ(data_.GetChannelHeldMinimum(1), 1000);
    EXPECT_EQ(data_.GetChannelHeldMaximum(0), kNoValue); // channel 1 has no reading
    EXPECT_EQ(data_.GetChannelHeldMaximum(2), 0);        // no channel 3
    // A new averaging count restarts that channel's hold.
    data_.SetAverageTimes(0, 1);
    EXPECT_EQ(data_.GetHeldMaximum(), 3000);
}

// A power at or below the lower limit gives 0, one above the upper limit gives 1, and one between
// them gives 2. The upper limit itself still counts as inside: for the meter 40000 gives 2 and
// 40001 gives 1, while -80000 gives 0 and -79999 gives 2.
TEST_F(PowerMeterDataTest, JudgementsAreStrict)
{
    struct Case {
        int32_t power;
        int32_t meter;   // against -80000 .. 40000
        int32_t monitor; // against -50000 .. -5000
    };
    const Case cases[] = {{kNoValue, 0, 0}, {40001, 1, 1},  {40000, 2, 1},  {-4999, 2, 1}, {-5000, 2, 2},
                          {-49999, 2, 2},   {-50000, 2, 0}, {-79999, 2, 0}, {-80000, 0, 0}};
    CPowerMonitorData monitor;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.power);
        // Empties channel 0 so that the previous case's readings stay out of the next average. In
        // the first case nothing is added afterwards, and the channel is judged without a reading.
        data_.ResetChannelAveraging();
        if (c.power != kNoValue) {
            // Readings p and p - 1 average to exactly p for either sign.
            data_.SetAverageTimes(0, 2);
            data_.AddChannelReading(0, c.power);
            data_.AddChannelReading(0, c.power - 1);
        }
        EXPECT_EQ(data_.JudgeChannelPower(0), c.meter);
        monitor.SetPower(c.power);
        EXPECT_EQ(monitor.Judge(), c.monitor);
    }
}

// Unit code 0 subtracts the reference, so 5000 against 3000 gives 2000, and code 1 returns the
// level unchanged. Code 2 asks for watts, and the call may move to a smaller unit: -3000 is
// 0.501187 mW and comes back as 501187 with code 4, in thousandths of a microwatt. A missing value
// passes through with its unit unchanged.
TEST_F(PowerMeterDataTest, PowerInUnitScalesWattsDownToAUnitWithAText)
{
    struct Case {
        int32_t value;
        uint16_t unit;
        int32_t reference;
        int32_t expected;
        uint16_t expectedUnit;
        const char* text;
    };
    const Case cases[] = {
        {-3000, 2, 0, 501187, 4, "uw"},     {0, 2, 0, 1000, 3, "mw"},       {40000, 2, 0, 10000, 2, "w"},
        {-80000, 2, 0, 10000, 6, "pw"},     {5000, 0, 3000, 2000, 0, "dB"}, {1234, 1, 3000, 1234, 1, "dBm"},
        {kNoValue, 2, 0, kNoValue, 2, "w"}, {kNoValue, 0, 5, kNoValue, 0, "dB"},
        // Far below the measurable range the scaling stops at femtowatts.
        {-2000000000, 2, 0, 0, 7, "fw"},    {-140000, 2, 0, 10, 7, "fw"},
        // Far above it the result is limited instead of overflowing.
        {2000000000, 2, 0, 2147483647, 2, "w"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The unit goes in as the wanted code and comes out as the code used, so it needs a
        // variable that can be written. GetUnitText must be given the changed code, or number and
        // text would not match.
        uint16_t unit = c.unit;
        EXPECT_EQ(CPowerMeterData::GetPowerInUnit(c.value, unit, c.reference), c.expected);
        EXPECT_EQ(unit, c.expectedUnit);
        char text[8];
        ASSERT_TRUE(CPowerMeterData::GetUnitText(unit, text, sizeof text));
        EXPECT_STREQ(text, c.text);
    }
    char untouched[8] = "keep";
    EXPECT_FALSE(CPowerMeterData::GetUnitText(8, untouched, sizeof untouched));
    EXPECT_STREQ(untouched, "keep");
}

TEST_F(PowerMeterDataTest, WavelengthCodesAndAveragingChoices)
{
    const int32_t wavelengths[] = {850, 1300, 1310, 1490, 1550, 1625, 1650};
    for (uint16_t code = 1; code <= 7; ++code) {
        EXPECT_EQ(CPowerMeterData::CodeToWavelength(code), wavelengths[code - 1]);
        EXPECT_EQ(CPowerMeterData::WavelengthToCode(wavelengths[code - 1]), code);
    }
    EXPECT_EQ(CPowerMeterData::WavelengthToCode(1383), 0); // an OTDR wavelength only
    // Wavelengths have to match exactly, so 1311 is not rounded to 1310. An unknown wavelength
    // gives code 0, which CodeToWavelength in turn answers with -1.
    EXPECT_EQ(CPowerMeterData::WavelengthToCode(1311), 0);
    EXPECT_EQ(CPowerMeterData::CodeToWavelength(0), -1);
    EXPECT_EQ(CPowerMeterData::CodeToWavelength(8), -1);
    for (uint16_t n : {1, 10, 50, 100}) {
        EXPECT_EQ(CPowerMeterData::CheckAverageTimes(n), n);
        EXPECT_EQ(CPowerMeterData::CheckSignedAverageTimes(n), n);
    }
    // These checks are narrower than SetAverageTimes, which accepts 256: here 2, 99 and 256 are
    // turned down, and the two forms differ in the value that reports it.
    for (uint16_t n : {0, 2, 99, 256}) {
        EXPECT_EQ(CPowerMeterData::CheckAverageTimes(n), 0xFFFF);
        EXPECT_EQ(CPowerMeterData::CheckSignedAverageTimes(n), -1);
    }
}

TEST_F(PowerMeterDataTest, CorrectionTableInterpolatesAndTakesPoints)
{
    const int32_t x[] = {1000, 1500};
    const int32_t y[] = {0, 500};
    ASSERT_TRUE(data_.LoadCorrectionTable(0, 2, x, y));
    struct Case {
        int32_t nm;
        int32_t expected;
    };
    // Between two points the correction follows a straight line: 1200 is 200 of the 500 nm from
    // 1000 to 1500, so it gets 200 of the 500 units. Outside the points the nearest end value
    // holds, which gives 0 at 900 and 500 at 1650.
    for (const Case& c : {Case{900, 0}, Case{1000, 0}, Case{1200, 200}, Case{1499, 499}, Case{1650, 500}}) {
        EXPECT_EQ(data_.GetWavelengthCorrection(0, c.nm), c.expected) << c.nm;
    }
    ASSERT_TRUE(data_.SetCorrectionPoint(0, 1600, 7));
    int32_t n = 0;
    int32_t xs[150];
    int32_t ys[150];
    ASSERT_TRUE(data_.GetCorrectionTable(0, n, xs, ys));
    EXPECT_EQ(n, 3);
    EXPECT_EQ(xs[2], 1600);
    EXPECT_EQ(ys[2], 7);
    ASSERT_TRUE(data_.SetCorrectionPoint(0, 1200, -100)); // inserted in order
    // The new point sits between 1000 and 1500, so 1100 now lies halfway from 0 to -100.
    EXPECT_EQ(data_.GetWavelengthCorrection(0, 1100), -50);
    EXPECT_EQ(data_.GetWavelengthCorrection(0, 1500), 500);

    // Refusals leave the table as it is.
    const int32_t falling[] = {1000, 1000};
    // Wavelengths must rise strictly, so two equal ones are refused; interpolation between them
    // would have no width to divide by.
    EXPECT_FALSE(data_.LoadCorrectionTable(0, 2, falling, y));
    EXPECT_FALSE(data_.LoadCorrectionTable(0, 0, x, y));
    EXPECT_FALSE(data_.LoadCorrectionTable(0, 151, x, y));
    EXPECT_FALSE(data_.LoadCorrectionTable(2, 2, x, y));
    EXPECT_FALSE(data_.SetCorrectionPoint(0, 799, 1));
    EXPECT_FALSE(data_.SetCorrectionPoint(0, 1701, 1));
    EXPECT_FALSE(data_.SetCorrectionPoint(2, 1310, 1));
    EXPECT_EQ(data_.GetWavelengthCorrection(0, 1200), -100);
    EXPECT_EQ(data_.GetWavelengthCorrection(1, 1200), 0);

    int32_t many[150];
    int32_t values[150];
    // Fills the table with 150 points at the even wavelengths from 800 to 1098. That leaves 801 as
    // a place that would need an insertion and 802 as one that can be overwritten. With 77 at 802,
    // 801 lies halfway from 0 to 77, and 38.5 is cut to 38.
    for (int32_t i = 0; i < 150; ++i) {
        many[i] = 800 + 2 * i;
        values[i] = i;
    }
    ASSERT_TRUE(data_.LoadCorrectionTable(1, 150, many, values));
    EXPECT_FALSE(data_.SetCorrectionPoint(1, 801, 77)); // full
    EXPECT_TRUE(data_.SetCorrectionPoint(1, 802, 77));  // replacing still works
    EXPECT_EQ(data_.GetWavelengthCorrection(1, 801), 38);
}

TEST_F(PowerMeterDataTest, ModuleTextsKeepTheirFieldWidths)
{
    const std::string longText(40, 'K');
    struct Case {
        int32_t (CPowerMeterData::*set)(uint16_t, const char*);
        int32_t (CPowerMeterData::*get)(uint16_t, char*, size_t) const;
        size_t kept;
    };
    // Pointers to member functions let one loop check three setter and getter pairs. The last
    // number is how many of the 40 characters survive. The loop writes module 1 and reads module 0
    // to show that they do not share storage, and a null text empties the field.
    const Case cases[] = {{&CPowerMeterData::SetModuleModel, &CPowerMeterData::GetModuleModel, 9},
                          {&CPowerMeterData::SetModuleIdText, &CPowerMeterData::GetModuleIdText, 11},
                          {&CPowerMeterData::SetModuleShortIdText, &CPowerMeterData::GetModuleShortIdText, 5}};
    char buffer[64];
    for (const Case& c : cases) {
        EXPECT_EQ((data_.*c.set)(1, longText.c_str()), 0);
        EXPECT_EQ((data_.*c.get)(1, buffer, sizeof buffer), 0);
        EXPECT_EQ(std::string(buffer), longText.substr(0, c.kept));
        (data_.*c.get)(0, buffer, sizeof buffer);
        EXPECT_STREQ(buffer, "");
        (data_.*c.set)(1, nullptr);
        (data_.*c.get)(1, buffer, sizeof buffer);
        EXPECT_STREQ(buffer, "");
        (data_.*c.set)(2, "x"); // no module 2
        (data_.*c.get)(2, buffer, sizeof buffer);
        EXPECT_STREQ(buffer, "");
    }
    data_.SetModuleText(longText.c_str());
    data_.GetModuleText(buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer), longText.substr(0, 9));
    data_.SetModuleText2(longText.c_str());
    data_.GetModuleText2(buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer), longText.substr(0, 11));
    data_.GetModuleText2(buffer, 4); // bounded by the caller's buffer
    EXPECT_STREQ(buffer, "KKK");
}

// Argument order differs between the tables: A, B and C take the value second and the column last,
// while D takes its three indexes first and the value at the end. Reading outside a table gives 0,
// which a valid cell can also hold, so the setter's result is what tells a refusal.
TEST_F(PowerMeterDataTest, CalibrationCellsRefuseIndexesOutsideTheirTables)
{
    EXPECT_TRUE(data_.SetCalibrationTableA(1, 11, 14));
    EXPECT_TRUE(data_.SetCalibrationTableB(0, 22, 3));
    EXPECT_TRUE(data_.SetCalibrationTableC(1, 0, -33));
    EXPECT_TRUE(data_.SetCalibrationTableD(1, 14, 3, 44));
    EXPECT_EQ(data_.GetCalibrationTableAAt(1, 14), 11);
    EXPECT_EQ(data_.GetCalibrationTableBAt(0, 3), 22);
    EXPECT_EQ(data_.GetCalibrationTableCAt(1, 0), -33);
    EXPECT_EQ(data_.GetCalibrationTableDAt(1, 14, 3), 44);
    EXPECT_FALSE(data_.SetCalibrationTableA(2, 1, 0));
    EXPECT_FALSE(data_.SetCalibrationTableB(0, 1, 15));
    EXPECT_FALSE(data_.SetCalibrationTableD(0, 0, 4, 1));
    EXPECT_EQ(data_.GetCalibrationTableAAt(2, 0), 0);
    EXPECT_EQ(data_.GetCalibrationTableDAt(0, 0, 4), 0);
    EXPECT_FALSE(data_.SetDetectorCalibrationWord2(2, 5));
    EXPECT_EQ(data_.SetDetectorRawValue(1, 4321), 1);
    EXPECT_EQ(data_.SetDetectorRawValue(2, 4321), 0);
    EXPECT_EQ(data_.GetDetectorRawValue(1), 4321);
    // The low half comes first. Its top bit is set, so a sign extension while joining the halves
    // would turn the upper 32 bits into ones and fail the comparison.
    data_.SetCalibrationTime(0x89ABCDEF, 0x01234567);
    EXPECT_EQ(data_.GetCalibrationTime(), int64_t{0x0123456789ABCDEF});
}

// Three resets run one after another, and the checks between them show what each leaves alone.
// Word E, for example, keeps its 10 through the calibration reset and returns to 0 with
// ResetSettings.
TEST_F(PowerMeterDataTest, ResetsTouchTheirOwnGroups)
{
    data_.SetCalibrationWordA(7);
    data_.SetCalibrationWordB(8);
    data_.SetCalibrationWordC(9);
    data_.SetCalibrationWordE(10);
    data_.SetCalibrationTableC(0, 1, 5);
    data_.SetDetectorCalibrationWord(1, 6);
    data_.SetModuleOptionFlag(1);
    data_.SetModuleModel(0, "KM6610");
    data_.SetCorrectionPoint(0, 1310, 50);
    data_.SetAutoRange(0);
    data_.SetChannelCount(3);
    for (uint16_t channel = 0; channel < 3; ++channel) {
        data_.AddChannelReading(channel, 1000);
    }

    data_.ResetMeasurementState();
    EXPECT_EQ(data_.GetCalibrationWordA(), 0);
    EXPECT_EQ(data_.GetAutoRange(), 1);
    EXPECT_EQ(data_.GetChannelCount(), 0);
    EXPECT_EQ(data_.GetChannelPower(1), kNoValue);
    EXPECT_EQ(data_.GetChannelPower(2), 1000); // channel 2 is kept

    data_.ResetCalibrationData();
    EXPECT_EQ(data_.GetCalibrationWordB(), 0);
    EXPECT_EQ(data_.GetCalibrationWordC(), 1);
    EXPECT_EQ(data_.GetCalibrationWordE(), 10);
    EXPECT_EQ(data_.GetCalibrationTableCAt(0, 1), 0);
    EXPECT_EQ(data_.GetDetectorCalibrationWord(1), 0);
    EXPECT_EQ(data_.GetModuleOptionFlag(), 0);
    EXPECT_EQ(data_.GetWavelengthCorrection(0, 1310), 0);
    char model[16];
    data_.GetModuleModel(0, model, sizeof model);
    EXPECT_STREQ(model, "KM6610"); // texts stay

    // The calibration reset has already put word C back to 1, so it gets another value here;
    // otherwise the last check would pass without ResetSettings doing anything.
    data_.SetCalibrationWordC(9);
    data_.ResetSettings();
    EXPECT_EQ(data_.GetCalibrationWordE(), 0);
    EXPECT_EQ(data_.GetCalibrationWordC(), 1);
}

// The flag is static, so a new fixture object does not reset it. The first read counts on it being
// 0, and the last call puts it back for whatever runs next in the same process.
TEST_F(PowerMeterDataTest, Function59FlagTakesZeroAndOne)
{
    EXPECT_FALSE(CPowerMeterData::SetFunction59Flag(2));
    EXPECT_EQ(CPowerMeterData::GetFunction59Flag(), 0);
    EXPECT_TRUE(CPowerMeterData::SetFunction59Flag(1));
    EXPECT_EQ(CPowerMeterData::GetFunction59Flag(), 1);
    EXPECT_TRUE(CPowerMeterData::SetFunction59Flag(0));
}

TEST_F(PowerMeterDataTest, RecordRoundTripCutsUnterminatedTexts)
{
    data_.SetCalibrationTableD(1, 2, 3, -77);
    data_.SetCalibrationWordE(5);
    data_.SetCorrectionPoint(1, 1550, -40);
    auto record = std::make_unique<PowerMeterDataRecord>();
    data_.SaveRecord(*record);
    // Fills the whole field and leaves no terminating zero. The record still counts as valid;
    // restoring it keeps nine characters and ends the text there, so a later read stops inside the
    // field.
    std::memset(record->calibration.modelText[1], 'M', sizeof record->calibration.modelText[1]);
    ASSERT_TRUE(CPowerMeterData::IsValidRecord(*record));

    auto fresh = std::make_unique<CPowerMeterData>();
    ASSERT_TRUE(fresh->RestoreRecord(*record));
    EXPECT_EQ(fresh->GetCalibrationTableDAt(1, 2, 3), -77);
    EXPECT_EQ(fresh->GetCalibrationWordE(), 5);
    EXPECT_EQ(fresh->GetWavelengthCorrection(1, 1550), -40);
    char model[16];
    fresh->GetModuleModel(1, model, sizeof model);
    EXPECT_STREQ(model, "MMMMMMMMM");

    // A correction table needs at least one point, so a count of 0 makes the restore fail.
    record->corrections[0].count = 0;
    EXPECT_FALSE(fresh->RestoreRecord(*record));
}

// The monitor's calibration setters take the value first and the index second:
// SetCalibrationDac(7, 6) stores 7 in entry 6. Entries run from 0 to 6, so index 7 is refused and
// reads as 0.
TEST(PowerMonitorDataTest, DefaultsResetAndRangeRefusals)
{
    CPowerMonitorData data;
    EXPECT_EQ(data.GetPower(), kNoValue);
    EXPECT_EQ(data.GetRawReading(), 0);
    EXPECT_EQ(data.GetRange(), 0);
    EXPECT_EQ(data.GetLowerThreshold(), -50000);
    EXPECT_EQ(data.GetUpperThreshold(), -5000);
    EXPECT_EQ(data.GetCalibrationCoefficient(6), 16700);
    EXPECT_EQ(data.GetCalibrationDac(0), 2048);
    EXPECT_TRUE(data.SetCalibrationDac(7, 6));
    EXPECT_TRUE(data.SetCalibrationCoefficient(8, 0));
    EXPECT_EQ(data.GetCalibrationDac(6), 7);
    EXPECT_EQ(data.GetCalibrationCoefficient(0), 8);
    EXPECT_FALSE(data.SetCalibrationDac(1, 7));
    EXPECT_FALSE(data.SetCalibrationCoefficient(1, 0xFFFE));
    EXPECT_EQ(data.GetCalibrationDac(7), 0);

    EXPECT_TRUE(data.SetPower(-1234));
    EXPECT_TRUE(data.SetRawReading(999));
    EXPECT_TRUE(data.SetRange(5));
    data.Reset();
    EXPECT_EQ(data.GetPower(), kNoValue);
    EXPECT_EQ(data.GetRawReading(), 0);
    EXPECT_EQ(data.GetRange(), 0);
    EXPECT_EQ(data.GetCalibrationDac(6), 7); // zero-set values survive a reset
}

} // namespace
