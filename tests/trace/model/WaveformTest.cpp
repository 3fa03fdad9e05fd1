/*
 * Exercises the waveform object, which holds a trace's points and acquisition values and tells a
 * marker and an event list about changes. The fixture gives each test a freshly initialised trace
 * and afterwards restores the process-wide sample limit, which would otherwise leak into later
 * tests. Tables of setter and getter pointers run the same check over many values: some setters
 * clamp and report true, others refuse with false and change nothing. The fake listeners write
 * into one shared log, so the order of the calls can be checked as well as their number.
 */
#include "trace/markers/EventList.h"
#include "trace/markers/StandardFreeMarker.h"
#include "trace/model/Waveform.h"

#include "platform/values/MeasurementMath.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Records, in order, which listener the trace told.
struct ListenerLog {
    // Holds "marker" or "events" for each call. Both fakes append to the same list, which is what
    // makes their relative order visible.
    std::vector<std::string> calls;
};

class FakeMarker final : public CStandardFreeMarker {
public:
    // The log is held by reference, so it must be declared before the fake and outlive it.
    explicit FakeMarker(ListenerLog& log) : log_(log) {}
    void Invalidate() override
    {
        log_.calls.push_back("marker");
        // The base version still runs, so the trace works with a real marker and the fake only
        // adds the log entry.
        CStandardFreeMarker::Invalidate();
    }

private:
    ListenerLog& log_;
};

// An event table is large: on the heap.
class FakeEventList final : public CEventList {
public:
    explicit FakeEventList(ListenerLog& log) : log_(log) {}
    void InvalidateMarkers() override
    {
        log_.calls.push_back("events");
        CEventList::InvalidateMarkers();
    }

private:
    ListenerLog& log_;
};

// A trace is half a megabyte: always on the heap, never on the stack.
class WaveformTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so changes to the trace never carry
    // over from one test to the next.
    void SetUp() override { trace->Initialise(); }
    // GoogleTest runs this after a failed assertion too, so the limit is restored even when a test
    // stops halfway.
    void TearDown() override { lumidoc::values::SetTraceSampleCount(lumidoc::values::kDefaultTraceSampleCount); }

    std::unique_ptr<CWaveform> trace = std::make_unique<CWaveform>();
};

TEST_F(WaveformTest, InitialiseSetsTheAcquisitionDefaultsAndAnEmptyTrace)
{
    EXPECT_EQ(trace->GetWavelength(), 1310);
    EXPECT_EQ(trace->GetAcquisitionRange(), 50000000);
    EXPECT_EQ(trace->GetPulseWidth(), 100);
    EXPECT_EQ(trace->GetBackscatterCoefficient(), -50000);
    EXPECT_EQ(trace->GetGroupIndex(), 148000);
    EXPECT_EQ(trace->GetFiberType(), 0);
    EXPECT_EQ(trace->GetDataPointCount(), 25000);
    // The default points span 25000 x 2000 = 50,000,000, which is the whole default range. Nothing
    // is left over for an offset, so 0 is the only one that fits.
    EXPECT_EQ(trace->GetAcquisitionOffset(), 0);
    EXPECT_EQ(trace->GetSamplingInterval(), 2000);
    EXPECT_EQ(trace->GetExtraValueA(), -32768);
    EXPECT_EQ(trace->GetExtraValueB(), -32768);
    EXPECT_EQ(trace->GetExtraValueC(), 0);
    EXPECT_EQ(trace->GetExtraIndex(), -1);
    EXPECT_EQ(trace->GetLevelLimit(), 65535);
    // The end index is the last point, 25000 - 1.
    EXPECT_EQ(trace->GetEndIndex(), 24999);
    EXPECT_FALSE(trace->HasData());
}

