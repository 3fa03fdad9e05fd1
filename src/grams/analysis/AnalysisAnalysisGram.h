#pragma once
// The Analysis area's gram in the analysis task's container: the handlers
// that change the analysis of the loaded traces, and the re-analysis itself,
// which the analysis task runs after a handler answered
// kAnalysisReanalysisRequest and the file task runs on this same gram while it
// loads traces (a report prints the event table it leaves).
//
// Every area function without a handler here behaves as the Valid gram's.
// Until the Valid grams exist, the Analysis base gram stands in for it.

#include "params/areas/AnalysisBaseGram.h"

#include <atomic>
#include <cstdint>
#include <mutex>

class CEventItem;
struct WavelengthCodeList;
class IAutoSearch;
class IAutoSearchAdapter;
class IEventList;
class IWaveform;
class IWaveformViewer;

// 1 once a re-analysis has deleted a slot's distance reference because a
// launch fibre is in use. Its readers (the file task after its re-analysis,
// the Notify gram of this task) clear it and apply the launch-fibre events
// again.
extern std::atomic<uint8_t> ReferenceDeletedByReanalysis;

class CAnalysisAnalysisGram : public CAnalysisBaseGram {
public:
    // Result of a fixed table whose end point the search did not find (the
    // message "The end point is different between acquired data and
    // reference data.").
    static constexpr int32_t kEndPointMismatch = 27;
    // The message id of the comment an inserted end event carries.
    static constexpr int32_t kEndPointCommentMessage = 3261;

    explicit CAnalysisAnalysisGram(CGram* owner) : CAnalysisBaseGram(owner) {}

    // Searches again every listed trace slot whose event table holds no
    // analysis result and enters the events found; then, unless an averaged
    // measurement runs, the macrobending detection (function 95) while its
    // display is on. 0, kEndPointMismatch when a fixed table's end point did
    // not match (kept unless the detection itself fails), or the detection's
    // failure. Serialised: the analysis task and the file task call it.
    int32_t ReanalyzeTraces();

    // [55, 80, 84 read] The slot of the trace in use, as the Valid gram
    // answers it: re-analysis and handlers work on the trace the file task
    // loaded and the screens show.
    uint16_t GetFunction55() override;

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

protected:
    // The event-search engine the re-analysis binds to the adapters; null
    // while there is none, and every listed slot then gets a bare end event.
    virtual IAutoSearch* GetSearchEngine() const;
    // The wavelengths the OTDR unit offers (none without a unit).
    virtual void ListOfferedWavelengths(WavelengthCodeList& list) const;

private:
    using Valid = CAnalysisBaseGram;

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
    // The distance-reference event of the current table, or null.
    CEventItem* GetCurrentReferenceEvent() const;
    // Where the section and the marker start: the end (point 4) of the current
    // table's distance reference when the table has one, else its start point
    // when enabled, else 0. False when the reference event is missing.
    bool FindPlacementStart(IEventList& table, int32_t& start) const;

    std::mutex reanalysisMutex_;
};
