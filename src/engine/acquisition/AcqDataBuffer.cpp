/*
 * Gathers summed samples in a raw block and adds them, together with their shots and noise, into
 * one division or the total buffer. The sampling interval must be set before a load, because it
 * fixes the decimation. A successful accumulation zeroes the raw counts, so a loaded block is
 * added once and the next one needs a new load. Counts, not array contents, say whether a buffer
 * holds data, which is why a reset leaves the sums in place. The public accumulate calls choose
 * the noise and its length, then share one private routine for divisions and one for the total.
 */
#include "engine/acquisition/AcqDataBuffer.h"

#include "engine/acquisition/SaturatingArithmetic.h"
#include "platform/status/UserLog.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <new>
#include <utility>

namespace {

constexpr int32_t kAcqBufferLogCategory = 42;
constexpr int32_t kLoadBlockTracePoint = 64;

uint32_t CurrentTimeSeed() { return static_cast<uint32_t>(std::time(nullptr)); }

// The values read when count values are taken at every step-th position.
int64_t DecimatedSpan(int32_t count, int32_t step) { return static_cast<int64_t>(count - 1) * step + 1; }

} // namespace

CAcqDataBuffer::CAcqDataBuffer() : ditherSeedSource_(&CurrentTimeSeed) { filter_.Reset(); }

void* CAcqDataBuffer::operator new(size_t bytes)
{
    void* const memory = std::calloc(1, bytes);
    if (memory == nullptr) {
        // A throwing operator new must not return null, since the new expression would go on to
        // run the constructor there.
        throw std::bad_alloc();
    }
    return memory;
}

void CAcqDataBuffer::operator delete(void* memory) noexcept
{
    // Must be free, to match the calloc in operator new.
    std::free(memory);
}

void CAcqDataBuffer::SetDitherSeedSource(DitherSeedSource source)
{
    // Null selects the clock again, so the pointer is callable at any time after construction.
    ditherSeedSource_ = source != nullptr ? source : &CurrentTimeSeed;
}

// Settings outlive even a full reset: the conditions other than the total shot count, and each
// division's reference level, gain offset, level offset and drift coefficient.
void CAcqDataBuffer::Reset(bool clearAll)
{
    rawPointCount_ = 0;
    rawShotCount_ = 0;
    if (!clearAll) {
        return;
    }
    totalPointCount_ = 0;
    tracePointCount_ = 0;
    totalShotCount_ = 0;
    noiseWidth_ = 0;
    firstBuildDone_ = 0;
    for (AcqDivisionRecord& division : divisions_) {
        // A zero point count makes the next accumulation copy over the old sums; the shot count
        // must be cleared with it, because shots are added even on that first copy.
        division.pointCount = 0;
        division.shotCount = 0;
        division.converted = 0;
        division.adjustmentSet = 0;
        division.adjustment = 0;
    }
    sourceMarks_.fill(0);
    junctionMarks_.fill(0);
}

int32_t CAcqDataBuffer::SetMeasurementConditions(uint16_t wavelength, uint16_t, uint16_t pulseWidth,
                                                 uint16_t samplingInterval, int32_t totalShots, int32_t,
                                                 int32_t searchLevel)
{
    wavelength_ = wavelength;
    pulseWidth_ = pulseWidth;
    samplingInterval_ = samplingInterval;
    totalShotCount_ = totalShots;
    searchLevel_ = searchLevel;
    return 0;
}

void CAcqDataBuffer::SetAnalysisConditions(int32_t wavelength, int32_t pulseWidth, int32_t attenuation,
                                           int32_t samplingInterval, int32_t filterKind)
{
    wavelength_ = wavelength;
    pulseWidth_ = pulseWidth;
    attenuation_ = attenuation;
    samplingInterval_ = samplingInterval;
    filterKind_ = filterKind;
}

void CAcqDataBuffer::SetDivisionDriftCoefficient(int32_t division, int32_t value)
{
    divisions_[static_cast<size_t>(division)].driftCoefficient = value;
}

bool CAcqDataBuffer::SetDivisionReferenceLevel(int32_t division, int32_t level)
{
    if (!IsValidDivision(division)) {
        return false;
    }
    divisions_[static_cast<size_t>(division)].referenceLevel = level;
    return true;
}

bool CAcqDataBuffer::SetDivisionGainOffset(int32_t division, int32_t offset)
{
    if (!IsValidDivision(division)) {
        return false;
    }
    divisions_[static_cast<size_t>(division)].gainOffset = offset;
    return true;
}

int32_t CAcqDataBuffer::DecimationStep(int32_t samplingInterval)
{
    switch (samplingInterval) {
    case 8000: return 4;
    case 16000: return 8;
    default: return 1;
    }
}

