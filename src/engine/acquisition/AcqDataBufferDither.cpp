// CAcqDataBuffer: the corrected baseline of long spans and the dithered
// conversion that replaces their noise floor by pseudo-random levels.

#include "engine/acquisition/AcqDataBuffer.h"

#include "analysis/filters/LinearToLevel.h"
#include "measure/OtdrUnitCapabilities.h"
#include "params/AcquisitionRecord.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <span>

// One row of a baseline correction table: key = sampling interval x point
// count.
struct AcqBaselineCorrectionRow {
    int64_t key;
    int32_t samplingInterval;
    double factor; // f
    double scale;  // h
};

namespace {

using Row = AcqBaselineCorrectionRow;
// Extra rows would not compile, while missing ones would be filled with zeros without a message,
// so this count must follow the tables.
constexpr size_t kCorrectionRows = 10;
using CorrectionTable = std::array<Row, kCorrectionRows>;

// The keys are exact products: 50000000 is 12500 points at interval 4000 or 3125 points at 16000.
// The interval is stored beside the key because the product alone cannot tell these two apart.
constexpr int64_t kK1 = 50000000;
constexpr int64_t kK2 = 100000000;
constexpr int64_t kK3 = 150000000;
constexpr int64_t kK4 = 200000000;
constexpr int64_t kK5 = 256000000;

constexpr CorrectionTable kType4At1310 = {{
    {kK1, 4000, 0.7, 1.0},        {kK2, 4000, 0.7, 1.0},        {kK3, 4000, 0.6, 1.0549},
    {kK4, 4000, 0.45, 1.0549},    {kK5, 4000, 0.4, 1.0549},     {kK1, 16000, 0.7, 1.0},
    {kK2, 16000, 0.6878, 1.0215}, {kK3, 16000, 0.5622, 1.0549}, {kK4, 16000, 0.4219, 1.0549},
    {kK5, 16000, 0.4, 1.0549},
}};
constexpr CorrectionTable kType4At1550 = {{
    {kK1, 4000, 0.85, 1.0},       {kK2, 4000, 0.85, 1.0},       {kK3, 4000, 0.75, 1.0855},
    {kK4, 4000, 0.55, 1.1869},    {kK5, 4000, 0.3, 1.2574},     {kK1, 16000, 0.85, 1.0},
    {kK2, 16000, 0.8388, 1.0168}, {kK3, 16000, 0.7072, 1.1109}, {kK4, 16000, 0.4941, 1.2085},
    {kK5, 16000, 0.2514, 1.2601},
}};
constexpr CorrectionTable kTypes3And6At1310 = {{
    {kK1, 4000, 0.6, 1.0},      {kK2, 4000, 0.6, 1.0},        {kK3, 4000, 0.35, 1.0275},
    {kK4, 4000, 0.3, 1.0254},   {kK5, 4000, 0.2, 1.0243},     {kK1, 16000, 0.6, 1.0},
    {kK2, 16000, 0.55, 0.9898}, {kK3, 16000, 0.3, 1.0157},    {kK4, 16000, 0.25, 1.0211},
    {kK5, 16000, 0.15, 1.0319},
}};
constexpr CorrectionTable kTypes3And6At1550 = {{
    {kK1, 4000, 0.65, 0.9008},      {kK2, 4000, 0.65, 0.9008},      {kK3, 4000, 0.4, 1.0},
    {kK4, 4000, 0.25, 1.0283},      {kK5, 4000, 0.15, 1.0481},      {kK1, 16000, 0.65, 0.9008},
    {kK2, 16000, 0.65, 0.8934},     {kK3, 16000, 0.3583, 1.0093},   {kK4, 16000, 0.2216, 1.0481},
    {kK5, 16000, 0.1386, 1.0583},
}};
constexpr CorrectionTable kTypes3And6Other = {{
    {kK1, 4000, 0.75, 0.8504},  {kK2, 4000, 0.75, 0.8504},  {kK3, 4000, 0.3, 1.0},
    {kK4, 4000, 0.2, 1.0335},   {kK5, 4000, 0.1, 1.0588},   {kK1, 16000, 0.75, 0.8504},
    {kK2, 16000, 0.75, 0.8504}, {kK3, 16000, 0.25, 1.0189}, {kK4, 16000, 0.15, 1.0485},
    {kK5, 16000, 0.05, 1.08},
}};

// The correction table of a unit type and wavelength; null when none.
const CorrectionTable* FindCorrectionTable(int32_t unitType, int32_t wavelength)
{
    // Type 4 has no table for other wavelengths, whereas types 3 and 6 fall back to a common one.
    // Without a table CorrectBaseline returns the baseline unchanged.
    if (unitType == 4) {
        return wavelength == 1310 ? &kType4At1310 : wavelength == 1550 ? &kType4At1550 : nullptr;
    }
    if (unitType == 3 || unitType == 6) {
        return wavelength == 1310 ? &kTypes3And6At1310 : wavelength == 1550 ? &kTypes3And6At1550 : &kTypes3And6Other;
    }
    return nullptr;
}

constexpr int32_t kCorrectionIntervalUnit = 4000;
constexpr double kCorrectionScaleCentre = 1000.0;
constexpr double kCorrectionScaleFactor = 0.000001;
// The gain curve of the baseline at 1310 nm and at the other wavelengths.
constexpr double kGain1310Numerator = 17000000.0;
constexpr double kGain1310Exponent = -0.000253;
constexpr double kGain1310Denominator = 16957635.0;
constexpr double kGainOtherBase = 1.00057;
constexpr double kGainOtherSlope = 0.00000000903342;

// Dithering applies to long spans of long pulses on these units.
constexpr int64_t kDitherMinimumSpan = 50000000;
constexpr int32_t kDitherMinimumPulseWidth = 10000;
// Points up to this index never count as noise floor.
constexpr int32_t kFloorCountStart = 10;
// A strong point reaches 14 dB; the scan covers 5000 points at intervals up
// to 4000, fewer above.
constexpr int32_t kStrongPointLevel = 14000;
constexpr int32_t kStrongPointScan = 5000;

bool IsDitherUnitType(int32_t unitType) { return unitType == 3 || unitType == 4 || unitType == 6; }

// A value truncated to unsigned 32 bits, held at its range; NaN gives fallback.
uint32_t TruncateToUint32(double value, uint32_t fallback)
{
    // NaN has to be caught first, because clamp would let it through and its conversion to an
    // integer is undefined.
    if (std::isnan(value)) {
        return fallback;
    }
    return static_cast<uint32_t>(std::clamp(std::trunc(value), 0.0,
                                            static_cast<double>(std::numeric_limits<uint32_t>::max())));
}

} // namespace

