#pragma once
// The Valid gram of the Analysis area (10), settings side: the distance
// reference and its refusals, the launch-fibre and macrobending settings, the
// event-search and pass/fail thresholds with their presets, the re-analysis
// trigger, the restore of part of the area from the factory defaults and the
// getters that report settings. Most setters store nothing: the kinds run
// these bodies and then store the value in the event lists or the search
// adapter; a non-zero result is a message id and the kind stores nothing.

#include "params/areas/AnalysisBaseGram.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>

class CEventItem;
class CGram;
class IEventList;
class IMarker;
class IWaveform;
class IWaveformViewer;

// The analysis display mode of the whole process (1 and 6: the second normal
// trace manager, 2: the differential manager, 3: the two-trace merge); the
// analysis kind writes it when Analysis function 56 is set.
extern std::atomic<uint16_t> AnalysisDisplayMode;

// The trace slot in use under an analysis display mode (Analysis function 56):
// the merge manager's primary side (3), the differential manager's current
// side (2), the second normal manager's master (1 and 6, or during a step
// run), else the first normal manager's master.
int32_t CurrentTraceSlotForView(const CGram& gram, uint16_t view);

// One threshold preset: column 0 the preset number; 1 splice-loss, 2
// connector-loss, 3 return-loss, 4 splitter-loss fail thresholds; 5 to 12 the
// section loss per km and 15 to 22 the total loss of wavelength codes 0 to 7
// (thousandths of a dB, or of a dB/km); 13, 14, 23 and 24 hold 0.
struct AnalysisThresholdPreset {
    int32_t columns[25];
};
extern const std::array<AnalysisThresholdPreset, 4> AnalysisThresholdPresetTable;
// The preset whose number (column 0) is number; null when none.
const AnalysisThresholdPreset* FindAnalysisThresholdPreset(int32_t number);

class CAnalysisValidGram : public CAnalysisBaseGram {
public:
    using CAnalysisBaseGram::CAnalysisBaseGram;

    // Functions 1 and 2 keep their value within -650 .. 650.
    static int32_t ClampReferenceShift(int32_t value);

    int32_t RestoreFromRomGram() override;
    int32_t RunFunction1(int32_t value) override;
    int32_t RunFunction2(int32_t value) override;
    // Refused with 560 while the event fix is on, then with 564 while a
    // launch-fibre start or end is set unless the low byte of forced is set.
    int32_t SetReferenceDistance(int32_t forced) override;
    int32_t DeleteReference(int32_t forced) override;
    int32_t RunFunction8() override;
    // Asks the Menu area for an automatic event search.
    int32_t ExecuteAutoSearch() override;
    int32_t RunFunction19() override;
    uint16_t GetFreeMarkerTechnique() override;
    uint16_t GetEventMarkerTechnique() override;
    int32_t SetEventMarkerTechnique(uint16_t value) override;
    uint16_t GetSectionTechnique() override;
    int32_t GetSpliceLossThreshold() override;
    int32_t SetSpliceLossThreshold(int32_t value) override;
    int32_t GetReturnLossThreshold() override;
    int32_t SetReturnLossThreshold(int32_t value) override;
    int32_t GetEndOfFiberThreshold() override;
    int32_t SetEndOfFiberThreshold(int32_t value) override;
    int32_t GetSplitterLossThreshold() override;
    int32_t SetSplitterLossThreshold(int32_t value) override;
    uint16_t GetSplitterState() override;
    int32_t SetSplitterState(uint16_t value) override;
    uint16_t GetFailEventDetection() override;
    int32_t SetFailEventDetection(uint16_t value) override;
    int32_t GetFesLossThreshold() override;
    int32_t GetFerLossThreshold() override;
    int32_t GetFespLossThreshold() override;
    int32_t GetFecLossThreshold() override;
    uint16_t GetEventFixState() override;
    int32_t SetFunction35(uint16_t value) override;
    int32_t SetFunction52(int32_t value) override;
    uint16_t GetFunction56() override;
    int32_t SetFunction56(uint16_t value) override;
    uint16_t GetFunction60() override;
    uint16_t GetFunction65() override;
    int32_t SetFunction65(uint16_t value) override;
    uint16_t GetDistanceUnit() override;
    int32_t SetFunction81() override;
    int32_t RunFunction82() override;
    uint16_t GetMacrobendingDisplay() override;
    int32_t SetMacrobendingDisplay(uint16_t value) override;
    int32_t SetMacrobendingThreshold(int32_t value) override;
    // Entry v (0 to 6) of the value table steps by 1 while Display function 6
    // reads 1, else by 10; another entry is refused with 1.
    int32_t RunFunction138(uint16_t entry) override;
    int32_t RunFunction139(uint16_t entry) override;
    int32_t GetFeuLossThreshold() override;
    int32_t GetFunction147() override;
    int32_t GetFunction148() override;
    int32_t GetFunction149() override;
    int32_t GetFunction150() override;
    int32_t GetFetLossThreshold() override;
    int32_t GetFunction152() override;
    int32_t GetFunction153() override;
    int32_t GetFunction154() override;
    int32_t GetFunction155() override;
    int32_t SetFunction156(uint16_t value) override;
    int32_t SetFunction158(uint16_t value) override;
    int32_t SetDummyFiberStart(uint16_t value) override;
    int32_t SetDummyFiberEnd(uint16_t value) override;
    int32_t SetFunction161(int32_t value) override;
    uint16_t GetTotalLossMode() override;
    uint16_t GetTotalReturnLossMode() override;
    int32_t GetSavedFreeMarker0(uint16_t entry) override;
    int32_t GetSavedFreeMarker1(uint16_t entry) override;

