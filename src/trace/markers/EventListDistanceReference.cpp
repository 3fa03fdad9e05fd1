#include "trace/markers/EventListDistanceReference.h"

#include "trace/markers/EventItem.h"
#include "trace/markers/IEventList.h"
#include "trace/markers/IMarker.h"
#include "trace/markers/StandardEventMarker.h"

bool CEventListDistanceReference::IsInUse() const
{
    return list_->HasReferenceEvent();
}

int32_t CEventListDistanceReference::GetCurrentEventIndex() const
{
    const CEventItem* item = list_->HasReferenceEvent() ? list_->GetReferenceItem() : nullptr;
    const CStandardEventMarker* marker = item != nullptr ? item->GetMarker() : nullptr;
    return marker != nullptr ? marker->GetMarkerPoint(IMarker::kEventPointKind) : -1;
}
