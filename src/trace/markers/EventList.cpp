/*
 * Keeps the events of a trace in order, together with the start or reference marker they are
 * measured from, and places the line points between neighbours. Entries come from a fixed pool and
 * sit either in the event chain or in the free chain, while the markers are linked to each other
 * in parallel. InsertEvent takes its points from a record and AddEventAtPoint computes them; it
 * and DeleteEvent change the neighbours' lines only while autoAdjust_ is on. Event points must
 * ascend, because CountNeighbours stops at the first event past the index. Start point and
 * reference event exclude each other.
 */
#include "trace/markers/EventList.h"

#include "platform/values/MeasurementMath.h"
#include "platform/values/SettleSearch.h"
#include "trace/markers/EventDetailRecord.h"
#include "trace/markers/TraceLine.h"
#include "trace/model/IWaveform.h"
#include "trace/model/ValueRules.h"

#include <algorithm>

namespace values = lumidoc::values;

namespace {

constexpr int32_t kLeastSquares = 1;
// Group index of the entries of a table without a trace.
constexpr int32_t kNoGroupIndex = 0;
// Kinds of the marker points an event record carries, in record order.
constexpr int32_t kRecordKinds[] = {0, 2, 3, 4, 5};

using value_rules::Quantise;

} // namespace

CEventList::CEventList()
{
    // Items and markers are paired once here; entries later move between the chains without
    // changing partners. ClearEvents below builds the free chain from the pool, without which no
    // entry could be taken.
    for (EventEntry& entry : pool_) {
        entry.item.AttachMarker(&entry.marker);
    }
    referenceItem_.AttachMarker(&referenceMarker_);
    referenceMarker_.SetReferenceRole(true);
    SetDefaults();
    ClearEvents();
}

void CEventList::Initialise(bool clearEvents)
{
    SetDefaults();
    Reset(clearEvents);
}

void CEventList::Reset(bool clearEvents)
{
    analysed_ = false;
    // Cleared before the start marker is reset, because ResetStartMarker does nothing while all
    // events count as fixed.
    allFixed_ = false;
    if (clearEvents) {
        ResetStartMarker();
        ResetReferenceMarker();
        ClearEvents();
    }
    autoAdjust_ = false;
}

void CEventList::PrepareReanalysis()
{
    // Set before events are removed, because DeleteEvent refits the remaining neighbours only
    // while autoAdjust_ is on. Fixed events survive the removal below, though their group index is
    // taken from the trace again.
    autoAdjust_ = allFixed_;
    analysed_ = false;
    ResetStartMarker();
    referenceMarker_.Refresh();
    RemoveUnfixedEvents();
    InitAllGroupIndexes();
}

void CEventList::InitialiseForReanalysis()
{
    SetDefaults();
    PrepareReanalysis();
}

void CEventList::CopyFrom(const IEventList* source, bool withEvents)
{
    // Another implementation of IEventList is ignored, as is the list itself. Initialise switches
    // autoAdjust_ off, so linking the events and switching on the start or reference below does
    // not refit lines whose points were copied; the source's own setting is taken over afterwards.
    const auto* other = dynamic_cast<const CEventList*>(source);
    if (other == nullptr || other == this) {
        return;
    }
    Initialise(withEvents);
    SetPlacementMode(other->placementMode_);
    SetApproximationMethod(other->method_, true);
    SetOptionFlag(other->optionFlag_);
    SetSpliceLossThreshold(other->spliceThreshold_);
    SetReturnLossThreshold(other->returnLossThreshold_);
    SetSplitterLossThreshold(other->splitterThreshold_);
    SetSectionLossThreshold(other->sectionThreshold_);
    SetTotalLossThreshold(other->totalThreshold_);
    SetReflectiveLossThreshold(other->reflectiveThreshold_);
    if (withEvents) {
        for (const EventEntry* from = other->head_; from != nullptr; from = from->next) {
            EventEntry* entry = TakeFreeEntry();
            // A half-copied list is not kept: when no entry is free, the list ends up empty with
            // default settings.
            if (entry == nullptr) {
                Initialise(true);
                return;
            }
            entry->item.CopyFrom(&from->item);
            entry->marker.CopyFrom(&from->marker);
            entry->fixed = from->fixed;
            entry->endOfFiber = from->endOfFiber;
            entry->groupIndex = from->groupIndex;
            LinkEntry(count_, entry);
        }
    }
    autoAdjust_ = false;
    if (withEvents) {
        startMarker_.CopyFrom(&other->startMarker_);
        SetStartPointInUse(other->startPointInUse_);
        referenceItem_.CopyFrom(&other->referenceItem_);
        referenceMarker_.CopyFrom(&other->referenceMarker_);
        SetReferenceEventInUse(other->referenceInUse_);
    }
    allFixed_ = other->allFixed_;
    autoAdjust_ = other->autoAdjust_;
    analysed_ = other->analysed_;
    // Stored after the events and the origin are in place, because the values are stamped with the
    // current revision_ and hold only while it stays the same.
    if (withEvents && other->HoldsStoredLinkValues()) {
        const StoredLinkValues& link = other->storedLink_;
        SetStoredLinkValues(link.hasTotalLoss, link.totalLoss, link.hasReturnLoss, link.returnLoss);
    }
    if (withEvents && other->IsEndNotFound()) {
        MarkEndNotFound();
    }
}

