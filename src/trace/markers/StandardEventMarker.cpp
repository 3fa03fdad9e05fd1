/*
 * Keeps the points of an event marker in order along the trace and between the event points of its
 * two neighbours. SetPoint asks CanSetPoint first and then hands a checked change to the Place
 * method for that kind. Placement mode 0 refuses an index that breaks the order, while mode 1
 * bounds the index and pushes the marker's other points out of the way. When the event point
 * moves, points of the neighbours that would end up on its wrong side are moved along with it.
 */
#include "trace/markers/StandardEventMarker.h"

#include "platform/values/MeasurementMath.h"
#include "trace/model/IWaveform.h"

#include <algorithm>

namespace {

// The event point of a neighbour marker; false when there is none.
bool EventPointOf(const IMarker* marker, int32_t& index)
{
    // Callers may reuse one variable for both neighbours, so it is reset to -1 before the test and
    // never keeps the other neighbour's point.
    index = -1;
    if (marker == nullptr || !marker->IsMarkerPointSet(IMarker::kEventPointKind)) {
        return false;
    }
    index = marker->GetMarkerPoint(IMarker::kEventPointKind);
    return true;
}

// A neighbour's point moves with its edit checking off for the change.
void MoveNeighbourPoint(IMarker* marker, int32_t kind, int32_t index)
{
    marker->SetEditChecking(false);
    marker->SetMarkerPoint(kind, index);
    marker->SetEditChecking(true);
}

void RaiseNeighbourPoint(IMarker* marker, int32_t kind, int32_t index)
{
    // Acts only on a point that is set and lies too low; an unset point stays unset.
    if (marker != nullptr && marker->IsMarkerPointSet(kind) && marker->GetMarkerPoint(kind) < index) {
        MoveNeighbourPoint(marker, kind, index);
    }
}

void LowerNeighbourPoint(IMarker* marker, int32_t kind, int32_t index)
{
    if (marker != nullptr && marker->IsMarkerPointSet(kind) && marker->GetMarkerPoint(kind) > index) {
        MoveNeighbourPoint(marker, kind, index);
    }
}

} // namespace

bool CStandardEventMarker::SetPlacementMode(int32_t mode)
{
    const int32_t current = GetPlacementMode();
    // Asking for the current mode changes nothing, so the points survive and no refresh runs.
    if (mode == current) {
        return true;
    }
    if (current == 0 && mode == 1) {
        StorePoint(1, -1);
    } else if (current == 1 && mode == 0) {
        // Mode 0 ends the left line at the event point.
        StorePoint(1, -1);
        StorePoint(2, IsPointSet(IMarker::kEventPointKind) ? GetPoint(IMarker::kEventPointKind) : -1);
    }
    Refresh();
    StorePlacementMode(mode);
    return true;
}

void CStandardEventMarker::Initialise()
{
    // An unlinked marker has no neighbour limits: the order checks treat a null neighbour as
    // imposing nothing.
    previous_ = nullptr;
    next_ = nullptr;
    CStandardMarker::Initialise();
}

bool CStandardEventMarker::CanSetPoint(int32_t kind, int32_t index)
{
    if (!IsValidPointIndex(index)) {
        return false;
    }
    // Clearing a point cannot break the order, and mode 1 corrects the index while placing it, so
    // neither needs the order test. With checking on, a mode other than 0 and 1 accepts no index
    // but -1.
    if (index == -1 || !IsEditChecking() || GetPlacementMode() == 1) {
        return true;
    }
    return GetPlacementMode() == 0 && CanSetInOrder(kind, index);
}

bool CStandardEventMarker::SetPoint(int32_t kind, int32_t index)
{
    if (kind == 1) {
        // An event marker keeps no separate left-line start.
        StorePoint(1, -1);
        return false;
    }
    if (!CanSetPoint(kind, index)) {
        return false;
    }
    if (index == -1) {
        StorePoint(kind, -1);
        // In mode 0 the left line ends at the event point, so it cannot keep its end once that
        // point is gone.
        if (kind == IMarker::kEventPointKind && GetPlacementMode() == 0 && IsEditChecking()) {
            StorePoint(2, -1);
        }
        return true;
    }
    // With checking off the index is stored as given: no other point of this marker and no
    // neighbour is adjusted.
    if (!IsEditChecking()) {
        StorePoint(kind, index);
        return true;
    }
    // Every refusal comes before the first point moves.
    return PlaceChecked(kind, index);
}

