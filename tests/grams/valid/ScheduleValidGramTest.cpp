/*
 * Drives the schedule area through the container's get and set requests, as a caller on the
 * instrument would, and checks what reads back. The fixture registers two grams whose outside
 * inputs, the free bytes and the point count, are static values a test can set, then rebuilds the
 * container so that they are used. Tests that depend on the time set scheduleTestNow and install
 * ScheduleTestClock before they switch the schedule on or ask for the countdown. Date fields go in
 * the order year, month, day, because the day is limited by the other two.
 */
#include "SettingAreasWorld.h"

#include "grams/valid/ScheduleRomGram.h"
#include "platform/os/Os.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/status/ScheduleTimerHolder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace lumidoc::test {
namespace {

// The free space of the medium as the test sets it.
class FixedMediumScheduleGram : public CScheduleValidGram {
public:
    using CScheduleValidGram::CScheduleValidGram;
    // Static because the container creates the gram itself through MakeGram. The value outlives a
    // test, so a test that depends on it sets it first.
    static inline uint64_t freeBytes = 0;

protected:
    uint64_t GetMediumFreeBytes() override { return freeBytes; }
};

// The Acquisition gram with the data-point count the test sets.
class FixedPointsAcquisitionGram : public RecordingAcquisitionGram {
public:
    using RecordingAcquisitionGram::RecordingAcquisitionGram;
    static inline int32_t points = 0;
    int32_t GetFunction31() override { return points; }
};

// The wall clock source is a plain function without a context argument, so the time it returns has
// to live outside the fixture.
int64_t scheduleTestNow = 0;
int64_t ScheduleTestClock() { return scheduleTestNow; }

class ScheduleValidGramTest : public SettingAreasWorld {
protected:
    void SetUp() override
    {
        SettingAreasWorld::SetUp();
        // Registering changes only the containers built afterwards. The base SetUp has already
        // built one, hence the Rebuild after both registrations.
        RegisterGramKind(kAreaSchedule, GramKind::Valid, &MakeGram<FixedMediumScheduleGram>);
        RegisterGramKind(kAreaAcquisition, GramKind::Valid, &MakeGram<FixedPointsAcquisitionGram>);
        Rebuild();
    }
    void TearDown() override
    {
        // The clock source is global, so it is taken out here for the tests that installed it;
        // otherwise later tests would run on a frozen time.
        os::SetWallClockSource(nullptr);
        SettingAreasWorld::TearDown();
    }
    int32_t Get32(uint16_t function) { return static_cast<int32_t>(GetThrough(kAreaSchedule, function)); }
    // A negative value travels as its unsigned bit pattern. The gram must read it as signed again:
    // -1 seconds has to clamp to 0, not to 59. The result is the status of the set, 0 when it is
    // accepted.
    int32_t Set32(uint16_t function, int32_t value)
    {
        return SetThrough(kAreaSchedule, function, static_cast<uint32_t>(value));
    }
    // Local calendar seconds of a date and time.
    static int64_t Local(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second)
    {
        // BrokenDownTime counts years from 1900 and months from 0, so May 2024 goes in as year
        // 124, month 4.
        os::BrokenDownTime t{};
        t.year = year - 1900;
        t.month = month - 1;
        t.day = day;
        t.hour = hour;
        t.minute = minute;
        t.second = second;
        return os::FromLocalTime(t);
    }
};

TEST_F(ScheduleValidGramTest, DateAndTimeFieldsAreClamped)
{
    // An out-of-range value is not refused: the set returns 0 and the nearest limit is stored. The
    // start year (function 0) stays within 2014 to 2030, while the end year (function 6) may reach
    // 2031, so a schedule that starts late in 2030 can still end in the next year.
    const struct {
        uint16_t function;
        int32_t value;
        int32_t stored;
    } cases[] = {
        {0, 2031, 2030}, {0, 2000, 2014}, {6, 2031, 2031}, {6, 2040, 2031}, {1, 0, 1},   {7, 13, 12},
        {3, 24, 23},     {4, 60, 59},     {5, -1, 0},      {10, 75, 59},    {12, 0, 1},  {12, 61, 60},
        {13, 121, 120},  {13, 0, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Set32(c.function, c.value), 0);
        EXPECT_EQ(Get32(c.function), c.stored) << c.function << " " << c.value;
    }
}

TEST_F(ScheduleValidGramTest, DaysFollowTheMonthAndTheLeapYear)
{
    const struct {
        int32_t year;
        int32_t month;
        int32_t day;
        int32_t stored;
    } cases[] = {
        {2016, 2, 30, 29}, {2017, 2, 30, 28}, {2017, 2, 0, 1}, {2020, 4, 31, 30}, {2020, 12, 31, 31},
    };
    for (const auto& c : cases) {
        // Year and month go first because the day is checked against them: 30 February gives 29 in
        // 2016 and 28 in 2017. Functions 6 to 8 repeat the check for the end date.
        Set32(0, c.year);
        Set32(1, c.month);
        Set32(2, c.day);
        EXPECT_EQ(Get32(2), c.stored) << c.year << "-" << c.month << "-" << c.day;
        Set32(6, c.year);
        Set32(7, c.month);
        Set32(8, c.day);
        EXPECT_EQ(Get32(8), c.stored) << "end " << c.year << "-" << c.month << "-" << c.day;
    }
    // Century years lie outside the years the fields accept, so the static function is called
    // directly: 2000 divides by 400 and is a leap year, 2100 does not and is not.
    EXPECT_EQ(CScheduleValidGram::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(CScheduleValidGram::DaysInMonth(2100, 2), 28);
}

TEST_F(ScheduleValidGramTest, AStoredDayReadsAsTheLastDayOfAShorterMonth)
{
    // January accepts 31. Only the month changes afterwards, so the day must be limited again to
    // give 30 for April, without another set of function 2.
    Set32(1, 1);
    Set32(2, 31);
    Set32(1, 4);
    EXPECT_EQ(Get32(2), 30);
}

TEST_F(ScheduleValidGramTest, SwitchingOnStartsAtTheNextWholeMinute)
{
    scheduleTestNow = Local(2024, 5, 6, 10, 15, 20);
    os::SetWallClockSource(&ScheduleTestClock);
    // With function 14 at 0 the start comes from the clock: 10:15:20 is rounded up to 10:16:00.
    // Function 13 holds the length in days, here 2.
    Set32(14, 0);
    Set32(13, 2);
    // Drops the sets recorded during preparation, so that Last(34) below can only report one made
    // by switching on.
    Acquisition().sets.clear();

    EXPECT_EQ(SetThrough(kAreaSchedule, 18, 1), 0);
    EXPECT_TRUE(GetInstrumentStatus().IsScheduleMeasurement());
    EXPECT_EQ(Get32(18), 1);
    const int32_t start[] = {2024, 5, 6, 10, 16, 0};
    for (uint16_t n = 0; n < 6; ++n) {
        EXPECT_EQ(Get32(n), start[n]) << n;
    }
    // The end is the start plus 2 * 86400 = 172800 seconds, split by LocalTime, whose year and
    // month need 1900 and 1 added back to compare with the fields.
    const os::BrokenDownTime end = os::LocalTime(Local(2024, 5, 6, 10, 16, 0) + 2 * 86400);
    const int32_t expectedEnd[] = {end.year + 1900, end.month + 1, end.day, end.hour, end.minute, end.second};
    for (uint16_t n = 0; n < 6; ++n) {
        EXPECT_EQ(Get32(6 + n), expectedEnd[n]) << 6 + n;
    }
    EXPECT_EQ(MenuValid().GetRemoteMode(), 1);
    EXPECT_EQ(Acquisition().Last(34), 1);

    EXPECT_EQ(SetThrough(kAreaSchedule, 18, 0), 0);
    EXPECT_FALSE(GetInstrumentStatus().IsScheduleMeasurement());
    EXPECT_EQ(Get32(18), 0);
    EXPECT_EQ(MenuValid().GetRemoteMode(), 0);
}

TEST_F(ScheduleValidGramTest, SwitchingOnAtASetStartKeepsIt)
{
    scheduleTestNow = Local(2024, 5, 6, 10, 15, 20);
    os::SetWallClockSource(&ScheduleTestClock);
    Set32(0, 2025);
    Set32(1, 3);
    Set32(2, 4);
    Set32(3, 8);
    Set32(4, 30);
    Set32(5, 0);
    // With function 14 at 1 the start fields set above are kept instead of being replaced from the
    // clock. A length of one day then moves the end day from 4 to 5.
    Set32(14, 1);
    Set32(13, 1);
    EXPECT_EQ(SetThrough(kAreaSchedule, 18, 1), 0);
    EXPECT_EQ(Get32(0), 2025);
    EXPECT_EQ(Get32(4), 30);
    EXPECT_EQ(Get32(8), 5);
}

TEST_F(ScheduleValidGramTest, RemainingStorageInDays)
{
    FixedMediumScheduleGram::freeBytes = 1000000;
    FixedPointsAcquisitionGram::points = 5000;
    // The qualified names call the base class versions directly, past any override in the
    // recording gram.
    Acquisition().CAcquisitionBaseGram::SetSetting(1);
    Acquisition().CAcquisitionBaseGram::SetAllWavelengthsRequest(0);
    // One measurement every 60 minutes makes 24 a day, the rate behind both results.
    Set32(12, 60);
    EXPECT_EQ(GetText(kAreaSchedule, 15), "2 Days");

    // Three wavelengths of a multi-wavelength setting take three files each time.
    Acquisition().CAcquisitionBaseGram::SetSetting(3);
    Acquisition().CAcquisitionBaseGram::SetFunction85(0, 3, 0);
    Acquisition().CAcquisitionBaseGram::SetFunction85(1, 5, 0);
    Acquisition().CAcquisitionBaseGram::SetFunction85(2, 6, 0);
    // The 0xFFFF entry does not count as a wavelength, which leaves three.
    Acquisition().CAcquisitionBaseGram::SetFunction85(3, 0xFFFF, 0);
    // The numbers fit 54000 bytes for the three files of one measurement: room for 100
    // measurements, and 100 / 24 = 4.17 reads as 4 days. Counting one file each time would give
    // 300 / 24 = 12.5.
    FixedMediumScheduleGram::freeBytes = 54000 * 100;
    EXPECT_EQ(GetText(kAreaSchedule, 15), "4 Days");
}

TEST_F(ScheduleValidGramTest, RestoreCopiesTheFactoryBlockAndStatusFollowsTheState)
{
    // Moves the interval away from its factory value of 1, so that the restore has something to
    // undo. The comparison covers the whole block, not just this field.
    Set32(12, 30);
    EXPECT_EQ(SetThrough(kAreaSchedule, 57, 0), 0);
    const auto* factory = static_cast<const uint8_t*>(rom_->GetScheduleGram()->GetDataBlock());
    EXPECT_EQ(std::memcmp(Schedule().GetDataBlock(), factory, sizeof(ScheduleBlock)), 0);
    EXPECT_EQ(Get32(12), 1);

    GetInstrumentStatus().SetScheduleMeasurement(true);
    EXPECT_EQ(Get32(18), 1);
    // Function 17 needs both states: it reads 1 while schedule and averaging are on, and 0 once
    // the schedule goes off, although averaging is still set.
    GetInstrumentStatus().SetAveragingRunning(true);
    EXPECT_EQ(Get32(17), 1);
    GetInstrumentStatus().SetScheduleMeasurement(false);
    EXPECT_EQ(Get32(17), 0);
}

TEST_F(ScheduleValidGramTest, TimeToTheNextMeasurementIsNeverNegative)
{
    // The timer holder is shared and the fixture does not reset it, so its three values are kept
    // here and put back at the end. The checks in between are EXPECTs, which do not leave the test
    // early.
    CScheduleTimerHolder& timer = GetScheduleTimerHolder();
    const int64_t keptNext = timer.GetNextTime();
    const int64_t keptLast = timer.GetLastStart();
    const int32_t keptPeriod = timer.GetPeriod();
    scheduleTestNow = Local(2026, 12, 16, 16, 39, 30);
    os::SetWallClockSource(&ScheduleTestClock);
    const struct {
        bool on;
        int64_t next;
        int64_t last;
        int32_t expected;
    } cases[] = {
        {true, scheduleTestNow + 25, scheduleTestNow - 35, 25}, // the next measurement's countdown
        {true, scheduleTestNow - 1, scheduleTestNow - 61, 0},   // due, a tick late
        {true, scheduleTestNow - 5, 0, 0},                      // no start kept
        {false, scheduleTestNow - 5, 0, 0},                     // switched off
        {false, scheduleTestNow + 25, scheduleTestNow - 35, 0}, // off before its next measurement
    };
    for (const auto& c : cases) {
        GetInstrumentStatus().SetScheduleMeasurement(c.on);
        timer.SetNextTime(c.next);
        timer.SetLastStart(c.last);
        timer.SetPeriod(60);
        EXPECT_EQ(Get32(16), c.expected) << c.on << " " << c.next - scheduleTestNow;
    }
    GetInstrumentStatus().SetScheduleMeasurement(false);
    timer.SetNextTime(keptNext);
    timer.SetLastStart(keptLast);
    timer.SetPeriod(keptPeriod);
}

TEST_F(ScheduleValidGramTest, SlotWavelengthsFollowTheWavelengthList)
{
    Acquisition().CAcquisitionBaseGram::SetFunction85(0, 3, 0);
    Acquisition().CAcquisitionBaseGram::SetFunction85(1, 5, 0);
    // 5 is in the list and is kept. 6 is not, yet its set also returns 0; only the value read back
    // shows the replacement.
    EXPECT_EQ(SetThrough(kAreaSchedule, 46, 5), 0);
    EXPECT_EQ(Get32(46), 5);
    EXPECT_EQ(SetThrough(kAreaSchedule, 47, 6), 0);
    EXPECT_EQ(Get32(47), 3) << "not in the list: its first entry";
}

TEST_F(ScheduleValidGramTest, TheViewStoresTheCursorAsAReference)
{
    slot_->viewer.SetCursorPoint(1234);
    // Read back rather than assumed to be 1234, so the test does not depend on how the viewer
    // treats the point it is given.
    const int32_t point = slot_->viewer.GetCursorPoint();
    EXPECT_EQ(SetThrough(kAreaSchedule, 58, 2), 0);
    EXPECT_EQ(Schedule().GetTraceReference(2), point);
    // There is no reference 9; the request is still accepted and the cursor goes to reference 0.
    EXPECT_EQ(SetThrough(kAreaSchedule, 58, 9), 0);
    EXPECT_EQ(Schedule().GetTraceReference(0), point);
}

// The factory-defaults container holds the Schedule factory block.
TEST_F(ScheduleValidGramTest, TheRomGramHoldsTheFactoryBlock)
{
    CScheduleRomGram rom(nullptr);
    const ScheduleBlock& block = *static_cast<const ScheduleBlock*>(rom.GetDataBlock());
    EXPECT_EQ(block.StartYear, 2014);
    EXPECT_EQ(block.EndDay, 30);
    EXPECT_EQ(block.IntervalMinutes, 1);
    EXPECT_EQ(block.ScheduleValue[0], 20000);
    EXPECT_EQ(block.TraceItem[1], 4);
    EXPECT_EQ(block.TraceReference[3], -1);
    // The getter returns a base pointer; the cast shows that the factory container really built
    // the Schedule class and not a plain base gram.
    EXPECT_NE(dynamic_cast<CScheduleRomGram*>(rom_->GetScheduleGram()), nullptr);
}

} // namespace
} // namespace lumidoc::test
