/*
 * Fills and reads the record that carries one event into an event table. SlotOf packs the
 * marker-point kinds 0, 2, 3, 4 and 5 into five slots, so kind 4 sits in slot 3, while kind 1 is
 * refused on writing and reads as -1.
 */
#include "trace/markers/EventDetailRecord.h"

#include "platform/values/MeasurementMath.h"

namespace {

// Slot of a marker-point kind in the record; -1 for a kind it does not hold.
int32_t SlotOf(int32_t kind)
{
    switch (kind) {
    case 0:
        return 0;
    case 2:
        return 1;
    case 3:
        return 2;
    case 4:
        return 3;
    case 5:
        return 4;
    default:
        return -1;
    }
}

} // namespace

int32_t EventDetailRecord::ResetEventMarkerPoints()
{
    *this = EventDetailRecord{};
    return 1;
}

bool EventDetailRecord::SetEventMarkerPoint(int32_t kind, int32_t index)
{
    const int32_t slot = SlotOf(kind);
    if (slot < 0) {
        return false;
    }
    points[slot] = index;
    return true;
}

int32_t EventDetailRecord::GetEventMarkerPoint(int32_t kind) const
{
    const int32_t slot = SlotOf(kind);
    return slot >= 0 ? points[slot] : -1;
}

bool EventDetailRecord::SetEventDetailComment(const char* text)
{
    // The added 1 leaves room for the terminating zero.
    lumidoc::values::CopyStringBounded(comment, text, IEventItem::kMaxCommentLength + 1);
    return true;
}