void CEventList::InvalidateMarkers()
{
    if (referenceInUse_) {
        referenceMarker_.Invalidate();
    }
    for (EventEntry* entry = head_; entry != nullptr; entry = entry->next) {
        // Fixed events are passed over here, whereas ClearMarkerValues covers them as well.
        if (!entry->fixed) {
            entry->marker.Invalidate();
        }
    }
}

void CEventList::ClearMarkerValues()
{
    if (referenceInUse_) {
        referenceMarker_.ClearComputedValues();
    }
    for (EventEntry* entry = head_; entry != nullptr; entry = entry->next) {
        entry->marker.ClearComputedValues();
    }
}

bool CEventList::SetAnalysed(bool analysed)
{
    analysed_ = analysed;
    return true;
}

bool CEventList::AreEventsFixed()
{
    // An empty list never counts as fixed; a flag left over from earlier events is dropped on
    // reading.
    if (count_ == 0) {
        allFixed_ = false;
    }
    return allFixed_;
}

bool CEventList::SetEventsFixed(bool fixed)
{
    if (count_ == 0) {
        allFixed_ = false;
        return true;
    }
    allFixed_ = fixed;
    // Fixing the events switches automatic adjustment on, but releasing them does not switch it
    // off.
    if (fixed) {
        autoAdjust_ = true;
    }
    for (EventEntry* entry = head_; entry != nullptr; entry = entry->next) {
        entry->fixed = fixed;
    }
    return true;
}

bool CEventList::IsEventFixed(int32_t n) const
{
    const EventEntry* entry = GetEventEntry(n);
    return entry != nullptr && entry->fixed;
}

bool CEventList::SetAutoAdjust(bool on)
{
    autoAdjust_ = on;
    return true;
}

bool CEventList::SetPlacementMode(int32_t mode)
{
    if (mode < 0 || mode > 1) {
        return false;
    }
    placementMode_ = mode;
    ForEachMarker([mode](IMarker& marker) { marker.SetPlacementMode(mode); });
    return true;
}

CEventItem* CEventList::GetEvent(int32_t n)
{
    EventEntry* entry = GetEventEntry(n);
    return entry != nullptr ? &entry->item : nullptr;
}

CEventItem* CEventList::GetLastEvent()
{
    return tail_ != nullptr ? &tail_->item : nullptr;
}

bool CEventList::BeginWalk(int32_t n)
{
    walk_ = GetEventEntry(n);
    return walk_ != nullptr;
}

CEventItem* CEventList::GetWalkEvent()
{
    return walk_ != nullptr ? &walk_->item : nullptr;
}

// True means that there was a current event to leave, not that another follows. With a single
// event, BeginWalk(0) and the first NextWalkEvent give true, GetWalkEvent then gives null, and the
// next NextWalkEvent gives false. Loops should therefore test GetWalkEvent.
bool CEventList::NextWalkEvent()
{
    if (walk_ == nullptr) {
        return false;
    }
    walk_ = walk_->next;
    return true;
}

bool CEventList::SetStartPointInUse(bool on)
{
    Changed();
    if (!on) {
        if (!startPointInUse_) {
            return true;
        }
        startPointInUse_ = false;
        startMarker_.SetNextMarker(nullptr);
        if (head_ != nullptr && !head_->fixed) {
            head_->marker.SetPreviousMarker(nullptr);
            if (autoAdjust_) {
                RefitLeftLine(nullptr, &head_->marker);
            }
        }
        return true;
    }
    // A start point that cannot be used falls back to 0 instead of failing. To be kept it must not
    // be negative, must leave at least one point behind it and must lie before the last event.
    int32_t start = GetStartPoint();
    if (start < 0 || start >= GetPointCount() - 1 || !IsBeforeLastEvent(start)) {
        MoveStartMarker(0);
        start = 0;
    }
    int32_t before = 0;
    EventEntry* last = nullptr;
    EventEntry* next = nullptr;
    // Events on the start point count as passed. With events at 100, 250 and 400 and a start of
    // 250, before is 2 and next is the event at 400; the first two are removed below.
    FindNeighbours(start, before, last, next);
    if (next != nullptr && !next->fixed) {
        startMarker_.SetNextMarker(&next->marker);
        next->marker.SetPreviousMarker(&startMarker_);
        if (autoAdjust_) {
            next->marker.SetEditChecking(false);
            next->marker.SetMarkerPoint(0, start);
            next->marker.SetMarkerPoint(2, next->marker.GetEventPoint());
            next->marker.Refresh();
        }
    } else if (next != nullptr && before > 0) {
        // A fixed event keeps its points but must not point at a removed one.
        next->marker.SetPreviousMarker(nullptr);
    }
    // The next event had to be linked to the start marker first, because removal through
    // UnlinkEvent does not repair the marker links of the events that stay.
    RemoveLeadingEvents(before);
    ClearReferenceEvent();
    startPointInUse_ = true;
    return true;
}

