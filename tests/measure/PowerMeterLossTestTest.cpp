/*
 * Checks the loss test kept inside the power meter data and the separate settings for multi-fibre
 * tests. Start number, tape type and fibre count define a run of positions, and each position maps
 * to a fibre and, with tapes, a core. Readings reach a fibre's record from the live channels, from
 * a file or from the link, and each record has three slots. Cores are counted from 1 when a
 * position is selected or a reading comes from the link, but from 0 when a record is read or
 * marked as skipped. A new start number clears the whole test, so it has to be set first.
 */
#include "measure/MultiFiberLossTestSetting.h"
#include "measure/PowerMeterData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <memory>
#include <string>

namespace {

class PowerMeterLossTestTest : public testing::Test {
protected:
    // Tape type 3 (four cores), ten tapes from fibre 5: positions 5 to 44.
    void UseTapes()
    {
        // The order matters: a new start number puts the tape type back to 0, and the limit for
        // the fibre count depends on the tape type.
        ASSERT_TRUE(data_.SetLossTestStartNumber(5));
        ASSERT_TRUE(data_.SetLossTestTapeType(3));
        ASSERT_TRUE(data_.SetLossTestFiberCount(10));
    }

    // Returns a copy of one record, with the core counted from 0. It uses EXPECT_TRUE because
    // GoogleTest's ASSERT macros need a function that returns void; if the lookup fails, the test
    // is marked as failed and goes on with the record as it stands.
    LossTestResultRecord Result(int32_t fibre, int32_t core) const
    {
        LossTestResultRecord record{};
        EXPECT_TRUE(data_.GetLossTestResult(fibre, core, record));
        return record;
    }

