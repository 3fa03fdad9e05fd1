#include "trace/markers/IntervalAnalysisMarker.h"

#include "trace/markers/EventList.h"
#include "trace/markers/TraceLine.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"

void CIntervalAnalysisMarker::Initialise()
{
    method_ = 0;
    Reset();
}

void CIntervalAnalysisMarker::Reset()
{
    automatic_ = true;
    start_ = -1;
    end_ = -1;
    origin_ = -1;
}

void CIntervalAnalysisMarker::ClearApproximationMethod()
{
    method_ = 0;
}

void CIntervalAnalysisMarker::CopyFrom(const IIntervalAnalysisMarker* source)
{
    if (source == nullptr || source == this) {
        return;
    }
    automatic_ = source->IsAutomatic();
    start_ = source->GetStart();
    end_ = source->GetEnd();
    origin_ = source->HasOrigin() ? source->GetOrigin() : -1;
    method_ = source->GetApproximationMethod();
}

bool CIntervalAnalysisMarker::SetAutomatic(bool automatic)
{
    automatic_ = automatic;
    return true;
}

bool CIntervalAnalysisMarker::PlaceFromEventTable()
{
    start_ = -1;
    end_ = -1;
    origin_ = -1;
    const IWaveform* trace = GetTrace();
    IEventList* events = viewer_ != nullptr ? viewer_->GetEventList() : nullptr;
    if (trace == nullptr || events == nullptr || !events->IsAnalysed() ||
        !events->GetReturnLossRange(start_, end_, origin_)) {
        start_ = -1;
        end_ = -1;
        origin_ = -1;
        automatic_ = true;
        return false;
    }
    automatic_ = false;
    return true;
}

bool CIntervalAnalysisMarker::SetStart(int32_t index)
{
    if (index != -1 && (!IsTraceIndex(index) || (end_ != -1 && index > end_))) {
        return false;
    }
    start_ = index;
    automatic_ = false;
    return true;
}

bool CIntervalAnalysisMarker::SetEnd(int32_t index)
{
    if (index != -1 && (!IsTraceIndex(index) || (start_ != -1 && index < start_))) {
        return false;
    }
    end_ = index;
    automatic_ = false;
    return true;
}

int32_t CIntervalAnalysisMarker::GetLength() const
{
    return HasInterval() ? end_ - start_ : -1;
}

bool CIntervalAnalysisMarker::SetApproximationMethod(int32_t method)
{
    method_ = method;
    return true;
}

double CIntervalAnalysisMarker::GetLoss(bool& valid)
{
    valid = false;
    if (!HasInterval()) {
        return 0;
    }
    TraceLine line;
    valid = line.Fit(GetTrace(), method_, start_, end_);
    return valid ? line.LevelAt(start_) - line.LevelAt(end_) : 0;
}

bool CIntervalAnalysisMarker::GetLossAndLength(double& loss, int32_t& length)
{
    bool valid = false;
    loss = GetLoss(valid);
    length = GetLength();
    if (!valid || length == -1) {
        loss = 0;
        length = 0;
        return false;
    }
    return true;
}

bool CIntervalAnalysisMarker::SetOrigin(int32_t index)
{
    if (index != -1 && !IsTraceIndex(index)) {
        return false;
    }
    origin_ = index;
    automatic_ = false;
    return true;
}

int32_t CIntervalAnalysisMarker::GetOrigin() const
{
    return origin_ != -1 ? origin_ : start_;
}

double CIntervalAnalysisMarker::GetReturnLoss(bool& valid, bool& overLimit)
{
    valid = false;
    overLimit = false;
    if (!HasInterval()) {
        return 0;
    }
    return IntegratedReturnLoss(GetTrace(), start_, end_, GetOrigin(), valid, overLimit);
}

bool CIntervalAnalysisMarker::AttachViewer(IWaveformViewer* viewer)
{
    viewer_ = viewer;
    Reset();
    return true;
}

IWaveform* CIntervalAnalysisMarker::GetTrace() const
{
    return viewer_ != nullptr ? viewer_->GetWaveform() : nullptr;
}

bool CIntervalAnalysisMarker::IsTraceIndex(int32_t index) const
{
    const IWaveform* trace = GetTrace();
    return trace != nullptr && index >= 0 && index < trace->GetDataPointCount();
}