bool CEventList::SetStartPoint(int32_t index)
{
    Changed();
    if (index < 0 || index >= GetPointCount() - 1) {
        return false;
    }
    if (!startPointInUse_) {
        MoveStartMarker(index);
        return true;
    }
    // While the start point is in use, a place at or past the last event is refused rather than
    // replaced by 0. An accepted one goes through SetStartPointInUse again, which removes the
    // events it has passed and relinks the next.
    if (!IsBeforeLastEvent(index)) {
        return false;
    }
    MoveStartMarker(index);
    return SetStartPointInUse(true);
}

bool CEventList::SetReferenceEventInUse(bool on)
{
    Changed();
    CStandardEventMarker& reference = referenceMarker_;
    if (!on) {
        if (!referenceInUse_) {
            return true;
        }
        referenceInUse_ = false;
        // The event point is carried over the reset so that the reference can be switched on again
        // at the same place. Its line points and the item's entry mode and comment are not kept.
        const int32_t point = reference.GetEventPoint();
        referenceItem_.Initialise();
        reference.ResetPoints();
        reference.SetNextMarker(nullptr);
        reference.SetEditChecking(false);
        reference.SetMarkerPoint(IMarker::kEventPointKind, point);
        if (head_ != nullptr) {
            head_->marker.SetPreviousMarker(nullptr);
            if (autoAdjust_) {
                RefitLeftLine(nullptr, &head_->marker);
            }
        }
        return true;
    }
    const int32_t point = reference.GetEventPoint();
    // The reference must leave a point behind it and lie before the last event, so that
    // RemoveLeadingEvents below never empties a list that holds events.
    if (point < 0 || point >= GetPointCount() - 1 || !IsBeforeLastEvent(point)) {
        return false;
    }
    // Line points that are already set are kept unless autoAdjust_ is on, so a copied reference
    // retains its lines. The right line is treated the same way through fitRight.
    if (autoAdjust_ || !reference.IsPointSet(0) || !reference.IsPointSet(2)) {
        RefitLeftLine(nullptr, &reference);
    }
    int32_t before = 0;
    EventEntry* last = nullptr;
    EventEntry* next = nullptr;
    FindNeighbours(point, before, last, next);
    const bool fitRight = autoAdjust_ || !reference.IsPointSet(4) || !reference.IsPointSet(5);
    if (next != nullptr) {
        reference.SetNextMarker(&next->marker);
        next->marker.SetPreviousMarker(&reference);
        if (fitRight) {
            RefitRightLine(&reference, &next->marker);
        }
        if (autoAdjust_) {
            RefitLeftLine(&reference, &next->marker);
        }
    } else if (fitRight) {
        RefitRightLine(&reference, nullptr);
    }
    // An event on the reference point hands its points to the reference.
    if (const EventEntry* at = GetEventEntry(FindEventAtPoint(point))) {
        // This has to happen before RemoveLeadingEvents, which drops this event along with those
        // ahead of it.
        reference.CopyFrom(&at->marker);
    }
    RemoveLeadingEvents(before);
    startPointInUse_ = false;
    startMarker_.SetNextMarker(nullptr);
    referenceInUse_ = true;
    return true;
}

bool CEventList::SetReferencePoint(int32_t index)
{
    Changed();
    if (index < 0 || index >= GetPointCount() - 1) {
        return false;
    }
    if (referenceInUse_ && !IsBeforeLastEvent(index)) {
        return false;
    }
    // The old line points belong to the old place, so they are dropped with it. If the reference
    // is in use, switching it on again computes the missing ones and removes the events it has
    // passed.
    referenceMarker_.ResetPoints();
    referenceMarker_.SetEditChecking(false);
    referenceMarker_.SetMarkerPoint(IMarker::kEventPointKind, index);
    referenceMarker_.Refresh();
    return referenceInUse_ ? SetReferenceEventInUse(true) : true;
}

// Accepts n from 0 to count_, where count_ appends. The points come from the record and no
// neighbour is refitted. The order is not checked here, so the caller must choose n such that the
// event points keep ascending.
bool CEventList::InsertEvent(int32_t n, const EventDetailRecord& record)
{
    if (count_ >= kMaxEvents || n < 0 || n > count_) {
        return false;
    }
    EventEntry* entry = TakeFreeEntry();
    if (entry == nullptr) {
        return false;
    }
    FillEntryFromRecord(record, entry);
    return LinkEntry(n, entry);
}