// One stored value of the trace: its setter and its getter.
struct Field {
    // Pointers to members let one loop drive many setters. They fit only setters that take an
    // int32_t and return bool.
    bool (CWaveform::*set)(int32_t);
    int32_t (CWaveform::*get)() const;
};
constexpr Field kBackscatter{&CWaveform::SetBackscatterCoefficient, &CWaveform::GetBackscatterCoefficient};
constexpr Field kGroupIndex{&CWaveform::SetGroupIndex, &CWaveform::GetGroupIndex};
constexpr Field kLevelShift{&CWaveform::SetLevelShift, &CWaveform::GetLevelShift};
constexpr Field kLevelLimit{&CWaveform::SetLevelLimit, &CWaveform::GetLevelLimit};
constexpr Field kAnalysisLevel{&CWaveform::SetAnalysisLevel, &CWaveform::GetAnalysisLevel};
constexpr Field kEndIndex{&CWaveform::SetEndIndex, &CWaveform::GetEndIndex};
constexpr Field kPointCount{&CWaveform::SetDataPointCount, &CWaveform::GetDataPointCount};
constexpr Field kWavelength{&CWaveform::SetWavelength, &CWaveform::GetWavelength};
constexpr Field kRange{&CWaveform::SetAcquisitionRange, &CWaveform::GetAcquisitionRange};
constexpr Field kPulseWidth{&CWaveform::SetPulseWidth, &CWaveform::GetPulseWidth};
constexpr Field kInterval{&CWaveform::SetSamplingInterval, &CWaveform::GetSamplingInterval};
constexpr Field kAverageCount{&CWaveform::SetAverageCount, &CWaveform::GetAverageCount};
constexpr Field kAveragingTime{&CWaveform::SetAveragingTime, &CWaveform::GetAveragingTime};
constexpr Field kOffset{&CWaveform::SetAcquisitionOffset, &CWaveform::GetAcquisitionOffset};

