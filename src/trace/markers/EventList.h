#pragma once
// The event table of one trace slot. Its events live in a fixed pool of 101
// entries, each an event item bound to its own event marker, kept on a doubly
// linked event list and a free list; an entry freed last is taken first. The
// table never allocates. The start-point marker and the reference event
// (item and marker) are the table's two optional origins. The loss and
// pass/fail operations are in EventListLosses.cpp.

#include "trace/markers/EventItem.h"
#include "trace/markers/IEventList.h"
#include "trace/markers/StandardEventMarker.h"

#include <array>
#include <cstdint>

class CEventList : public IEventList {
public:
    CEventList();
    virtual ~CEventList() = default;
    CEventList(const CEventList&) = delete;
    CEventList& operator=(const CEventList&) = delete;

    void Initialise(bool clearEvents) override;
    void RestoreThresholdDefaults() override { SetDefaults(); }
    void Reset(bool clearEvents) override;
    void PrepareReanalysis() override;
    void InitialiseForReanalysis() override;
    void CopyFrom(const IEventList* source, bool withEvents) override;
    void InvalidateMarkers() override;
    void ClearMarkerValues() override;
    bool IsAnalysed() const override { return analysed_; }
    bool SetAnalysed(bool analysed) override;
    bool AreEventsFixed() override;
    bool SetEventsFixed(bool fixed) override;
    bool IsEventFixed(int32_t n) const override;
    bool GetAutoAdjust() const override { return autoAdjust_; }
    bool SetAutoAdjust(bool on) override;
    int32_t GetPlacementMode() const override { return placementMode_; }
    bool SetPlacementMode(int32_t mode) override;
    int32_t GetEventCount() const override { return count_; }
    CEventItem* GetEvent(int32_t n) override;
    CEventItem* GetLastEvent() override;
    bool BeginWalk(int32_t n) override;
    bool HasWalkEvent() const override { return walk_ != nullptr; }
    CEventItem* GetWalkEvent() override;
    bool NextWalkEvent() override;
    bool HasStartPoint() const override { return startPointInUse_; }
    bool SetStartPointInUse(bool on) override;
    bool SetStartPoint(int32_t index) override;
    int32_t GetStartPoint() const override { return startMarker_.GetEventPoint(); }
    bool HasReferenceEvent() const override { return referenceInUse_; }
    bool SetReferenceEventInUse(bool on) override;
    bool SetReferencePoint(int32_t index) override;
    CEventItem* GetReferenceItem() override { return &referenceItem_; }
    bool InsertEvent(int32_t n, const EventDetailRecord& record) override;
    int32_t AddEventAtPoint(int32_t index, bool& ok) override;
    bool DeleteEvent(int32_t n) override;

    double GetCumulativeLoss(int32_t n, bool& valid, int32_t originKind) override;
    double GetTotalLoss(bool& valid, int32_t originKind) override;
    double GetTotalReturnLoss(bool& valid, bool& overLimit) override;
    int32_t GetSectionLength(int32_t n) override;
    bool GetSectionLoss(int32_t n, double& loss, int32_t& points) override;

    int32_t FindEventAtPoint(int32_t index) override;
    int32_t CountEventsUpTo(int32_t index) override;
    void InitAllGroupIndexes() override;
    bool SetEventGroupIndex(int32_t n, int32_t value) override;
    int32_t GetEventGroupIndex(int32_t n) const override;
    bool SetApproximationMethod(int32_t method, bool invalidate) override;
    int32_t GetApproximationMethod() const override { return method_; }

    bool IsSpliceLossFailed(int32_t n, int32_t splitterLimit) override;
    bool IsReturnLossFailed(int32_t n) override;
    bool IsSplitterLossFailed(int32_t n, int32_t splitterLimit) override;
    bool IsSectionLossFailed(int32_t n) override;
    bool IsTotalLossFailed(int32_t originKind) override;

    bool GetOptionFlag() const override { return optionFlag_; }
    bool SetOptionFlag(bool on) override;

