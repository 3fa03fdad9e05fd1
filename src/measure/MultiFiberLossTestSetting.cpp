/*
 * Guards one set of project settings with a single mutex, held for the length of each read or
 * write. Values are copied in and out under the lock, so no caller keeps a pointer into the
 * object. Two separate calls are not atomic together: another task may write between them.
 */
#include "measure/MultiFiberLossTestSetting.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

void CMultiFiberLossTestSetting::SetDefaults()
{
    // One lock over the whole reset keeps readers from seeing some fields reset and others not.
    std::lock_guard lock(mutex_);
    mode_ = 0;
    std::memset(projectName_, 0, sizeof projectName_);
    // The default 0 differs from kUnsetWavelength (-1), so after a reset all three entries count
    // as set and read as 0.
    std::fill(std::begin(wavelength_), std::end(wavelength_), 0);
    layoutFlag_ = 0;
    fibreLimit_ = 100;
    testItem_ = 0;
}

uint32_t CMultiFiberLossTestSetting::GetMode() const
{
    std::lock_guard lock(mutex_);
    return mode_;
}

void CMultiFiberLossTestSetting::SetMode(uint32_t mode)
{
    std::lock_guard lock(mutex_);
    mode_ = mode;
}

void CMultiFiberLossTestSetting::GetProjectName(char* buffer, size_t size) const
{
    if (buffer == nullptr || size == 0) {
        return;
    }
    std::lock_guard lock(mutex_);
    std::snprintf(buffer, size, "%s", projectName_);
}

void CMultiFiberLossTestSetting::SetProjectName(const char* text)
{
    std::lock_guard lock(mutex_);
    std::memset(projectName_, 0, sizeof projectName_);
    if (text != nullptr) {
        // Copying at most 32 characters into the zeroed array leaves the terminator in place.
        std::memcpy(projectName_, text, strnlen(text, kProjectNameSize - 1));
    }
}

int32_t CMultiFiberLossTestSetting::GetWavelength(uint16_t index) const
{
    if (index >= kWavelengthCount) {
        return kUnsetWavelength;
    }
    std::lock_guard lock(mutex_);
    // For index 0 the range is empty and none_of is true, so entry 0 is returned as stored.
    const bool earlierSet = std::none_of(wavelength_, wavelength_ + index,
                                         [](int32_t nm) { return nm == kUnsetWavelength; });
    return earlierSet ? wavelength_[index] : kUnsetWavelength;
}

bool CMultiFiberLossTestSetting::SetWavelength(uint16_t index, int32_t nm)
{
    if (index >= kWavelengthCount) {
        return false;
    }
    std::lock_guard lock(mutex_);
    wavelength_[index] = nm;
    // Setting entry 0 leaves entries 1 and 2 at -1, so a list has to be written in ascending index
    // order.
    std::fill(wavelength_ + index + 1, std::end(wavelength_), kUnsetWavelength);
    return true;
}

uint16_t CMultiFiberLossTestSetting::GetLayoutFlag() const
{
    std::lock_guard lock(mutex_);
    return layoutFlag_;
}

void CMultiFiberLossTestSetting::SetLayoutFlag(uint16_t flag)
{
    std::lock_guard lock(mutex_);
    layoutFlag_ = flag;
}

uint16_t CMultiFiberLossTestSetting::GetFibreLimit() const
{
    std::lock_guard lock(mutex_);
    return fibreLimit_;
}

void CMultiFiberLossTestSetting::SetFibreLimit(uint16_t limit)
{
    std::lock_guard lock(mutex_);
    fibreLimit_ = limit;
}

uint16_t CMultiFiberLossTestSetting::GetTestItem() const
{
    std::lock_guard lock(mutex_);
    return testItem_;
}

void CMultiFiberLossTestSetting::SetTestItem(uint16_t item)
{
    std::lock_guard lock(mutex_);
    testItem_ = item;
}

CMultiFiberLossTestSetting& GetMultiFiberLossTestSetting()
{
    static CMultiFiberLossTestSetting setting;
    return setting;
}
