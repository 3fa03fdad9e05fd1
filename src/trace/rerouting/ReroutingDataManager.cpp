/*
 * Keeps the settings of a rerouting project and maps a fibre number and core index to one of 100
 * fixed entries. Initialise must run before the entries are used, since it also gives each one its
 * pointer back to this manager, through which its phases learn the wavelength count. The
 * range-checked setters answer false and leave the old value on bad input. Changing the first
 * fibre or the highest core index moves no entry data; it only changes which entry a fibre and
 * core lead to.
 */
#include "trace/rerouting/ReroutingDataManager.h"

#include <algorithm>

namespace {

// Must not exceed the four traces of a fibre phase, or the added wavelengths would have no trace.
constexpr int32_t kReroutingMaxWavelengthCount = 4;
constexpr int32_t kReroutingMaxFiberNumber = 9999;
constexpr int32_t kReroutingMaxCoreIndex = 9;
constexpr int32_t kLowestThreshold = 10;
constexpr int32_t kHighestThreshold = 99999;

} // namespace

void CReroutingDataManager::Initialise()
{
    wavelengthCount_ = 1;
    firstFiber_ = 1;
    projectSetting_ = 2;
    fiberCount_ = 10;
    maxCoreIndex_ = 9;
    listSetting1_ = 1;
    listSetting2_ = 0;
    listFlag1_ = 1;
    listFlag2_ = 1;
    columns_ = kDefaultColumns;
    viewSetting1_ = 0;
    viewSetting2_ = 0;
    viewSetting3_ = 0;
    judgement_ = Judgement{};
    // Taken after the reset, so that a restore gives back these defaults and not an older
    // judgement.
    SaveJudgementSnapshot();
    for (CReroutingFiberParameter& entry : entries_) {
        entry.Initialise();
        // Without this pointer a phase sees no traces in use, and its SetMeasured would change
        // nothing.
        entry.AttachDataManager(this);
    }
    common_.Initialise();
}

bool CReroutingDataManager::StoreInRange(uint16_t& field, int32_t value, int32_t low, int32_t high)
{
    // Compared at full width before the cast: 65537 is refused here, while the cast alone would
    // turn it into 1.
    if (value < low || value > high) {
        return false;
    }
    field = static_cast<uint16_t>(value);
    return true;
}

bool CReroutingDataManager::SetWavelengthCount(int32_t count)
{
    if (count < 0 || count > kReroutingMaxWavelengthCount) {
        return false;
    }
    wavelengthCount_ = count;
    return true;
}

bool CReroutingDataManager::SetProjectSetting(int32_t value)
{
    return StoreInRange(projectSetting_, value, 0, 2);
}

bool CReroutingDataManager::SetFirstFiberNumber(int32_t number)
{
    if (number < 1 || number > kReroutingMaxFiberNumber) {
        return false;
    }
    firstFiber_ = number;
    return true;
}

bool CReroutingDataManager::SetFiberCount(int32_t count)
{
    // The core count plays no part here: 20 fibres with 10 cores each are accepted, and
    // GetFiberEntry then answers null from the eleventh fibre on.
    if (count < 1 || count > kEntryCount) {
        return false;
    }
    fiberCount_ = count;
    return true;
}

bool CReroutingDataManager::SetMaxCoreIndex(int32_t index)
{
    return StoreInRange(maxCoreIndex_, index, 0, kReroutingMaxCoreIndex);
}

bool CReroutingDataManager::SetListSetting1(int32_t value)
{
    return StoreInRange(listSetting1_, value, 0, 1);
}

bool CReroutingDataManager::SetListSetting2(int32_t value)
{
    return StoreInRange(listSetting2_, value, 0, 1);
}

bool CReroutingDataManager::SetListColumn(int32_t value, int32_t column, int32_t row)
{
    if (column < 0 || column >= kColumnCount || row < 0 || row >= kColumnRows) {
        return false;
    }
    columns_[static_cast<size_t>(row)][static_cast<size_t>(column)] = static_cast<uint16_t>(value);
    return true;
}

uint16_t CReroutingDataManager::GetListColumn(int32_t column, int32_t row) const
{
    if (column < 0 || column >= kColumnCount || row < 0 || row >= kColumnRows) {
        return 0;
    }
    return columns_[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

bool CReroutingDataManager::SetViewSetting1(int32_t value)
{
    return StoreInRange(viewSetting1_, value, 0, 3);
}

bool CReroutingDataManager::SetViewSetting2(int32_t value)
{
    return StoreInRange(viewSetting2_, value, 0, 3);
}

bool CReroutingDataManager::SetJudgementThreshold(int32_t threshold)
{
    if (threshold < kLowestThreshold || threshold > kHighestThreshold) {
        return false;
    }
    judgement_.threshold = threshold;
    return true;
}

bool CReroutingDataManager::SetJudgementMode(int32_t mode)
{
    return StoreInRange(judgement_.mode, mode, 0, 2);
}

bool CReroutingDataManager::SetJudgementLimit(int32_t index, int32_t value)
{
    if (index < 0 || index >= kJudgementLimits) {
        return false;
    }
    judgement_.limits[static_cast<size_t>(index)] = value;
    return true;
}

int32_t CReroutingDataManager::GetJudgementLimit(int32_t index) const
{
    return index >= 0 && index < kJudgementLimits ? judgement_.limits[static_cast<size_t>(index)] : 0;
}

bool CReroutingDataManager::IsJudgementChanged() const
{
    // The comparison covers the on flag too, so switching the judgement on after a snapshot taken
    // while it was off is a change by itself.
    return judgement_.on != 0 && !(judgement_ == snapshot_);
}

CReroutingFiberParameter* CReroutingDataManager::GetFiberEntry(int32_t fiberNumber, int32_t coreIndex)
{
    if (fiberNumber < firstFiber_ || fiberNumber > GetLastFiberNumber() || coreIndex < 0 || coreIndex > maxCoreIndex_) {
        return nullptr;
    }
    // The cores of one fibre lie side by side. With first fibre 1 and highest core index 9, fibre
    // 3 core 4 gives 4 + 2 * 10 = 24.
    const int32_t index = coreIndex + (fiberNumber - firstFiber_) * (maxCoreIndex_ + 1);
    return index < kEntryCount ? &entries_[static_cast<size_t>(index)] : nullptr;
}

bool CReroutingDataManager::HasMeasuredPhase() const
{
    // Looks at all 100 entries, whatever the fibre count. With a wavelength count of 0 each phase
    // counts as measured, so the answer is true.
    return std::any_of(entries_.begin(), entries_.end(),
                       [](const CReroutingFiberParameter& entry) { return entry.IsAnyPhaseMeasured(); });
}
