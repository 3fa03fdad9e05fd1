#include "platform/values/ColumnReduction.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumidoc::values {
namespace {

constexpr int32_t kThreshold = 1;
//                           0  1  2  3  4  5  6  7  8  9 10 11
const uint16_t kSamples[] = {5, 9, 2, 9, 1, 9, 7, 7, 3, 0, 1, 0};

TEST(ColumnReductionTest, OneSamplePerColumn)
{
    struct Case {
        int32_t first, next; // starts[i], starts[i + 1]
        int32_t index, value;
    };
    const Case cases[] = {
        {0, 3, 1, 9},     // first largest
        {3, 6, 3, 9},     // 9 at 3 and at 5: the first
        {6, 6, 6, 7},     // empty column: its first sample
        {9, 12, 9, 0},    // nothing above the threshold: the first sample
        {-1, 3, -1, -1},  // negative bound
        {0, 0, -1, -1},   // last bound -1
    };
    for (const Case& c : cases) {
        const int32_t starts[] = {c.first, c.next};
        int32_t index = 7;
        int32_t value = 7;
        EXPECT_TRUE(ReduceTraceToColumns(kSamples, kThreshold, starts, &index, &value, 1));
        EXPECT_EQ(index, c.index) << c.first << ".." << c.next;
        EXPECT_EQ(value, c.value) << c.first << ".." << c.next;
    }
}

TEST(ColumnReductionTest, SectionExtremesAboveTheThreshold)
{
    struct Case {
        int32_t first, next;
        int32_t maxIndex, maxValue, minIndex, minValue;
    };
    const Case cases[] = {
        {0, 3, 1, 9, 2, 2},       // 1 at 4 is not above the threshold
        {3, 9, 3, 9, 8, 3},
        {6, 8, 6, 7, 6, 7},       // equal samples: the first of each
        {9, 12, -1, -1, -1, -1},  // nothing above the threshold
        {6, 6, -1, -1, -1, -1},   // empty
        {-1, 3, -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        const int32_t starts[] = {c.first, c.next};
        int32_t maxIndex = 7, maxValue = 7, minIndex = 7, minValue = 7;
        FindSectionMinMax(kSamples, kThreshold, starts, &maxIndex, &maxValue, &minIndex, &minValue, 1);
        EXPECT_EQ(maxIndex, c.maxIndex) << c.first << ".." << c.next;
        EXPECT_EQ(maxValue, c.maxValue) << c.first << ".." << c.next;
        EXPECT_EQ(minIndex, c.minIndex) << c.first << ".." << c.next;
        EXPECT_EQ(minValue, c.minValue) << c.first << ".." << c.next;
    }
}

TEST(ColumnReductionTest, SegmentsPickMaximumMinimumOrFirst)
{
    // Three columns over samples 0-2, 3-5, 6-8; the middle column's choice
    // depends on the neighbours' extremes. Each column's maximum sits at its
    // first index + 1 and its minimum at + 2; the sample values mirror them.
    struct Case {
        const char* name;
        int32_t maxValues[3];
        int32_t minValues[3];
        int32_t index; // chosen for the middle column
    };
    const Case cases[] = {
        {"maximum not below either neighbour", {50, 60, 60}, {10, 20, 5}, 4},
        {"minimum not above either neighbour", {70, 60, 65}, {25, 20, 20}, 5},
        {"neither: first sample", {70, 60, 65}, {10, 20, 30}, 3},
        {"left neighbour missing", {70, 60, 65}, {-1, 20, 30}, 5},
        {"right neighbour missing", {70, 60, 65}, {30, 20, -1}, 5},
        {"column without extremes", {70, -1, 65}, {10, -1, 30}, 3},
    };
    for (const Case& c : cases) {
        std::vector<uint16_t> samples(9, 0);
        std::vector<int32_t> maxIndex(3), minIndex(3);
        for (int32_t column = 0; column < 3; ++column) {
            samples[3 * column] = 42;
            maxIndex[column] = 3 * column + 1;
            minIndex[column] = 3 * column + 2;
            samples[maxIndex[column]] = static_cast<uint16_t>(c.maxValues[column] < 0 ? 0 : c.maxValues[column]);
            samples[minIndex[column]] = static_cast<uint16_t>(c.minValues[column] < 0 ? 0 : c.minValues[column]);
        }
        const int32_t starts[] = {0, 3, 6, 9};
        int32_t index[3];
        int32_t value[3];
        uint16_t shortValue[3];
        EXPECT_EQ(BuildColumnSegments(samples.data(), starts, maxIndex.data(), c.maxValues, minIndex.data(),
                                      c.minValues, index, value, 3),
                  3);
        EXPECT_EQ(index[1], c.index) << c.name;
        EXPECT_EQ(value[1], samples[c.index]) << c.name;
        int32_t shortIndex[3];
        BuildColumnSegmentsShort(samples.data(), starts, maxIndex.data(), c.maxValues, minIndex.data(), c.minValues,
                                 shortIndex, shortValue, 3);
        EXPECT_EQ(shortIndex[1], c.index) << c.name;
        EXPECT_EQ(shortValue[1], samples[c.index]) << c.name;
    }
}

TEST(ColumnReductionTest, SegmentEdges)
{
    // A single column has no neighbours: its maximum.
    const uint16_t samples[] = {4, 8, 2};
    const int32_t starts[] = {0, 3};
    const int32_t maxIndex[] = {1}, maxValue[] = {8}, minIndex[] = {2}, minValue[] = {2};
    int32_t index = 7;
    int32_t value = 7;
    BuildColumnSegments(samples, starts, maxIndex, maxValue, minIndex, minValue, &index, &value, 1);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(value, 8);

    // Without extremes and with a negative bound: -1 and -1 (0xFFFF as 16 bits).
    const int32_t badStarts[] = {-1, 3};
    const int32_t none[] = {-1};
    uint16_t shortValue = 7;
    BuildColumnSegments(samples, badStarts, none, none, none, none, &index, &value, 1);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(value, -1);
    BuildColumnSegmentsShort(samples, badStarts, none, none, none, none, &index, &shortValue, 1);
    EXPECT_EQ(shortValue, 0xFFFF);
}

} // namespace
} // namespace lumidoc::values