bool CAcqDataBuffer::CanLoad(int32_t count, std::span<const uint32_t> source, int32_t shots) const
{
    // The count is tested first: 0 at step 4 would need a span of -3, which any source satisfies.
    // The last value read needs no full step after it, so 1,000 points at step 4 need 3,997
    // values, not 4,000.
    return IsValidPointCount(count) && IsValidShotCount(shots) &&
           DecimatedSpan(count, DecimationStep(samplingInterval_)) <= static_cast<int64_t>(source.size());
}

// Relies on CanLoad having passed. A raw block not yet accumulated is overwritten.
void CAcqDataBuffer::LoadIntoRaw(int32_t count, std::span<const uint32_t> source, int32_t shots)
{
    DecimateCopy(count, source.data(), rawSums_.data(), samplingInterval_);
    rawPointCount_ = count;
    rawShotCount_ = shots;
}

bool CAcqDataBuffer::LoadBlock(int32_t count, std::span<const uint32_t> source, bool toRaw, int32_t shots,
                               int32_t levelOffset)
{
    UserLogTrace(kAcqBufferLogCategory, kLoadBlockTracePoint);
    if (!CanLoad(count, source, shots)) {
        return false;
    }
    if (toRaw) {
        LoadIntoRaw(count, source, shots);
        rawLevelOffset_ = levelOffset;
    } else {
        // Only the sums, counts and level offset are replaced; the total noise and any waiting raw
        // block stay. Later accumulations add to these sums, as the point count is no longer 0.
        DecimateCopy(count, source.data(), totalSums_.data(), samplingInterval_);
        totalPointCount_ = count;
        totalShotCount_ = shots;
        totalLevelOffset_ = levelOffset;
    }
    return true;
}

// The samples wait in the raw block, which does not remember the division; the caller must name
// the same one when accumulating.
bool CAcqDataBuffer::LoadDivisionBlock(int32_t division, int32_t count, std::span<const uint32_t> source,
                                       int32_t shots, int32_t referenceLevel, int32_t levelOffset)
{
    if (!IsValidDivision(division) || !CanLoad(count, source, shots)) {
        return false;
    }
    LoadIntoRaw(count, source, shots);
    AcqDivisionRecord& record = divisions_[static_cast<size_t>(division)];
    record.referenceLevel = referenceLevel;
    record.levelOffset = levelOffset;
    return true;
}

void CAcqDataBuffer::LoadRawNoise(std::span<const uint32_t, kNoiseValues> source)
{
    std::copy(source.begin(), source.end(), rawNoise_.begin());
}

void CAcqDataBuffer::LoadReferenceNoise(std::span<const uint32_t, kNoiseValues> source)
{
    std::copy(source.begin(), source.end(), referenceNoise_.begin());
}

// Everything is checked before the first write, so a refused call leaves both the division and the
// raw block as they were.
bool CAcqDataBuffer::AccumulateIntoDivision(int32_t division, const uint32_t* noise, int32_t n)
{
    if (!IsValidDivision(division) || !IsValidPointCount(rawPointCount_) || !IsValidShotCount(rawShotCount_) ||
        noise == nullptr || n < 1 || n > kNoiseValues) {
        return false;
    }
    AcqDivisionRecord& record = divisions_[static_cast<size_t>(division)];
    record.shotCount = SaturatingAdd(record.shotCount, rawShotCount_);
    rawShotCount_ = 0;
    // An empty division may still hold sums and noise from before a reset, so the first block is
    // copied rather than added.
    if (record.pointCount == 0) {
        std::copy_n(rawSums_.begin(), rawPointCount_, record.sums.begin());
        std::copy_n(noise, n, record.noise.begin());
    } else {
        SaturatingAddInto(record.sums.data(), rawSums_.data(), rawPointCount_);
        SaturatingAddInto(record.noise.data(), noise, n);
    }
    divisionNoiseCount_ = n;
    record.pointCount = rawPointCount_;
    // Marks the raw block as used: a second call without a new load is refused instead of counting
    // the same shots twice.
    rawPointCount_ = 0;
    return true;
}

bool CAcqDataBuffer::AccumulateDivision(int32_t division, std::span<const uint32_t, kNoiseValues> noise)
{
    return AccumulateIntoDivision(division, noise.data(), kNoiseValues);
}

// The stored noise is not used up, so it is added again with the next block unless LoadRawNoise
// replaces it.
bool CAcqDataBuffer::AccumulateDivisionWithBlockNoise(int32_t division)
{
    return AccumulateIntoDivision(division, rawNoise_.data(), kNoiseValues);
}

bool CAcqDataBuffer::AccumulateDivisionNoiseN(int32_t division, int32_t n, std::span<const uint32_t> noise)
{
    // The comparison is by value: n = -1 passes here, where a plain unsigned comparison would see
    // a huge number, and is then refused by the routine for being below 1. The length has to be
    // checked here because the routine gets only a pointer.
    if (!std::cmp_less_equal(n, noise.size()) || !AccumulateIntoDivision(division, noise.data(), n)) {
        return false;
    }
    // Reached only on success, so a refused call keeps the dither position.
    ditherStart_ = -1;
    return true;
}

