#include "trace/EventListDistanceReference.h"

#include "trace/EventItem.h"
#include "trace/IEventList.h"
#include "trace/IMarker.h"
#include "trace/StandardEventMarker.h"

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
