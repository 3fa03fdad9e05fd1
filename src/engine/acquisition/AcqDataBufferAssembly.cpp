// CAcqDataBuffer: the total and divided builds of the final trace. Divided
// averaging measures the fibre in up to seven divisions of rising gain offset;
// each point of the final trace comes from the highest division in which it
// reaches that division's reference level, the rest from division 0, with the
// junctions aligned and the steps at division changes ramped.

#include "engine/acquisition/AcqDataBuffer.h"

#include "analysis/filters/FilterServiceSettings.h"
#include "measure/AveragingStop.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/CalibrateOTDRBaseGram.h"
#include "platform/status/UserLog.h"
#include "platform/values/CodeTables.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Sums become levels in two stages: ConvertDivision turns one division's sums into its own trace,
// then the merge steps copy chosen levels into finalTrace_. BuildDividedTrace converts from
// division 0 upwards but merges from the highest down, because each merge leaves the adjustment
// that the division below needs. sourceMarks_ holds the gain offset of the division that supplied
// a point, with 0 for division 0 or a point still open, and junctionMarks_ tells
// SmoothDivisionSteps which changes to leave alone. BuildTotalTrace has nothing to merge and
// converts one set of sums straight into finalTrace_. Both share filter_, which FeedFilter must
// load before each run.
constexpr int32_t kBuildLogCategory = 42;
constexpr int32_t kTotalBuildTracePoint = 70;
constexpr int32_t kFilterFedTracePoint = 71;
constexpr int32_t kFilterSetTracePoint = 72;
constexpr int32_t kLogFilterStartTracePoint = 73;
constexpr int32_t kLogFilterEndTracePoint = 74;

// The filter always reads a full noise block.
constexpr uint32_t kFilterNoiseCount = 2048;
// The filter's bottom level lies 2.5 dB below the reference level.
constexpr int32_t kBottomLevelMargin = 2500;
// Consistency of neighbouring divisions.
constexpr int32_t kMaxReachAboveLowerDivision = 48000;
// This minimum also keeps the lower edge of the run band in MergeDivision, reference - kRunBand,
// from going below zero.
constexpr int32_t kMinReferenceLevel = 1000;
// A division is saturated from 1 dB below what the next one takes over.
constexpr int32_t kSaturationMargin = 1000;
// A point between reference - kRunBand and the reference continues a run.
constexpr int32_t kRunBand = 1000;
// Two divisions meet flat when their shifted levels differ by at most this.
constexpr uint32_t kJunctionLevelTolerance = 1500;
constexpr int32_t kJunctionSpan = 32000;
// With a window of 1 both spreads in IsFlatJunction would cover a single point, come out as 0 and
// pass any tolerance. A window of 2 compares at least two neighbouring levels wherever the trace
// has them.
constexpr int32_t kMinJunctionWindow = 2;
constexpr int32_t kStepWindowFactor = 50;
// With a window of 1 the backward search in SmoothDivisionSteps could not accept a start point,
// because the point directly before the step is already known to be lower than the target.
constexpr int32_t kMinStepWindow = 2;
constexpr int32_t kMinTolerance = 1;
constexpr int32_t kMaxTolerance = 5000;
constexpr int32_t kFirstLevelLimitAddend = 31500;
constexpr int32_t kEndLevelLimitAddend = 36119;
// Four levels of a dithered span are averaged.
constexpr int32_t kDitherAverageWidth = 4;

// The range includes from and excludes to. An empty range counts as flat with spread 0; the early
// return is needed because minmax_element would otherwise give end iterators, which must not be
// dereferenced.
int32_t SpreadOf(const uint16_t* levels, int32_t from, int32_t to)
{
    if (from >= to) {
        return 0;
    }
    const auto [low, high] = std::minmax_element(levels + from, levels + to);
    return *high - *low;
}

} // namespace

// The difference is taken in 64 bits, so that operands of opposite sign cannot overflow.
bool CAcqDataBuffer::IsWithin(int32_t a, int32_t b, uint32_t tolerance)
{
    return static_cast<uint64_t>(std::llabs(static_cast<int64_t>(a) - b)) <= tolerance;
}