// Returns the number of the new event, or -1 with ok false. The index must lie inside the trace
// and past the origin, and no event may sit on it. With events at 100 and 300, index 200 finds one
// event before it, so the new event becomes number 1 and the old number 1 moves to 2.
int32_t CEventList::AddEventAtPoint(int32_t index, bool& ok)
{
    ok = false;
    if (count_ >= kMaxEvents || index < 0 || index >= GetPointCount() || index <= GetOriginPoint()) {
        return -1;
    }
    int32_t before = 0;
    EventEntry* last = nullptr;
    EventEntry* next = nullptr;
    if (!FindNeighboursBefore(index, before, last, next)) {
        return -1;
    }
    EventEntry* entry = TakeFreeEntry();
    if (entry == nullptr) {
        return -1;
    }
    CStandardEventMarker& marker = entry->marker;
    entry->item.Initialise();
    marker.Initialise();
    marker.SetApproximationMethod(method_, true);
    marker.SetEditChecking(false);
    marker.SetMarkerPoint(IMarker::kEventPointKind, index);
    if (before > 0) {
        marker.SetPreviousMarker(&last->marker);
        // The previous event's right line goes first, because the new left line starts at its
        // point 4. If that event is at 100 with point 4 at 260 and the new one is at 200, point 4
        // is pulled back to 199, and the new left line runs from 199 to 200.
        if (autoAdjust_) {
            RefitRightLine(&last->marker, &marker);
        }
        SetLeftLinePoints(&last->marker, &marker);
    } else if (startPointInUse_) {
        marker.SetPreviousMarker(&startMarker_);
        marker.SetMarkerPoint(0, GetOriginPoint());
        marker.SetMarkerPoint(2, index);
    } else {
        IMarker* previous = referenceInUse_ ? &referenceMarker_ : nullptr;
        marker.SetPreviousMarker(previous);
        if (previous != nullptr && autoAdjust_) {
            RefitRightLine(previous, &marker);
        }
        SetLeftLinePoints(previous, &marker);
    }
    if (next != nullptr) {
        marker.SetNextMarker(&next->marker);
        SetRightLinePoints(&marker, &next->marker);
        if (autoAdjust_) {
            RefitLeftLine(&marker, &next->marker);
        }
    } else {
        SetRightLinePoints(&marker, nullptr);
    }
    marker.Refresh();
    LinkEntry(before, entry);
    ok = true;
    return before;
}

bool CEventList::DeleteEvent(int32_t n)
{
    EventEntry* entry = GetEventEntry(n);
    if (entry == nullptr) {
        return false;
    }
    // The neighbours are relinked and refitted first and the entry leaves the chain last, because
    // entry->previous and entry->next are needed until then. What stands before the event decides
    // the case: another event, the start point, the reference, or nothing.
    entry->marker.SetPreviousMarker(nullptr);
    entry->marker.SetNextMarker(nullptr);
    CStandardEventMarker* previous = entry->previous != nullptr ? &entry->previous->marker : nullptr;
    CStandardEventMarker* next = entry->next != nullptr ? &entry->next->marker : nullptr;
    for (CStandardEventMarker* neighbour : {previous, next}) {
        if (neighbour != nullptr) {
            neighbour->SetEditChecking(false);
        }
    }
    if (previous != nullptr) {
        previous->SetNextMarker(next);
        if (next != nullptr) {
            next->SetPreviousMarker(previous);
        }
        if (autoAdjust_) {
            // Right line before left line: the next event's left line begins at the point 4 that
            // the first call may set or move.
            SetRightLinePoints(previous, next);
            SetLeftLinePoints(previous, next);
        }
    } else if (startPointInUse_) {
        startMarker_.SetNextMarker(next);
        if (next != nullptr) {
            next->SetPreviousMarker(&startMarker_);
            if (autoAdjust_) {
                next->SetMarkerPoint(0, GetStartPoint());
                next->SetMarkerPoint(2, next->GetEventPoint());
            }
        }
    } else if (referenceInUse_) {
        referenceMarker_.SetNextMarker(next);
        if (next != nullptr) {
            next->SetPreviousMarker(&referenceMarker_);
        }
        if (autoAdjust_) {
            referenceMarker_.SetEditChecking(false);
            SetRightLinePoints(&referenceMarker_, next);
            SetLeftLinePoints(&referenceMarker_, next);
            referenceMarker_.Refresh();
        }
    } else if (next != nullptr) {
        next->SetPreviousMarker(nullptr);
        if (autoAdjust_) {
            SetLeftLinePoints(nullptr, next);
        }
    }
    for (CStandardEventMarker* neighbour : {previous, next}) {
        if (neighbour != nullptr) {
            neighbour->Refresh();
        }
    }
    return UnlinkEvent(n);
}

int32_t CEventList::FindEventAtPoint(int32_t index)
{
    int32_t n = 0;
    for (const EventEntry* entry = head_; entry != nullptr; entry = entry->next, ++n) {
        if (entry->marker.GetEventPoint() == index) {
            return n;
        }
    }
    return -1;
}

// An event exactly on the index is counted: with events at 100, 250 and 400, index 250 gives 2. An
// empty list and an index outside the trace give -1, so 0 means that events exist but lie further
// on.
int32_t CEventList::CountEventsUpTo(int32_t index)
{
    int32_t count = 0;
    EventEntry* last = nullptr;
    EventEntry* next = nullptr;
    if (count_ == 0 || !FindNeighbours(index, count, last, next)) {
        return -1;
    }
    return count;
}

void CEventList::InitAllGroupIndexes()
{
    for (EventEntry& entry : pool_) {
        InitEventGroupIndex(&entry);
    }
}

bool CEventList::SetEventGroupIndex(int32_t n, int32_t value)
{
    EventEntry* entry = GetEventEntry(n);
    if (entry == nullptr) {
        return false;
    }
    entry->groupIndex = value_rules::ClampGroupIndex(value);
    return true;
}

int32_t CEventList::GetEventGroupIndex(int32_t n) const
{
    const EventEntry* entry = GetEventEntry(n);
    return entry != nullptr ? entry->groupIndex : -1;
}

bool CEventList::SetApproximationMethod(int32_t method, bool invalidate)
{
    if (method < 0 || method > 1) {
        return false;
    }
    method_ = method;
    ForEachMarker([method, invalidate](IMarker& marker) { marker.SetApproximationMethod(method, invalidate); });
    return true;
}

