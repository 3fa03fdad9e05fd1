/*
 * Checks how the search base class tidies a raw event list and stores its settings. The fixture
 * builds a 1000-point trace and hands it to a ScriptedSearch, whose Leave plants a fibre start, a
 * found list and a fibre end as a search pass would. FinaliseFoundEvents then works on these, and
 * the tests read back the events and the fibre end marker. An Event lists kind, left line start,
 * event start, peak, event end and right line end.
 */
#include "support/analysis/ScriptedSearch.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using analysistest::Event;
using analysistest::Read;
using analysistest::ScriptedSearch;

constexpr int32_t kPoints = 1000;

class AutoSearchBaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A falling fibre with a spike at 310.
        for (size_t i = 0; i < points.size(); ++i) {
            // The level drops by one per index, from 40000 to 39001, so without the spike the
            // highest point of a range is its first and the lowest its last.
            points[i] = static_cast<uint16_t>(40000 - static_cast<int32_t>(i));
        }
        points[310] = 45000;
        search.Reset();
        // Reset has to run before this, because it sets the data pointer back to null.
        search.SetDataPoints(points.data());
        search.SetDataPointCount(kPoints);
    }

    std::array<uint16_t, kPoints> points{};
    ScriptedSearch search;
};

TEST_F(AutoSearchBaseTest, EmptyListGivesTheFiberEndTheFiberStart)
{
    // With no events in between, the fibre end's left line begins at the fibre start 50, and its
    // right line end is pulled in from 900 to its own end 820.
    search.Leave(50, {}, {1, -1, 800, 805, 820, 900});
    ASSERT_TRUE(search.FinaliseFoundEvents());
    EXPECT_TRUE(search.Found().empty());
    EXPECT_EQ(Read(*search.GetFiberEndMarker()), (Event{1, 50, 800, 805, 820, 820}));
}

TEST_F(AutoSearchBaseTest, FiberEndWithoutStartMovesToTheLastPoint)
{
    // A fibre end without a start becomes kind 4 at index 999, the last of 1000 points. The event
    // at 20 lies before the fibre start 50 and even keeps its left value of -1.
    search.Leave(50, {{1, -1, 20, 22, 25, 40}, {1, -1, 300, 300, 320, 500}}, {0, -1, -1, -1, -1, -1});
    ASSERT_TRUE(search.FinaliseFoundEvents());
    // The event before the fibre start stays as it was; the other goes.
    EXPECT_EQ(search.Found(), (std::vector<Event>{{1, -1, 20, 22, 25, 40}}));
    EXPECT_EQ(Read(*search.GetFiberEndMarker()), (Event{4, 50, 999, 999, 999, 999}));
}

TEST_F(AutoSearchBaseTest, EventsGetTheirLinesAndTheirEndsHalfwayToTheNext)
{
    // The first event ends at 250, behind the next start of 200, so it is cut to 100 + 101 / 2 =
    // 150 in whole numbers. Each left line starts at the end of the event before: 50, 150, 230,
    // then 410 for the fibre end. Of the two events starting at 200 the first survives.
    search.Leave(50,
                 {
                     {1, -1, 100, 100, 250, -1}, // reaches into the next event
                     {0, -1, 200, 210, 230, -1},
                     {0, -1, 200, 205, 240, -1}, // same start as the one before
                     {1, -1, 400, 400, 410, -1},
                 },
                 {1, -1, 800, 800, 810, 900});
    ASSERT_TRUE(search.FinaliseFoundEvents());
    EXPECT_EQ(search.Found(), (std::vector<Event>{
                                  {1, 50, 100, 100, 150, 400}, // end 100 + (200 - 100 + 1) / 2
                                  {0, 150, 200, 210, 230, 400},
                                  {1, 230, 400, 400, 410, 800},
                              }));
    EXPECT_EQ(Read(*search.GetFiberEndMarker()), (Event{1, 410, 800, 800, 810, 810}));
}

TEST_F(AutoSearchBaseTest, InconsistentPeakIsRepaired)
{
    // Peak 0 lies outside 300 .. 320, so the highest point there, the spike at 310, replaces it.
    search.Leave(50, {{0, -1, 300, 0, 320, -1}}, {1, -1, 800, 800, 810, 900});
    ASSERT_TRUE(search.FinaliseFoundEvents());
    EXPECT_EQ(search.Found().at(0).peak, 310);
}

