/*
 * Keeps the inputs and settings of a filter stage and controls when its result can be read.
 * Setters record values without filtering, and arrays are kept as pointers, so the caller's data
 * must stay alive until the stage has run. A stage such as the median checks IsReady, fills the
 * output and ends with MarkDone, which opens GetFilteredData.
 */
#include "analysis/filters/LinearDataFilter.h"

// Attenuation, run flag, base epsilon, service settings and the output's contents survive a reset.
bool CLinearDataFilter::Reset()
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
    return true;
}

bool CLinearDataFilter::SetData(const uint32_t* data)
{
    data_ = data;
    return true;
}

bool CLinearDataFilter::SetPointCount(int32_t count)
{
    // A refused count leaves the previous one in force; 0 is accepted here but keeps IsReady
    // false.
    if (count < 0 || count > kMaxPoints) {
        return false;
    }
    count_ = count;
    return true;
}

bool CLinearDataFilter::SetExtraData(const uint32_t* extra)
{
    extraData_ = extra;
    return true;
}

bool CLinearDataFilter::SetExtraValue(uint32_t value)
{
    extraValue_ = value;
    return true;
}

bool CLinearDataFilter::SetWavelength(int32_t nm)
{
    wavelength_ = nm;
    return true;
}

bool CLinearDataFilter::SetPulseWidth(int32_t ns)
{
    pulseWidth_ = ns;
    return true;
}

bool CLinearDataFilter::SetAttenuation(int32_t milliDb)
{
    attenuation_ = milliDb;
    return true;
}

bool CLinearDataFilter::SetSamplingInterval(int32_t tenfold)
{
    samplingInterval_ = tenfold;
    return true;
}

bool CLinearDataFilter::SetAverageCount(int32_t count)
{
    averageCount_ = count;
    return true;
}

const uint32_t* CLinearDataFilter::GetFilteredData() const { return ready_ ? output_.data() : nullptr; }

bool CLinearDataFilter::Filter(uint32_t /*threshold*/) { return false; }

bool CLinearDataFilter::IsReady() const
{
    return data_ != nullptr && count_ != 0 && extraData_ != nullptr && extraValue_ != 0;
}

bool CLinearDataFilter::MarkDone()
{
    if (data_ == nullptr) {
        return false;
    }
    ready_ = true;
    return true;
}