bool CEventList::SetOptionFlag(bool on)
{
    optionFlag_ = on;
    return true;
}

// Like the other threshold setters, this refuses nothing: the value goes through Quantise with the
// rule for its kind, and the result is what is stored.
bool CEventList::SetSpliceLossThreshold(int32_t value)
{
    spliceThreshold_ = Quantise(value, value_rules::kPassSplice);
    return true;
}

bool CEventList::SetReturnLossThreshold(int32_t value)
{
    returnLossThreshold_ = Quantise(value, value_rules::kPassReturnLoss);
    return true;
}

bool CEventList::SetSplitterLossThreshold(int32_t value)
{
    splitterThreshold_ = Quantise(value, value_rules::kPassSplitter);
    return true;
}

bool CEventList::SetSectionLossThreshold(int32_t value)
{
    sectionThreshold_ = Quantise(value, value_rules::kPassSection);
    return true;
}

bool CEventList::SetTotalLossThreshold(int32_t value)
{
    totalThreshold_ = Quantise(value, value_rules::kPassTotal);
    return true;
}

bool CEventList::SetReflectiveLossThreshold(int32_t value)
{
    reflectiveThreshold_ = Quantise(value, value_rules::kPassReflective);
    return true;
}

bool CEventList::AttachWaveform(IWaveform* trace)
{
    trace_ = trace;
    ForEachMarker([trace](IMarker& marker) { marker.AttachWaveform(trace); });
    return true;
}

void CEventList::RemoveUnfixedEvents()
{
    int32_t n = 0;
    // After a deletion the following event takes over number n, so n advances only past an event
    // that stays. With one fixed event followed by two others, number 1 is deleted twice.
    // Advancing on a failed deletion keeps the loop from running forever.
    while (n < count_) {
        if (IsEventFixed(n) || !DeleteEvent(n)) {
            ++n;
        }
    }
}

void CEventList::ResetStartMarker()
{
    // With all events fixed, the start point they were measured from must not move either.
    // Otherwise the marker ends up out of use at point 0 with the list's placement mode and
    // method.
    if (allFixed_) {
        return;
    }
    SetStartPointInUse(false);
    startMarker_.Initialise();
    startMarker_.SetPlacementMode(placementMode_);
    startMarker_.SetApproximationMethod(method_, true);
    startMarker_.SetEditChecking(false);
    startMarker_.SetMarkerPoint(IMarker::kEventPointKind, 0);
    startMarker_.Refresh();
}

void CEventList::ResetReferenceMarker()
{
    // Switching the reference off preserves its event point, and does nothing if it was not in
    // use, so ClearReferenceEvent has to follow to remove the point as well.
    SetReferenceEventInUse(false);
    ClearReferenceEvent();
}

int32_t CEventList::GetOriginPoint() const
{
    if (startPointInUse_) {
        return GetStartPoint();
    }
    return referenceInUse_ ? referenceMarker_.GetEventPoint() : 0;
}

void CEventList::ClearEvents()
{
    Changed();
    walk_ = nullptr;
    count_ = 0;
    unlistedEvents_ = 0;
    head_ = nullptr;
    tail_ = nullptr;
    // Chains the whole pool into the free list in pool order, whatever chain an entry was in
    // before. Items and marker points are not cleared here; that happens when an entry is filled
    // again.
    for (size_t i = 0; i < pool_.size(); ++i) {
        EventEntry* previous = i > 0 ? &pool_[i - 1] : nullptr;
        EventEntry* next = i + 1 < pool_.size() ? &pool_[i + 1] : nullptr;
        InitEntry(&pool_[i], previous, next);
    }
    freeHead_ = &pool_[0];
}

int32_t CEventList::CountFreeEntries() const
{
    int32_t count = 0;
    for (const EventEntry* entry = freeHead_; entry != nullptr; entry = entry->next) {
        ++count;
    }
    return count;
}

// At most one event carries the mark, since setting it clears it on the others. An invalid n
// leaves the present mark alone.
bool CEventList::MarkEndOfFiber(int32_t n)
{
    EventEntry* marked = GetEventEntry(n);
    if (marked == nullptr) {
        return false;
    }
    for (EventEntry* entry = head_; entry != nullptr; entry = entry->next) {
        entry->endOfFiber = entry == marked;
    }
    Changed();
    return true;
}

CEventList::EventEntry* CEventList::GetEndEntry() const
{
    for (EventEntry* entry = head_; entry != nullptr; entry = entry->next) {
        if (entry->endOfFiber) {
            return entry;
        }
    }
    return tail_;
}

// Follows the same rule as GetEndEntry: the marked event, else the last one. With four events and
// no mark the result is 3, and for an empty list it is -1. The two functions must be changed
// together.
int32_t CEventList::GetEndEventNumber() const
{
    int32_t n = 0;
    for (const EventEntry* entry = head_; entry != nullptr; entry = entry->next, ++n) {
        if (entry->endOfFiber) {
            return n;
        }
    }
    return count_ - 1;
}

void CEventList::SetStoredLinkValues(bool hasTotalLoss, double totalLoss, bool hasReturnLoss, double returnLoss)
{
    // Taking revision_ along ties the values to the present state of the list; once the two
    // numbers differ, HoldsStoredLinkValues gives false.
    storedLink_ = {hasTotalLoss, totalLoss, hasReturnLoss, returnLoss, revision_};
}

