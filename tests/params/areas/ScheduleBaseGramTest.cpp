/*
 * Sends get and set requests to a schedule gram and checks both the answers and the bytes left in
 * its data block. The helper class exposes the block, so a test can set a value through Dispatch
 * and find it by offset, or write a field and read it back through a getter. Other tests cover the
 * view mode, which lives beside the block, the start time in a given zone, the storage estimate
 * and block copies. Each test builds its own grams; the time zone belongs to the process and is
 * put back after use.
 */
#include "support/params/areas/AreaRequestSupport.h"

#include "params/areas/ScheduleBaseGram.h"
#include "platform/os/Os.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

namespace lumidoc::test {
namespace {

// Gives a test access to the raw block.
class ScheduleGram : public CScheduleBaseGram {
public:
    ScheduleGram() : CScheduleBaseGram(nullptr) {}
    // The reference is to the live block, so a field written here is what the next Dispatch or
    // getter reads.
    ScheduleBlock& Block() { return *static_cast<ScheduleBlock*>(GetDataBlock()); }
    // The offset counts bytes. Copying the bytes out checks the layout itself, independent of the
    // field names in ScheduleBlock.
    int32_t Int32At(size_t offset)
    {
        int32_t value;
        std::memcpy(&value, static_cast<const uint8_t*>(GetDataBlock()) + offset, sizeof value);
        return value;
    }
    uint16_t Word(uint32_t function)
    {
        GramFunctionRequest request = GetRequest(kAreaSchedule, function);
        EXPECT_EQ(Dispatch(&request), 0);
        // A 16-bit get may write two bytes of the request's value; anything changed beyond them
        // fails here, with the function id in the message.
        EXPECT_TRUE(RestUntouched(request, 2)) << function;
        return request.GetValue16();
    }
    int32_t Value(uint32_t function)
    {
        GramFunctionRequest request = GetRequest(kAreaSchedule, function);
        EXPECT_EQ(Dispatch(&request), 0);
        EXPECT_TRUE(RestUntouched(request, 4)) << function;
        // The request carries the value unsigned; the cast gives back the sign, so results compare
        // directly with the int32_t fields.
        return static_cast<int32_t>(request.GetValue32());
    }
};

TEST(ScheduleBaseGramTest, FactoryBlockReadsItsDefaults)
{
    ScheduleGram gram;
    gram.SetDefaults();
    // The array position is the function id: 0 to 5 hold the start, 2014-10-01 00:00:00, and 6 to
    // 11 the end, 2014-11-30 23:59:59. Functions 12 and 13 both start at 1.
    const int32_t expected32[] = {2014, 10, 1, 0, 0, 0, 2014, 11, 30, 23, 59, 59, 1, 1};
    for (uint32_t function = 0; function < std::size(expected32); ++function) {
        EXPECT_EQ(gram.Value(function), expected32[function]) << function;
    }
    EXPECT_EQ(gram.Word(14), 0);
    for (uint32_t function = 20; function <= 38; ++function) {
        EXPECT_EQ(gram.Value(function), 20000) << function;
    }
    const uint16_t words[] = {3, 3, 3, 3, 3, 4, 0, 0}; // functions 46 to 53
    for (uint32_t i = 0; i < std::size(words); ++i) {
        EXPECT_EQ(gram.Word(46 + i), words[i]) << 46 + i;
    }
    // The default reference is -1, not 0, because 0 would name the first trace.
    for (uint16_t index = 0; index < 4; ++index) {
        EXPECT_EQ(gram.GetTraceReference(index), -1);
    }
}

TEST(ScheduleBaseGramTest, ValueFunctionsReachTheirOffsets)
{
    ScheduleGram gram;
    // Functions 0 to 13 are the 32-bit fields at 4 x id; 20 to 38 at 60 + 4 x (id - 20).
    for (uint32_t function = 0; function <= 13; ++function) {
        GramFunctionRequest request = SetRequest32(kAreaSchedule, function, 100 + function);
        EXPECT_EQ(gram.Dispatch(&request), 0);
        // Reading the raw bytes catches a request that lands in a neighbouring field: function 13,
        // for example, must store 113 at byte 52.
        EXPECT_EQ(gram.Int32At(4 * function), int32_t(100 + function)) << function;
    }
    for (uint32_t function = 20; function <= 38; ++function) {
        // Values above 0xFFFF show that the whole 32 bits are stored. Cut to 16 bits, function
        // 20's 0x10014 would come back as 0x14. The last one, function 38, lies at byte 60 + 4 x
        // 18 = 132.
        GramFunctionRequest request = SetRequest32(kAreaSchedule, function, 0x10000 + function);
        EXPECT_EQ(gram.Dispatch(&request), 0);
        EXPECT_EQ(gram.Int32At(60 + 4 * (function - 20)), int32_t(0x10000 + function)) << function;
        EXPECT_EQ(gram.Value(function), int32_t(0x10000 + function));
    }
    struct Case {
        uint32_t function;
        // A pointer to member lets one loop check fields that do not follow a regular spacing.
        uint16_t ScheduleBlock::*field;
    };
    const Case words[] = {{14, &ScheduleBlock::StartTimeSet}, {19, &ScheduleBlock::ScheduleWord58},
                          {39, &ScheduleBlock::ScheduleWord136}, {40, &ScheduleBlock::ScheduleWord138},
                          {41, &ScheduleBlock::ScheduleWord140}, {45, &ScheduleBlock::OverviewTrace}};
    for (const Case& c : words) {
        // Adding the id makes each value different, so two functions sharing one field would be
        // noticed at the raw check or the read back.
        GramFunctionRequest request = SetRequest16(kAreaSchedule, c.function, 0x4000 + c.function);
        EXPECT_EQ(gram.Dispatch(&request), 0);
        EXPECT_EQ(gram.Block().*c.field, 0x4000 + c.function) << c.function;
        EXPECT_EQ(gram.Word(c.function), 0x4000 + c.function);
    }
    // Functions 46 to 49 are the wavelengths of traces 0 to 3, and 50 to 53 their items. Both are
    // set before either is checked, so an item that overwrote its trace's wavelength would show.
    for (uint32_t i = 0; i < 4; ++i) {
        GramFunctionRequest request = SetRequest16(kAreaSchedule, 46 + i, 5 + i);
        EXPECT_EQ(gram.Dispatch(&request), 0);
        request = SetRequest16(kAreaSchedule, 50 + i, 7 + i);
        EXPECT_EQ(gram.Dispatch(&request), 0);
        EXPECT_EQ(gram.Block().TraceWavelength[i], 5 + i);
        EXPECT_EQ(gram.Block().TraceItem[i], 7 + i);
    }
}

TEST(ScheduleBaseGramTest, IndexedGettersPickTheirTrace)
{
    ScheduleGram gram;
    for (uint16_t i = 0; i < 4; ++i) {
        gram.Block().TraceWavelength[i] = 10 + i;
        gram.Block().TraceItem[i] = 20 + i;
        gram.Block().TraceReference[i] = 30 + i;
    }
    struct Case {
        uint16_t index;
        uint16_t wavelength;
        uint16_t item;
        int32_t reference;
    };
    // Indexes above 3 do not fail, but the getters fall back differently: wavelength and item take
    // the last trace, the reference takes the first. Index 7 therefore gives 13, 23 and 30.
    const Case cases[] = {
        {0, 10, 20, 30}, {1, 11, 21, 31}, {2, 12, 22, 32}, {3, 13, 23, 33},
        {7, 13, 23, 30}, {0xFFFF, 13, 23, 30},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gram.GetTraceWavelength(c.index), c.wavelength) << c.index;
        EXPECT_EQ(gram.GetTraceItem(c.index), c.item) << c.index;
        EXPECT_EQ(gram.GetTraceReference(c.index), c.reference) << c.index;
    }
}

TEST(ScheduleBaseGramTest, FunctionFiftyNineClearsEveryReference)
{
    ScheduleGram gram;
    // The references start at 5 so that the -1 found afterwards must come from function 59.
    for (int32_t& reference : gram.Block().TraceReference) {
        reference = 5;
    }
    // The request's value does not select a trace: with 3 in it, all four references still become
    // -1.
    GramFunctionRequest request = SetRequest16(kAreaSchedule, 59, 3);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    for (int32_t reference : gram.Block().TraceReference) {
        EXPECT_EQ(reference, -1);
    }
    // Function 58 is set only: the base stores nothing.
    request = SetRequest16(kAreaSchedule, 58, 1);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_EQ(gram.Block().TraceReference[1], -1);
}

class ViewGram : public ScheduleGram {
public:
    // The base body runs first because it switches the view mode; the result 2 then differs from
    // the 0 that OverviewTrace starts with, so the flow into function 45 can be seen.
    uint16_t RunFunction44() override
    {
        CScheduleBaseGram::RunFunction44();
        return 2;
    }
};

TEST(ScheduleBaseGramTest, ViewFunctionsRunOnlyForASet)
{
    ViewGram gram;
    // Function 42 would set mode 0, so starting from 1 shows that a get leaves the mode alone.
    gram.SetScheduleViewMode(1);
    GramFunctionRequest request = GetRequest(kAreaSchedule, 42);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_TRUE(RestUntouched(request, 0));
    EXPECT_EQ(gram.GetScheduleViewMode(), 1);

    request = SetRequest16(kAreaSchedule, 42, 9);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    // The run's result replaces the caller's 9 in the request.
    EXPECT_EQ(request.GetValue16(), 0);
    EXPECT_EQ(gram.GetScheduleViewMode(), 0);

    request = SetRequest16(kAreaSchedule, 43, 9);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_EQ(gram.GetScheduleViewMode(), 1);
    // Function 43 ends at its own row: neither the 9 nor a result reaches the overview trace.
    EXPECT_EQ(gram.Block().OverviewTrace, 0);

    // 44 flows into 45: the run's result becomes the overview trace.
    request = SetRequest16(kAreaSchedule, 44, 9);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_EQ(gram.GetScheduleViewMode(), 2);
    EXPECT_EQ(request.GetValue16(), 2);
    EXPECT_EQ(gram.Block().OverviewTrace, 2);

    // A get of 44 skips the run but still reads through 45. The 3 tells the stored trace apart
    // from the 2 that a run would return.
    gram.Block().OverviewTrace = 3;
    request = GetRequest(kAreaSchedule, 44);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_EQ(request.GetValue16(), 3);
    EXPECT_EQ(gram.GetScheduleViewMode(), 2);
}

TEST(ScheduleBaseGramTest, IdsBeyondFiftyNineAndBaseOnlyRows)
{
    ScheduleGram gram;
    gram.SetDefaults();
    // A copy of the whole block lets one comparison at the end cover the requests in between,
    // whichever field they might have touched.
    const ScheduleBlock before = gram.Block();
    for (uint32_t function : {60u, 61u, 0xFFFFu}) {
        GramFunctionRequest request = SetRequest32(kAreaSchedule, function, 1);
        EXPECT_EQ(gram.Dispatch(&request), 0);
    }
    // The zoom, cursor and state rows store nothing in the base.
    for (uint32_t function : {54u, 55u, 56u}) {
        GramFunctionRequest request = SetRequest32(kAreaSchedule, function, 1);
        EXPECT_EQ(gram.Dispatch(&request), 0);
        // These rows still answer a get: the value is written as a 32-bit 0, although the
        // preceding set carried 1.
        EXPECT_EQ(gram.Value(function), 0);
    }
    GramFunctionRequest state = SetRequest16(kAreaSchedule, 18, 1);
    EXPECT_EQ(gram.Dispatch(&state), 0);
    EXPECT_EQ(gram.Word(18), 0);
    EXPECT_EQ(std::memcmp(&before, gram.GetDataBlock(), sizeof before), 0);

    // A text get in the base reports 0 without writing, so callers keep whatever their buffer held
    // before.
    char text[CScheduleBaseGram::kTextSize] = "unchanged";
    GramFunctionRequest request = TextRequest(kAreaSchedule, 15, kOperationGet, text);
    EXPECT_EQ(gram.Dispatch(&request), 0);
    EXPECT_STREQ(text, "unchanged");
}

// Sets TZ for one test and restores the previous zone.
class TimeZoneScope {
public:
    // The old zone is saved in the initializer, before the body replaces it; the other order would
    // save the new zone.
    explicit TimeZoneScope(const char* zone) : previous_(os::GetEnvironment("TZ"))
    {
        os::SetTimeZone(zone);
    }
    // An empty saved zone is handed on as null instead of as an empty zone name.
    ~TimeZoneScope() { os::SetTimeZone(previous_.empty() ? nullptr : previous_.c_str()); }

private:
    std::string previous_;
};

TEST(ScheduleBaseGramTest, StartTimeIsTheLocalCalendarTime)
{
    ScheduleGram gram;
    gram.SetDefaults(); // 2014-10-01 00:00:00
    {
        TimeZoneScope zone("UTC0");
        EXPECT_EQ(gram.GetStartTime(), 1412121600);
    }
    {
        // In a POSIX zone string the sign counts hours west of UTC, so -9 means nine hours ahead.
        // Local midnight then falls at 15:00 UTC on the day before, 32400 seconds earlier.
        TimeZoneScope zone("<+09>-9");
        EXPECT_EQ(gram.GetStartTime(), 1412121600 - 9 * 3600);
        GramFunctionRequest request = SetRequest32(kAreaSchedule, 5, 30); // second
        gram.Dispatch(&request);
        // The time is worked out from the block at the call: the new second moves it by 30 with no
        // further step.
        EXPECT_EQ(gram.GetStartTime(), 1412121600 - 9 * 3600 + 30);
    }
}

TEST(ScheduleBaseGramTest, StorageDaysCountZeroWhenACycleWritesNothing)
{
    ScheduleGram gram;
    gram.SetDefaults(); // interval 1 minute
    // One trace of 1000 points costs 2 bytes a point plus 8000, so 10000 bytes a cycle.
    const uint64_t cycleOfOneTrace = 2 * 1000 + 8000;
    struct Case {
        uint64_t freeBytes;
        uint32_t points;
        uint32_t traces;
        int32_t interval;
        int32_t days;
    };
    // Only whole cycles and whole days count. At one cycle a minute a day needs 1440 x 10000 =
    // 14400000 bytes, and one byte less leaves 1439 cycles and 0 days. Two traces double the cost,
    // so 2880 cycles of 20000 bytes give 2 days. Zero traces or an interval of 0 or below gives 0.
    // In the last row cycles times minutes exceeds 64 bits, and the answer stops at the int32_t
    // maximum.
    const Case cases[] = {
        {cycleOfOneTrace * 1440, 1000, 1, 1, 1},     // 1440 cycles of a minute
        {cycleOfOneTrace * 1440 - 1, 1000, 1, 1, 0},
        {cycleOfOneTrace * 2 * 2880, 1000, 2, 1, 2},
        {cycleOfOneTrace * 24, 1000, 1, 60, 1},       // 24 hourly cycles
        {1u << 30, 1000, 0, 1, 0},                    // no trace measured per cycle
        {1u << 30, 1000, 1, 0, 0},
        {1u << 30, 1000, 1, -5, 0},
        {0, 1000, 1, 1, 0},
        {std::numeric_limits<uint64_t>::max(), 0, 1, std::numeric_limits<int32_t>::max(),
         std::numeric_limits<int32_t>::max()},
    };
    for (const Case& c : cases) {
        // The interval is read from the block, while free space, points and traces are passed in.
        gram.Block().IntervalMinutes = c.interval;
        EXPECT_EQ(gram.StorageDaysFor(c.freeBytes, c.points, c.traces), c.days)
            << c.freeBytes << " " << c.traces << " " << c.interval;
    }
}

TEST(ScheduleBaseGramTest, CopiesTakeTheWholeBlockButNotTheViewMode)
{
    ScheduleGram source;
    source.SetDefaults();
    source.SetScheduleViewMode(2);
    ScheduleGram gram;
    // A null source is accepted and changes nothing, so the new gram's start year is still 0.
    gram.CopyDataFrom(nullptr);
    EXPECT_EQ(gram.Block().StartYear, 0);
    gram.CopyDataFrom(source.GetDataBlock());
    // 176 bytes is the full block. The view mode is kept outside it, which is why the source's
    // mode 2 does not arrive.
    EXPECT_EQ(std::memcmp(gram.GetDataBlock(), source.GetDataBlock(), 176), 0);
    EXPECT_EQ(gram.GetScheduleViewMode(), 0);
}

} // namespace
} // namespace lumidoc::test
