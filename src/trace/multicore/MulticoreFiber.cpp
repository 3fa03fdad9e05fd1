#include "trace/multicore/MulticoreFiber.h"

#include "trace/multicore/MulticoreFiberProjectDataBase.h"

#include <algorithm>

void CMulticoreFiber::Initialise()
{
    values_ = Values{};
    for (CMulticoreFiberTrace& trace : traces_) {
        trace.Initialise();
    }
    for (CMulticorePowerMeterData& reading : powerMeters_) {
        reading.Initialise();
    }
    inspection_.Initialise();
    label_.Initialise();
}

CMulticoreFiberTrace* CMulticoreFiber::GetTrace(int32_t n)
{
    return n >= 0 && n < kTraceCount ? &traces_[static_cast<size_t>(n)] : nullptr;
}

const CMulticoreFiberTrace* CMulticoreFiber::GetTrace(int32_t n) const
{
    return n >= 0 && n < kTraceCount ? &traces_[static_cast<size_t>(n)] : nullptr;
}

CMulticorePowerMeterData* CMulticoreFiber::GetPowerMeterData(int32_t n)
{
    return n >= 0 && n < kPowerMeterCount ? &powerMeters_[static_cast<size_t>(n)] : nullptr;
}

int32_t CMulticoreFiber::TracesInUse() const
{
    return database_ == nullptr ? 0 : std::clamp(database_->GetWavelengthCount(), 0, kTraceCount);
}

void CMulticoreFiber::ClearTraceData()
{
    for (int32_t i = 0; i < TracesInUse(); ++i) {
        traces_[static_cast<size_t>(i)].SetDataFlag(0);
    }
}

bool CMulticoreFiber::IsFullyMeasured() const
{
    const int32_t count = TracesInUse();
    return count > 0 && CountStoredTraces() == count;
}

int32_t CMulticoreFiber::CountStoredTraces() const
{
    const int32_t count = TracesInUse();
    if (count <= 0) {
        return 0;
    }
    const auto stored = [](const CMulticoreFiberTrace& trace) { return trace.GetDataFlag() != 0; };
    return static_cast<int32_t>(std::count_if(traces_.begin(), traces_.begin() + count, stored));
}

bool CMulticoreFiber::SetMeasured(int32_t flag)
{
    values_.measured = static_cast<uint8_t>(flag);
    if (flag == 1) {
        ClearTraceData();
    }
    return true;
}

int32_t CMulticoreFiber::GetJudgement() const
{
    const int32_t count = TracesInUse();
    if (count <= 0) {
        return 0;
    }
    bool unjudged = false;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t judgement = traces_[static_cast<size_t>(i)].GetJudgement();
        if (judgement == 2) {
            return 2;
        }
        unjudged = unjudged || judgement == 0;
    }
    return unjudged ? 0 : 1;
}

bool CMulticoreFiber::SetGroupNumber(int32_t group)
{
    if (group < 0 || group > 9) {
        return false;
    }
    values_.group = group;
    return true;
}

uint64_t CMulticoreFiber::GetLatestDateTime() const
{
    uint64_t latest = 0;
    for (int32_t i = 0; i < TracesInUse(); ++i) {
        const CMulticoreFiberTrace& trace = traces_[static_cast<size_t>(i)];
        if (trace.GetDataFlag() == 1) {
            latest = std::max(latest, trace.GetDateTime());
        }
    }
    return latest;
}

namespace {

bool AcquisitionDiffers(const CAcquisitionValues& a, const CAcquisitionValues& b)
{
    return a.GetWavelength() != b.GetWavelength() || a.GetAcquisitionRange() != b.GetAcquisitionRange() ||
           a.GetPulseWidth() != b.GetPulseWidth() || a.GetSearchValue() != b.GetSearchValue() ||
           a.GetSamplingInterval() != b.GetSamplingInterval() || a.GetMeasurementMode() != b.GetMeasurementMode() ||
           a.GetAverageCountCode() != b.GetAverageCountCode() || a.GetAveragingTimeCode() != b.GetAveragingTimeCode() ||
           a.GetAveragingUnit() != b.GetAveragingUnit();
}

bool AnalysisDiffers(const CMulticoreFiberAnalysisParameter& a, const CMulticoreFiberAnalysisParameter& b)
{
    return a.GetGroupIndex() != b.GetGroupIndex() || a.GetBackscatterCoefficient() != b.GetBackscatterCoefficient() ||
           a.GetApproximationMethod() != b.GetApproximationMethod() ||
           a.GetEventTableMethod() != b.GetEventTableMethod() ||
           a.GetSearchSpliceLossThreshold() != b.GetSearchSpliceLossThreshold() ||
           a.GetSearchReturnLossThreshold() != b.GetSearchReturnLossThreshold() ||
           a.GetSearchEndOfFiberThreshold() != b.GetSearchEndOfFiberThreshold() ||
           a.GetSpliceLossThreshold() != b.GetSpliceLossThreshold();
}

} // namespace

bool CMulticoreFiber::HasDifferentSettings(int32_t count, const CMulticoreFiber* other) const
{
    if (other == nullptr) {
        return false;
    }
    const int32_t traces = std::clamp(count, 0, kTraceCount);
    for (int32_t i = 0; i < traces; ++i) {
        const CMulticoreFiberTrace& mine = traces_[static_cast<size_t>(i)];
        const CMulticoreFiberTrace& theirs = other->traces_[static_cast<size_t>(i)];
        if (AcquisitionDiffers(*mine.GetAcquisitionParameter(), *theirs.GetAcquisitionParameter()) ||
            AnalysisDiffers(*mine.GetAnalysisParameter(), *theirs.GetAnalysisParameter())) {
            return true;
        }
    }
    return false;
}

int32_t CMulticoreFiber::CountPowerMeterReadings() const
{
    return static_cast<int32_t>(std::count_if(powerMeters_.begin(), powerMeters_.end(),
                                              [](const CMulticorePowerMeterData& reading) { return reading.GetDataFlag() == 1; }));
}

void CMulticoreFiber::CopySettingsFrom(const CMulticoreFiber* other)
{
    if (other == nullptr || other == this) {
        return;
    }
    for (size_t i = 0; i < traces_.size(); ++i) {
        traces_[i].GetAcquisitionParameter()->CopyFrom(*other->traces_[i].GetAcquisitionParameter());
        traces_[i].GetAnalysisParameter()->CopyFrom(*other->traces_[i].GetAnalysisParameter());
    }
}

bool CMulticoreFiber::CopyTraceSettings(int32_t a, int32_t b)
{
    const CMulticoreFiberTrace* source = GetTrace(a);
    CMulticoreFiberTrace* destination = GetTrace(b);
    if (source == nullptr || destination == nullptr) {
        return false;
    }
    if (source != destination) {
        destination->GetAcquisitionParameter()->CopyFrom(*source->GetAcquisitionParameter());
        destination->GetAnalysisParameter()->CopyFrom(*source->GetAnalysisParameter());
    }
    return true;
}

void CMulticoreFiber::Backup()
{
    backup_ = values_;
    for (CMulticoreFiberTrace& trace : traces_) {
        trace.Backup();
    }
}

void CMulticoreFiber::Restore()
{
    values_ = backup_;
    for (CMulticoreFiberTrace& trace : traces_) {
        trace.Restore();
    }
}