// The link values count only as long as everything beneath them is still as stored: the revision
// matches, there is at least one event, and every event's marker, and the reference marker if in
// use, holds stored values. A single marker without them is enough to void the total.
bool CEventList::HoldsStoredLinkValues() const
{
    if (storedLink_.revision != revision_ || head_ == nullptr ||
        (referenceInUse_ && !referenceMarker_.HoldsStoredValues())) {
        return false;
    }
    for (const EventEntry* entry = head_; entry != nullptr; entry = entry->next) {
        if (!entry->marker.HoldsStoredValues()) {
            return false;
        }
    }
    return true;
}

bool CEventList::IsBeforeLastEvent(int32_t index) const
{
    return tail_ == nullptr || index < tail_->marker.GetEventPoint();
}

// Gives the index range for the return loss and the point it is related to. With a start point, a
// launch reference whose point 4 is set, or no origin at all, first and origin are the same. With
// another reference, first is its event point and origin is set back according to the pulse width.
// On failure first and last are -1.
bool CEventList::GetReturnLossRange(int32_t& first, int32_t& last, int32_t& origin) const
{
    first = -1;
    last = -1;
    origin = -1;
    const int32_t count = GetPointCount();
    if (trace_ == nullptr || !trace_->HasData() || count <= 0 || trace_->GetSamplingInterval() <= 0) {
        return false;
    }
    const int32_t interval = trace_->GetSamplingInterval();
    if (startPointInUse_) {
        first = GetStartPoint();
        origin = first;
    } else if (referenceInUse_ && IsLaunchReference() && referenceMarker_.GetMarkerPoint(4) >= 0) {
        // The launch's own spike is no return of the link: it is summed from
        // the launch's end, as from a start point.
        first = referenceMarker_.GetMarkerPoint(4);
        origin = first;
    } else if (referenceInUse_) {
        origin = values::BackOffIndexForPulseWidth(referenceMarker_.GetEventPoint(), count, interval);
        if (origin < 0) {
            return false;
        }
        first = referenceMarker_.GetEventPoint();
    } else {
        first = 0;
        origin = 0;
    }
    const EventEntry* endEntry = GetEndEntry();
    if (endEntry == nullptr) {
        first = -1;
        origin = -1;
        return false;
    }
    // Past the end event by half a pulse and a margin of 20 points.
    const double halfPulse = trace_->GetPulseWidth() * 1000.0 / (2.0 * interval * 10);
    // With a pulse width of 100 and an interval of 50, halfPulse is 100000 / 1000 = 100, so an end
    // event at 5000 gives 5120. The sum is made in 64 bits and limited to the last data point
    // before it is narrowed.
    const int64_t end = int64_t{endEntry->marker.GetEventPoint()} + static_cast<int64_t>(halfPulse + 0.5) + 20;
    last = static_cast<int32_t>(std::min<int64_t>(end, count - 1));
    return true;
}

// Changes only the list's own settings and tells no marker about method_. New events receive the
// method in AddEventAtPoint and FillEntryFromRecord.
void CEventList::SetDefaults()
{
    method_ = kLeastSquares;
    optionFlag_ = false;
    spliceThreshold_ = 1000;
    returnLossThreshold_ = 40000;
    splitterThreshold_ = 20000;
    sectionThreshold_ = 1000;
    totalThreshold_ = 10000;
    reflectiveThreshold_ = 1000;
}

// Runs over the whole pool, so the markers of free entries receive a new trace, mode or method too
// and not only those of listed events.
template <typename Operation>
void CEventList::ForEachMarker(Operation operation)
{
    operation(startMarker_);
    operation(referenceMarker_);
    for (EventEntry& entry : pool_) {
        operation(entry.marker);
    }
}

int32_t CEventList::GetPointCount() const
{
    return trace_ != nullptr ? trace_->GetDataPointCount() : 0;
}

CStandardEventMarker* CEventList::GetOriginMarker()
{
    if (startPointInUse_) {
        return &startMarker_;
    }
    return referenceInUse_ ? &referenceMarker_ : nullptr;
}

void CEventList::LinkBehindOrigin(EventEntry* entry)
{
    CStandardEventMarker* origin = GetOriginMarker();
    if (origin != nullptr) {
        origin->SetNextMarker(&entry->marker);
    }
    entry->marker.SetPreviousMarker(origin);
}