// For these setters true does not mean that the value was stored as given. A caller who needs the
// real value has to read it back.
TEST_F(WaveformTest, ClampingSettersStoreTheClampedValue)
{
    struct Case {
        const char* name;
        Field field;
        int32_t in;
        int32_t stored;
    };
    // The rows run one after another on the same trace. The last row relies on the default count
    // of 25000, which no row changes: the end index may reach at most 25000 - 1 = 24999. The
    // backscatter values are negative, so the top of their range is -10000 and -9999 already lies
    // above it.
    const Case cases[] = {
        {"backscatter just above the top", kBackscatter, -9999, -10000},
        {"backscatter positive", kBackscatter, 5000, -10000},
        {"backscatter at the top", kBackscatter, -10000, -10000},
        {"backscatter below the bottom", kBackscatter, -70000, -64990},
        {"backscatter inside", kBackscatter, -42000, -42000},
        {"group index above", kGroupIndex, 200000, 179999},
        {"group index zero", kGroupIndex, 0, 130000},
        {"group index inside", kGroupIndex, 146800, 146800},
        {"level shift negative", kLevelShift, -1, 0},
        {"level shift above", kLevelShift, 70001, 70000},
        {"level limit zero", kLevelLimit, 0, 1},
        {"level limit negative", kLevelLimit, -7, 1},
        {"analysis level negative", kAnalysisLevel, -5, 0},
        {"end index negative", kEndIndex, -5, 0},
        {"end index at the count", kEndIndex, 25000, 24999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The inner parentheses are needed because a call binds more tightly than .*, and the
        // trace is dereferenced first because unique_ptr has no ->* operator.
        EXPECT_TRUE(((*trace).*c.field.set)(c.in));
        EXPECT_EQ(((*trace).*c.field.get)(), c.stored);
    }
}

// Unlike the clamping setters, these return false for a value outside the range and keep what was
// there.
TEST_F(WaveformTest, RefusedValuesLeaveTheTraceUnchanged)
{
    struct Case {
        const char* name;
        Field field;
        int32_t refused;
        int32_t accepted;
    };
    // Most rows pair a refused value with its nearest accepted neighbour, which pins the limit
    // exactly. Accepted values stay in the trace for the rows after them: by the last row it has
    // 256000 points at interval 32000, which leaves room for no offset but 0.
    const Case cases[] = {
        {"data-point count", kPointCount, 1, 2},
        {"data-point count above the limit", kPointCount, 256001, 256000},
        {"wavelength", kWavelength, 0, 1},
        {"range low", kRange, 0, 1},
        {"range high", kRange, 500000001, 500000000},
        {"pulse width", kPulseWidth, 0, 1},
        {"interval low", kInterval, 0, 1},
        {"interval high", kInterval, 32001, 32000},
        {"average count", kAverageCount, -1, 0},
        {"averaging time", kAveragingTime, -1, 0},
        {"offset", kOffset, 500000001, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read anew for each row, since an earlier row may have changed the same field: the second
        // count row starts from the 2 stored by the first.
        const int32_t before = ((*trace).*c.field.get)();
        EXPECT_FALSE(((*trace).*c.field.set)(c.refused));
        EXPECT_EQ(((*trace).*c.field.get)(), before);
        EXPECT_TRUE(((*trace).*c.field.set)(c.accepted));
        EXPECT_EQ(((*trace).*c.field.get)(), c.accepted);
    }
}

// Two steps decide the stored offset. It is first cut down to a multiple of the interval, so 12345
// becomes 12000. It may then be at most the range less the span of the points: a range of
// 50,010,000 leaves 10,000, and a range of 500,000,000 leaves 450,000,000. A negative offset
// becomes 0.
TEST_F(WaveformTest, AcquisitionOffsetIsCutToTheIntervalAndFittedIntoTheRange)
{
    struct Case {
        int32_t range;
        int32_t offset;
        int32_t stored;
    };
    // Interval 2000 and count 25000: the points span 50,000,000.
    const Case cases[] = {
        {50012000, 12345, 12000},
        {50010000, 12345, 10000},
        {50000000, 12345, 0},
        {60000000, -300, 0},
        {500000000, 500000000, 450000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        // The range has to be set first, because the offset is fitted to the range in force at the
        // moment it is set. If the range were refused, the expected offset would mean nothing, so
        // the test stops.
        ASSERT_TRUE(trace->SetAcquisitionRange(c.range));
        EXPECT_TRUE(trace->SetAcquisitionOffset(c.offset));
        EXPECT_EQ(trace->GetAcquisitionOffset(), c.stored);
    }
}

TEST_F(WaveformTest, OffsetOfALongTraceDoesNotOverflow)
{
    // 256,000 points at the widest interval span more than 32 bits can hold.
    ASSERT_TRUE(trace->SetDataPointCount(256000));
    ASSERT_TRUE(trace->SetSamplingInterval(32000));
    // The span is 256000 x 32000 = 8,192,000,000. Wrapped to 32 bits it would be -397,934,592,
    // which would seem to leave plenty of room and let 64000 through. As 64000 is a multiple of
    // the interval, only the fit into the range can bring it to 0.
    EXPECT_TRUE(trace->SetAcquisitionOffset(64000));
    EXPECT_EQ(trace->GetAcquisitionOffset(), 0);
}

// A stored 65535 stands for no value and reads back as -1, the same answer as for a bad index. The
// getter alone therefore can't tell the two apart.
TEST_F(WaveformTest, PointsReadBackWithNoValueAndBadIndexesAsMinusOne)
{
    EXPECT_TRUE(trace->SetDataPoint(0, 1234));
    // This index is far beyond the data-point count of 25000 and is still accepted: points are
    // checked against the sample limit, not against the count.
    EXPECT_TRUE(trace->SetDataPoint(255999, 65535));
    EXPECT_FALSE(trace->SetDataPoint(-1, 1));
    EXPECT_FALSE(trace->SetDataPoint(256000, 1));
    EXPECT_TRUE(trace->HasData());
    EXPECT_EQ(trace->GetDataPoint(0), 1234);
    EXPECT_EQ(trace->GetDataPoint(255999), -1);
    EXPECT_EQ(trace->GetDataPoint(-1), -1);
    EXPECT_EQ(trace->GetDataPoint(256000), -1);
}

// Clear treats the fields in two ways. Wavelength, point count, extra value A and extra short B
// stay, while the date, average count, level limit, level shift, extra index and extra list go
// back to their defaults. Each field is given a value other than its default first, so either
// outcome shows.
TEST_F(WaveformTest, ClearZeroesThePointsAndKeepsTheAcquisitionValues)
{
    ASSERT_TRUE(trace->SetWavelength(1550));
    ASSERT_TRUE(trace->SetDataPointCount(1000));
    ASSERT_TRUE(trace->SetExtraValueA(7));
    ASSERT_TRUE(trace->SetExtraShortB(9));
    ASSERT_TRUE(trace->SetDateTime(1700000000));
    ASSERT_TRUE(trace->SetAverageCount(64));
    ASSERT_TRUE(trace->SetLevelLimit(30000));
    ASSERT_TRUE(trace->SetExtraIndex(3));
    ASSERT_TRUE(trace->SetLevelShift(500));
    const int32_t list[CWaveform::kExtraListSize] = {1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(trace->SetExtraList(list));
    ASSERT_TRUE(trace->SetExtraListCount(6));
    // Stored as no value, this point would read as -1, so the 0 expected later proves that it was
    // really overwritten.
    ASSERT_TRUE(trace->SetDataPoint(5, 65535));
    // This point lies beyond the count of 1000, so Clear has to go over the whole array and not
    // just the points in use.
    ASSERT_TRUE(trace->SetDataPoint(255999, 42));

    trace->Clear();

    EXPECT_FALSE(trace->HasData());
    EXPECT_EQ(trace->GetDataPoint(5), 0);
    EXPECT_EQ(trace->GetDataPoint(255999), 0);
    EXPECT_EQ(trace->GetWavelength(), 1550);
    EXPECT_EQ(trace->GetDataPointCount(), 1000);
    EXPECT_EQ(trace->GetExtraValueA(), 7);
    EXPECT_EQ(trace->GetExtraShortB(), 9);
    EXPECT_EQ(trace->GetDateTime(), 0);
    EXPECT_EQ(trace->GetAverageCount(), 0);
    EXPECT_EQ(trace->GetLevelLimit(), 65535);
    EXPECT_EQ(trace->GetExtraIndex(), -1);
    EXPECT_EQ(trace->GetLevelShift(), 0);
    EXPECT_EQ(trace->GetExtraListCount(), 0);
    EXPECT_EQ(trace->GetExtraList()[5], 0);
    // The end index is worked out again from the count that was kept: 1000 - 1.
    EXPECT_EQ(trace->GetEndIndex(), 999);
}

// Points written through the buffer pointer are cleared too, also when the
// trace held no data before.
TEST_F(WaveformTest, ClearZeroesPointsWrittenThroughTheBuffer)
{
    trace->Clear();
    // This write passes no setter, so the trace can't notice it. A Clear that skipped its work on
    // a trace without data would leave the 9 behind.
    trace->GetDataPoints()[7] = 9;
    trace->Clear();
    EXPECT_EQ(trace->GetDataPoint(7), 0);
    // Initialise is not called here: the points must be zero from construction alone.
    const std::unique_ptr<CWaveform> fresh = std::make_unique<CWaveform>();
    EXPECT_EQ(fresh->GetDataPoint(255999), 0);
}

// The two block setters read their source differently. The int version takes the point for index n
// from ints[n], so its source must reach to start + count. The short version reads its source from
// element 0.
TEST_F(WaveformTest, BlockStoresCheckTheSpanAndIndexIntSourcesLikeTheTrace)
{
    // Twelve elements, because storing two points from index 10 reads ints[10] and ints[11].
    int32_t ints[12] = {};
    ints[10] = 0x10005; // low 16 bits: 5
    ints[11] = 6;
    EXPECT_TRUE(trace->SetDataPointsFromInts(10, 2, ints));
    EXPECT_EQ(trace->GetDataPoint(10), 5);
    EXPECT_EQ(trace->GetDataPoint(11), 6);
    EXPECT_EQ(trace->GetDataPoint(9), 0);

    const uint16_t shorts[3] = {100, 200, 300};
    // 255997 + 3 = 256000, so the block ends exactly at the end of the array.
    EXPECT_TRUE(trace->SetDataPoints(255997, 3, shorts));
    EXPECT_EQ(trace->GetDataPoint(255997), 100);
    EXPECT_EQ(trace->GetDataPoint(255999), 300);

    struct Refusal {
        int32_t start;
        int32_t count;
        bool withSource;
    };
    // In order: no source, a count of zero, a negative start, and a block that ends at 255998 + 3
    // = 256001, one past the array.
    const Refusal refusals[] = {{0, 1, false}, {0, 0, true}, {-1, 1, true}, {255998, 3, true}};
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.start);
        EXPECT_FALSE(trace->SetDataPoints(r.start, r.count, r.withSource ? shorts : nullptr));
        // The source has only 12 elements, so the span must be refused before anything is read
        // from it.
        EXPECT_FALSE(trace->SetDataPointsFromInts(r.start, r.count, r.withSource ? ints : nullptr));
    }
    // The value from the earlier block is still there, so a refused block writes nothing, not even
    // the part that would fit.
    EXPECT_EQ(trace->GetDataPoint(255998), 200);
}

TEST_F(WaveformTest, IndexesFollowTheProcessWideLimitButNeverPassTheArray)
{
    struct Case {
        int32_t limit;
        int32_t lastIndex; // the highest index accepted
    };
    // With a limit of 50000 the limit decides. With 300000 the array size does, so the last index
    // stays 255999.
    const Case cases[] = {{50000, 49999}, {300000, 255999}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        // This changes the limit for the whole process, also for traces that exist already;
        // TearDown puts it back.
        lumidoc::values::SetTraceSampleCount(c.limit);
        EXPECT_TRUE(trace->SetDataPoint(c.lastIndex, 1));
        EXPECT_FALSE(trace->SetDataPoint(c.lastIndex + 1, 1));
        EXPECT_EQ(trace->GetDataPoint(c.lastIndex + 1), -1);
        EXPECT_TRUE(trace->SetDataPointCount(c.lastIndex + 1));
        EXPECT_FALSE(trace->SetDataPointCount(c.lastIndex + 2));
        const uint16_t two[2] = {1, 2};
        // The block starts on the last valid index and is two points long, so only its second
        // point is out of bounds.
        EXPECT_FALSE(trace->SetDataPoints(c.lastIndex, 2, two));
    }
}

// The value is cut to a signed 16-bit number: 65545 - 65536 = 9, and 40000 - 65536 = -25536.
TEST_F(WaveformTest, ExtraShortsKeepSixteenBits)
{
    EXPECT_TRUE(trace->SetExtraShortA(65545));
    EXPECT_EQ(trace->GetExtraShortA(), 9);
    EXPECT_TRUE(trace->SetExtraShortB(40000));
    EXPECT_EQ(trace->GetExtraShortB(), -25536);
}

// Not everything is copied: level shift, end index and the extra list count belong to the target.
// Source and target get different values for each, so a copy that took too much would show.
TEST_F(WaveformTest, CopyKeepsTheTargetsOwnShiftEndIndexAndExtraList)
{
    auto source = std::make_unique<CWaveform>();
    source->Initialise();
    ASSERT_TRUE(source->SetWavelength(1625));
    ASSERT_TRUE(source->SetDataPointCount(3000));
    ASSERT_TRUE(source->SetSamplingInterval(500));
    ASSERT_TRUE(source->SetDataPoint(2999, 777));
    ASSERT_TRUE(source->SetLevelLimit(20000));
    ASSERT_TRUE(source->SetExtraShortA(4));
    ASSERT_TRUE(source->SetExtraIndex(2));
    ASSERT_TRUE(source->SetLevelShift(9000));
    ASSERT_TRUE(source->SetEndIndex(100));
    ASSERT_TRUE(source->SetExtraListCount(3));

    ASSERT_TRUE(trace->SetLevelShift(1234));
    // 2000 lies within the target's old count of 25000 and within the copied count of 3000, so it
    // stays a valid end index after the copy.
    ASSERT_TRUE(trace->SetEndIndex(2000));
    ASSERT_TRUE(trace->SetExtraListCount(1));

    ListenerLog log;
    FakeMarker marker(log);
    auto events = std::make_unique<FakeEventList>(log);
    // Attached only after the target has been set up, so any log entry could come only from the
    // copy.
    trace->AttachMarker(&marker);
    trace->AttachEventList(events.get());

    trace->CopyFrom(source.get());

    EXPECT_EQ(trace->GetWavelength(), 1625);
    EXPECT_EQ(trace->GetDataPointCount(), 3000);
    EXPECT_EQ(trace->GetSamplingInterval(), 500);
    EXPECT_EQ(trace->GetDataPoint(2999), 777);
    EXPECT_TRUE(trace->HasData());
    EXPECT_EQ(trace->GetLevelLimit(), 20000);
    EXPECT_EQ(trace->GetExtraShortA(), 4);
    EXPECT_EQ(trace->GetExtraIndex(), 2);
    EXPECT_EQ(trace->GetLevelShift(), 1234);
    EXPECT_EQ(trace->GetEndIndex(), 2000);
    EXPECT_EQ(trace->GetExtraListCount(), 1);
    // The copy replaces points and level limit without telling the listeners, although the single
    // setters do. Code that copies a trace can't count on them being told.
    EXPECT_TRUE(log.calls.empty());

    // Onto itself and from nothing: no change.
    trace->CopyFrom(trace.get());
    trace->CopyFrom(nullptr);
    EXPECT_EQ(trace->GetWavelength(), 1625);
    EXPECT_EQ(trace->GetDataPoint(2999), 777);
}

// Listeners hear only of changes that matter to them, and the marker hears before the event list.
// Group index and wavelength are changed without a call.
TEST_F(WaveformTest, ListenersAreToldMarkerFirstOnlyForValuesTheyDependOn)
{
    ListenerLog log;
    FakeMarker marker(log);
    auto events = std::make_unique<FakeEventList>(log);
    trace->AttachMarker(&marker);
    trace->AttachEventList(events.get());
    const std::vector<std::string> both = {"marker", "events"};

    const uint16_t point = 1;
    struct Case {
        const char* name;
        // Each change returns true when the setter behaved as expected. The refused row negates
        // its result for that reason: the setter must say false and the listeners must hear
        // nothing.
        std::function<bool()> change;
        bool tells;
    };
    const Case cases[] = {
        {"pulse width", [&] { return trace->SetPulseWidth(200); }, true},
        {"refused pulse width", [&] { return !trace->SetPulseWidth(0); }, false},
        {"backscatter", [&] { return trace->SetBackscatterCoefficient(-40000); }, true},
        {"level limit", [&] { return trace->SetLevelLimit(100); }, true},
        {"one point", [&] { return trace->SetDataPoint(3, 9); }, true},
        {"points", [&] { return trace->SetDataPoints(3, 1, &point); }, true},
        {"clear", [&] { trace->Clear(); return true; }, true},
        {"group index", [&] { return trace->SetGroupIndex(146000); }, false},
        {"wavelength", [&] { return trace->SetWavelength(1550); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each row, so the log holds the calls of this one change.
        log.calls.clear();
        EXPECT_TRUE(c.change());
        // Comparing whole lists checks the order too, and that neither listener is called twice.
        EXPECT_EQ(log.calls, c.tells ? both : std::vector<std::string>{});
    }
}

} // namespace
