#pragma once
// The Analysis area's gram in the analysis task's container: the handlers
// that change the analysis of the loaded traces, and the re-analysis itself,
// which the analysis task runs after a handler answered
// kAnalysisReanalysisRequest and the file task runs on this same gram while it
// loads traces (a report prints the event table it leaves).
//
// Every area function without a handler here behaves as the Valid gram's.

#include "grams/valid/AnalysisValidGram.h"

#include <atomic>
#include <cstdint>
#include <mutex>

class CEventItem;
struct WavelengthCodeList;
class IAutoSearch;
class IAutoSearchAdapter;
class IEventList;
class IMarker;
class IWaveform;
class IWaveformViewer;
class CNormalWaveformManager;

// 1 once a re-analysis has deleted a slot's distance reference because a
// launch fibre is in use. Its readers (the file task after its re-analysis,
// the Notify gram of this task) clear it and apply the launch-fibre events
// again.
extern std::atomic<uint8_t> ReanalysisFollowUpPending;

class CAnalysisAnalysisGram : public CAnalysisValidGram {
public:
    // Result of a fixed table whose end point the search did not find (the
    // message "The end point is different between acquired data and
    // reference data.").
    static constexpr int32_t kEndPointMismatch = 27;
    // The message id of the comment an inserted end event carries.

    // Refusals of the two-trace operations: the merge's and the difference's
    // failure codes (1 to 5) are added to these (messages 550 to 554 and
    // 555 to 559).
    static constexpr int32_t kMergeRefusalBase = 549;
    static constexpr int32_t kDifferenceRefusalBase = 554;

    explicit CAnalysisAnalysisGram(CGram* owner) : CAnalysisValidGram(owner) {}

    // Searches again every listed trace slot whose event table holds no
    // analysis result and enters the events found; then, unless an averaged
    // measurement runs, the macrobending detection (function 95) while its
    // display is on. 0, kEndPointMismatch when a fixed table's end point did
    // not match (kept unless the detection itself fails), or the detection's
    // failure. Serialised: the analysis task and the file task call it.
    int32_t ReanalyzeTraces();

    // ---- Handlers (Analysis function in brackets) ----
    // [0] Factory group index and backscatter coefficient for the traces of
    // every offered wavelength (nothing with five or more), then the Valid
    // restore.
    int32_t RestoreFromRomGram() override;
    // [9] Disables the distance reference of the current table (of every
    // entry in the multi-trace view); an analysed table gets its start point
    // back. The value 1 passes the Valid handler's launch-fibre refusal.
    int32_t DeleteReference(int32_t value) override;
    // [18] Always asks for the re-analysis; in the OTDR menu with setting 5,
    // or in the multi-trace view with Acquisition function 80 set, the end
    // threshold goes to its maximum first (function 129).
    int32_t ExecuteAutoSearch() override;
    // [32] Inside the multi-fibre wrap, every target table whose marker
    // technique differs takes the value and loses its analysis result.
    int32_t SetEventMarkerTechnique(uint16_t value) override;
    // Effect first on the target traces (steps 1-3): the adapter's threshold,
    // then the table's analysis result is discarded; the Valid handler last.
    int32_t SetSpliceLossThreshold(int32_t value) override;    // [37]
    int32_t SetReturnLossThreshold(int32_t value) override;    // [38]
    int32_t SetEndOfFiberThreshold(int32_t value) override;    // [39]
    int32_t SetSplitterLossThreshold(int32_t value) override;  // [128]
    // [129] 1 fixes the adapters' end-of-fibre threshold at its maximum.
    int32_t SetSplitterState(uint16_t value) override;
    // Discard only: steps 1-2 for the macrobending rows, 1-3 for the launch
    // fibre.
    int32_t SetMacrobendingDisplay(uint16_t value) override;   // [96]
    int32_t SetMacrobendingThreshold(int32_t value) override;  // [97]
    int32_t SetFunction158(uint16_t value) override;           // [158]
    int32_t SetDummyFiberStart(uint16_t value) override;       // [159]
    int32_t SetDummyFiberEnd(uint16_t value) override;         // [160]
    int32_t SetFunction161(int32_t value) override;            // [161]