// Keeps two chains in step: the entries' next and previous, and the links between their markers.
// The first event's marker points back to the start or reference marker in use, or to nothing,
// which LinkBehindOrigin takes care of.
bool CEventList::LinkEntry(int32_t n, EventEntry* entry)
{
    Changed();
    if (entry == nullptr || n < 0 || n > count_) {
        return false;
    }
    CStandardEventMarker& marker = entry->marker;
    // Nothing is written to the entry's own next and previous here, so it must arrive with both
    // null, as TakeFreeEntry delivers it.
    if (count_ == 0) {
        head_ = entry;
        tail_ = entry;
        LinkBehindOrigin(entry);
    } else if (n == 0) {
        entry->next = head_;
        head_->previous = entry;
        marker.SetNextMarker(&head_->marker);
        head_->marker.SetPreviousMarker(&marker);
        entry->previous = nullptr;
        head_ = entry;
        LinkBehindOrigin(entry);
    } else if (n == count_) {
        entry->previous = tail_;
        entry->next = nullptr;
        tail_->next = entry;
        marker.SetPreviousMarker(&tail_->marker);
        marker.SetNextMarker(nullptr);
        tail_->marker.SetNextMarker(&marker);
        tail_ = entry;
    } else {
        EventEntry* at = GetEventEntry(n);
        EventEntry* before = at->previous;
        entry->next = at;
        entry->previous = before;
        before->next = entry;
        at->previous = entry;
        marker.SetNextMarker(&at->marker);
        marker.SetPreviousMarker(&before->marker);
        before->marker.SetNextMarker(&marker);
        at->marker.SetPreviousMarker(&marker);
    }
    ++count_;
    return true;
}

bool CEventList::UnlinkEvent(int32_t n)
{
    Changed();
    EventEntry* entry = GetEventEntry(n);
    if (entry == nullptr) {
        return false;
    }
    // Removing the only event goes through ClearEvents, which resets head_ and tail_ together and
    // returns the entry with the rest of the pool. The branches below can therefore rely on a
    // remaining neighbour.
    if (n == 0 && count_ <= 1) {
        ClearEvents();
        return true;
    }
    if (n == 0) {
        head_ = entry->next;
        head_->previous = nullptr;
    } else if (n == count_ - 1) {
        tail_ = entry->previous;
        tail_->next = nullptr;
    } else {
        entry->previous->next = entry->next;
        entry->next->previous = entry->previous;
    }
    --count_;
    return ReleaseEntry(entry);
}

// Number 0 is removed each time because the list moves up. Neither lines nor the links of the
// remaining markers are touched, so callers must have linked the first survivor to its new origin.
void CEventList::RemoveLeadingEvents(int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        UnlinkEvent(0);
    }
}

// The result says only whether the index lies inside the trace. Whether an event sits on it is not
// reported, and such an event is counted in count and returned as last.
bool CEventList::FindNeighbours(int32_t index, int32_t& count, EventEntry*& last, EventEntry*& next) const
{
    count = 0;
    last = nullptr;
    next = nullptr;
    if (index < 0 || index >= GetPointCount()) {
        return false;
    }
    CountNeighbours(index, count, last, next);
    return true;
}

// True only if a new event may be placed at the index: it is at least 1 and no event occupies it.
// The upper limit is left to the caller, and AddEventAtPoint checks it.
bool CEventList::FindNeighboursBefore(int32_t index, int32_t& count, EventEntry*& last, EventEntry*& next) const
{
    count = 0;
    last = nullptr;
    next = nullptr;
    return index >= 1 && !CountNeighbours(index, count, last, next);
}

// Returns whether an event lies exactly on the index. With events at 100, 250 and 400, index 250
// gives true, count 2, last at 250 and next at 400; index 300 gives the same neighbours but false.
bool CEventList::CountNeighbours(int32_t index, int32_t& count, EventEntry*& last, EventEntry*& next) const
{
    bool onPoint = false;
    for (EventEntry* entry = head_; entry != nullptr; entry = entry->next) {
        const int32_t point = entry->marker.GetEventPoint();
        if (point > index) {
            next = entry;
            break;
        }
        onPoint = onPoint || point == index;
        ++count;
        last = entry;
    }
    return onPoint;
}

void CEventList::InitEventGroupIndex(EventEntry* entry)
{
    entry->groupIndex = trace_ != nullptr ? trace_->GetGroupIndex() : kNoGroupIndex;
}

bool CEventList::InitEntry(EventEntry* entry, EventEntry* previous, EventEntry* next)
{
    if (entry == nullptr) {
        return false;
    }
    entry->previous = previous;
    entry->next = next;
    entry->marker.SetPreviousMarker(nullptr);
    entry->marker.SetNextMarker(nullptr);
    entry->fixed = false;
    entry->endOfFiber = false;
    InitEventGroupIndex(entry);
    return true;
}

CEventList::EventEntry* CEventList::TakeFreeEntry()
{
    EventEntry* entry = freeHead_;
    if (entry == nullptr) {
        return nullptr;
    }
    // The successor must be read before InitEntry sets next to null, or the rest of the free chain
    // would be lost.
    freeHead_ = entry->next;
    InitEntry(entry, nullptr, nullptr);
    return entry;
}

bool CEventList::ReleaseEntry(EventEntry* entry)
{
    if (entry == nullptr) {
        return false;
    }
    // A walk that reaches a removed event ends rather than run into the free list.
    if (walk_ == entry) {
        walk_ = nullptr;
    }
    // The entry goes to the front of the free chain and is the first to be reused. That chain is
    // followed through next alone, so the previous pointer of the old front need not be updated.
    InitEntry(entry, nullptr, freeHead_);
    freeHead_ = entry;
    return true;
}

// Walks from the head, so the cost grows with n. Numbers outside 0 to count_ - 1 give null, which
// the callers use as their range check.
CEventList::EventEntry* CEventList::GetEventEntry(int32_t n) const
{
    if (n < 0 || n >= count_) {
        return nullptr;
    }
    EventEntry* entry = head_;
    for (int32_t i = 0; i < n; ++i) {
        entry = entry->next;
    }
    return entry;
}

