#include "analysis/filters/AcquisitionDataFilter.h"

#include <algorithm>

#include "platform/status/UserLog.h"

namespace {
constexpr int32_t kAcquisitionFilterLogCategory = 42;
} // namespace

bool CAcquisitionDataFilter::Reset()
{
    data_ = nullptr;
    count_ = 0;
    extraData_ = nullptr;
    extraValue_ = 0;
    wavelength_ = 0;
    pulseWidth_ = 0;
    samplingInterval_ = 0;
    averageCount_ = 0;
    ready_ = false;
    kind_ = 0;
    epsilon_.Reset();
    median_.Reset();
    return true;
}

bool CAcquisitionDataFilter::SetData(const uint32_t* data)
{
    data_ = data;
    return true;
}

bool CAcquisitionDataFilter::SetPointCount(int32_t count)
{
    count_ = count;
    return true;
}

bool CAcquisitionDataFilter::SetExtraData(const uint32_t* extra)
{
    extraData_ = extra;
    return true;
}

bool CAcquisitionDataFilter::SetExtraValue(uint32_t value)
{
    extraValue_ = value;
    return true;
}

bool CAcquisitionDataFilter::SetWavelength(int32_t nm)
{
    wavelength_ = nm;
    return true;
}

bool CAcquisitionDataFilter::SetPulseWidth(int32_t ns)
{
    pulseWidth_ = ns;
    return true;
}

bool CAcquisitionDataFilter::SetAttenuation(int32_t milliDb)
{
    attenuation_ = milliDb;
    return true;
}

bool CAcquisitionDataFilter::SetSamplingInterval(int32_t interval)
{
    samplingInterval_ = interval;
    return true;
}

bool CAcquisitionDataFilter::SetAverageCount(int32_t count)
{
    averageCount_ = count;
    return true;
}

const uint32_t* CAcquisitionDataFilter::GetFilteredData() const { return ready_ ? result_.data() : nullptr; }

bool CAcquisitionDataFilter::SetFilterKind(int32_t kind)
{
    if (kind < 0 || kind == 6 || kind > 9) {
        return false;
    }
    kind_ = kind;
    return true;
}

void CAcquisitionDataFilter::SetServiceSettings(const FilterServiceSettings& settings)
{
    service_ = settings;
    epsilon_.SetServiceSettings(settings);
    median_.SetServiceSettings(settings);
}

bool CAcquisitionDataFilter::RunStage(CLinearDataFilter& stage, const uint32_t* data, uint32_t threshold,
                                      uint8_t runFlag)
{
    if (!stage.SetWavelength(wavelength_) || !stage.SetPulseWidth(pulseWidth_) ||
        !stage.SetAttenuation(attenuation_) || !stage.SetSamplingInterval(samplingInterval_ * 10) ||
        !stage.SetAverageCount(averageCount_)) {
        return false;
    }
    if (!stage.SetData(data) || !stage.SetPointCount(count_) || !stage.SetExtraData(extraData_) ||
        !stage.SetExtraValue(extraValue_)) {
        return false;
    }
    stage.SetRunFlag(runFlag);
    stage.SetFilterKind(kind_);
    stage.SetBaseEpsilon(baseEpsilon_);
    return stage.Filter(threshold);
}

bool CAcquisitionDataFilter::StoreResult(const uint32_t* source)
{
    // More points than the result holds are refused like a missing source.
    if (source == nullptr || count_ < 0 || count_ > kMaxPoints) {
        return false;
    }
    std::copy_n(source, count_, result_.data());
    ready_ = true;
    return true;
}

bool CAcquisitionDataFilter::Apply(uint32_t threshold)
{
    if (!FilterIsOn()) {
        return count_ > 0 && StoreResult(data_);
    }
    if (!epsilon_.SetWavelength(wavelength_) || !epsilon_.SetPulseWidth(pulseWidth_)) {
        return false;
    }
    epsilon_.SetFilterKind(kind_);
    if (epsilon_.UsesTwoPass()) {
        epsilon_.SetSecondPass(0);
        if (!RunStage(epsilon_, data_, threshold, 1)) {
            return false;
        }
        std::copy_n(epsilon_.Output(), count_, intermediate_.data());
        epsilon_.SetSecondPass(1);
        if (!RunStage(epsilon_, intermediate_.data(), threshold, 1)) {
            return false;
        }
    } else {
        epsilon_.SetSecondPass(1);
        if (!RunStage(epsilon_, data_, threshold, 1)) {
            return false;
        }
    }
    return RunStage(median_, epsilon_.Output(), threshold, 1) && StoreResult(median_.Output());
}

bool CAcquisitionDataFilter::ApplyWithLog()
{
    UserLogTrace(kAcquisitionFilterLogCategory, 80);
    if (!FilterIsOn()) {
        return count_ >= 1 && StoreResult(data_);
    }
    UserLogTrace(kAcquisitionFilterLogCategory, 81);
    epsilon_.SetSecondPass(1);
    if (!RunStage(epsilon_, data_, 0, 0)) {
        return false;
    }
    UserLogTrace(kAcquisitionFilterLogCategory, 82);
    if (!RunStage(median_, epsilon_.Output(), 0, 0)) {
        return false;
    }
    UserLogTrace(kAcquisitionFilterLogCategory, 83);
    return StoreResult(median_.Output());
}
