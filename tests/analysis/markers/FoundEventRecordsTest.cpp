/*
 * Checks the small records that hold found events and the runs they are built from: what counts as
 * empty, what Reset clears, what each kind of copy carries over and how positions are compared.
 * Unset indices read as -1 throughout. Each test fills records through their setters, applies one
 * operation and reads the fields back.
 */
#include "analysis/markers/AutoSearchEventDetailMarker.h"
#include "analysis/markers/AutoSearchEventMarker.h"
#include "analysis/markers/DifferentialEventMarker.h"
#include "analysis/markers/MaxMinEventMarker.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

// The five positions share one type and run from left to right along the trace, so a swapped pair
// would compile unnoticed. The grade of a detail record is not touched.
void SetPositions(CAutoSearchEventMarker& m, int32_t kind, int32_t left, int32_t start, int32_t peak, int32_t end,
                  int32_t right)
{
    m.SetKind(kind);
    m.SetLeftLineStart(left);
    m.SetEventStart(start);
    m.SetPeakIndex(peak);
    m.SetEventEnd(end);
    m.SetRightLineEnd(right);
}

TEST(FoundEventRecords, EmptyAndReflective)
{
    CAutoSearchEventMarker m;
    SetPositions(m, 6, 1, 2, 3, 4, 5);
    EXPECT_TRUE(IsReflectiveFoundEvent(m));
    EXPECT_TRUE(m.Reset());
    EXPECT_TRUE(m.IsEmpty());
    EXPECT_EQ(m.GetEventStart(), -1);
    EXPECT_FALSE(IsReflectiveFoundEvent(m)) << "a reset record is kind 0 but empty";
    m.SetKind(1);
    EXPECT_FALSE(m.IsEmpty());
    EXPECT_FALSE(IsReflectiveFoundEvent(m));
    // Kind 0 counts as reflective once the record holds a position; setting the peak index alone
    // is enough.
    m.SetKind(0);
    m.SetPeakIndex(7);
    EXPECT_TRUE(IsReflectiveFoundEvent(m));
}

TEST(FoundEventRecords, CopyingKeepsOrTakesTheGrade)
{
    CAutoSearchEventDetailMarker source;
    SetPositions(source, 2, 10, 20, 25, 30, 40);
    source.SetGrade(6);
    CAutoSearchEventDetailMarker target;
    target.SetGrade(3);

    // Takes kind and positions but leaves the target's own grade of 3, whereas CopyFrom and the
    // copy constructor below bring the source's 6 along.
    target.CopyPositionsFrom(source);
    EXPECT_EQ(target.GetGrade(), 3);
    EXPECT_EQ(target.GetKind(), 2);
    EXPECT_EQ(target.GetLeftLineStart(), 10);
    EXPECT_EQ(target.GetPeakIndex(), 25);
    EXPECT_EQ(target.GetRightLineEnd(), 40);

    target.CopyFrom(source);
    EXPECT_EQ(target.GetGrade(), 6);
    const CAutoSearchEventDetailMarker copy(source);
    EXPECT_EQ(copy.GetGrade(), 6);
    EXPECT_EQ(copy.GetEventEnd(), 30);

    target.Reset();
    EXPECT_EQ(target.GetGrade(), 0);
    EXPECT_TRUE(target.IsEmpty());
}

TEST(FoundEventRecords, ContainmentTests)
{
    CAutoSearchEventMarker a;
    CAutoSearchEventMarker b;
    SetPositions(a, 1, 0, 100, 105, 120, 200);
    SetPositions(b, 1, 0, 100, 110, 120, 200);
    EXPECT_TRUE(EventContains(a, 100));
    EXPECT_TRUE(EventContains(a, 120));
    EXPECT_FALSE(EventContains(a, 121));
    // The bounds are equal and the peaks differ, 105 against 110, so enclosing includes the limits
    // and ignores the peak. Moving the end to 121 is enough to break it.
    EXPECT_TRUE(EventEncloses(a, b));
    b.SetEventEnd(121);
    EXPECT_FALSE(EventEncloses(a, b));
    EXPECT_TRUE(IsWithinTolerance(95, 100, 5));
    EXPECT_TRUE(IsWithinTolerance(105, 100, 5));
    EXPECT_FALSE(IsWithinTolerance(106, 100, 5));
    // The true distance is 4294967295. In wrapped 32-bit arithmetic it would come out as 1 and
    // pass as within tolerance.
    EXPECT_FALSE(IsWithinTolerance(INT32_MIN, INT32_MAX, 1)) << "no overflow at the limits";
}