// The service values are read again for each FeedFilter call, so a value changed between two
// builds takes effect at the next filter run.
void CAcqDataBuffer::ApplyFilterServiceSettings()
{
    const CFilterServiceValues& values = GetFilterServiceValues();
    FilterServiceSettings settings;
    settings.dataFilterSwitch = static_cast<uint16_t>(LinearFilterSwitch.load());
    settings.serviceMode = ReadFilterAdjust();
    settings.twoPassPermission = values.GetTwoPassPermission();
    settings.epsilonFactor = values.GetEpsilonFactor();
    settings.epsilonWindowOverride = ReadAverageCount();
    settings.medianWindowOverride = ReadMedianCount();
    filter_.SetServiceSettings(settings);
}

// Loads the filter for one run; the caller still has to start it with Apply or ApplyWithLog. What
// arrives as levelOffset becomes the filter's attenuation: the gain offset for a division,
// attenuation_ for the total trace. The noise block must hold kFilterNoiseCount entries, since
// that count is announced whatever the array's length.
bool CAcqDataBuffer::FeedFilter(const uint32_t* sums, int32_t count, const uint32_t* noise, int32_t levelOffset,
                                int32_t shots, uint32_t noiseWidth)
{
    ApplyFilterServiceSettings();
    filter_.SetData(sums);
    filter_.SetPointCount(count);
    filter_.SetExtraData(noise);
    filter_.SetExtraValue(kFilterNoiseCount);
    filter_.SetWavelength(wavelength_);
    filter_.SetPulseWidth(pulseWidth_);
    filter_.SetAttenuation(levelOffset);
    filter_.SetSamplingInterval(samplingInterval_);
    filter_.SetAverageCount(shots);
    if (!filter_.SetFilterKind(filterKind_)) {
        return false;
    }
    filter_.SetBaseEpsilon(noiseWidth);
    return true;
}

// Works in place from ditherStart_ on. Each window looks only forward, so it reads levels that
// have not been averaged yet. Zero levels stay zero and do not count in a neighbour's mean: 400,
// 0, 500, 600 gives 1500 / 3 = 500 for the first point. The last three points have no full window
// and stay as they are.
void CAcqDataBuffer::AverageDitheredLevels(AcqDivisionRecord& division)
{
    uint16_t* levels = division.trace.data();
    for (int32_t i = std::max(ditherStart_, 0); i + kDitherAverageWidth <= division.pointCount; ++i) {
        if (levels[i] == 0) {
            continue;
        }
        int32_t sum = 0;
        int32_t present = 0;
        for (int32_t j = i; j < i + kDitherAverageWidth; ++j) {
            if (levels[j] != 0) {
                sum += levels[j];
                ++present;
            }
        }
        // The level at i itself is not zero here, so present is at least 1.
        levels[i] = static_cast<uint16_t>(sum / present);
    }
}

// Fills the division's trace from its sums, subtracting the noise median as baseline. The
// unfiltered path cannot fail once the index is valid; the filtered one returns false before it
// touches the trace or the converted flag.
bool CAcqDataBuffer::ConvertDivision(int32_t division, bool useFilter, bool dither, int32_t correction,
                                     int32_t modulus, int32_t floorCount, bool unitFlag)
{
    if (!IsValidDivision(division)) {
        return false;
    }
    AcqDivisionRecord& c = divisions_[static_cast<size_t>(division)];
    // Divisions above 0 are converted once and then reused until their flag is cleared. Division 0
    // is converted again on each call, with whatever options the caller passes.
    if (division != 0 && c.converted != 0) {
        return true;
    }
    int32_t width = 0;
    DivisionNoiseStatistics(division, c.noiseMedian, c.noiseMaximum, width);
    // Only division 0 sets the noise width of the whole build; the width of a higher division
    // serves just its own filter run.
    if (division == 0) {
        noiseWidth_ = width;
    }
    if (!useFilter) {
        ConvertSumsToLevels(c.pointCount, c.sums.data(), c.noiseMedian, c.trace.data(), c.shotCount, c.levelOffset);
        c.converted = 1;
        return true;
    }
    if (!FeedFilter(c.sums.data(), c.pointCount, c.noise.data(), c.gainOffset, c.shotCount,
                    static_cast<uint32_t>(width))) {
        return false;
    }
    // With reference level 5000 and level offset 0 the bottom lies at 2500, which LevelToSum turns
    // back into the linear scale the filter works on. Division 0, or a bottom at or below zero,
    // leaves the limit at 0.
    const int32_t bottomLevel = c.referenceLevel + c.levelOffset - kBottomLevelMargin;
    uint32_t bottomLinear = 0;
    if (bottomLevel > 0 && division != 0 && !LevelToSum(bottomLevel, c.shotCount, c.noiseMedian, bottomLinear)) {
        return false;
    }
    if (!filter_.Apply(bottomLinear)) {
        return false;
    }
    const uint32_t* filtered = filter_.GetFilteredData();
    if (filtered == nullptr) {
        return false;
    }
    // Dithering takes precedence over the drift correction: a division that is dithered is
    // converted without its drift coefficient.
    if (dither && NeedsNoiseDither(c)) {
        ConvertSumsToLevelsWithNoiseDither(c.pointCount, filtered, c.noiseMedian, c.trace.data(), c.shotCount,
                                           c.levelOffset, correction, modulus, floorCount, unitFlag);
        if (IsUnitType4(unitFlag) && ditherStart_ != 0) {
            AverageDitheredLevels(c);
        }
    } else if (c.driftCoefficient == 0) {
        ConvertSumsToLevels(c.pointCount, filtered, c.noiseMedian, c.trace.data(), c.shotCount, c.levelOffset);
    } else {
        ConvertSumsToLevelsWithDrift(c.pointCount, filtered, c.noiseMedian, c.driftCoefficient, c.trace.data(),
                                     c.shotCount, c.levelOffset);
    }
    c.converted = 1;
    return true;
}