TEST_F(AutoSearchBaseTest, FinaliseRefusals)
{
    struct Case {
        const char* name;
        int32_t fiberStart;
        Event fiberEnd;
    };
    const Case cases[] = {
        {"no fibre start", -1, {1, -1, 800, 800, 810, 900}},
        {"fibre start beyond the trace", kPoints, {1, -1, 800, 800, 810, 900}},
        {"fibre end of an unknown kind", 50, {5, -1, 800, 800, 810, 900}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        search.Leave(c.fiberStart, {}, c.fiberEnd);
        EXPECT_FALSE(search.FinaliseFoundEvents());
        // A successful call would have pulled this value in to the event end 810, so 900 shows
        // that the refusal came before any change to it.
        EXPECT_EQ(search.GetFiberEndMarker()->GetRightLineEnd(), 900) << "the fibre end stays";
    }
}

TEST_F(AutoSearchBaseTest, SettingsAndLimits)
{
    EXPECT_FALSE(search.SetExtraListCount(7));
    EXPECT_TRUE(search.SetExtraListCount(6));
    EXPECT_FALSE(search.SetExtraListEntry(6, 1));
    EXPECT_FALSE(search.SetExtraListEntry(-1, 1));
    // Valid indices are 0 to 5. Reading outside them gives 0, whereas an entry cleared by Reset
    // reads -1.
    EXPECT_TRUE(search.SetExtraListEntry(5, 42));
    EXPECT_EQ(search.GetExtraListEntry(5), 42);
    EXPECT_EQ(search.GetExtraListEntry(6), 0);
    EXPECT_EQ(search.GetMaxFoundEventCount(), 100);

    const std::string longCode(50, 'U');
    EXPECT_TRUE(search.SetUnitCode(longCode.c_str()));
    EXPECT_EQ(std::string(search.GetUnitCode()), longCode.substr(0, 37));
    search.SetAcquisitionOffset(1234);
    // Fills the fibre start, the fibre end and the found list, so that the checks after Reset have
    // something to see cleared.
    search.Leave(50, {{1, -1, 100, 100, 120, 200}}, {1, -1, 800, 800, 810, 900});

    search.Reset();
    EXPECT_EQ(std::string(search.GetUnitCode()), longCode.substr(0, 37)) << "survives Reset";
    EXPECT_EQ(search.GetAcquisitionOffset(), 1234);
    EXPECT_EQ(search.GetExtraListEntry(5), -1);
    EXPECT_EQ(search.GetExtraIndex(), -1);
    EXPECT_EQ(search.GetFiberStartIndex(), -1);
    EXPECT_TRUE(search.GetFiberEndMarker()->IsEmpty());
    EXPECT_TRUE(search.Found().empty());
    EXPECT_EQ(search.GetDataPoints(), nullptr);
}

TEST_F(AutoSearchBaseTest, RangeHelpers)
{
    EXPECT_EQ(CAutoSearchBase::FindPeakIndexInRange(300, 320, points.data()), 310);
    EXPECT_EQ(CAutoSearchBase::FindPeakIndexInRange(300, 310, points.data()), 300) << "last is outside";
    EXPECT_EQ(CAutoSearchBase::FindPeakIndexInRange(300, 301, points.data()), 300);
    // A negative first index or null data gives 0, not an error value, so callers cannot tell it
    // from a real index 0.
    EXPECT_EQ(CAutoSearchBase::FindPeakIndexInRange(-1, 301, points.data()), 0);
    EXPECT_EQ(CAutoSearchBase::FindPeakIndexInRange(3, 5, nullptr), 0);
    // The last index is exclusive, so the lowest level of 300 .. 320 is at 319. An empty range
    // gives its first index.
    EXPECT_EQ(CAutoSearchBase::FindMinimumIndexInRange(300, 320, points.data()), 319);
    EXPECT_EQ(CAutoSearchBase::FindMinimumIndexInRange(300, 300, points.data()), 300);
}

} // namespace
