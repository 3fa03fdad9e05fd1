/*
 * Checks how the top of a level axis is chosen, first from a single level and then from a trace
 * supplied by a configurable fake. The estimate averages middle column levels and reports success
 * through a flag; when it fails, GetLevelAxisTop uses the trace's reference point, or level 0 if
 * there is none. The integer sorts are compared with std::sort, and the averaging of middle values
 * is tested on small sorted lists.
 */
#include "platform/values/IntSort.h"
#include "platform/values/LevelAxis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

namespace lumidoc::values {
namespace {

constexpr int32_t kPerDivision = 5000;

TEST(LevelAxisTest, TopFromALevel)
{
    struct Case {
        int32_t level, top;
    };
    // The rows fit level + 20000, held between 40000 and 70000: 20001 gives 40001, 12000 stays at
    // 40000, and 68000 stops at 70000 instead of reaching 88000.
    for (const Case& c : {Case{12000, 40000}, Case{19999, 40000}, Case{20000, 40000}, Case{20001, 40001},
                          Case{30000, 50000}, Case{68000, 70000}, Case{0, 40000}}) {
        EXPECT_EQ(LevelAxisTopFromLevel(c.level, kPerDivision), c.top) << c.level;
    }
}

// A trace whose answers are set through public fields, so one object can be taken through success,
// fallback and failure within a test.
class FakeTrace final : public ILevelAxisTrace {
public:
    bool hasData = true;
    int32_t threshold = 0;
    std::vector<int32_t> columns;
    int32_t reportedCount = -1; // what CopyColumnLevels claims; -1: the real count
    bool hasReference = false;
    int32_t referenceIndex = 0;

    bool HasDataPoints() const override { return hasData; }
    int32_t GetThresholdLevel() const override { return threshold; }
    // Writes no more than maxCount levels whatever it claims; only the returned count can be
    // false, which lets a test check that the caller limits it.
    int32_t CopyColumnLevels(int32_t* levels, int32_t maxCount) const override
    {
        const auto count = std::min<int32_t>(maxCount, static_cast<int32_t>(columns.size()));
        std::copy(columns.begin(), columns.begin() + count, levels);
        return reportedCount >= 0 ? reportedCount : count;
    }
    bool GetReferencePoint(int32_t* index) const override
    {
        *index = referenceIndex;
        return hasReference;
    }
    // Levels follow from the index, so reference index 300 means level 30000.
    int32_t GetLevelAt(int32_t index) const override { return 100 * index; }
};

TEST(LevelAxisTest, EstimateFromTheMiddleColumns)
{
    FakeTrace trace;
    trace.columns.resize(700);
    std::iota(trace.columns.begin(), trace.columns.end(), 0);
    std::transform(trace.columns.begin(), trace.columns.end(), trace.columns.begin(), [](int32_t v) { return 100 * v; });
    // The fixed seed makes runs repeatable, but std::shuffle may order the values differently in
    // another library. The expected average is therefore computed from the shuffled data.
    std::shuffle(trace.columns.begin(), trace.columns.end(), std::mt19937(7));
    // 650 columns are read; after sorting, 10 values from 320 on.
    const std::vector<int32_t> read(trace.columns.begin(), trace.columns.begin() + kLevelAxisColumns);
    std::vector<int32_t> sorted = read;
    std::sort(sorted.begin(), sorted.end());
    // Index 320 is 650 / 2 - 5, which centres the ten values in the sorted columns.
    const int32_t middle = std::accumulate(sorted.begin() + 320, sorted.begin() + 330, 0) / 10;

    int32_t ok = 0;
    EXPECT_EQ(EstimateLevelAxisTop(&trace, kPerDivision, &ok), LevelAxisTopFromLevel(middle, kPerDivision));
    EXPECT_EQ(ok, 1);

    trace.reportedCount = 100000; // a view that claims more than it may copy
    EXPECT_EQ(EstimateLevelAxisTop(&trace, kPerDivision, &ok), LevelAxisTopFromLevel(middle, kPerDivision));
    trace.reportedCount = -1;

    trace.threshold = 1000000; // nothing above it
    EXPECT_EQ(EstimateLevelAxisTop(&trace, kPerDivision, &ok), -1);
    EXPECT_EQ(ok, 0);
    // With neither an estimate nor a reference point, level 0 is used and the top is 40000.
    EXPECT_EQ(GetLevelAxisTop(&trace, kPerDivision), LevelAxisTopFromLevel(0, kPerDivision));

    // The threshold still rules out an estimate, so the reference level decides: 30000 + 20000.
    trace.hasReference = true;
    trace.referenceIndex = 300; // level 30000
    EXPECT_EQ(GetLevelAxisTop(&trace, kPerDivision), 50000);

    trace.hasReference = false;
    trace.hasData = false;
    // Set to 1 beforehand so that the check shows the failing call clearing the flag.
    ok = 1;
    EXPECT_EQ(EstimateLevelAxisTop(&trace, kPerDivision, &ok), -1);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(EstimateLevelAxisTop(nullptr, kPerDivision, &ok), -1);
    EXPECT_EQ(GetLevelAxisTop(nullptr, kPerDivision), 40000);
}

TEST(IntSortTest, BothSortsMatchTheLibrary)
{
    std::mt19937 random(11);
    // Covers the empty list, a single value, reversed runs, equal values and both int32_t limits,
    // where a comparison by subtraction would overflow.
    std::vector<std::vector<int32_t>> inputs = {
        {}, {5}, {3, 1, 2}, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, -1},
        std::vector<int32_t>(500, 42),
        {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(), 0, -1, 1},
    };
    std::vector<int32_t> large(100000);
    std::uniform_int_distribution<int32_t> anyValue(-1000, 1000);
    std::generate(large.begin(), large.end(), [&] { return anyValue(random); });
    inputs.push_back(large);
    // Sorted, reversed and rise-then-fall orders are the classic inputs that drive a quicksort
    // with poorly chosen pivots to quadratic time or deep recursion.
    std::vector<int32_t> ascending(100000);
    std::iota(ascending.begin(), ascending.end(), 0);
    inputs.push_back(ascending);
    std::vector<int32_t> pipe(ascending); // rising then falling
    std::reverse(pipe.begin() + 50000, pipe.end());
    inputs.push_back(pipe);
    inputs.push_back(std::vector<int32_t>(ascending.rbegin(), ascending.rend()));