    // ---- Judgement thresholds (AnalysisJudgement.cpp) ----
    // [40, 41, 42, 130, 162] The Valid handler, then inside the multi-fibre
    // wrap the setting on the event table of every target trace.
    int32_t SetFailEventDetection(uint16_t value) override;
    int32_t SetFesLossThreshold(int32_t value) override;
    int32_t SetFerLossThreshold(int32_t value) override;
    int32_t SetFespLossThreshold(int32_t value) override;
    int32_t SetFecLossThreshold(int32_t value) override;
    // [43] The Valid handler, then the fixed state of the current table (of
    // every measurement entry's table in the multi-trace view).
    int32_t SetEventFixState(uint16_t value) override;
    // [51] The Valid handler, then the group index of the current event.
    int32_t SetCurrentEventIor(int32_t value) override;
    // [146 to 155] Per-wavelength attenuation and total-loss thresholds of the
    // current wavelength (146, 151) or of measurement entry 0 to 3; no Valid
    // handler: the area block keeps its value. An unset entry does nothing.
    int32_t SetFeuLossThreshold(int32_t value) override;
    int32_t SetFunction147(int32_t value) override;
    int32_t SetFunction148(int32_t value) override;
    int32_t SetFunction149(int32_t value) override;
    int32_t SetFunction150(int32_t value) override;
    int32_t SetFetLossThreshold(int32_t value) override;
    int32_t SetFunction152(int32_t value) override;
    int32_t SetFunction153(int32_t value) override;
    int32_t SetFunction154(int32_t value) override;
    int32_t SetFunction155(int32_t value) override;
    // [156] The Valid handler stores the preset and its four thresholds; the
    // per-wavelength columns then reach the tables of the offered
    // wavelengths (none with five or more).
    int32_t SetFunction156(uint16_t value) override;
    // The threshold on the table of the trace of a wavelength code: in the
    // multi-fibre menu the project trace of that wavelength, in the
    // multi-trace view every entry's table (the code unused), else the trace
    // slot of the wavelength. Nothing without a Menu gram.
    void SetAttenuationThresholdForWavelength(uint16_t code, int32_t value);
    void SetTotalLossThresholdForWavelength(uint16_t code, int32_t value);

    // ---- Trace selection, analysis modes, two traces (AnalysisTraceSelection.cpp) ----
    // [55] SelectTraceWithFlag with flag 2; [80, 84] the same.
    int32_t SetFunction55(uint16_t value) override;
    int32_t SetFunction80(uint16_t value) override;
    int32_t SetFunction84(uint16_t value) override;
    // Makes trace n current in the presentation in use: flag 2 and 1 keep the
    // view of the first normal manager, 0 shows the whole trace; in the
    // second normal manager only flag 1 keeps it. An empty slot of the first
    // manager is prepared from the current viewer first. Always 0.
    int32_t SelectTraceWithFlag(int32_t n, int32_t flag);
    // [56] The analysis mode (the process-wide AnalysisDisplayMode) and the
    // presentation it needs; the mode is stored even when the Valid handler
    // refuses, whose refusal is then returned.
    int32_t SetFunction56(uint16_t value) override;
    // [57] Clears the trace slot that File function 39 names.
    int32_t SetFunction57() override;
    // [59] Two-way merge: 0, or kMergeRefusalBase plus the merge's code.
    int32_t SetFunction59() override;
    // [60] The merge shows the second trace as it is (0) or mirrored.
    int32_t SetFunction60(uint16_t value) override;
    // [65] The fixed trace off, then on for 1.
    int32_t SetFunction65(uint16_t value) override;
    // [79] The cursor to merged event n (-1: the merged start).
    int32_t SetFunction79(int32_t value) override;
    // [81] The difference: 0, or kDifferenceRefusalBase plus its code.
    int32_t SetFunction81() override;
    // [82] The difference is dropped.
    int32_t ClearDifferential();
    int32_t RunFunction82() override { return ClearDifferential(); }
    // [83, 137] The merge result is dropped; 0.
    int32_t ClearTwoWay();
    int32_t RunFunction83() override { return ClearTwoWay(); }
    // The target viewer takes the source's cursor, top level, vertical scale,
    // zoom span, first point shown and marker.
    static void CopyViewState(IWaveformViewer* from, IWaveformViewer* to);
    // Display function 18 := the level estimate of the current trace (plus
    // its level offset in the multi-trace view), through the Display gram.
    void ApplyAutoLevelTop();