bool CStandardEventMarker::CanSetInOrder(int32_t kind, int32_t index) const
{
    // Both tests are false for an unset point, so only points already placed limit the new one.
    const auto above = [&](int32_t k) { return IsPointSet(k) && GetPoint(k) > index; };
    const auto below = [&](int32_t k) { return IsPointSet(k) && GetPoint(k) < index; };
    int32_t previous = -1;
    int32_t next = -1;
    const bool hasPrevious = EventPointOf(previous_, previous);
    const bool hasNext = EventPointOf(next_, next);
    // A missing neighbour imposes nothing; a neighbour without its event
    // point refuses.
    const auto afterPrevious = [&](bool orAt) {
        return previous_ == nullptr || (hasPrevious && (orAt ? previous <= index : previous < index));
    };
    const auto beforeNext = [&](bool orAt) {
        return next_ == nullptr || (hasNext && next > 0 && (orAt ? next >= index : next > index));
    };
    // Point 0 may lie on the previous event, and points 4 and 5 on the next one, but the event
    // itself must lie strictly between its neighbours. With neighbours at 100 and 500, point 0 at
    // 200 and point 4 at 300, the event may go from 200 to 300.
    switch (kind) {
    case 0:
        return !below(2) && !below(3) && !below(4) && !below(5) && afterPrevious(true) && beforeNext(false);
    case 2:
        // Accepted without a test because in mode 0 PlaceLeftLineEnd stores nothing.
        return true;
    case 3:
        return !above(0) && !below(4) && !below(5) && afterPrevious(false) && beforeNext(false);
    case 4:
        // Without a next marker, points 4 and 5 are stored together, so their mutual order is not
        // tested; otherwise the last event's pair could never be moved to the right.
        return !above(0) && !above(2) && !above(3) && (next_ == nullptr || !below(5)) && afterPrevious(false) &&
               beforeNext(true);
    case 5:
        return !above(0) && !above(2) && !above(3) && (next_ == nullptr || !above(4)) && afterPrevious(false) &&
               beforeNext(true);
    default:
        return false;
    }
}

bool CStandardEventMarker::PlaceChecked(int32_t kind, int32_t index)
{
    switch (kind) {
    case 0:
        return PlaceStart(index);
    case 2:
        return PlaceLeftLineEnd(index);
    case 3:
        return PlaceEvent(index);
    default:
        return PlaceRightPoint(kind, index);
    }
}

bool CStandardEventMarker::PlaceStart(int32_t index)
{
    if (GetPlacementMode() != 1) {
        StorePoint(0, index);
        return true;
    }
    if (!AreNeighboursPlaced()) {
        return false;
    }
    const int32_t value = BoundByNeighbours(index);
    StorePoint(0, value);
    // Only points now left of the start follow it. Moving the start to 250 with point 2 at 200,
    // the event at 240 and point 4 at 260 brings the first two to 250 and leaves point 4 alone.
    PushUp(2, value);
    PushEventUp(value);
    PushUp(4, value);
    PushUp(5, value);
    return true;
}

bool CStandardEventMarker::PlaceLeftLineEnd(int32_t index)
{
    if (GetPlacementMode() != 1) {
        return true; // mode 0 ends the left line at the event point
    }
    const int32_t value = BoundByNeighbours(index);
    StorePoint(2, value);
    PushDown(0, value);
    PushEventUp(value);
    PushUp(4, value);
    PushUp(5, value);
    return true;
}

bool CStandardEventMarker::PlaceEvent(int32_t index)
{
    int32_t value = index;
    if (GetPlacementMode() == 1) {
        if (!AreNeighboursPlaced()) {
            return false;
        }
        // The lower bound and the end of the data are settled before anything is stored, so a
        // refusal leaves the points as they were. Between neighbours at 100 and 500, an index of
        // 100 becomes 101 and one of 500 becomes 499.
        value = AfterPreviousEvent(index);
        if (value < 0) {
            return false;
        }
        int32_t next = -1;
        if (EventPointOf(next_, next) && value >= next) {
            value = next - 1;
        }
        StorePoint(IMarker::kEventPointKind, value);
        PushDown(0, value);
        PushDown(2, value);
        PushUp(4, value);
        PushUp(5, value);
    } else {
        StorePoint(IMarker::kEventPointKind, value);
        StorePoint(2, value);
    }
    // Done in both modes: the previous marker's right points may not pass this event, nor may the
    // next marker's start and left line end lie before it.
    LowerNeighbourPoint(previous_, 4, value);
    LowerNeighbourPoint(previous_, 5, value);
    RaiseNeighbourPoint(next_, 0, value);
    RaiseNeighbourPoint(next_, 2, value);
    return true;
}

