/*
 * Ties an event to its marker and keeps the entry mode and comment beside it. AttachMarker has to
 * come first: until a marker is attached, the forwarded judgements give false and ClassifyEvent
 * gives 0.
 */
#include "trace/markers/EventItem.h"

#include "platform/values/MeasurementMath.h"
#include "trace/markers/StandardEventMarker.h"
#include "trace/model/IWaveform.h"

void CEventItem::Initialise()
{
    entryMode_ = kDefaultEntryMode;
    comment_[0] = '\0';
}

void CEventItem::CopyFrom(const IEventItem* source)
{
    // Copying an item onto itself or from null changes nothing. The marker is not part of the
    // copy; CEventList::CopyFrom copies it separately.
    if (source == nullptr || source == this) {
        return;
    }
    entryMode_ = source->GetEntryMode();
    SetComment(source->GetComment());
}

bool CEventItem::SetEventType(int32_t type)
{
    return marker_ != nullptr && marker_->SetEventType(type);
}

int32_t CEventItem::ClassifyEvent(int32_t method, int32_t splitterLimit)
{
    return marker_ != nullptr ? marker_->ClassifyEvent(method, splitterLimit) : 0;
}

bool CEventItem::IsPeakOverLimit()
{
    if (marker_ == nullptr) {
        return false;
    }
    // A negative index means that there is no peak. It has to be ruled out before the index is
    // used on the data points.
    const int32_t peak = marker_->GetPeakIndex();
    const IWaveform* trace = marker_->GetWaveform();
    // The marker found the peak inside the trace's points.
    return peak >= 0 && trace != nullptr && trace->GetDataPoints()[peak] > trace->GetLevelLimit();
}

bool CEventItem::SetEntryMode(int32_t mode)
{
    entryMode_ = mode;
    return true;
}

bool CEventItem::SetComment(const char* text)
{
    return lumidoc::values::CopyStringBounded(comment_, text, kMaxCommentLength + 1) != nullptr;
}

bool CEventItem::IsLossOverThreshold(int32_t method, int32_t spliceThreshold, int32_t splitterLimit,
                                     int32_t reflectiveThreshold)
{
    return marker_ != nullptr &&
           marker_->IsLossOverThreshold(method, spliceThreshold, splitterLimit, reflectiveThreshold);
}

bool CEventItem::IsReturnLossAtOrBelow(int32_t method, int32_t threshold)
{
    return marker_ != nullptr && marker_->IsReturnLossAtOrBelow(method, threshold);
}

bool CEventItem::IsSplitterLossOverThreshold(int32_t method, int32_t threshold)
{
    return marker_ != nullptr && marker_->IsSplitterLossOverThreshold(method, threshold);
}

void CEventItem::AttachMarker(CStandardEventMarker* marker)
{
    // Attaching also puts the entry mode back to its default and empties the comment, so both must
    // be set afterwards.
    marker_ = marker;
    Initialise();
}