// Does the filtered conversion ahead of the build, so that BuildDividedTrace finds these divisions
// converted and skips them. A failure is not reported; the flag stays clear and the build tries
// again.
void CAcqDataBuffer::ConvertHigherDivisions()
{
    for (int32_t division = 1; division < kDivisionCount; ++division) {
        if (IsValidPointCount(divisions_[static_cast<size_t>(division)].pointCount)) {
            ConvertDivision(division, true, false, 0, 0, 0, false);
        }
    }
}

// Requires strictly rising gain offsets from 0 up. A higher division therefore has an offset above
// 0, which lets a source mark of 0 stand for division 0. With offsets 8000 and 20000 and reference
// 30000, the reach is 42000 and passes.
bool CAcqDataBuffer::IsDivisionConsistent(int32_t division) const
{
    if (division < 1 || division >= kDivisionCount) {
        return false;
    }
    const AcqDivisionRecord& c = divisions_[static_cast<size_t>(division)];
    const AcqDivisionRecord& below = divisions_[static_cast<size_t>(division - 1)];
    return below.gainOffset >= 0 && c.gainOffset > below.gainOffset &&
           static_cast<int64_t>(c.referenceLevel) + c.gainOffset - below.gainOffset <= kMaxReachAboveLowerDivision &&
           c.referenceLevel >= kMinReferenceLevel;
}

// Needs a consistent division above, so the highest one cannot be judged. The out value is set
// only when the result is true. The call also refreshes the noise median and maximum in the
// division's record.
bool CAcqDataBuffer::IsDivisionSaturated(int32_t division, uint8_t& saturated)
{
    if (!IsValidDivision(division) || division >= kDivisionCount - 1 ||
        !IsValidPointCount(divisions_[static_cast<size_t>(division)].pointCount) ||
        !IsDivisionConsistent(division + 1)) {
        return false;
    }
    AcqDivisionRecord& c = divisions_[static_cast<size_t>(division)];
    const AcqDivisionRecord& next = divisions_[static_cast<size_t>(division + 1)];
    // The next division's reference level is expressed on this division's scale. With reference
    // 5000, next offset 10000 and own offset 0, the limit is 5000 + 10000 - 0 - 1000 = 14000.
    const int32_t level = next.referenceLevel + next.gainOffset - c.gainOffset - kSaturationMargin;
    int32_t width = 0;
    DivisionNoiseStatistics(division, c.noiseMedian, c.noiseMaximum, width);
    uint32_t saturationLimit = 0;
    if (!LevelToSum(level, c.shotCount, c.noiseMedian, saturationLimit)) {
        return false;
    }
    const auto sums = std::span(c.sums).first(static_cast<size_t>(c.pointCount));
    // The limit was converted to a sum once, so the scan compares raw sums and needs no level
    // conversion per point. A single sum at the limit is enough.
    saturated = std::any_of(sums.begin(), sums.end(), [&](uint32_t sum) { return sum >= saturationLimit; }) ? 1 : 0;
    return true;
}