// Gives 0 when there is no record, no unit or no readable type. No correction table and no
// dithering applies to 0, so such a unit gets the plain treatment.
int32_t CAcqDataBuffer::UnitType() const
{
    uint16_t type = 0;
    const COtdrUnitSpec* unit = record_ != nullptr ? record_->GetOtdrUnitSpec() : nullptr;
    return unit != nullptr && unit->GetUnitType(&type) ? type : 0;
}

// The match is exact, with no interpolation: at interval 4000, 12500 points find a row but 12501
// find none. The row belongs to a constant table, so the pointer stays valid.
const AcqBaselineCorrectionRow* CAcqDataBuffer::FindCorrectionRow(int32_t pointCount) const
{
    const CorrectionTable* table = FindCorrectionTable(UnitType(), wavelength_);
    if (table == nullptr) {
        return nullptr;
    }
    const int64_t key = static_cast<int64_t>(samplingInterval_) * pointCount;
    for (const Row& row : *table) {
        if (row.key == key && row.samplingInterval == samplingInterval_) {
            return &row;
        }
    }
    return nullptr;
}

double CAcqDataBuffer::LookupCorrectionFactor(int32_t pointCount) const
{
    const Row* row = FindCorrectionRow(pointCount);
    return row != nullptr ? row->factor : 0.0;
}