    // ---- Events, merged positions and judgement (AnalysisValidEvents.cpp) ----
    // The merged table of the multi-trace view holds at most this many rows.
    static constexpr int32_t kMaxMergedRows = 101;
    // The no-value word of fixed-point values; the saturated flag added to a
    // return loss or reflection whose peak reached the level limit; the event
    // index of the distance reference, its event number code and the fail
    // bit of the code.
    static constexpr int32_t kNoValue = static_cast<int32_t>(0xEFFFFFFF);
    static constexpr int32_t kSaturatedFlag = 0x100000;
    static constexpr int32_t kReferenceEvent = -1;
    static constexpr int32_t kReferenceCode = 101;
    static constexpr int32_t kFailBit = 256;

    // Menu function 21 reads 13 and Acquisition function 96 reads 1; its
    // traces are viewers 0 to N - 1 of the second normal manager, N the
    // Acquisition area's configured measurements (function 105).
    bool IsMultiTraceView();
    int32_t CountMultiTraceTraces();
    // 0 outside the multi-trace view.
    int32_t CountMergedEventPositions();
    // Rows 0 to count - 1 into two arrays of at least kMaxMergedRows entries;
    // the caller checks the view first.
    void ListMergedEventPositions(int32_t* traces, int32_t* events);
    // The event list and (in index) the event index that merged index i
    // names; a plain index outside the view or for -1, index -1 of the
    // current list beyond the table.
    IEventList* ResolveMergedEvent(int32_t& index, IEventList* current, int32_t i, bool followOn);
    bool IsEventFailedByThresholds(int32_t n);
    bool IsEventFailed(int32_t n);
    bool IsEventFailedInView(int32_t n);
    bool IsEventJudgedFailed(int32_t n);
    int32_t CountFailedEvents();
    int32_t GetFailedEventCount() override { return CountFailedEvents(); } // 94
    int32_t GetEventNumberCode(int32_t n);
    int32_t GetFunction101(int32_t n) override { return GetEventNumberCode(n); }
    int32_t GetCurrentEventIndex() override;
    int32_t SetCurrentEventIndex(int32_t value) override;
    int32_t InsertEvent() override;
    int32_t DeleteEvent() override;
    // Start points (data-point indexes) within p - w .. p + w; the nearest
    // wins, the earlier on a tie; the last event and types 1, 3, 6 and 7 never.
    bool FindEventNearPosition(int32_t p, int32_t w, IEventList* list, int32_t& index);
    // 6 % of the span between the start points around event a.
    int32_t GetNeighbourEventPositions(IEventList* list, int32_t a);
    CEventItem* MatchEventInOtherList(IEventList* list, int32_t a, IEventList* other);
    CEventItem* FindMatchingEventInTrace(int32_t a, int32_t trace);
    // The splice loss (1/1000 dB) of trace's event that matches event a of
    // the current trace; false when none matches or it has no loss.
    bool GetMatchingEventSpliceLoss(int32_t a, int32_t trace, int32_t& loss);
    // The trace whose span holds the position; the trace count when none.
    uint16_t FindTraceAtDistance(int32_t position);
    bool IsLastEventAtDataEnd();
    int32_t GetCursorIndex();
    // The type of an event (function 32 technique, splitter value).
    int32_t ClassifyEventItem(CEventItem* item);
    // Function 128 while splitter search (129) is on, else 0.
    int32_t GetSplitterValue();