    for (const auto& input : inputs) {
        std::vector<int32_t> expected = input;
        std::sort(expected.begin(), expected.end());
        std::vector<int32_t> quick = input;
        SortIntsQuick(static_cast<int32_t>(quick.size()), quick.data());
        EXPECT_EQ(quick, expected) << "size " << input.size();
        // Insertion sort takes quadratic time; 100000 reversed values would need about 5 billion
        // moves.
        if (input.size() <= 1000) {
            std::vector<int32_t> insertion = input;
            InsertionSortInts(static_cast<int32_t>(insertion.size()), insertion.data());
            EXPECT_EQ(insertion, expected) << "size " << input.size();
        }
    }
}

TEST(IntSortTest, AverageOfTheMiddleValues)
{
    struct Case {
        std::vector<int32_t> sorted;
        int32_t threshold;
        int32_t mean, ok;
    };
    std::vector<int32_t> thirty(30);
    std::iota(thirty.begin(), thirty.end(), 0);
    // Means are truncated: 1 to 4 average 2.5 and give 2, 10 to 19 average 14.5 and give 14. With
    // threshold 25 the scan goes on past the middle ten and averages 26 to 29, which is 27.5 and
    // gives 27. If no value qualifies, the mean is -1 and ok is 0.
    const Case cases[] = {
        {{1, 2, 3, 4}, 0, 2, 1},                // fewer than ten: from index 0, not count / 2 - 5
        {{-1, -1, 5, 6}, 0, 5, 1},              // -1 never counts
        {{1, 2, 3, 4}, 2, 3, 1},                // only values above the threshold
        {thirty, -1, 14, 1},                    // 10 to 19
        {thirty, 25, 27, 1},                    // 26 to 29
        {{}, 0, -1, 0},
        {{1, 2}, 5, -1, 0},
    };
    for (const Case& c : cases) {
        int32_t ok = 7;
        EXPECT_EQ(AverageMiddleValues(static_cast<int32_t>(c.sorted.size()), c.sorted.data(), c.threshold, &ok), c.mean);
        EXPECT_EQ(ok, c.ok);
    }
}

} // namespace
} // namespace lumidoc::values