    bool SetSpliceLossThreshold(int32_t value) override;
    int32_t GetSpliceLossThreshold() const override { return spliceThreshold_; }
    bool SetReturnLossThreshold(int32_t value) override;
    int32_t GetReturnLossThreshold() const override { return returnLossThreshold_; }
    bool SetSplitterLossThreshold(int32_t value) override;
    int32_t GetSplitterLossThreshold() const override { return splitterThreshold_; }
    bool SetSectionLossThreshold(int32_t value) override;
    int32_t GetSectionLossThreshold() const override { return sectionThreshold_; }
    bool SetTotalLossThreshold(int32_t value) override;
    int32_t GetTotalLossThreshold() const override { return totalThreshold_; }
    int32_t GetReflectiveLossThreshold() const override { return reflectiveThreshold_; }
    bool SetReflectiveLossThreshold(int32_t value) override;

    int32_t CountFailedEvents(int32_t splitterLimit) override;
    bool HasFailure(int32_t splitterLimit, int32_t originKind) override;
    bool AttachWaveform(IWaveform* trace) override;
    void RemoveUnfixedEvents() override;
    void ResetStartMarker() override;
    void ResetReferenceMarker() override;
    int32_t GetOriginPoint() const override;
    void ClearEvents() override;
    int32_t CountFreeEntries() const override;
    double GetLossBetween(IMarker* marker, IMarker* next, bool& valid) override;
    bool IsBeforeLastEvent(int32_t index) const override;
    bool MarkEndOfFiber(int32_t n) override;
    int32_t GetEndEventNumber() const override;
    void SetStoredLinkValues(bool hasTotalLoss, double totalLoss, bool hasReturnLoss, double returnLoss) override;
    bool HoldsStoredTotalLoss() const override { return storedLink_.hasTotalLoss && HoldsStoredLinkValues(); }
    bool HoldsStoredReturnLoss() const override { return storedLink_.hasReturnLoss && HoldsStoredLinkValues(); }
    void MarkEndNotFound() override { endNotFound_ = {true, revision_}; }
    bool IsEndNotFound() const override { return endNotFound_.marked && endNotFound_.revision == revision_; }
    void SetUnlistedEventCount(int32_t count) override { unlistedEvents_ = count > 0 ? count : 0; }
    int32_t GetUnlistedEventCount() const override { return unlistedEvents_; }

    IWaveform* GetWaveform() const { return trace_; }
    bool GetReturnLossRange(int32_t& first, int32_t& last, int32_t& origin) const override;
    // Whether event n (-1: the reference event) fails any of the splice,
    // return-loss, splitter and section tests.
    bool IsEventFailed(int32_t n, int32_t splitterLimit);

private:
    struct EventEntry {
        EventEntry* previous = nullptr;
        EventEntry* next = nullptr;
        CEventItem item;
        CStandardEventMarker marker;
        bool fixed = false; // fixed events survive a new search
        bool endOfFiber = false; // a trace file marks the event as the fibre's end
        int32_t groupIndex = 0; // hundred-thousandths
    };

    // Link values of a loaded file and the table state they belong to.
    struct StoredLinkValues {
        bool hasTotalLoss = false;
        double totalLoss = 0;
        bool hasReturnLoss = false;
        double returnLoss = 0;
        uint32_t revision = 0;
    };
    // The end the search did not find, at the table's revision of then.
    struct EndNotFound {
        bool marked = false;
        uint32_t revision = 0;
    };

