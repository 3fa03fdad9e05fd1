// CAcqDataBuffer: accumulated sums to trace levels (constant and drifting
// baselines), the reverse conversion and the noise statistics.

#include "engine/acquisition/AcqDataBuffer.h"

#include "analysis/filters/LinearToLevel.h"
#include "platform/values/MeasurementMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Levels are scaled to 4096 = 2^12 shots: E[12] - LOG(shots) is the shot offset.
constexpr int32_t kReferenceShotHalvings = 12;
// The drift baseline grows by x d shots / kDriftDivisor per point.
constexpr double kDriftDivisor = 500000000000.0;
constexpr int32_t kNoiseStatisticsValues = 128;
constexpr size_t kNoiseMedianIndex = 64;
constexpr size_t kNoiseMaximumIndex = 127;
constexpr int32_t kNoiseLevelAddend = 500;
constexpr int32_t kNoiseLevelLimit = 25000;

} // namespace

// The clamp works on 64 bits before the narrowing cast, so a level below zero reads 0 and one
// above kMaxLevel reads kMaxLevel instead of wrapping round in 16 bits.
uint16_t CAcqDataBuffer::ClipLevel(int64_t level)
{
    return static_cast<uint16_t>(std::clamp<int64_t>(level, 0, kMaxLevel));
}

uint16_t CAcqDataBuffer::LevelOf(uint32_t value, uint32_t baseline, int32_t shotOffset, int32_t levelOffset)
{
    return ClipLevel(LinearToLevel(value, baseline, shotOffset, levelOffset));
}

int32_t CAcqDataBuffer::ShotCountOffset(int32_t shots)
{
    // A negative count is raised to 0 first; cast to unsigned as it stands, it would turn into a
    // huge shot count.
    return LinearLogHalvingEntry(kReferenceShotHalvings) - LinearLog(static_cast<uint32_t>(std::max(shots, 0)));
}

void CAcqDataBuffer::ConvertSumsToLevels(int32_t count, const uint32_t* sums, uint32_t baseline, uint16_t* levels,
                                         int32_t shots, int32_t levelOffset)
{
    // The offset depends on the shot count alone, so it is worked out once, ahead of the loop.
    const int32_t shotOffset = ShotCountOffset(shots);
    for (int32_t i = 0; i < count; ++i) {
        levels[i] = LevelOf(sums[i], baseline, shotOffset, levelOffset);
    }
}

// Subtracts a baseline that moves linearly along the trace. With drift 500000 and 10000 shots,
// scale is 0.01; for 1001 points at interval 10, span is 1000 and divisor 10010, so the baseline
// has moved by 1000 * 1000 / 10010 = 99 at the last point.
void CAcqDataBuffer::ConvertSumsToLevelsWithDrift(int32_t count, const uint32_t* sums, uint32_t baseline,
                                                  int32_t drift, uint16_t* levels, int32_t shots,
                                                  int32_t levelOffset) const
{
    // An empty trace must leave here, because count is a factor of the divisor below.
    if (count < 1) {
        return;
    }
    using lumidoc::values::TruncateToInt32;
    const int32_t shotOffset = ShotCountOffset(shots);
    const double scale = static_cast<double>(drift) * shots / kDriftDivisor;
    // The subtraction is done in double, so a position before the origin gives a negative start
    // and not a wrapped integer.
    const double positionSpan = static_cast<double>(baselinePosition_) - baselineOrigin_;
    const int32_t start = TruncateToInt32(positionSpan * scale);
    // The factor 10 keeps one more decimal digit through the truncation to an integer; the 10 in
    // divisor takes it out again.
    const int32_t span = TruncateToInt32(static_cast<double>(count - 1) * samplingInterval_ * scale * 10.0);
    const bool falling = span < 0;
    // Sign and size are kept apart so that the division below can run unsigned. The value is
    // widened before it is negated, since the lowest 32-bit integer has no positive counterpart in
    // 32 bits.
    const uint64_t rise = falling ? -static_cast<int64_t>(span) : span;
    const uint64_t divisor = static_cast<uint64_t>(count) * 10;
    for (int32_t i = 0; i < count; ++i) {
        // The threshold is formed in 32-bit unsigned arithmetic: below zero it
        // wraps high and the point reads 0.
        const uint32_t step = static_cast<uint32_t>(static_cast<uint64_t>(i) * rise / divisor);
        const uint32_t threshold =
            baseline + static_cast<uint32_t>(start) + (falling ? 0u - step : step);
        levels[i] = LevelOf(sums[i], threshold, shotOffset, levelOffset);
    }
}