// Tells whether the trace can change from a division to the one below at this point without a
// visible step. Both levels must agree after their gain offsets are added, and both traces must be
// quiet around the point. Success may also store the lower division's adjustment, so this is more
// than a test.
bool CAcqDataBuffer::IsFlatJunction(int32_t division, int32_t point, int32_t tolerance)
{
    if (division < 1 || division >= kDivisionCount || !HasSamplingInterval()) {
        return false;
    }
    AcqDivisionRecord& c = divisions_[static_cast<size_t>(division)];
    AcqDivisionRecord& below = divisions_[static_cast<size_t>(division - 1)];
    if (point < 0 || point >= c.pointCount) {
        return false;
    }
    const int32_t shifted = c.trace[static_cast<size_t>(point)] + c.gainOffset;
    const int32_t belowShifted = below.trace[static_cast<size_t>(point)] + below.gainOffset;
    if (!IsWithin(shifted, belowShifted, kJunctionLevelTolerance)) {
        return false;
    }
    // At interval 4000 the window is 8 points. The upper division is checked over point - 7 to
    // point, the part it supplies, and the lower one over point - 1 to point + 6, the part it
    // takes over.
    const int32_t window = std::max(kJunctionSpan / samplingInterval_, kMinJunctionWindow);
    const int32_t high = point + 1 <= c.pointCount ? point + 1 : point;
    const int32_t low = point >= 1 ? point - 1 : point;
    const int32_t start = std::max(point - window + 1, 0);
    const int32_t end = std::min(point + window - 1, c.pointCount);
    const uint32_t limit = static_cast<uint32_t>(std::max(tolerance, 0));
    if (!IsWithin(SpreadOf(c.trace.data(), start, high), 0, limit) ||
        !IsWithin(SpreadOf(below.trace.data(), low, end), 0, limit)) {
        return false;
    }
    // Only the first flat junction sets the adjustment. With shifted levels 15000 above and 14600
    // below and no earlier adjustments, the lower division is raised by 400 and meets the upper
    // one exactly.
    if (below.adjustmentSet == 0) {
        below.adjustment = (shifted + c.adjustment) - (belowShifted + below.adjustment);
        below.adjustmentSet = 1;
    }
    return true;
}

// Claims the points that this division supplies. A run starts at the reference level and goes on
// through the band below it, until the level leaves the band or a flat junction is found. With
// reference 5000, the levels 5200, 4600, 3900, 4600 give two claimed points if no junction is
// flat; the last 4600 is left, as the run has ended.
void CAcqDataBuffer::MergeDivision(int32_t division, int32_t tolerance)
{
    if (division < 1 || division >= kDivisionCount) {
        return;
    }
    const AcqDivisionRecord& c = divisions_[static_cast<size_t>(division)];
    AcqDivisionRecord& below = divisions_[static_cast<size_t>(division - 1)];
    const int32_t low = c.referenceLevel - kRunBand;
    const int32_t high = c.referenceLevel;
    bool run = false;
    for (int32_t i = 0; i < c.pointCount; ++i) {
        const size_t p = static_cast<size_t>(i);
        // Points claimed by a higher division are passed over without ending the run.
        if (sourceMarks_[p] != 0) {
            continue;
        }
        const int32_t level = c.trace[p];
        bool take = false;
        if (level < low) {
            run = false;
        } else if (level >= high) {
            run = true;
            take = true;
        } else if (run) {
            // At a flat junction the point itself is left to the lower divisions, and its mark
            // keeps SmoothDivisionSteps from ramping there.
            if (IsFlatJunction(division, i, tolerance)) {
                junctionMarks_[p] = 1;
                run = false;
            } else {
                take = true;
            }
        }
        if (take) {
            sourceMarks_[p] = static_cast<uint16_t>(c.gainOffset);
            finalTrace_[p] = ClipLevel(static_cast<int64_t>(level) + c.gainOffset + c.adjustment);
        }
    }
    // Without a flat junction the lower division inherits this adjustment, so a correction found
    // higher up carries on down the trace.
    if (below.adjustmentSet == 0) {
        below.adjustment = c.adjustment;
        below.adjustmentSet = 1;
    }
}