    // ---- Cursor, free marker and section (AnalysisMarkers.cpp) ----
    // Refusals of function 30: the free marker lacks point 0 or 3 (562 where
    // the Menu area's function 4 reads 1, whose text names n-E).
    static constexpr int32_t kSectionPointsNotSet = 561;
    static constexpr int32_t kSectionEndNotSet = 562;

    // [3] The cursor of the viewer in use at the distance (from the current
    // table's distance reference); a distance outside the trace moves none.
    int32_t SetCursorDistance(int32_t value) override;
    // [6] Removes the cursor of the viewer in use.
    int32_t DeleteCursor() override;
    // [16] Clears the free marker of the viewer in use.
    int32_t DeleteFreeMarker() override;
    // [35] After the Valid handler: mode 1 clears marker points 1 and 2,
    // mode 0 points 5, 4, 1 and 2.
    int32_t SetFunction35(uint16_t value) override;
    // [11] After the Valid handler (it stores the kind), the cursor moves to
    // the free-marker point of that kind.
    int32_t SetFunction11(uint16_t value) override;
    // [12] The free-marker point of the kind at the cursor (or touched
    // column); in analysis mode 0 the change keeps the marker's event type.
    int32_t RunFunction12(uint16_t kind) override;
    // [22] After the Valid handler, the cursor moves to the current analysis
    // event's marker point of that kind.
    int32_t SetFunction22(uint16_t value) override;
    // [23] The current analysis event's marker point of the kind at the
    // cursor (or touched column).
    int32_t RunFunction23(uint16_t kind) override;
    // The marker point of the kind at the position, while the Menu area's
    // marker mode (function 28) is 1 and the kind addresses a point.
    void PlaceMarkerPoint(IMarker& marker, int32_t position, int32_t kind);
    // [27] The section's reference point at the cursor (or touched column).
    int32_t SetSectionReference() override;
    // [28] Clears the section.
    int32_t DeleteSection() override;
    // [29] The section's start (0) or end (other values) at the cursor (or
    // touched column).
    int32_t RunFunction29(uint16_t value) override;
    // [30] The section from the smaller to the larger of free-marker points 0
    // and 3; kSectionPointsNotSet or kSectionEndNotSet while one is unset.
    int32_t RunFunction30(uint16_t value) override;
    // [33] The section's line-fit technique.
    int32_t SetSectionTechnique(uint16_t value) override;

    // [1] Effect first: the cursor of the viewer in use moves by the value
    // in screen columns (tenfold while Display function 6 reads 0), then the
    // Valid handler; in the multi-trace view a cursor in another entry's
    // trace selects that entry; the free marker follows the cursor, and a
    // scrolled page runs AutoScaleAfterMove.
    int32_t RunFunction1(int32_t value) override;
    // The cursor onto a screen column, checked as function 1 first; as
    // function 1 otherwise, without the automatic top level.
    int32_t SetCursorColumn(int32_t column);
    // [2] The cursor moves by the value (tenfold while Display function 6
    // reads 0) after the Valid handler; the current analysis event's marker
    // point of the kind of function 22 follows it.
    int32_t RunFunction2(int32_t value) override;
    // While function 36 reads 1: every set point of the marker moves by
    // now - before (a point that would fall below 0 is unset).
    void ShiftMarkerPoints(IMarker& marker, int32_t now, int32_t before);
    // While the viewer in use scales automatically: Display function 18 :=
    // the median level estimate of the current trace, when there is one.
    void AutoScaleAfterMove();
    // [13] Automatic free-marker placement at the cursor: point 3 there,
    // point 4 where the trace settles, points 0 and 5 from the search window,
    // which widens at every repeat at the same cursor (counter 0 to 6).
    int32_t RunFunction13() override;
    int32_t RunFunction14() override { return RunFunction13(); }
    int32_t GetFreeMarkerRepeatCount() const { return markerRepeats_; }
    // [31] Inside the multi-fibre wrap, the line-fit technique of the marker
    // of every target trace (steps 1-3), its computed values dropped.
    int32_t SetFreeMarkerTechnique(uint16_t value) override;
    // [168] The stored marker set n: points 0, 1, 2, 4, 5 and 3 placed at
    // their distances through the cursor; the cursor back on its column when
    // none remains. A set number outside the stored sets does nothing.
    int32_t RecallMarkerSet(uint16_t set);
    int32_t RestoreFreeMarkerSet(uint16_t set) override { return RecallMarkerSet(set); }