bool CStandardEventMarker::PlaceRightPoint(int32_t kind, int32_t index)
{
    const int32_t other = kind == 4 ? 5 : 4;
    if (GetPlacementMode() == 1) {
        if (!AreNeighboursPlaced()) {
            return false;
        }
        int32_t value = AfterPreviousEvent(index);
        if (value < 0) {
            return false;
        }
        int32_t next = -1;
        if (EventPointOf(next_, next)) {
            // A right point may reach the next event but not pass it, so 600 with the next event
            // at 500 becomes 500.
            value = std::min(value, next);
        }
        StorePoint(kind, value);
        PushDown(0, value);
        PushDown(2, value);
        PushEventDown(value);
        // Point 4 may not lie after point 5, so whichever of them is placed moves the other when
        // they would cross.
        if (kind == 4) {
            PushUp(5, value);
        } else {
            PushDown(4, value);
        }
    } else {
        StorePoint(kind, index);
    }
    // The last event's right line ends where it starts.
    if (next_ == nullptr) {
        // Reads the stored point back, because in mode 1 it may have been bounded and differ from
        // index.
        StorePoint(other, GetPoint(kind));
    }
    return true;
}

bool CStandardEventMarker::AreNeighboursPlaced() const
{
    int32_t index = -1;
    if (previous_ != nullptr && !EventPointOf(previous_, index)) {
        return false;
    }
    // The next event must be at 1 or later, which leaves at least index 0 free in front of it.
    return next_ == nullptr || (EventPointOf(next_, index) && index >= 1);
}

// The lower bound includes the previous event, the upper one stops short of the next: between 100
// and 500, an index of 50 becomes 100 and one of 600 becomes 499. A neighbour without an event
// point sets no bound.
int32_t CStandardEventMarker::BoundByNeighbours(int32_t index) const
{
    int32_t value = index;
    int32_t neighbour = -1;
    if (EventPointOf(previous_, neighbour)) {
        value = std::max(value, neighbour);
    }
    if (EventPointOf(next_, neighbour) && neighbour >= 1 && value >= neighbour) {
        value = neighbour - 1;
    }
    return value;
}

// Moves an index at or before the previous event to the one just after it. Returns -1 when the
// result is past the last data point, which the callers take as a refusal.
int32_t CStandardEventMarker::AfterPreviousEvent(int32_t index) const
{
    int32_t value = index;
    int32_t previous = -1;
    if (EventPointOf(previous_, previous) && value <= previous) {
        value = previous + 1;
    }
    return value < DataPointLimit() ? value : -1;
}

int32_t CStandardEventMarker::DataPointLimit() const
{
    const IWaveform* trace = GetWaveform();
    // Without a waveform of its own the marker falls back on the general sample count, so the
    // limit can still be tested.
    return trace != nullptr ? trace->GetDataPointCount() : lumidoc::values::GetTraceSampleCount();
}

void CStandardEventMarker::PushUp(int32_t kind, int32_t index)
{
    if (IsPointSet(kind) && GetPoint(kind) < index) {
        StorePoint(kind, index);
    }
}

void CStandardEventMarker::PushDown(int32_t kind, int32_t index)
{
    if (IsPointSet(kind) && GetPoint(kind) > index) {
        StorePoint(kind, index);
    }
}

void CStandardEventMarker::PushEventUp(int32_t index)
{
    // Comparing before and after leaves the next marker alone unless the event really moved; an
    // unset event point stays unset and compares equal.
    const int32_t before = GetPoint(IMarker::kEventPointKind);
    PushUp(IMarker::kEventPointKind, index);
    if (GetPoint(IMarker::kEventPointKind) != before) {
        RaiseNeighbourPoint(next_, 0, index);
        RaiseNeighbourPoint(next_, 2, index);
    }
}

void CStandardEventMarker::PushEventDown(int32_t index)
{
    const int32_t before = GetPoint(IMarker::kEventPointKind);
    PushDown(IMarker::kEventPointKind, index);
    if (GetPoint(IMarker::kEventPointKind) != before) {
        // An event moved left may uncover the previous marker's right points, so those beyond it
        // are drawn back to the same index.
        LowerNeighbourPoint(previous_, 4, index);
        LowerNeighbourPoint(previous_, 5, index);
    }
}