bool CEventList::FillEntryFromRecord(const EventDetailRecord& record, EventEntry* entry)
{
    if (entry == nullptr) {
        return false;
    }
    CStandardEventMarker& marker = entry->marker;
    // A pool entry may still carry the comment, entry mode and points of an earlier event, since
    // InitEntry does not clear them. Both parts are therefore initialised before the record is
    // applied.
    entry->item.Initialise();
    marker.Initialise();
    marker.SetEditChecking(false);
    for (int32_t kind : kRecordKinds) {
        marker.SetMarkerPoint(kind, record.GetEventMarkerPoint(kind));
    }
    marker.Refresh();
    marker.SetPlacementMode(placementMode_);
    marker.SetApproximationMethod(method_, true);
    entry->item.SetEventType(record.eventType);
    entry->item.SetEntryMode(record.entryMode);
    entry->item.SetComment(record.comment);
    return true;
}

// Points 4 and 5 bound the line to the right of an event. For an event at 100 whose signal settles
// at 130, a next event at 500 gives 130 and 500, while one at 120 limits point 4 to 119 and sets
// point 5 to 120. Without a next event both become 130. A point 4 that is already set is kept
// unless it reaches the next event.
void CEventList::SetRightLinePoints(IMarker* marker, IMarker* next)
{
    if (marker == nullptr) {
        return;
    }
    const int32_t event = marker->GetMarkerPoint(IMarker::kEventPointKind);
    if (next == nullptr) {
        if (!marker->IsMarkerPointSet(4)) {
            marker->SetMarkerPoint(4, SettledIndexAfter(event));
        }
        marker->SetMarkerPoint(5, marker->GetMarkerPoint(4));
        return;
    }
    const int32_t nextEvent = next->GetMarkerPoint(IMarker::kEventPointKind);
    if (marker->IsMarkerPointSet(4)) {
        if (marker->GetMarkerPoint(4) >= nextEvent) {
            marker->SetMarkerPoint(4, nextEvent - 1);
        }
    } else {
        marker->SetMarkerPoint(4, std::min(SettledIndexAfter(event), nextEvent - 1));
    }
    marker->SetMarkerPoint(5, nextEvent);
}

// Points 0 and 2 bound the line to the left of an event. They run from the previous marker's point
// 4 to the event, and stay unchanged if that point is not set. With no previous marker an event at
// 50 gets 49 and 50, and one at 0 gets 0 for both.
void CEventList::SetLeftLinePoints(IMarker* previous, IMarker* marker)
{
    if (marker == nullptr) {
        return;
    }
    const int32_t event = marker->GetMarkerPoint(IMarker::kEventPointKind);
    if (previous != nullptr) {
        if (previous->IsMarkerPointSet(4)) {
            marker->SetMarkerPoint(0, previous->GetMarkerPoint(4));
            marker->SetMarkerPoint(2, event);
        }
        return;
    }
    // A reference on the launch gets no left line: no loss across the launch.
    const bool launchReference = marker == &referenceMarker_ && event <= kLaunchReferenceLastPoint;
    marker->SetMarkerPoint(0, launchReference ? event : std::max(event - 1, 0));
    marker->SetMarkerPoint(2, event);
}

void CEventList::RefitRightLine(IMarker* marker, IMarker* next)
{
    marker->SetEditChecking(false);
    SetRightLinePoints(marker, next);
    marker->Refresh();
}

void CEventList::RefitLeftLine(IMarker* previous, IMarker* marker)
{
    marker->SetEditChecking(false);
    SetLeftLinePoints(previous, marker);
    marker->Refresh();
}

int32_t CEventList::SettledIndexAfter(int32_t index) const
{
    const int32_t count = GetPointCount();
    const uint16_t* points = TracePointsThrough(trace_, count - 1);
    if (points == nullptr) {
        return index;
    }
    const int32_t settled = values::FindSettledIndexAfterPulse(points, count, trace_->GetPulseWidth(),
                                                               trace_->GetSamplingInterval(),
                                                               trace_->GetAnalysisLevel(), index);
    // Falls back to the given index when no settled point is found, so callers can use the result
    // as a point without testing it for -1.
    return settled != -1 ? settled : index;
}

// Holds only once the reference is in use. SetLeftLinePoints makes its own comparison instead,
// because SetReferenceEventInUse fits the lines before it sets that flag.
bool CEventList::IsLaunchReference() const
{
    const int32_t point = referenceMarker_.GetMarkerPoint(IMarker::kEventPointKind);
    return referenceInUse_ && point >= 0 && point <= kLaunchReferenceLastPoint;
}

void CEventList::MoveStartMarker(int32_t index)
{
    startMarker_.SetEditChecking(false);
    startMarker_.SetMarkerPoint(IMarker::kEventPointKind, index);
    startMarker_.Refresh();
}

// Unlike switching the reference off, this also gives up its event point. Placement mode and
// method are applied again after Initialise so that the marker matches the list's settings.
void CEventList::ClearReferenceEvent()
{
    referenceInUse_ = false;
    referenceItem_.Initialise();
    referenceMarker_.Initialise();
    referenceMarker_.SetPlacementMode(placementMode_);
    referenceMarker_.SetApproximationMethod(method_, true);
}