    // ---- Distance reference and start point (AnalysisReference.cpp) ----
    // The distance reference at the cursor: on the current table, or in the
    // multi-trace view on every entry at the same position (an entry that
    // cannot take it disables it in itself and every entry before it). A
    // table left with more than 100 events loses event 99.
    void SetReferenceAtCursor();
    // The current table is analysed, holds events, and the cursor lies at or
    // after its last event and before the trace's last data point.
    bool IsCursorBeyondLastEvent();
    // [7] After the Valid refusals (560, 564): a cursor beyond the last event
    // resets the table first; then SetReferenceAtCursor.
    int32_t SetReferenceDistance(int32_t forced) override;
    // [8] SetReferenceAtCursor after the Valid refusals.
    int32_t RunFunction8() override;
    // [10] The start point at the cursor when the table has no distance
    // reference; then the automatic top level.
    int32_t RunFunction10() override;

    // ---- Merged events of the multi-trace view (AnalysisMergedEvents.cpp) ----
    // Where merged index target lies: the entry and its event (-1 for none)
    // and how many events the walk counted (at most 101).
    struct MergedEventSelection {
        int32_t entry = -1;
        int32_t event = -1;
        int32_t counted = 0;
    };
    MergedEventSelection WalkMergedEvents(int32_t target);
    // [44] After the Valid handler the cursor goes to the current event (in
    // the multi-trace view its entry becomes current) and the automatic top
    // level applies.
    int32_t SetCurrentEventIndex(int32_t index) override;
    // [54] After the Valid handler, the current event's type.
    int32_t SetFunction54(uint16_t type) override;
    // [21] Deletes the current event while more than one is counted; then the
    // Valid handler re-applies the index.
    int32_t DeleteEvent() override;
    // [20] An event at the cursor (the entry whose trace spans it in the
    // multi-trace view), unless the table is full; then the Valid handler
    // makes it current.
    int32_t InsertEvent() override;

    // ---- Macrobending detection (AnalysisMacrobends.cpp) ----
    static constexpr int32_t kMacrobendEventType = 4;
    // "Conditions of the macro bending do not match."
    static constexpr int32_t kMacrobendConditionsUnmet = 563;
    // [95] Marks the macrobends between the longest and the shortest
    // wavelength of trace slots 0 to 3 and carries them into the others;
    // 0, or kMacrobendConditionsUnmet (nothing changed) when the traces differ
    // in range, pulse width or step, fewer than two differ in wavelength or
    // one of the two tables holds no analysis result.
    int32_t RunMacrobendDetection();
    int32_t RunMacrobendingAnalysis() override { return RunMacrobendDetection(); }
    // Events of the longest-wavelength table whose loss exceeds the matching
    // event's of the shortest by the threshold (function 97): both type 4.
    void MarkMacrobends(IEventList& longTable, IEventList& shortTable);
    // The table's event matching a type-4 event of the longest-wavelength
    // table becomes type 4 when its loss is lower.
    void PropagateMacrobends(IEventList& table, IEventList& longTable);

    // ---- Event editing (AnalysisEventEditing.cpp) ----
    // [53] After the Valid handler, the comment of the current analysis
    // event: " " clears it; cut to the event's 110 bytes without splitting a
    // two-byte character of the system code page.
    int32_t SetFunction53(const char* text) override;
    // [52] The backscatter offset, no Valid handler: with o the current
    // event's return loss (function 52, its saturation bit removed) and b
    // the current wavelength's backscatter coefficient (Acquisition 35), the
    // coefficient becomes b + o - value, or stays b while o is unset; the
    // per-wavelength store's result.
    int32_t SetBackscatterOffset(int32_t value);
    int32_t SetFunction52(int32_t value) override { return SetBackscatterOffset(value); }
    // [140, 141] Entry n's boundary one column (Display function 6 at 1)
    // or ten columns later or earlier, kept between its neighbours' and, for
    // 141, beyond the column of trace slot 0's distance reference.
    int32_t SetFunction140(uint16_t entry) override;
    int32_t SetFunction141(uint16_t entry) override;
    // [196] Entry n's trace ends at the point drawn in column c, kept
    // between its neighbours' boundaries; a cursor passed by the move goes
    // with its entry. An entry outside 0 to 2 does nothing.
    int32_t StoreValue196(int32_t entry, int32_t column) override;
    // [145] Every entry of the joined multi-trace view takes back its
    // trace's default end index; no Valid handler.
    int32_t ResetBoundaries();
    int32_t RunFunction145() override { return ResetBoundaries(); }

protected:
    // The event-search engine the re-analysis binds to the adapters; null
    // while there is none, and every listed slot then gets a bare end event.
    virtual IAutoSearch* GetSearchEngine() const;
    // The wavelengths the OTDR unit offers (none without a unit).
    virtual void ListOfferedWavelengths(WavelengthCodeList& list) const;

private:
    using Valid = CAnalysisValidGram;