double CAcqDataBuffer::LookupCorrectionScale(int32_t pointCount) const
{
    const Row* row = FindCorrectionRow(pointCount);
    return row != nullptr ? row->scale : 0.0;
}

// Gives the threshold for one point, since the noise baseline is not taken as constant along the
// trace. A missing table row or a correction of 0 switches this off and returns the baseline as it
// came.
uint32_t CAcqDataBuffer::CorrectBaseline(int32_t point, uint32_t baseline, int32_t correction,
                                         int32_t pointCount) const
{
    double position = point;
    // The gain curves count in steps of 4000, so at interval 16000 the point index is multiplied
    // by 4. The quotient is a whole number, and shorter intervals are not rescaled.
    if (samplingInterval_ > kCorrectionIntervalUnit) {
        position *= samplingInterval_ / kCorrectionIntervalUnit;
    }
    const double factor = LookupCorrectionFactor(pointCount);
    if (factor == 0.0) {
        return baseline;
    }
    const double scale = LookupCorrectionScale(pointCount);
    if (scale == 0.0 || correction == 0) {
        return baseline;
    }
    // At factor 0.85, scale 1 and correction 1000, k is -0.15. For baseline 10000 at 1550 nm and
    // position 0 the result is trunc(8504.845) + 1500 = 10004. Raising the correction to 2000 adds
    // 0.001 to k and lowers the threshold by about 10.
    const double k = (factor - 1.0) + (correction / scale - kCorrectionScaleCentre) * kCorrectionScaleFactor;
    double gain = 0.0;
    if (wavelength_ == 1310) {
        // Zero raised to a negative power is infinite, so position 0 needs its own value.
        gain = position == 0.0 ? 0.0
                               : kGain1310Numerator * std::pow(position, kGain1310Exponent) / kGain1310Denominator;
    } else {
        gain = kGainOtherBase - kGainOtherSlope * position;
    }
    const double b = baseline;
    return TruncateToUint32(std::trunc(b * gain * factor) - b * k, baseline);
}

// Only a division without gain offset is dithered. At interval 4000 the span is reached from 12500
// points on, since 12500 x 4000 = 50000000.
bool CAcqDataBuffer::NeedsNoiseDither(const AcqDivisionRecord& division) const
{
    return IsDitherUnitType(UnitType()) &&
           static_cast<int64_t>(division.pointCount) * samplingInterval_ >= kDitherMinimumSpan &&
           pulseWidth_ >= kDitherMinimumPulseWidth && division.gainOffset == 0;
}

// Stores the new point count and clears the adjustment before the test, so division 0 is changed
// even when the answer is false.
bool CAcqDataBuffer::PrepareLongSpanReprocess(int32_t pointCount)
{
    AcqDivisionRecord& division = divisions_[0];
    division.pointCount = pointCount;
    division.adjustment = 0;
    return NeedsNoiseDither(division) && IsUnitType4(true);
}

// Lists strong points after start in ascending order, ended by a 0. Index 0 can serve as the end
// mark because the scan begins at start + 1. The array needs one entry beyond kStrongPointLimit
// for the mark of a full list.
void CAcqDataBuffer::FindStrongPoints(int32_t count, const uint32_t* sums, uint32_t baseline, int32_t start,
                                      int32_t shotOffset, int32_t levelOffset)
{
    // At interval 16000 the scan covers 5000 / 4 = 1250 points, which keeps the distance covered
    // the same.
    const int32_t scan = samplingInterval_ <= kCorrectionIntervalUnit
                             ? kStrongPointScan
                             : kStrongPointScan / (samplingInterval_ / kCorrectionIntervalUnit);
    const int32_t last = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(start) + scan, count - 1));
    size_t listed = 0;
    for (int32_t i = start + 1; i <= last && listed < kStrongPointLimit; ++i) {
        if (sums[i] > baseline && LinearToLevel(sums[i], baseline, shotOffset, levelOffset) >= kStrongPointLevel) {
            noizeFilterEject_[listed++] = i;
        }
    }
    noizeFilterEject_[listed] = 0;
}