    // ---- Event-table and marker values (AnalysisValidValues.cpp) ----
    int32_t GetMarkerLoss(IMarker* marker, int32_t technique);
    int32_t GetMarkerReturnLoss(IMarker* marker);
    int32_t GetMarkerLeftDrop(IMarker* marker, int32_t technique);
    int32_t GetMarkerRightDrop(IMarker* marker, int32_t technique);
    int32_t GetMarkerLeftSpan(IMarker* marker);
    int32_t GetMarkerRightSpan(IMarker* marker);
    int32_t GetIndexDistance(int32_t trace, int32_t index, bool relative);
    // Thousandths of a dB per distance unit; drop in dB.
    int32_t GetLossPerDistance(int32_t span, int32_t groupIndex, double drop);
    // The loss per distance of the marker's left (else right) fitted line.
    int32_t GetLineLossPerDistance(IMarker* marker, int32_t technique, bool right, int32_t groupIndex);
    int32_t GetSpanDistance(int32_t trace, int32_t span, int32_t groupIndex);
    int32_t GetMergedPointDistance(int32_t n, int32_t pointKind);
    int32_t GetGroupIndexInUse();

    int32_t GetAutoSearchEventCount() override;       // 77
    int32_t GetEventMarkerM2(int32_t n) override;     // 102
    int32_t GetEventMarkerM1(int32_t n) override;     // 116
    int32_t GetEventMarkerM3(int32_t n) override;     // 117
    int32_t GetEventMarkerY2(int32_t n) override;     // 118
    int32_t GetFunction119(int32_t n) override;
    int32_t GetFunction132(int32_t n) override;
    int32_t GetEventLoss(int32_t n) override;         // 103
    int32_t GetEventReturnLoss(int32_t n) override;   // 104
    int32_t GetEventCumulativeLoss(int32_t n) override; // 105
    int32_t GetEventUnitLoss(int32_t n) override;     // 106
    int32_t GetEventType(int32_t n) override;         // 107
    int32_t GetFunction108(int32_t n) override;
    // Function 109: the comment of event n, at most 37 characters, into a
    // buffer of size bytes; its length, 0 without an item.
    int32_t CopyEventComment(int32_t n, char* buffer, size_t size);
    void QueryFunction109(int32_t n, void* result) override;
    int32_t GetFunction165(int32_t n) override;
    int32_t GetFunction131() override;
    int32_t GetFunction133() override;
    int32_t GetCurrentEventDistance() override;       // 45
    int32_t SetCurrentEventDistance(int32_t value) override;
    int32_t GetCurrentEventIor() override;            // 51
    int32_t GetFunction52() override;
    void GetFunction53Text(char* buffer, size_t size) override;
    uint16_t GetFunction54() override;
    int32_t GetTotalLoss() override;                  // 76
    int32_t GetFunction75() override;
    int32_t GetFunction110(int32_t n) override;
    int32_t GetFunction111(int32_t n) override;
    int32_t GetFunction112(int32_t n) override;
    int32_t GetFunction113(int32_t n) override;
    int32_t GetFunction114(int32_t n) override;
    int32_t GetFunction115(int32_t n) override;

