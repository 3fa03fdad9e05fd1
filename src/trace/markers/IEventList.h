#pragma once
// The event table of a trace: the events in distance order, each with its
// event marker; the table's origin (a start point or a reference event, never
// both); the approximation method and placement mode handed to every marker;
// and the six pass/fail thresholds (thousandths of a dB; the section
// threshold per km). Event n counts from 0 in list order; an operation given
// an n outside 0 .. count - 1 returns its failure value. Losses are in dB;
// an invalid loss is 0 with its valid flag false, and a test that cannot be
// made passes. The splitter limit (thousandths of a dB) is the loss from
// which an event classifies as a splitter; the origin kind chooses how the
// loss before the first event is measured while the reference event is in
// use: 1 from the reference's kind-4 point, 2 from its event point, any other
// value as the reference event's own loss plus the fibre up to the first
// event.

#include <cstdint>

class IEventItem;
class CEventItem;
class IMarker;
class IWaveform;
struct EventDetailRecord;

class IEventList {
public:
    static constexpr int32_t kMaxEvents = 101;
    // A reference on the trace's first points (up to this one) stands on the
    // launch with no fibre before it: no line before it, no loss across it.
    static constexpr int32_t kLaunchReferenceLastPoint = 1;

    // Default method and thresholds, option flag off, then Reset.
    virtual void Initialise(bool clearEvents) = 0;
    // Default method, thresholds and option flag; the events stay.
    virtual void RestoreThresholdDefaults() = 0;
    // Analysed, all-fixed and auto-adjust off; with clearEvents the origin
    // markers are reset and every event is removed.
    virtual void Reset(bool clearEvents) = 0;
    // Before a new search: removes every event that is not fixed.
    virtual void PrepareReanalysis() = 0;
    virtual void InitialiseForReanalysis() = 0;
    // Settings, and with events the events and origins, of another table.
    virtual void CopyFrom(const IEventList* source, bool withEvents) = 0;
    // Drops the computed values and types of the reference marker and of
    // every event that is not fixed.
    virtual void InvalidateMarkers() = 0;
    virtual void ClearMarkerValues() = 0;
    virtual bool IsAnalysed() const = 0;
    // The range of the integrated return loss: from the origin (first) to just
    // past the last event (last), measured against the origin point (origin:
    // the reference point backed off by the pulse margin). False, all -1,
    // without trace points, sampling interval or events, or when the
    // reference point cannot be backed off.
    virtual bool GetReturnLossRange(int32_t& first, int32_t& last, int32_t& origin) const = 0;
    virtual bool SetAnalysed(bool analysed) = 0;
    virtual bool AreEventsFixed() = 0;
    virtual bool SetEventsFixed(bool fixed) = 0;
    virtual bool IsEventFixed(int32_t n) const = 0;
    virtual bool GetAutoAdjust() const = 0;
    virtual bool SetAutoAdjust(bool on) = 0;
    virtual int32_t GetPlacementMode() const = 0;
    // 0 or 1, handed to every marker; other values are ignored (false).
    virtual bool SetPlacementMode(int32_t mode) = 0;
    virtual int32_t GetEventCount() const = 0;
    virtual CEventItem* GetEvent(int32_t n) = 0;
    virtual CEventItem* GetLastEvent() = 0;
    // A cursor over the events; deleting the event under it ends the walk.
    virtual bool BeginWalk(int32_t n) = 0;
    virtual bool HasWalkEvent() const = 0;
    virtual CEventItem* GetWalkEvent() = 0;
    virtual bool NextWalkEvent() = 0;
    virtual bool HasStartPoint() const = 0;
    // On removes the events at or before the start point and switches the
    // reference event off.
    virtual bool SetStartPointInUse(bool on) = 0;
    virtual bool SetStartPoint(int32_t index) = 0;
    virtual int32_t GetStartPoint() const = 0;
    virtual bool HasReferenceEvent() const = 0;
    // On removes the events at or before the reference point and switches the
    // start point off.
    virtual bool SetReferenceEventInUse(bool on) = 0;
    virtual bool SetReferencePoint(int32_t index) = 0;
    // The reference event (its marker is the reference marker).
    virtual CEventItem* GetReferenceItem() = 0;
    // Inserts the record's event as event n (0 .. count).
    virtual bool InsertEvent(int32_t n, const EventDetailRecord& record) = 0;
    // Adds an event at the data point and fits its neighbours around it;
    // its number, or -1.
    virtual int32_t AddEventAtPoint(int32_t index, bool& ok) = 0;
    virtual bool DeleteEvent(int32_t n) = 0;

    // Loss from the origin up to event n, without event n's own loss.
    virtual double GetCumulativeLoss(int32_t n, bool& valid, int32_t originKind) = 0;
    virtual double GetTotalLoss(bool& valid, int32_t originKind) = 0;
    // Integrated return loss from the origin to just past the last event.
    virtual double GetTotalReturnLoss(bool& valid, bool& overLimit) = 0;
    // Points between event n and the event (or origin) before it; -1 when
    // not positive.
    virtual int32_t GetSectionLength(int32_t n) = 0;
    // Loss and length of the fibre section before event n.
    virtual bool GetSectionLoss(int32_t n, double& loss, int32_t& points) = 0;