    std::unique_ptr<CPowerMeterData> owned_ = std::make_unique<CPowerMeterData>();
    CPowerMeterData& data_ = *owned_;
};

TEST_F(PowerMeterLossTestTest, PositionsWrapOverFibresAndCores)
{
    UseTapes();
    EXPECT_EQ(data_.GetLossTestCoreCount(), 40);
    EXPECT_EQ(data_.GetLossTestCurrentPosition(), 5);
    ASSERT_TRUE(data_.SetLossTestCurrentPosition(44));
    data_.MoveLossTestPosition(1);
    EXPECT_EQ(data_.GetLossTestCurrentPosition(), 5);
    data_.MoveLossTestPosition(-1);
    EXPECT_EQ(data_.GetLossTestCurrentPosition(), 44);
    // The last position is 39 steps after the start. Moving back 81 gives -42, which wraps over 40
    // positions to step 38, so the result is 5 + 38 = 43. A single correction by 40 would leave it
    // outside the run.
    data_.MoveLossTestPosition(-81); // more than twice the span
    EXPECT_EQ(data_.GetLossTestCurrentPosition(), 43);

    ASSERT_TRUE(data_.SetLossTestCurrentPosition(10));
    int32_t fibre = 0;
    int32_t core = 0;
    // Position 10 is 5 steps after the start. With four cores per tape that is one whole tape and
    // one core more, so fibre 5 + 1 = 6 and core 2.
    data_.GetLossTestCurrentFiber(fibre, core);
    EXPECT_EQ(fibre, 6);
    EXPECT_EQ(core, 2);
    EXPECT_FALSE(data_.SetLossTestCurrentPosition(4));
    EXPECT_FALSE(data_.SetLossTestCurrentPosition(45));
    EXPECT_EQ(data_.GetLossTestCurrentPosition(), 10);

    // Single fibres have no cores.
    ASSERT_TRUE(data_.SetLossTestTapeType(0));
    data_.MoveLossTestPosition(3);
    data_.GetLossTestCurrentFiber(fibre, core);
    EXPECT_EQ(fibre, 8);
    EXPECT_EQ(core, 0);
}

TEST_F(PowerMeterLossTestTest, FibreCountsFollowTheTapeType)
{
    struct Case {
        int32_t type;
        int32_t requested;
        bool accepted;
        int32_t stored;
    };
    // With tape type 0 counts are rounded up to the next ten, so 37 becomes 40. Zero and 101 are
    // refused, but a count that is just too large for the tape type is accepted and cut to its
    // limit: 37 becomes 12 for type 7, and 60 becomes 50 for type 1.
    const Case cases[] = {{0, 37, true, 40}, {0, 95, true, 100}, {0, 1, true, 10},    {0, 0, false, 10},
                          {0, 101, false, 10}, {7, 37, true, 12}, {1, 30, true, 30}, {1, 60, true, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.requested);
        ASSERT_TRUE(data_.SetLossTestTapeType(c.type));
        // Gives each case the same starting count, so a refused request shows up as an unchanged
        // 10.
        ASSERT_TRUE(data_.SetLossTestFiberCount(10));
        EXPECT_EQ(data_.SetLossTestFiberCount(c.requested), c.accepted);
        EXPECT_EQ(data_.GetLossTestFiberCount(), c.stored);
    }
}

// A new tape type clears the results and moves back to the first position but keeps start number
// and fibre count. A refused type or start number, such as 8 or 10000, leaves the results in
// place. Start numbers run from 1 to 9999.
TEST_F(PowerMeterLossTestTest, NewStartNumbersAndTapeTypesClearTheResults)
{
    UseTapes();
    ASSERT_TRUE(data_.SetFiberSkipped(6, 1, 1));
    EXPECT_FALSE(data_.SetLossTestTapeType(8));
    EXPECT_FALSE(data_.SetLossTestTapeType(-1));
    EXPECT_TRUE(data_.IsFiberSkipped(6, 1));
    EXPECT_EQ(data_.GetLossTestTapeType(), 3);

    ASSERT_TRUE(data_.SetLossTestTapeType(2));
    EXPECT_FALSE(data_.IsFiberSkipped(6, 1));
    EXPECT_EQ(data_.GetLossTestStartNumber(), 5);
    EXPECT_EQ(data_.GetLossTestFiberCount(), 10);
    EXPECT_EQ(data_.GetLossTestCurrentPosition(), 5);

    ASSERT_TRUE(data_.SetFiberSkipped(5, 0, 1));
    EXPECT_FALSE(data_.SetLossTestStartNumber(10000));
    EXPECT_FALSE(data_.SetLossTestStartNumber(0));
    EXPECT_TRUE(data_.IsFiberSkipped(5, 0));
    ASSERT_TRUE(data_.SetLossTestStartNumber(9999));
    EXPECT_EQ(data_.GetLossTestCurrentPosition(), 9999);
    EXPECT_EQ(data_.GetLossTestTapeType(), 0); // a new start resets the whole test
    EXPECT_FALSE(data_.IsFiberSkipped(9999, 0));
}

TEST_F(PowerMeterLossTestTest, SelectingAFibreChecksFibreAndCore)
{
    UseTapes();
    struct Case {
        int32_t fibre;
        int32_t core;
        bool accepted;
    };
    // With tapes cores count from 1: core 0 would name the previous tape's last core.
    const Case cases[] = {{6, 2, true}, {6, 5, false}, {6, 0, false}, {4, 1, false}, {15, 1, false}, {14, 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fibre << "/" << c.core);
        // Starts each case from a position that no case selects, so a refused selection can be
        // told from one that moved.
        ASSERT_TRUE(data_.SetLossTestCurrentPosition(20));
        EXPECT_EQ(data_.SelectLossTestFiber(c.fibre, c.core), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(data_.GetLossTestCurrentPosition(), 20);
        }
    }
    ASSERT_TRUE(data_.SelectLossTestFiber(6, 2));
    // Fibre 6 is one tape after the start and core 2 is one step into it: 5 + 1 * 4 + 1 = 10, the
    // reverse of GetLossTestCurrentFiber.
    EXPECT_EQ(data_.GetLossTestCurrentPosition(), 10);

    ASSERT_TRUE(data_.SetLossTestTapeType(0));
    EXPECT_TRUE(data_.SelectLossTestFiber(7, 0));
    EXPECT_EQ(data_.GetLossTestCurrentPosition(), 7);
    EXPECT_FALSE(data_.SelectLossTestFiber(7, 2));
}

TEST_F(PowerMeterLossTestTest, StoringTheChannelSetFillsFreeSlots)
{
    UseTapes();
    ASSERT_TRUE(data_.SelectLossTestFiber(6, 2));
    ASSERT_TRUE(data_.SetChannelCount(2));
    ASSERT_TRUE(data_.SetChannelWavelength(0, 1310));
    ASSERT_TRUE(data_.SetChannelWavelength(1, 1550));
    ASSERT_TRUE(data_.SetChannelReference(1, -2000));
    // The offset is set before the reading is added. Set afterwards it would move the reading from
    // 0 to 150, and the stored power would no longer be 1000.
    ASSERT_TRUE(data_.SetCalibrationOffset(1, 150));
    data_.AddChannelReading(0, 3000);
    data_.AddChannelReading(1, 0);
    data_.SetUnitForAuto(2); // watts
    ASSERT_TRUE(data_.HasRoomForReadings());

    // Taking the time before and after the store gives bounds for the time stamp without needing
    // an exact second.
    const int64_t before = std::time(nullptr);
    ASSERT_TRUE(data_.StoreLossTestReading());
    const int64_t after = std::time(nullptr);
    LossTestResultRecord record = Result(6, 1);
    EXPECT_EQ(record.measured[0], 1);
    EXPECT_EQ(record.measured[1], 1);
    EXPECT_EQ(record.measured[2], 0);
    EXPECT_EQ(record.wavelength[1], 1550);
    EXPECT_EQ(record.power[0], 1995);  // 3 dBm = 1.995 mw
    EXPECT_EQ(record.unit[0], 3);
    EXPECT_EQ(record.power[1], 1000);  // 0 dBm = 1.000 mw
    EXPECT_EQ(record.reference[1], -2000);
    EXPECT_EQ(record.offset[1], 150);
    EXPECT_EQ(record.modulation[1], 0);
    EXPECT_GE(record.time[0], before);
    EXPECT_LE(record.time[0], after);
    EXPECT_TRUE(data_.HasCurrentMeasurement());
    // Two of three slots are taken. The channel set needs two, so it no longer fits, while a
    // single reading still does.
    EXPECT_FALSE(data_.HasRoomForReadings());
    EXPECT_TRUE(data_.HasRoomForCount(1));

    // One slot left for two channels: the first takes it, then the store fails.
    EXPECT_FALSE(data_.StoreLossTestReading());
    record = Result(6, 1);
    EXPECT_EQ(record.measured[2], 1);
    EXPECT_EQ(record.wavelength[2], 1310);
    // A full record refuses and keeps what it holds.
    EXPECT_FALSE(data_.StoreLossTestReading());
    EXPECT_FALSE(data_.StoreReadingAtCurrent(0));
    LossTestResultRecord again = Result(6, 1);
    // Compares whole records byte by byte, so a refused store may not have changed time stamps,
    // units or the skip mark either.
    EXPECT_EQ(0, std::memcmp(&again, &record, sizeof record));

    ASSERT_TRUE(data_.ClearCurrentFiberResult(1));
    EXPECT_FALSE(data_.ClearCurrentFiberResult(3));
    record = Result(6, 1);
    EXPECT_EQ(record.measured[1], 0);
    EXPECT_EQ(record.power[1], 0);
    EXPECT_EQ(record.time[1], 0);
    EXPECT_EQ(record.measured[0], 1);
    // A skipped fibre has no room.
    ASSERT_TRUE(data_.SetCurrentFiberSkipped(1));
    EXPECT_TRUE(data_.IsCurrentFiberSkipped());
    EXPECT_FALSE(data_.HasRoomForCount(1));
}

// The other way to store: it takes wavelength, reference and unit from the settings of one
// channel, where StoreLossTestReading takes them from the channel set. Without UseTapes the test
// stands at fibre 1 with no cores, so the record is found at fibre 1, core 0.
TEST_F(PowerMeterLossTestTest, StoringOneChannelUsesTheDisplaySettings)
{
    ASSERT_TRUE(data_.SetSettingWavelength(2, 1625));
    ASSERT_TRUE(data_.SetReference(2, -10000));
    data_.SetModulation(1);
    data_.SetUnit(0); // relative to the reference
    data_.AddChannelReading(2, -4000);
    ASSERT_TRUE(data_.StoreReadingAtCurrent(2));
    const LossTestResultRecord record = Result(1, 0);
    EXPECT_EQ(record.wavelength[0], 1625);
    EXPECT_EQ(record.power[0], 6001); // average -3999, less the reference
    EXPECT_EQ(record.unit[0], 0);
    EXPECT_EQ(record.modulation[0], 1);
    EXPECT_EQ(record.reference[0], -10000);
    EXPECT_FALSE(data_.StoreReadingAtCurrent(3));
}

TEST_F(PowerMeterLossTestTest, ReadingsFromFilesAndTheLinkStayInsideTheTable)
{
    UseTapes();
    LossTestReadingRecord reading{};
    reading.fibre = 7;
    reading.core = 3;
    reading.slot = 2;
    reading.record.skip = 1;
    reading.record.measured[2] = 1;
    reading.record.wavelength[2] = 1490;
    reading.record.power[2] = -2345;
    reading.record.time[2] = 1700000000;
    reading.record.wavelength[0] = 850; // another slot: not taken
    // Just the slot named in the reading is copied, and the core is used as it is, counted from 0.
    // The skip mark in the incoming record is left out.
    ASSERT_TRUE(data_.PutReading(reading));
    LossTestResultRecord record = Result(7, 3);
    EXPECT_EQ(record.wavelength[2], 1490);
    EXPECT_EQ(record.power[2], -2345);
    EXPECT_EQ(record.time[2], 1700000000);
    EXPECT_EQ(record.wavelength[0], 0);
    EXPECT_EQ(record.skip, 0);

    // From the link the core is 1-based and the skip byte comes along.
    ASSERT_TRUE(data_.PutReadingFromLink(reading));
    record = Result(7, 2);
    EXPECT_EQ(record.skip, 1);
    EXPECT_EQ(record.power[2], -2345);

    struct Case {
        int32_t fibre;
        int32_t core;
        int32_t slot;
    };
    // The table reaches 100 fibres from the start number, beyond the ten tapes in use, so 105 is
    // the first one outside. Cores run from 0 to 7 and slots from 0 to 2. The extreme values would
    // overflow if the start number were subtracted before the check.
    const Case outside[] = {{4, 0, 0},   {105, 0, 0}, {7, 8, 0},           {7, -1, 0},
                            {7, 0, 3},   {7, 0, -1},  {INT32_MIN, 0, 0},   {7, INT32_MAX, 0}};
    for (const Case& c : outside) {
        SCOPED_TRACE(testing::Message() << c.fibre << "/" << c.core << "/" << c.slot);
        reading.fibre = c.fibre;
        reading.core = c.core;
        reading.slot = c.slot;
        EXPECT_FALSE(data_.PutReading(reading));
        LossTestResultRecord out{};
        // The calls below take no slot, so the cases that are wrong in the slot alone would
        // succeed here and are left out.
        if (c.slot == 0) {
            EXPECT_FALSE(data_.GetLossTestResult(c.fibre, c.core, out));
            EXPECT_FALSE(data_.SetFiberSkipped(c.fibre, c.core, 1));
            EXPECT_FALSE(data_.IsFiberSkipped(c.fibre, c.core));
            EXPECT_FALSE(data_.HasMeasurement(c.fibre, c.core));
        }
    }
    reading = LossTestReadingRecord{};
    reading.fibre = 7;
    // Core 9 would become index 8, one past the last. INT32_MIN has to be refused before 1 is
    // subtracted, as the subtraction would overflow.
    for (int32_t core : {0, 9, INT32_MIN}) {
        reading.core = core;
        EXPECT_FALSE(data_.PutReadingFromLink(reading)) << core;
    }
    ASSERT_TRUE(data_.SetLossTestTapeType(0)); // single fibres: the link's core is ignored
    reading.core = 9;
    reading.record.measured[0] = 1;
    EXPECT_TRUE(data_.PutReadingFromLink(reading));
    EXPECT_TRUE(data_.HasMeasurement(7, 0));
    data_.ClearLossTestResults();
    EXPECT_FALSE(data_.HasMeasurement(7, 0));
}

TEST_F(PowerMeterLossTestTest, ChannelSetRefusesChannelsOutsideItsArrays)
{
    EXPECT_TRUE(data_.SetChannelCount(3));
    EXPECT_FALSE(data_.SetChannelCount(4));
    EXPECT_EQ(data_.GetChannelCount(), 3);
    EXPECT_TRUE(data_.SetCurrentChannel(2));
    EXPECT_FALSE(data_.SetCurrentChannel(3));
    EXPECT_EQ(data_.GetCurrentChannel(), 2);
    EXPECT_FALSE(data_.SetChannelWavelength(3, 1310));
    EXPECT_FALSE(data_.SetChannelReference(3, 0));
    EXPECT_EQ(data_.GetChannelWavelength(3), 0);

    data_.AddChannelReading(0, -1501);
    data_.AddChannelReading(2, 2500);
    // Copies each channel's present average into its reference: -1501 + 0.5 is cut to -1500. A
    // channel without a reading hands over its -99990, so a reference taken this way can lie
    // outside the range that SetReference accepts.
    data_.TakeChannelReferences();
    EXPECT_EQ(data_.GetChannelReference(0), -1500);
    EXPECT_EQ(data_.GetChannelReference(1), -99990);
    EXPECT_EQ(data_.GetChannelReference(2), 2500);

    data_.SetLossTestCaptureArmed(true);
    data_.SetLossTestRunFlag(true);
    EXPECT_TRUE(data_.IsLossTestCaptureArmed());
    EXPECT_TRUE(data_.IsLossTestRunning());
    data_.ResetSettings();
    EXPECT_EQ(data_.GetChannelCount(), 0);
    EXPECT_EQ(data_.GetChannelReference(2), -3000);
}

TEST(MultiFiberLossTestSettingTest, WavelengthsAndProjectName)
{
    CMultiFiberLossTestSetting setting;
    EXPECT_EQ(setting.GetFibreLimit(), 100);
    EXPECT_EQ(setting.GetWavelength(0), 0);
    ASSERT_TRUE(setting.SetWavelength(0, 1310));
    EXPECT_EQ(setting.GetWavelength(0), 1310);
    EXPECT_EQ(setting.GetWavelength(2), -1); // entry 1 is unset
    ASSERT_TRUE(setting.SetWavelength(1, 1550));
    ASSERT_TRUE(setting.SetWavelength(2, 1625));
    EXPECT_EQ(setting.GetWavelength(2), 1625);
    // The wavelengths form a list that ends at the first unset entry. Clearing entry 0 also drops
    // the 1550 and 1625 behind it, so setting entry 0 again does not bring them back.
    ASSERT_TRUE(setting.SetWavelength(0, -1)); // unsets every later entry as well
    EXPECT_EQ(setting.GetWavelength(1), -1);
    ASSERT_TRUE(setting.SetWavelength(0, 850));
    EXPECT_EQ(setting.GetWavelength(1), -1);
    EXPECT_EQ(setting.GetWavelength(3), -1);
    EXPECT_FALSE(setting.SetWavelength(3, 1310));

    const std::string name(40, 'p');
    setting.SetProjectName(name.c_str());
    // The buffer is larger than the name field, so the cut to 32 characters comes from the stored
    // field and not from the reader's buffer.
    char buffer[CMultiFiberLossTestSetting::kProjectNameSize + 8];
    setting.GetProjectName(buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer), name.substr(0, 32));
    setting.GetProjectName(buffer, 5);
    EXPECT_STREQ(buffer, "pppp");

    setting.SetMode(4);
    setting.SetFibreLimit(12);
    setting.SetDefaults();
    EXPECT_EQ(setting.GetMode(), 0u);
    EXPECT_EQ(setting.GetFibreLimit(), 100);
    setting.GetProjectName(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "");
    // Both calls must return the same object, so settings changed through one caller are seen by
    // the next.
    EXPECT_EQ(&GetMultiFiberLossTestSetting(), &GetMultiFiberLossTestSetting());
}

} // namespace