// Converts measured levels until enough floor points have been seen, then replaces the rest by
// small pseudo-random values. Strong points found behind the first floor point delay this, so that
// a late reflection keeps its shape. On return ditherStart_ is the first dithered point, or 0 if
// dithering did not begin.
void CAcqDataBuffer::ConvertSumsToLevelsWithNoiseDither(int32_t count, const uint32_t* sums, uint32_t baseline,
                                                        uint16_t* levels, int32_t shots, int32_t levelOffset,
                                                        int32_t correction, int32_t modulus, int32_t floorCount,
                                                        bool unitFlag)
{
    const int32_t shotOffset = ShotCountOffset(shots);
    // Entries run from 1 to modulus. The added 1 matters, as each entry is later used as a
    // divisor.
    if (modulus > 0) {
        std::minstd_rand generator(ditherSeedSource_());
        for (uint32_t& entry : noizeUpperThresholdRandomTable_) {
            entry = static_cast<uint32_t>(generator() % static_cast<uint32_t>(modulus)) + 1;
        }
    }
    size_t tableIndex = 0;
    int32_t floorPoints = 0;
    ditherStart_ = 0;
    const bool enabled = IsUnitType4(unitFlag);
    noizeFilterEject_[0] = 0;
    size_t listIndex = 0;
    const bool dithers = floorCount > 0 && modulus > 0 && enabled;

    for (int32_t i = 0; i < count; ++i) {
        const uint32_t threshold = CorrectBaseline(i, baseline, correction, count);
        // Floor points are counted in total, not in a row. With floorCount 3 and floor points at
        // 20, 25 and 26, dithering begins at 27.
        if (dithers && floorPoints >= floorCount) {
            if (ditherStart_ == 0) {
                ditherStart_ = i;
                // Strong points already passed while the floor was being counted must be skipped,
                // or the comparison below would look at an index behind i.
                while (listIndex < kStrongPointLimit && noizeFilterEject_[listIndex] != 0 &&
                       noizeFilterEject_[listIndex] < i) {
                    ++listIndex;
                }
            }
            uint32_t value = 0;
            if (i <= noizeFilterEject_[listIndex]) {
                // Up to the last strong point the measured levels stay.
                if (sums[i] <= threshold) {
                    levels[i] = 0;
                    continue;
                }
                value = sums[i] - threshold;
                // Dithering can only start after the last strong point, so its start moves along
                // with each one.
                if (i == noizeFilterEject_[listIndex]) {
                    ++listIndex;
                    ditherStart_ = i + 1;
                }
            } else {
                // The remainder is smaller than the table entry and so smaller than modulus: sum
                // 1003 with entry 5 gives 3. The baseline passed to LevelOf is 0 because nothing
                // is left to subtract.
                value = sums[i] % noizeUpperThresholdRandomTable_[tableIndex];
            }
            tableIndex = (tableIndex + 1) % noizeUpperThresholdRandomTable_.size();
            levels[i] = LevelOf(value, 0, shotOffset, levelOffset);
            continue;
        }
        if (sums[i] <= threshold) {
            if (i > kFloorCountStart) {
                ++floorPoints;
                // The list is made once, at the first floor point, with that point's threshold as
                // the baseline.
                if (enabled && floorPoints == 1) {
                    FindStrongPoints(count, sums, threshold, i, shotOffset, levelOffset);
                }
            }
            levels[i] = 0;
        } else {
            levels[i] = LevelOf(sums[i], threshold, shotOffset, levelOffset);
        }
    }
}