    // Number of the first event at the data point; -1 when none.
    virtual int32_t FindEventAtPoint(int32_t index) = 0;
    // Number of events at or before the data point; -1 when empty or the
    // index lies outside the trace.
    virtual int32_t CountEventsUpTo(int32_t index) = 0;
    // Every entry takes the trace's group index.
    virtual void InitAllGroupIndexes() = 0;
    // Clamped to 130000 .. 179999 (hundred-thousandths).
    virtual bool SetEventGroupIndex(int32_t n, int32_t value) = 0;
    virtual int32_t GetEventGroupIndex(int32_t n) const = 0;
    // 0 or 1, handed to every marker.
    virtual bool SetApproximationMethod(int32_t method, bool invalidate) = 0;
    virtual int32_t GetApproximationMethod() const = 0;

    // Pass/fail tests; n = -1 tests the reference event. The last event is
    // never failed by the splice, return-loss and splitter tests.
    virtual bool IsSpliceLossFailed(int32_t n, int32_t splitterLimit) = 0;
    virtual bool IsReturnLossFailed(int32_t n) = 0;
    virtual bool IsSplitterLossFailed(int32_t n, int32_t splitterLimit) = 0;
    virtual bool IsSectionLossFailed(int32_t n) = 0;
    virtual bool IsTotalLossFailed(int32_t originKind) = 0;

    // Stored and copied only.
    virtual bool GetOptionFlag() const = 0;
    virtual bool SetOptionFlag(bool on) = 0;

    // Thresholds in thousandths: clamped to their range, then cut down to
    // their step. Splice 10 .. 9990 step 10; return loss 20000 .. 70000 step
    // 1000; splitter 1000 .. 20000 step 10; section (per km) 10 .. 9990 step
    // 10; total 1000 .. 65000 step 1000; reflective event 10 .. 9990 step 10.
    virtual bool SetSpliceLossThreshold(int32_t value) = 0;
    virtual int32_t GetSpliceLossThreshold() const = 0;
    virtual bool SetReturnLossThreshold(int32_t value) = 0;
    virtual int32_t GetReturnLossThreshold() const = 0;
    virtual bool SetSplitterLossThreshold(int32_t value) = 0;
    virtual int32_t GetSplitterLossThreshold() const = 0;
    virtual bool SetSectionLossThreshold(int32_t value) = 0;
    virtual int32_t GetSectionLossThreshold() const = 0;
    virtual bool SetTotalLossThreshold(int32_t value) = 0;
    virtual int32_t GetTotalLossThreshold() const = 0;
    virtual int32_t GetReflectiveLossThreshold() const = 0;
    virtual bool SetReflectiveLossThreshold(int32_t value) = 0;

    // Events (the reference event included) failing any event test, each
    // counted once.
    virtual int32_t CountFailedEvents(int32_t splitterLimit) = 0;
    virtual bool HasFailure(int32_t splitterLimit, int32_t originKind) = 0;
    // Binds the table and all its markers to the trace.
    virtual bool AttachWaveform(IWaveform* trace) = 0;
    virtual void RemoveUnfixedEvents() = 0;
    virtual void ResetStartMarker() = 0;
    virtual void ResetReferenceMarker() = 0;
    // The start point in use, else the reference event's point in use, else 0.
    virtual int32_t GetOriginPoint() const = 0;
    // Removes every event; the free pool is rebuilt in order.
    virtual void ClearEvents() = 0;
    virtual int32_t CountFreeEntries() const = 0;
    // Fibre loss from one event's marker to the next one's.
    virtual double GetLossBetween(IMarker* marker, IMarker* next, bool& valid) = 0;
    // True for an empty table, else whether the index lies before the last
    // event's point.
    virtual bool IsBeforeLastEvent(int32_t index) const = 0;

    // The end of the fibre: the event a trace file marks as its end, else the
    // last event (-1 for an empty table). Events after a marked end stay in
    // the table; the total loss and return loss end at the end event, which
    // is not judged.
    virtual bool MarkEndOfFiber(int32_t n) = 0;
    virtual int32_t GetEndEventNumber() const = 0;
    // The link values a trace file holds (end-to-end loss, optical return
    // loss, dB). They answer GetTotalLoss and GetTotalReturnLoss while the
    // table and its markers still hold what was loaded; any change to the
    // events, the origin or a marker's computed values drops them.
    virtual void SetStoredLinkValues(bool hasTotalLoss, double totalLoss, bool hasReturnLoss, double returnLoss) = 0;
    // Whether GetTotalLoss answers the end-to-end loss the trace file holds.
    virtual bool HoldsStoredTotalLoss() const = 0;
    // Whether GetTotalReturnLoss answers the return loss the trace file holds.
    virtual bool HoldsStoredReturnLoss() const = 0;
    // The search found no fibre end (a trace that is all noise): the end
    // event stands at the trace's last point only as a placeholder. Holds
    // until the events or the origin change.
    virtual void MarkEndNotFound() = 0;
    virtual bool IsEndNotFound() const = 0;
    // The events a trace file holds beyond what the table can list (its end
    // is kept and listed); 0 after the events are cleared.
    virtual void SetUnlistedEventCount(int32_t count) = 0;
    virtual int32_t GetUnlistedEventCount() const = 0;

protected:
    ~IEventList() = default;
};