    void SetDefaults();
    // Counts a change of the events or the origin (drops stored link values).
    void Changed() { ++revision_; }
    // Whether the stored link values still describe the table.
    bool HoldsStoredLinkValues() const;
    EventEntry* GetEndEntry() const;
    // Applies the operation to the start-point marker, the reference marker
    // and all pool markers.
    template <typename Operation>
    void ForEachMarker(Operation operation);
    int32_t GetPointCount() const;
    // The marker of the origin in use (start point, else reference event).
    CStandardEventMarker* GetOriginMarker();
    void LinkBehindOrigin(EventEntry* entry);
    bool LinkEntry(int32_t n, EventEntry* entry);
    bool UnlinkEvent(int32_t n);
    void RemoveLeadingEvents(int32_t count);
    bool FindNeighbours(int32_t index, int32_t& count, EventEntry*& last, EventEntry*& next) const;
    bool FindNeighboursBefore(int32_t index, int32_t& count, EventEntry*& last, EventEntry*& next) const;
    // Counts the events at or before the index; true when one stands on it.
    bool CountNeighbours(int32_t index, int32_t& count, EventEntry*& last, EventEntry*& next) const;
    void InitEventGroupIndex(EventEntry* entry);
    bool InitEntry(EventEntry* entry, EventEntry* previous, EventEntry* next);
    EventEntry* TakeFreeEntry();
    bool ReleaseEntry(EventEntry* entry);
    EventEntry* GetEventEntry(int32_t n) const;
    bool FillEntryFromRecord(const EventDetailRecord& record, EventEntry* entry);
    // Keep the marker points consistent with the neighbours.
    void SetRightLinePoints(IMarker* marker, IMarker* next);
    void SetLeftLinePoints(IMarker* previous, IMarker* marker);
    // Edit checking off, the line points set, Refresh.
    void RefitRightLine(IMarker* marker, IMarker* next);
    void RefitLeftLine(IMarker* previous, IMarker* marker);
    // Where the trace settles after the event point; the point itself when
    // the search fails.
    int32_t SettledIndexAfter(int32_t index) const;
    // The reference in use stands on the launch (kLaunchReferenceLastPoint).
    bool IsLaunchReference() const;
    void MoveStartMarker(int32_t index);
    // Reference event off: flag, item and marker back to their defaults.
    void ClearReferenceEvent();

    // The fibre's loss from index from to index to, by the line fitted over
    // first .. last (valid when it fits). It is measured only where the
    // section's figure is a fibre's: over at least two pulse lengths of a
    // falling line behind the dead zone after from, no steeper than a fibre
    // at the trace's wavelength falls; otherwise it is 0 (still valid).
    double FibreLoss(int32_t first, int32_t last, int32_t from, int32_t to, bool& valid, bool& measured) const;
    // The length of a span of points in km at a group index (x 100000); -1
    // when it has none.
    double SectionKilometres(int32_t points, int32_t groupIndex) const;
    double GetOriginLoss(int32_t originKind, bool& valid);
    // The item judged as event n (the reference item for -1) and the item
    // after it; null when n is not tested.
    CEventItem* GetTestedItem(int32_t n, CEventItem*& next);

    IWaveform* trace_ = nullptr;
    bool analysed_ = false;
    bool allFixed_ = false;
    bool autoAdjust_ = false;
    int32_t placementMode_ = 0;
    int32_t method_ = 1;
    bool optionFlag_ = false;
    int32_t spliceThreshold_ = 0;
    int32_t returnLossThreshold_ = 0;
    int32_t splitterThreshold_ = 0;
    int32_t sectionThreshold_ = 0;
    int32_t totalThreshold_ = 0;
    int32_t reflectiveThreshold_ = 0;
    bool startPointInUse_ = false;
    CStandardEventMarker startMarker_;
    bool referenceInUse_ = false;
    CEventItem referenceItem_;
    CStandardEventMarker referenceMarker_;
    int32_t count_ = 0;
    std::array<EventEntry, kMaxEvents> pool_;
    EventEntry* head_ = nullptr;
    EventEntry* tail_ = nullptr;
    EventEntry* freeHead_ = nullptr;
    EventEntry* walk_ = nullptr;
    uint32_t revision_ = 0;
    StoredLinkValues storedLink_;
    EndNotFound endNotFound_;
    int32_t unlistedEvents_ = 0;
};