    // ---- Active-marker, interval-marker and cursor values (AnalysisValidMarkers.cpp) ----
    int32_t GetFreeMarkerLoss() override;             // 66
    int32_t GetFreeMarkerReturnLoss() override;       // 67
    int32_t GetFreeMarkerReflection() override;       // 68
    int32_t GetFreeMarkerLeftDistance() override;     // 69
    int32_t GetFreeMarkerLeftLoss() override;         // 70
    int32_t GetFreeMarkerLeftUnitLoss() override;     // 71
    int32_t GetFreeMarkerRightDistance() override;    // 72
    int32_t GetFreeMarkerRightLoss() override;        // 73
    int32_t GetFreeMarkerRightUnitLoss() override;    // 74
    int32_t GetFreeMarkerPosition(uint16_t kind) override; // 100
    int32_t GetDecibelValue(uint16_t index) override; // 127
    int32_t GetDecibelMarkerPeak() override;          // 134
    int32_t GetDecibelMarkerSlope() override;         // 135
    int32_t GetDecibelMarkerIntercept() override;     // 136
    int32_t GetActiveMarkerLeftDrop(int32_t technique);
    int32_t GetActiveMarkerLoss(int32_t technique);
    int32_t GetSectionStart() override;               // 85
    int32_t GetSectionEnd() override;                 // 86
    int32_t GetSectionBaseLevel() override;           // 87
    int32_t GetSectionDistance() override;            // 88
    int32_t GetSectionLoss() override;                // 89
    int32_t GetSectionReturnLoss() override;          // 90
    int32_t GetFunction92() override;
    int32_t GetCursorDistance() override;             // 3
    int32_t GetFunction4() override;
    int32_t GetCursorDecibel() override;              // 5
    // The cursor's data point as a plain distance (no reference) with the
    // group index in use; -1 without cursor.
    int32_t GetCursorPlainDistance();
    // The screen column of trace t's end point in viewer t of the second
    // normal manager; 650 without viewer or data.
    int32_t GetTraceEndColumn(int32_t trace);

    // ---- Two-trace merge values and the current trace (AnalysisValidMerge.cpp) ----
    int32_t SetFunction79(int32_t value) override;
    int32_t GetFunction120(int32_t n) override;
    int32_t GetFunction121(int32_t n) override;
    int32_t GetFunction122(int32_t n) override;
    int32_t GetFunction123(int32_t n) override;
    int32_t GetFunction124(int32_t n) override;
    int32_t GetFunction125(int32_t n) override;
    int32_t GetFunction126(int32_t n) override;
    int32_t GetFunction91() override;
    uint16_t GetFunction55() override;                // 55, 80, 84

protected:
    // The trace whose event values a getter reads: the selected trace
    // (TraceOverride) with its own offset and step, else the current list
    // with the Acquisition area's offset and step.
    struct EventTrace {
        int32_t selected = -1;
        IEventList* list = nullptr;
        IWaveform* trace = nullptr;
        int32_t offset = 0;
        int32_t step = 0;
        int32_t groupIndex = 0;
    };
    EventTrace SelectEventTrace();
    // Trace t of the multi-trace view with its own offset and step.
    EventTrace TraceOfView(int32_t t);
    uint16_t LevelDigits();
    uint16_t DistanceDigits();
    std::pair<int32_t, int32_t> FitActiveMarkerRange();

private:
    // The origin kind the event losses and the total loss count from.
    int32_t EventLossOriginKind(IEventList& list);
    // After a successful setter: the automatic event search (function 18)
    // while Menu function 121 reads 1, else the setter's result.
    int32_t Reanalyse(int32_t result);
    int32_t CheckReferenceChange(bool forced);
    int32_t StepTableEntry(uint16_t entry, int32_t direction);
    // The section (else total) loss threshold of the trace of a wavelength
    // code, and of the Acquisition area's measurement entry.
    int32_t ThresholdFor(uint16_t wavelength, bool totalLoss);
    int32_t EntryThreshold(uint16_t entry, bool totalLoss);
    int32_t SavedFreeMarker(int32_t set, uint16_t entry);
    uint16_t MenuFunction() const;
};

// Registers the Valid gram of the Analysis area and installs its answer to the
// report's merged-event query.
void RegisterAnalysisValidGram();
// The report's merged event positions come from the container's Analysis
// Valid gram (or a kind of it); without one no position is merged.
void InstallAnalysisReportQueries();