TEST(FoundEventRecords, DifferentialRunKeepsItsSlopeSumOnReset)
{
    CDifferentialEventMarker run;
    EXPECT_TRUE(run.IsEmpty());
    run.SetClass(6);
    run.SetFirstIndex(3);
    run.SetLastIndex(9);
    run.SetAuxiliaryIndex(4);
    run.SetSlopeSum(-250);
    EXPECT_TRUE(run.IsClass6());
    EXPECT_FALSE(run.IsClass5());

    CDifferentialEventMarker copy;
    copy.CopyFrom(run);
    EXPECT_EQ(copy.GetLastIndex(), 9);
    EXPECT_EQ(copy.GetSlopeSum(), -250);

    run.Reset();
    EXPECT_TRUE(run.IsEmpty());
    EXPECT_EQ(run.GetFirstIndex(), -1);
    EXPECT_EQ(run.GetAuxiliaryIndex(), -1);
    // IsEmpty is true again although the sum is still -250, so code that reuses a run has to set
    // the sum itself.
    EXPECT_EQ(run.GetSlopeSum(), -250);
}

TEST(FoundEventRecords, MaxMinRun)
{
    CMaxMinEventMarker run;
    run.SetKind(2);
    run.SetMaximum(10, 5000);
    run.SetMinimum(20, 4000);
    run.SetStartIndex(5);
    run.SetEndIndex(25);
    int32_t index = 0;
    int32_t value = 0;
    run.GetMaximum(index, value);
    EXPECT_EQ(index, 10);
    EXPECT_EQ(value, 5000);
    run.GetMinimum(index, value);
    EXPECT_EQ(index, 20);
    EXPECT_EQ(value, 4000);
    const CMaxMinEventMarker copy(run);
    EXPECT_EQ(copy.GetEndIndex(), 25);
    run.Reset();
    EXPECT_EQ(run.GetKind(), -1);
    // Reset sets the values to -1 as well as the indices, so a stored -1 cannot be told from an
    // unset value.
    EXPECT_EQ(run.GetMaximumValue(), -1);
    EXPECT_EQ(run.GetMinimumIndex(), -1);
    EXPECT_EQ(run.GetStartIndex(), -1);
}

// The event search's run tables come from calloc: zero bytes are empty runs,
// and values at the ends of the range survive a store.
TEST(FoundEventRecords, RunRecordsReadEmptyInZeroedMemory)
{
    CMaxMinEventMarker segment;
    // The cast to void* tells the compiler that overwriting a class object byte by byte is
    // intended.
    std::memset(static_cast<void*>(&segment), 0, sizeof segment);
    int32_t index = 0;
    int32_t value = 0;
    segment.GetMaximum(index, value);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(value, -1);
    EXPECT_EQ(segment.GetKind(), -1);
    EXPECT_EQ(segment.GetEndIndex(), -1);
    // Since zero bytes read as -1, the stored form differs from the value. A plain signed value +
    // 1 would overflow at INT32_MAX, so both ends of the range are stored and read back.
    segment.SetMinimum(INT32_MAX, INT32_MIN);
    EXPECT_EQ(segment.GetMinimumIndex(), INT32_MAX);
    EXPECT_EQ(segment.GetMinimumValue(), INT32_MIN);

    CDifferentialEventMarker run;
    // A non-zero sum beforehand proves that the 0 read below comes from the cleared bytes. Unlike
    // the indices, the slope sum reads zero bytes as 0 and not as -1.
    run.SetSlopeSum(7);
    std::memset(static_cast<void*>(&run), 0, sizeof run);
    EXPECT_TRUE(run.IsEmpty());
    EXPECT_EQ(run.GetFirstIndex(), -1);
    EXPECT_EQ(run.GetLastIndex(), -1);
    EXPECT_EQ(run.GetAuxiliaryIndex(), -1);
    EXPECT_EQ(run.GetSlopeSum(), 0);
}

} // namespace