bool CAcqDataBuffer::AccumulateIntoTotal(const uint32_t* noise, int32_t n, bool accumulate)
{
    if (noise == nullptr || n < 1 || n > kNoiseValues ||
        (accumulate && (!IsValidPointCount(rawPointCount_) || !IsValidShotCount(rawShotCount_)))) {
        return false;
    }
    totalNoiseCount_ = n;
    // The raw block is neither checked nor used up here, so it can still be accumulated
    // afterwards.
    if (!accumulate) {
        std::copy_n(noise, n, totalNoise_.begin());
        return true;
    }
    // Adds to whatever count is there, including one set by SetMeasurementConditions or LoadBlock.
    totalShotCount_ = SaturatingAdd(totalShotCount_, rawShotCount_);
    rawShotCount_ = 0;
    if (totalPointCount_ == 0) {
        std::copy_n(rawSums_.begin(), rawPointCount_, totalSums_.begin());
        std::copy_n(noise, n, totalNoise_.begin());
    } else {
        SaturatingAddInto(totalSums_.data(), rawSums_.data(), rawPointCount_);
        SaturatingAddInto(totalNoise_.data(), noise, n);
    }
    totalPointCount_ = rawPointCount_;
    // The offset is taken over, not summed: after blocks with offsets 100 and 200 the total has
    // 200.
    totalLevelOffset_ = rawLevelOffset_;
    rawPointCount_ = 0;
    rawLevelOffset_ = 0;
    return true;
}

bool CAcqDataBuffer::AccumulateTotal(std::span<const uint32_t, kNoiseValues> noise, bool accumulate)
{
    return AccumulateIntoTotal(noise.data(), kNoiseValues, accumulate);
}

bool CAcqDataBuffer::AccumulateTotalWithBlockNoise(bool accumulate)
{
    return AccumulateIntoTotal(rawNoise_.data(), kNoiseValues, accumulate);
}

bool CAcqDataBuffer::AccumulateTotalNoiseN(int32_t n, std::span<const uint32_t> noise, bool accumulate)
{
    if (!std::cmp_less_equal(n, noise.size()) || !AccumulateIntoTotal(noise.data(), n, accumulate)) {
        return false;
    }
    ditherStart_ = -1;
    return true;
}

// The pointer leads into this object, so a later build changes what the caller sees through it. On
// false neither output is written.
bool CAcqDataBuffer::GetTrace(int32_t& count, const uint16_t*& data) const
{
    if (!IsValidPointCount(tracePointCount_)) {
        return false;
    }
    count = tracePointCount_;
    data = finalTrace_.data();
    return true;
}

bool CAcqDataBuffer::GetTotalSums(uint8_t which, int32_t& count, const uint32_t*& data) const
{
    // The sums' count gates the noise too: noise stored without accumulating cannot be read until
    // the total has points.
    if (!IsValidPointCount(totalPointCount_)) {
        return false;
    }
    if (which == 1) {
        count = totalPointCount_;
        data = totalSums_.data();
    } else {
        count = totalNoiseCount_;
        data = totalNoise_.data();
    }
    return true;
}

// Point counts 5000, 5000, 5000, 0, 0, 0, 0 give division 2. Counts 5000, 0, 5000 fail, because
// the gap counts as a mismatch. The output is written only on success.
bool CAcqDataBuffer::FindHighestDivision(int32_t& division) const
{
    int32_t highest = kDivisionCount - 1;
    while (highest >= 0 && !IsValidPointCount(divisions_[static_cast<size_t>(highest)].pointCount)) {
        --highest;
    }
    if (highest < 0) {
        return false;
    }
    for (int32_t c = highest; c > 0; --c) {
        if (divisions_[static_cast<size_t>(c - 1)].pointCount != divisions_[static_cast<size_t>(c)].pointCount) {
            return false;
        }
    }
    division = highest;
    return true;
}

void CAcqDataBuffer::DecimateCopy(int32_t count, const uint32_t* source, uint32_t* destination,
                                  int32_t samplingInterval)
{
    const size_t step = static_cast<size_t>(DecimationStep(samplingInterval));
    for (int32_t i = 0; i < count; ++i) {
        // Skipped values are dropped, not averaged: at step 4, outputs 0, 1 and 2 come from source
        // positions 0, 4 and 8.
        destination[i] = source[static_cast<size_t>(i) * step];
    }
}

void CAcqDataBuffer::CopyValues(int32_t count, const uint32_t* source, uint32_t* destination)
{
    // A negative count copies nothing; the upper bound is the caller's to keep.
    std::copy_n(source, std::max(count, 0), destination);
}