// Computes shots / 4096 * 10^(level / 5000) + baseline, rounded to nearest by the added 0.5. Level
// 5000 at 4096 shots over a baseline of 100 gives 10 + 100 = 110. No level offset is taken out
// here, and sum is left untouched when the result is false.
bool CAcqDataBuffer::LevelToSum(int32_t level, int32_t shots, uint32_t baseline, uint32_t& sum)
{
    // Level 0 is refused because ClipLevel writes 0 for everything at or below zero, so no single
    // sum belongs to it.
    if (level <= 0 || !IsValidShotCount(shots)) {
        return false;
    }
    const double y = std::pow(10.0, level / 5000.0 + std::log10(static_cast<double>(shots)) -
                                        kReferenceShotHalvings * std::log10(2.0)) +
                     baseline + 0.5;
    // The range is checked before the cast, as converting a double too large for uint32_t is
    // undefined.
    if (!std::isfinite(y) || y > std::numeric_limits<uint32_t>::max()) {
        return false;
    }
    sum = y < 0.0 ? 0 : static_cast<uint32_t>(y);
    return true;
}

// Sorts a copy, so the caller's noise values keep their order. The source must hold at least 128
// values. With an even count there are two middle values, and index 64 takes the upper one as the
// median.
void CAcqDataBuffer::NoiseStatistics(const uint32_t* noise, uint32_t& median, uint32_t& maximum, int32_t& width)
{
    std::array<uint32_t, kNoiseStatisticsValues> sorted{};
    std::copy_n(noise, sorted.size(), sorted.begin());
    SortValues(kNoiseStatisticsValues, sorted.data());
    median = sorted[kNoiseMedianIndex];
    maximum = sorted[kNoiseMaximumIndex];
    // The spread between largest and smallest value can exceed the signed range, so it is capped:
    // 3000000000 is returned as 2147483647.
    width = static_cast<int32_t>(
        std::min<uint32_t>(maximum - sorted.front(), static_cast<uint32_t>(std::numeric_limits<int32_t>::max())));
}

void CAcqDataBuffer::DivisionNoiseStatistics(int32_t division, uint32_t& median, uint32_t& maximum,
                                             int32_t& width) const
{
    NoiseStatistics(divisions_[static_cast<size_t>(division)].noise.data(), median, maximum, width);
}

void CAcqDataBuffer::TotalNoiseStatistics(uint32_t& median, uint32_t& maximum, int32_t& width) const
{
    NoiseStatistics(totalNoise_.data(), median, maximum, width);
}

void CAcqDataBuffer::ReferenceNoiseStatistics(uint32_t& median, uint32_t& maximum) const
{
    int32_t width = 0;
    NoiseStatistics(referenceNoise_.data(), median, maximum, width);
}

void CAcqDataBuffer::SortValues(int32_t count, uint32_t* values)
{
    std::sort(values, values + std::max(count, 0));
}

// Expresses how far the noise maximum stands above the noise median as a level, using stored
// figures of either the first division or the total. The caller's level is not written when the
// point count is invalid.
bool CAcqDataBuffer::GetNoiseLevel(int32_t& level, bool divisionMode) const
{
    if (!IsValidPointCount(tracePointCount_)) {
        return false;
    }
    const AcqDivisionRecord& zero = divisions_.front();
    const int32_t noiseLevel =
        divisionMode ? LinearToLevel(zero.noiseMaximum, zero.noiseMedian, ShotCountOffset(zero.shotCount),
                                     zero.levelOffset)
                     : LinearToLevel(totalNoiseMaximum_, totalNoiseMedian_, ShotCountOffset(totalShotCount_),
                                     totalLevelOffset_);
    // The addend goes on before the limit is applied: 24000 becomes 24500, while 24800 stops at
    // 25000.
    level = std::min(noiseLevel + kNoiseLevelAddend, kNoiseLevelLimit);
    return true;
}