    // One threshold setter of the table on the target traces (steps 1-3)
    // inside the multi-fibre wrap, after the Valid handler.
    int32_t SetTargetTables(int32_t validResult, bool (IEventList::*set)(int32_t), int32_t value);
    // Functions 147 to 150 and 152 to 155: the wavelength of entry n.
    int32_t SetEntryThreshold(uint16_t entry, int32_t value, bool totalLoss);
    void SetThresholdForWavelength(uint16_t code, int32_t value, bool (IEventList::*set)(int32_t));
    // The branches of SelectTraceWithFlag.
    void SelectInFirstNormal(CNormalWaveformManager& manager, int32_t n, int32_t flag);
    void SelectInSecondNormal(CNormalWaveformManager& manager, int32_t n, int32_t flag, uint16_t mode);
    // Step 2 and 5 of SetFunction56.
    void ResetNewPresentation(uint16_t mode);
    void PrepareNewPresentation(uint16_t mode);

    // One listed slot of the re-analysis; false when a fixed table's end
    // point did not match.
    bool ReanalyzeSlot(int32_t slot, IAutoSearch* engine);
    // The table's events from the adapter's found events (ordinary table).
    void ApplyFoundEvents(IAutoSearchAdapter& adapter, IWaveform& trace, IEventList& table);
    // The found events matched against the fixed events; false when the
    // search's end event matched no fixed end event.
    bool ReapplyFixedEvents(IAutoSearchAdapter& adapter, IWaveform& trace, IEventList& table);
    // A start point at 0 and one event at the last data point.
    void ResetEventsToTraceEnd(IWaveform& trace, IEventList& table);
    void MarkTraceAnalysed(IEventList& table);
    // The section (interval marker) and the free marker from the origin to
    // the last event, as the system options ask.
    void PlaceSectionFromEvents(IWaveform& trace, IWaveformViewer& viewer);
    void PlaceMarkerFromEvents(IWaveformViewer& viewer);
    // Redraws the fixed trace's viewer while the fixed-trace display (65) is on.
    void RefreshFixedViewer();
    // The distance-reference event of the current table, or null.
    CEventItem* GetCurrentReferenceEvent() const;
    // Where the section and the marker start: the end (point 4) of the current
    // table's distance reference when the table has one, else its start point
    // when enabled, else 0. False when the reference event is missing.
    bool FindPlacementStart(IEventList& table, int32_t& start) const;

    // The temporary or found event paired with an event at a position.
    struct MacrobendPartner {
        enum Outcome : uint8_t { Found, Skip, Stop };
        Outcome outcome = Skip;
        CEventItem* item = nullptr;
        bool temporary = false;
        int32_t loss = -1;
    };
    MacrobendPartner FindMacrobendPartner(IEventList& table, int32_t p, int32_t window);
    void DropTemporaryEvent(IEventList& table, const MacrobendPartner& partner);
    // The event's loss in thousandths of a dB at the displayed precision;
    // -1 when consulted and invalid.
    int32_t ReadMacrobendLoss(CEventItem* item, bool consultValid);
    // After the cursor moved: the entry of the multi-trace view it now lies
    // in, then the free marker.
    void FollowCursor(int32_t before, bool autoLevel);
    // Display function 6 reads 0: steps of ten columns.
    int32_t ScaleCursorStep(int32_t value);
    // The column of trace slot 0's distance reference in entry 0's viewer,
    // -1 without one.
    int32_t ReferenceColumnOfFirstEntry();

    // The data point the marker and section handlers act on: the one drawn
    // in the touched column while one is set, else the cursor; -1 for none.
    static int32_t GetPointerPoint(const IWaveformViewer& viewer);

    std::mutex reanalysisMutex_;
    // Consecutive automatic free-marker placements at one cursor point.
    int32_t markerRepeats_ = 0;
};