// Runs last and fills the points still unmarked. Level 0 stays 0 rather than being lifted by the
// adjustment, and an adjustment that would push a level below zero is dropped for that point: 200
// with -300 stays 200.
void CAcqDataBuffer::MergeDivisionZero()
{
    const AcqDivisionRecord& zero = divisions_.front();
    for (int32_t i = 0; i < zero.pointCount; ++i) {
        const size_t p = static_cast<size_t>(i);
        if (sourceMarks_[p] != 0) {
            continue;
        }
        const int32_t level = zero.trace[p];
        const int64_t adjusted = static_cast<int64_t>(level) + zero.adjustment;
        finalTrace_[p] = level == 0 ? 0 : ClipLevel(adjusted < 0 ? level : adjusted);
    }
}

void CAcqDataBuffer::SmoothDivisionSteps()
{
    if (!HasSamplingInterval()) {
        return;
    }
    // The product is formed in 64 bits before the division. A checked pulse width of 1000 at
    // interval 4000 gives 50000 / 4000 = 12 points.
    const int32_t window = std::max(
        static_cast<int32_t>(static_cast<int64_t>(lumidoc::values::CheckPulseWidthOrFail(pulseWidth_)) *
                             kStepWindowFactor / samplingInterval_),
        kMinStepWindow);
    for (int32_t i = 0; i + window < tracePointCount_; ++i) {
        const size_t p = static_cast<size_t>(i);
        const size_t j = p + 1;
        // Only a fall to a smaller gain offset with a rising level is treated; marked junctions
        // are already aligned.
        if (sourceMarks_[p] <= sourceMarks_[j] || junctionMarks_[j] == 1 || finalTrace_[p] >= finalTrace_[j]) {
            continue;
        }
        // The source falls to a division of smaller gain offset and the level
        // steps up: ramp down to it from the last higher point before.
        const int32_t target = finalTrace_[j];
        int32_t k = static_cast<int32_t>(j) - 1;
        const int32_t stop = static_cast<int32_t>(j) - window;
        // If no higher point lies within the window, or the search reaches index 0, the step stays
        // as it is.
        while (k > 0 && k >= stop && finalTrace_[static_cast<size_t>(k)] <= target) {
            --k;
        }
        if (k <= 0 || k < stop) {
            continue;
        }
        // From 1400 at k to 1000 four points later the slope is 100, so the points between become
        // 1300, 1200 and 1100. The search has moved back at least once, so the divisor is 2 or
        // more.
        const double slope = static_cast<double>(finalTrace_[static_cast<size_t>(k)] - target) /
                             (static_cast<int32_t>(j) - k);
        double value = finalTrace_[static_cast<size_t>(k)];
        for (int32_t m = k + 1; m < static_cast<int32_t>(j); ++m) {
            value -= slope;
            finalTrace_[static_cast<size_t>(m)] = ClipLevel(static_cast<int64_t>(value + 0.5));
        }
    }
}

