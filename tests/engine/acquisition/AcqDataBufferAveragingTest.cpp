/*
 * Checks how an acquisition buffer takes raw blocks, averages them into a running total or into
 * one of several divisions, and refuses bad input. A block loaded with the flag true waits as the
 * raw block until AccumulateTotal adds it to the total and uses it up; with false it can be read
 * from the total at once. Division data is loaded and added per division and read back through the
 * division records, with noise kept beside the sums. Each test that loads data sets the conditions
 * first, because the sampling interval decides which words of a block are read.
 */
#include "AcqBufferTestSupport.h"

#include <cstring>
#include <numeric>

namespace acqbuffertest {
namespace {

// The object's bytes, to show that a refused call changed nothing.
class Snapshot {
public:
    // Copies the object's own bytes only. Data that a member points to lies outside them, so a
    // change there would not show.
    void Take(const CAcqDataBuffer& buffer) { std::memcpy(bytes_.data(), static_cast<const void*>(&buffer), sizeof buffer); }
    bool Matches(const CAcqDataBuffer& buffer) const
    {
        // Padding bytes are compared too, which works because both sides come from the same object
        // and not from two buffers with equal contents.
        return std::memcmp(bytes_.data(), static_cast<const void*>(&buffer), sizeof buffer) == 0;
    }

private:
    // Parentheses pick the constructor that takes a size; braces would be read as a list of
    // elements.
    std::vector<unsigned char> bytes_ = std::vector<unsigned char>(sizeof(CAcqDataBuffer));
};

using AcqDataBufferAveragingTest = AcqBufferTest;

TEST_F(AcqDataBufferAveragingTest, LargestBlockIsAcceptedAndInvalidBlocksChangeNothing)
{
    SetConditions(1000);
    // One word more than the limit, so the load of 256,001 points cannot be refused for a short
    // source.
    std::vector<uint32_t> source(CAcqDataBuffer::kMaxPoints + 1);
    std::iota(source.begin(), source.end(), 1u);
    const std::span<const uint32_t> full(source.data(), CAcqDataBuffer::kMaxPoints);
    // Points and shots both sit exactly on their limits here; the table below goes one beyond
    // each.
    ASSERT_TRUE(buffer->LoadBlock(CAcqDataBuffer::kMaxPoints, full, true, CAcqDataBuffer::kMaxShots, 0));
    ASSERT_TRUE(buffer->AccumulateTotal(FlatNoise(7), true));
    int32_t count = 0;
    const uint32_t* sums = nullptr;
    ASSERT_TRUE(buffer->GetTotalSums(1, count, sums));
    EXPECT_EQ(count, CAcqDataBuffer::kMaxPoints);
    EXPECT_EQ(sums[CAcqDataBuffer::kMaxPoints - 1], static_cast<uint32_t>(CAcqDataBuffer::kMaxPoints));

    struct Refusal {
        const char* what;
        int32_t count;
        int32_t shots;
        int32_t samplingInterval;
        // Words handed over, which may be fewer than the vector holds. At 8000 every 4th word is
        // read, so 11 points need 10 * 4 + 1 = 41 words and 40 is one short.
        size_t sourceLength;
    };
    const Refusal refusals[] = {
        {"256,001 points", CAcqDataBuffer::kMaxPoints + 1, 1, 4000, source.size()},
        {"no points", 0, 1, 4000, source.size()},
        {"no shots", 10, 0, 4000, source.size()},
        {"2^20 + 1 shots", 10, CAcqDataBuffer::kMaxShots + 1, 4000, source.size()},
        // Every 8th value of 256,000 points would read 2,048,000 words.
        {"decimation beyond the source", CAcqDataBuffer::kMaxPoints, 1, 16000, CAcqDataBuffer::kMaxPoints},
        {"one word short at every 4th", 11, 1, 8000, 40},
    };
    Snapshot before;
    for (const Refusal& r : refusals) {
        // The conditions go in before the snapshot, so that what they alter in the buffer is not
        // taken for a change made by a refused load.
        SetConditions(1000, r.samplingInterval);
        const std::span<const uint32_t> input(source.data(), r.sourceLength);
        before.Take(*buffer);
        EXPECT_FALSE(buffer->LoadBlock(r.count, input, true, r.shots, 0)) << r.what;
        EXPECT_FALSE(buffer->LoadBlock(r.count, input, false, r.shots, 0)) << r.what;
        EXPECT_FALSE(buffer->LoadDivisionBlock(1, r.count, input, r.shots, 20000, 0)) << r.what;
        EXPECT_TRUE(before.Matches(*buffer)) << r.what;
    }
    before.Take(*buffer);
    // Divisions run from 0 to 6, so 7 and -1 lie just outside on either side.
    EXPECT_FALSE(buffer->LoadDivisionBlock(7, 10, full, 1, 20000, 0));
    EXPECT_FALSE(buffer->LoadDivisionBlock(-1, 10, full, 1, 20000, 0));
    EXPECT_FALSE(buffer->AccumulateDivision(7, FlatNoise(1)));
    // The successful AccumulateTotal at the top used up the raw block, and the refused loads put
    // nothing in its place.
    EXPECT_FALSE(buffer->AccumulateDivision(0, FlatNoise(1))) << "the raw block is empty";
    EXPECT_FALSE(buffer->AccumulateTotal(FlatNoise(1), true)) << "the raw block is empty";
    EXPECT_FALSE(buffer->AccumulateDivisionNoiseN(0, 2049, source));
    EXPECT_TRUE(before.Matches(*buffer));
}

TEST_F(AcqDataBufferAveragingTest, DecimationTakesEveryStepthValueOfTheBlock)
{
    // Step 8 reaches furthest: 10 points read up to word 9 * 8 = 72, so 80 words are enough for
    // every case.
    std::vector<uint32_t> source(80);
    std::iota(source.begin(), source.end(), 100u);
    struct Case {
        int32_t samplingInterval;
        uint32_t step;
    };
    for (const Case c : {Case{16000, 8}, Case{8000, 4}, Case{4000, 1}, Case{10, 1}}) {
        SetConditions(1000, c.samplingInterval);
        // With false each load replaces the total; otherwise the sums of the earlier cases would
        // pile up.
        ASSERT_TRUE(buffer->LoadBlock(10, source, false, 1, 0));
        int32_t count = 0;
        const uint32_t* sums = nullptr;
        ASSERT_TRUE(buffer->GetTotalSums(1, count, sums));
        ASSERT_EQ(count, 10);
        for (uint32_t i = 0; i < 10; ++i) {
            // Point 3 reads word 24 at 16000 and must give 124; at 8000 it reads word 12 and gives
            // 112.
            EXPECT_EQ(sums[i], 100 + i * c.step) << c.samplingInterval << " point " << i;
        }
    }
}

TEST_F(AcqDataBufferAveragingTest, BlocksAddUpInADivisionAndTheLastCountHolds)
{
    SetConditions(1000);
    const std::vector<uint32_t> first = {10, 20, 30, 40, 50};
    const std::vector<uint32_t> second = {1, 2, 3, 4};
    NoiseBlock noise = FlatNoise(5);
    AccumulateDivision(2, first, 100, 20000, noise);
    AccumulateDivision(2, second, 300, 20000, noise);
    const AcqDivisionRecord& division = buffer->GetDivisionRecords()[2];
    // The point count is taken from the last block while the shots add up: 5 and then 4 points
    // give 4, 100 and 300 shots give 400.
    EXPECT_EQ(division.pointCount, 4);
    EXPECT_EQ(division.shotCount, 400);
    EXPECT_EQ(division.sums[0], 11u);
    EXPECT_EQ(division.sums[3], 44u);
    EXPECT_EQ(division.sums[4], 50u) << "beyond the last count the first block's sum stays";
    EXPECT_EQ(division.noise[kNoiseValues - 1], 10u);

    // A reset without clearAll keeps the division; the next block adds to it.
    buffer->Reset(false);
    AccumulateDivision(2, second, 100, 20000, noise);
    EXPECT_EQ(buffer->GetDivisionRecords()[2].sums[0], 12u);
    EXPECT_EQ(buffer->GetDivisionRecords()[2].shotCount, 500);
    buffer->Reset(true);
    EXPECT_EQ(buffer->GetDivisionRecords()[2].pointCount, 0);
    AccumulateDivision(2, second, 100, 20000, noise);
    EXPECT_EQ(buffer->GetDivisionRecords()[2].sums[0], 1u) << "after a full reset the first block is copied";
}

TEST_F(AcqDataBufferAveragingTest, SumsSaturateInsteadOfWrapping)
{
    SetConditions(1000);
    const std::vector<uint32_t> block = {3000000000u, 1000u};
    NoiseBlock noise = FlatNoise(3000000000u);
    AccumulateDivision(0, block, 1, 20000, noise);
    AccumulateDivision(0, block, 1, 20000, noise);
    const AcqDivisionRecord& division = buffer->GetDivisionRecords()[0];
    // 3,000,000,000 twice is 6,000,000,000, which would wrap to 1,705,032,704 in 32 bits; the sum
    // stops at the largest value instead.
    EXPECT_EQ(division.sums[0], 4294967295u);
    EXPECT_EQ(division.sums[1], 2000u);
    EXPECT_EQ(division.noise[0], 4294967295u);

    // The total has to saturate in the same way, for its sums as for a division's.
    for (int block = 0; block < 2; ++block) {
        ASSERT_TRUE(buffer->LoadBlock(2, std::vector<uint32_t>{3000000000u, 7u}, true, 1, 0));
        ASSERT_TRUE(buffer->AccumulateTotal(noise, true));
    }
    int32_t count = 0;
    const uint32_t* sums = nullptr;
    ASSERT_TRUE(buffer->GetTotalSums(1, count, sums));
    EXPECT_EQ(sums[0], 4294967295u);
    EXPECT_EQ(sums[1], 14u);
}

TEST_F(AcqDataBufferAveragingTest, TotalWithoutAccumulateReplacesOnlyTheNoise)
{
    SetConditions(1000);
    ASSERT_TRUE(buffer->LoadBlock(3, std::vector<uint32_t>{5, 6, 7}, true, 10, 250));
    ASSERT_TRUE(buffer->AccumulateTotal(FlatNoise(1), true));
    ASSERT_TRUE(buffer->LoadBlock(3, std::vector<uint32_t>{50, 60, 70}, true, 20, 500));

    ASSERT_TRUE(buffer->AccumulateTotalNoiseN(100, std::vector<uint32_t>(100, 9), false));
    // With false the noise is replaced and not added: the result is 4, whatever the two earlier
    // calls left there.
    ASSERT_TRUE(buffer->AccumulateTotal(FlatNoise(4), false));
    int32_t count = 0;
    const uint32_t* values = nullptr;
    ASSERT_TRUE(buffer->GetTotalSums(0, count, values));
    EXPECT_EQ(count, kNoiseValues);
    EXPECT_EQ(values[0], 4u);
    ASSERT_TRUE(buffer->GetTotalSums(1, count, values));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(values[2], 7u);

    // The raw block is still there for the next accumulation.
    ASSERT_TRUE(buffer->AccumulateTotal(FlatNoise(4), true));
    ASSERT_TRUE(buffer->GetTotalSums(1, count, values));
    // 7 + 70 from the block that was kept; with true the noise adds up as well, 4 + 4.
    EXPECT_EQ(values[2], 77u);
    ASSERT_TRUE(buffer->GetTotalSums(0, count, values));
    EXPECT_EQ(values[0], 8u);
}

TEST_F(AcqDataBufferAveragingTest, HighestDivisionNeedsEqualCountsBelowIt)
{
    SetConditions(1000);
    int32_t highest = -1;
    EXPECT_FALSE(buffer->FindHighestDivision(highest)) << "no division holds data";
    const std::vector<uint32_t> five(5000, 100);
    const std::vector<uint32_t> four(4000, 100);
    for (int32_t division : {0, 1, 2}) {
        AccumulateDivision(division, five, 1, 20000, FlatNoise(1));
    }
    ASSERT_TRUE(buffer->FindHighestDivision(highest));
    EXPECT_EQ(highest, 2);

    buffer->Reset(true);
    AccumulateDivision(0, five, 1, 20000, FlatNoise(1));
    AccumulateDivision(1, five, 1, 20000, FlatNoise(1));
    AccumulateDivision(2, four, 1, 20000, FlatNoise(1));
    // Division 2 holds 4000 points against 5000 below it. The call fails and does not fall back to
    // division 1.
    EXPECT_FALSE(buffer->FindHighestDivision(highest));
}

TEST_F(AcqDataBufferAveragingTest, TraceAndTotalsAreHandedOutOnlyWhenValid)
{
    // No real count is negative, so a -1 that survives shows that the refused calls wrote nothing.
    int32_t count = -1;
    const uint16_t* trace = nullptr;
    const uint32_t* sums = nullptr;
    EXPECT_FALSE(buffer->GetTrace(count, trace));
    EXPECT_FALSE(buffer->GetTotalSums(1, count, sums));
    EXPECT_EQ(count, -1);
    EXPECT_FALSE(buffer->SetDivisionGainOffset(7, 1));
    EXPECT_FALSE(buffer->SetDivisionReferenceLevel(-1, 1));
    EXPECT_TRUE(buffer->SetDivisionGainOffset(6, 1));
    EXPECT_EQ(buffer->GetDivisionRecords()[6].gainOffset, 1);
}

} // namespace
} // namespace acqbuffertest
