#include "grams/valid/EventListViews.h"

#include "trace/markers/EventItem.h"
#include "trace/markers/IEventList.h"
#include "trace/markers/IMarker.h"
#include "trace/markers/StandardEventMarker.h"

namespace {

int32_t EventListViewsReferencePoint(IEventList* list)
{
    return CEventListDistanceReference(list).GetCurrentEventIndex();
}

} // namespace

// The sections before the index: one per event at or before it, and the one
// the index lies in.
int32_t CEventListSections::CountSectionsUpTo(int32_t index) const
{
    const int32_t events = list_->CountEventsUpTo(index);
    return events < 0 ? -1 : events + 1;
}

bool CEventListSections::AreMarkersInUse() const
{
    return list_->HasReferenceEvent();
}

int32_t CEventListSections::GetFirstSectionStart() const
{
    return list_->GetOriginPoint();
}

int32_t CEventListSections::GetSectionGroupIndex(int32_t section) const
{
    return section < list_->GetEventCount() ? list_->GetEventGroupIndex(section) : lastGroupIndex_;
}

int32_t CEventListSections::GetSectionLength(int32_t section) const
{
    return list_->GetSectionLength(section);
}

bool CEventListSections::IsMarkerSet(int32_t marker) const
{
    return marker == IMarker::kEventPointKind && EventListViewsReferencePoint(list_) >= 0;
}

int32_t CEventListSections::GetMarkerIndex(int32_t marker) const
{
    return marker == IMarker::kEventPointKind ? EventListViewsReferencePoint(list_) : -1;
}