// Converts, merges, smooths the steps and sets the two level limits. A stop requested before the
// start returns true with the trace and both limits untouched, so true does not prove that a new
// trace exists.
bool CAcqDataBuffer::BuildDividedTrace(int32_t tolerance, int32_t& firstLevelLimit, int32_t& endLevelLimit,
                                       bool filterDivisionZero, bool dither, int32_t correction, int32_t modulus,
                                       int32_t floorCount, bool unitFlag)
{
    if (AveragingStopRequested.load() != 0) {
        return true;
    }
    int32_t highest = 0;
    if (!HasSamplingInterval() || !FindHighestDivision(highest)) {
        return false;
    }
    // Each division up to the highest must fit the one below it; a single misfit refuses the build
    // before anything is converted.
    for (int32_t division = highest; division >= 1; --division) {
        if (!IsDivisionConsistent(division)) {
            return false;
        }
    }
    if (tolerance < kMinTolerance || tolerance > kMaxTolerance) {
        return false;
    }
    for (int32_t division = 0; division <= highest; ++division) {
        // A failed conversion leaves the division's previous levels.
        if (division == 0 && !filterDivisionZero && divisions_.front().converted == 0) {
            ConvertDivision(0, false, false, correction, modulus, floorCount, unitFlag);
        } else {
            ConvertDivision(division, true, dither, correction, modulus, floorCount, unitFlag);
        }
    }
    const uint16_t divisionOneMark = static_cast<uint16_t>(divisions_[1].gainOffset);
    // Points taken from division 1 are opened again, so that divisions 1 and 0 share them out
    // anew. Marks of higher divisions survive.
    std::replace(sourceMarks_.begin(), sourceMarks_.end(), divisionOneMark, uint16_t{0});
    AcqDivisionRecord& zero = divisions_.front();
    zero.adjustment = 0;
    zero.adjustmentSet = 0;
    // The first build merges all divisions. Later ones repeat only division 1 and rely on the
    // points and adjustments that the higher divisions left.
    if (firstBuildDone_ == 0) {
        for (int32_t division = highest; division >= 1; --division) {
            MergeDivision(division, tolerance);
        }
        firstBuildDone_ = 1;
    } else if (highest >= 1) {
        MergeDivision(1, tolerance);
    }
    MergeDivisionZero();
    tracePointCount_ = zero.pointCount;
    const int32_t highestGain = divisions_[static_cast<size_t>(highest)].gainOffset;
    firstLevelLimit = highestGain + kFirstLevelLimitAddend;
    SmoothDivisionSteps();
    // The adjustment of division 0 is final only after the merge of division 1. With highest gain
    // 20000 and adjustment 300 the limits are 51500 and 56419.
    endLevelLimit = highestGain + zero.adjustment + kEndLevelLimitAddend;
    // A stop at this stage skips only the epsilon smoothing; the merged trace and the limits are
    // already in place.
    if (AveragingStopRequested.load() != 0) {
        return true;
    }
    if (ReadFilterAdjust() == 0 && EpsilonSmooth(tracePointCount_)) {
        CopySmoothingOutput(tracePointCount_);
    }
    return true;
}

// Without the filter the sums are converted directly and neither drift correction nor smoothing
// applies. A failure leaves tracePointCount_ at its former value, although the noise statistics
// may already be new.
bool CAcqDataBuffer::BuildTotalTrace(bool smooth, bool useFilter)
{
    if (!IsValidPointCount(totalPointCount_) || !HasSamplingInterval()) {
        return false;
    }
    UserLogTrace(kBuildLogCategory, kTotalBuildTracePoint);
    TotalNoiseStatistics(totalNoiseMedian_, totalNoiseMaximum_, noiseWidth_);
    if (!useFilter) {
        ConvertSumsToLevels(totalPointCount_, totalSums_.data(), totalNoiseMedian_, finalTrace_.data(),
                            totalShotCount_, totalLevelOffset_);
        tracePointCount_ = totalPointCount_;
        return true;
    }
    // Logged before the filter is fed; only the next trace point shows that feeding succeeded.
    UserLogTrace(kBuildLogCategory, kFilterFedTracePoint);
    if (!FeedFilter(totalSums_.data(), totalPointCount_, totalNoise_.data(), attenuation_, totalShotCount_,
                    static_cast<uint32_t>(noiseWidth_))) {
        return false;
    }
    UserLogTrace(kBuildLogCategory, kFilterSetTracePoint);
    // The drift correction belongs to the smoothing path; ApplyWithLog is always followed by the
    // plain conversion.
    const bool drifting = smooth && totalDriftCoefficient_ != 0;
    if (smooth) {
        if (!filter_.Apply(0)) {
            return false;
        }
    } else {
        UserLogTrace(kBuildLogCategory, kLogFilterStartTracePoint);
        const bool applied = filter_.ApplyWithLog();
        UserLogTrace(kBuildLogCategory, kLogFilterEndTracePoint);
        if (!applied) {
            return false;
        }
    }
    const uint32_t* filtered = filter_.GetFilteredData();
    if (filtered == nullptr) {
        return false;
    }
    if (drifting) {
        ConvertSumsToLevelsWithDrift(totalPointCount_, filtered, totalNoiseMedian_, totalDriftCoefficient_,
                                     finalTrace_.data(), totalShotCount_, totalLevelOffset_);
    } else {
        ConvertSumsToLevels(totalPointCount_, filtered, totalNoiseMedian_, finalTrace_.data(), totalShotCount_,
                            totalLevelOffset_);
    }
    if (smooth && ReadFilterAdjust() == 0 && EpsilonSmooth(totalPointCount_)) {
        CopySmoothingOutput(totalPointCount_);
    }
    tracePointCount_ = totalPointCount_;
    return true;
}
