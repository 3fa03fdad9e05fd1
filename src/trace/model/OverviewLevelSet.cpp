#include "trace/model/OverviewLevelSet.h"

namespace {

constexpr uint16_t kNoLevel16 = 65535;

} // namespace

void COverviewLevelSet::Clear()
{
    count_ = kMaxLevels;
    levels_.fill(kNoLevel);
}

bool COverviewLevelSet::SetLevelCount(int32_t count)
{
    if (count < 2 || count > kMaxLevels) {
        return false;
    }
    count_ = count;
    return true;
}

const int32_t* COverviewLevelSet::EmptyLevels()
{
    static constexpr Levels kEmpty = MakeEmpty();
    return kEmpty.data();
}

bool COverviewLevelSet::StoreLevels(const int32_t* source, int32_t count)
{
    if (!IsLevelSpan(source, count)) {
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        levels_[static_cast<size_t>(i)] = source[i];
    }
    return true;
}

bool COverviewLevelSet::StoreLevels16(const uint16_t* source, int32_t count, bool mapNoLevel)
{
    if (!IsLevelSpan(source, count)) {
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        const uint16_t value = source[i];
        levels_[static_cast<size_t>(i)] = mapNoLevel && value == kNoLevel16 ? kNoLevel : int32_t{value};
    }
    return true;
}
