/*
 * Turns logarithmic trace levels into reflectance and integrated return loss. The return loss
 * shifts the levels so that the largest lands on the last usable power table entry, sums the
 * table's linear powers and converts the sum back to dB. The table is built on the first lookup
 * and shared by later ones.
 */
#include "platform/values/ReturnLoss.h"

#include "platform/values/Int64.h"
#include "platform/values/MeasurementMath.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lumidoc::values {
namespace {

constexpr int32_t kLastFittingEntry = 48164;
constexpr uint32_t kLastFittingPower = 4293386635u;

const std::array<uint32_t, kLinearPowerTableSize>& LinearPowerTable()
{
    static const auto table = [] {
        std::array<uint32_t, kLinearPowerTableSize> entries{};
        // The loop must end before 48165, since converting a double too large for uint32_t is
        // undefined.
        for (int32_t i = 0; i < kLastFittingEntry; ++i) {
            entries[i] = static_cast<uint32_t>(std::pow(10.0, i / 5000.0));
        }
        entries[kLastFittingEntry] = kLastFittingPower;
        entries[kLastFittingEntry + 1] = 0; // 10^(48165 / 5000) no longer fits
        return entries;
    }();
    return table;
}

} // namespace

uint32_t LookupLinearPower(int32_t offset)
{
    if (offset < 0 || offset >= kLinearPowerTableSize) {
        return 0;
    }
    // Dropping the fraction makes small offsets coarse: 1505 gives 1 and 1506 gives 2.
    return LinearPowerTable()[offset];
}

double ComputeReflectance(double height, int32_t pulseWidth, double backscatter, int32_t* ok)
{
    *ok = 0;
    // The negated test below also rejects a NaN height.
    const double excess = std::pow(10.0, height / 5) - 1;
    if (pulseWidth <= 0 || !(excess > 0)) {
        return 0;
    }
    *ok = 1;
    const double backscatterTerm = -backscatter - (10 * std::log10(pulseWidth) - 30);
    return backscatterTerm - 10 * std::log10(excess);
}

double ComputeIntegratedReturnLoss(ReturnLossRecord* r)
{
    r->ok = 0;
    r->above = 0;
    const uint16_t* s = r->samples;
    // The record carries no sample count, so the caller must ensure that last and index lie inside
    // the array.
    if (s == nullptr || r->x <= 0 || r->z <= 0 || r->first < 0 || r->last < 0 || r->first >= r->last ||
        r->index < 0 || r->threshold < 0) {
        return 0;
    }
    int32_t maxIndex = -1;
    int32_t maxLevel = -1;
    FindMaxSample(s, r->first, r->last, &maxIndex, &maxLevel);
    if (maxIndex < 0 || maxLevel == 0 || s[r->index] == 0) {
        return 0;
    }
    // Levels relative to the largest sample, as offsets into the power table.
    const int32_t base = kLastFittingEntry - maxLevel;
    // A largest level of 30000 gives a base of 18164. Above 48164 the base is negative, and a
    // reference sample that falls below 0 ends the calculation.
    const int32_t e = s[r->index] + base;
    if (e < 0) {
        return 0;
    }
    // Two entries near the top already exceed 32 bits.
    uint64 total;
    for (int32_t i = r->first; i <= r->last; ++i) {
        total.Add(uint64(LookupLinearPower(std::max(0, s[i] + base))));
    }
    const double sum = total.ToDouble();
    if (sum < 0.00001) {
        return 0;
    }
    const double logX = 10 * std::log10(r->x);
    // Doubling e turns the 5 log10 scale into 10 log10, so the shift by base cancels against the
    // same shift inside sum.
    const double result = -10 * std::log10(sum) + (logX - 90) + (30 - (logX + r->backscatter) + 2.0 * e / 1000) +
                          (120 - 10 * std::log10(2 * r->z));
    if (result <= 0) {
        return 0;
    }
    r->ok = 1;
    r->above = maxLevel >= r->threshold ? 1 : 0;
    return result;
}

} // namespace lumidoc::values
