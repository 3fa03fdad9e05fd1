#include "trace/model/ValueRules.h"

#include <algorithm>

namespace value_rules {

namespace {

constexpr int32_t kLowestBackscatter = -64990;
constexpr int32_t kHighestBackscatter = -10000;
constexpr int32_t kLowestGroupIndex = 130000;
constexpr int32_t kHighestGroupIndex = 179999;

} // namespace

int32_t Quantise(int32_t value, const ThresholdRange& range)
{
    const int32_t clamped = std::clamp(value, range.lowest, range.highest);
    return clamped - clamped % range.step;
}

int32_t ClampGroupIndex(int32_t index)
{
    return std::clamp(index, kLowestGroupIndex, kHighestGroupIndex);
}

int32_t ClampBackscatter(int32_t milliDb)
{
    return milliDb > kHighestBackscatter ? kHighestBackscatter : std::max(milliDb, kLowestBackscatter);
}

bool FitAcquisitionOffset(int32_t offset, int32_t interval, int32_t pointCount, int32_t range, int32_t& fitted)
{
    if (offset > kMaxRange) {
        return false;
    }
    int32_t value = std::max(offset, 0);
    value -= value % 10;
    if (interval > 0) {
        value -= value % interval;
    }
    // 64 bits: count x interval exceeds 32 bits for long traces.
    const int64_t span = int64_t{pointCount} * interval;
    if (range < value + span) {
        value = static_cast<int32_t>(std::max<int64_t>(range - span, 0));
    }
    fitted = value;
    return true;
}

} // namespace value_rules
