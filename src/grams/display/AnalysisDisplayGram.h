#pragma once
// The display kind's Analysis gram: the OTDR screens follow the cursor,
// markers, events and the event list, thresholds, reference point,
// sections, trace selection and comparison, and the OTDR layout that some
// analysis settings choose.

#include "grams/display/DisplayKindGram.h"
#include "grams/valid/AnalysisValidGram.h"

#include <cstdint>

class CAnalysisDisplayGram : public CDisplayKindGram<CAnalysisValidGram> {
public:
    // The trace flash shows the traces without overlays this long.
    static constexpr int32_t kTraceFlashMilliseconds = 500;

    explicit CAnalysisDisplayGram(CGram* owner) : CDisplayKindGram<CAnalysisValidGram>(owner) {}

    // The OTDR layout that Analysis function 56 chooses.
    static int32_t LayoutForTraceView(uint16_t value);

    // Cursor (1, 2, 6): 1 also chooses the quick cursor redraw.
    int32_t RunFunction1(int32_t value) override;
    int32_t RunFunction2(int32_t value) override;
    int32_t DeleteCursor() override;
    // The cursor slot: the root on show follows the cursor and the quick
    // cursor redraw is chosen; the trace-panel slot redraws the OTDR root's
    // trace panel.
    int32_t RefreshCursor() override;
    int32_t SetTracePanelValue(uint16_t value) override;
    // Reference point (7, 8, 9).
    int32_t SetReferenceDistance(int32_t forced) override;
    int32_t RunFunction8() override;
    int32_t DeleteReference(int32_t forced) override;
    // Events of the OTDR root (10, 20, 21).
    int32_t RunFunction10() override;
    int32_t InsertEvent() override;
    int32_t DeleteEvent() override;
    // Event markers (11, 22) and free markers (12, 13, 14, 16, 23).
    int32_t SetFunction11(uint16_t value) override;
    int32_t SetFunction22(uint16_t value) override;
    int32_t RunFunction12(uint16_t value) override;
    int32_t RunFunction13() override;
    int32_t RunFunction14() override;
    int32_t DeleteFreeMarker() override;
    int32_t RunFunction23(uint16_t value) override;
    int32_t ExecuteAutoSearch() override; // 18
    // Sections (27 to 30) and marker techniques (31 to 33).
    int32_t SetSectionReference() override;
    int32_t DeleteSection() override;
    int32_t RunFunction29(uint16_t value) override;
    int32_t RunFunction30(uint16_t value) override;
    int32_t SetFreeMarkerTechnique(uint16_t value) override;
    int32_t SetEventMarkerTechnique(uint16_t value) override;
    int32_t SetSectionTechnique(uint16_t value) override;
    int32_t SetFunction35(uint16_t value) override;
    // Thresholds (37 to 42, 130, 146, 151, 162).
    int32_t SetSpliceLossThreshold(int32_t value) override;
    int32_t SetReturnLossThreshold(int32_t value) override;
    int32_t SetEndOfFiberThreshold(int32_t value) override;
    int32_t SetFailEventDetection(uint16_t value) override;
    int32_t SetFesLossThreshold(int32_t value) override;
    int32_t SetFerLossThreshold(int32_t value) override;
    int32_t SetFespLossThreshold(int32_t value) override;
    int32_t SetFeuLossThreshold(int32_t value) override;
    int32_t SetFetLossThreshold(int32_t value) override;
    int32_t SetFecLossThreshold(int32_t value) override;
    // Settings that redraw the root on show (43, 54, 142, 145, 147 to 150,
    // 152 to 156, 163, 164, 168).
    int32_t SetEventFixState(uint16_t value) override;
    int32_t SetFunction54(uint16_t value) override;
    int32_t SetFunction142(uint16_t value) override;
    int32_t RunFunction145() override;
    int32_t SetFunction147(int32_t value) override;
    int32_t SetFunction148(int32_t value) override;
    int32_t SetFunction149(int32_t value) override;
    int32_t SetFunction150(int32_t value) override;
    int32_t SetFunction152(int32_t value) override;
    int32_t SetFunction153(int32_t value) override;
    int32_t SetFunction154(int32_t value) override;
    int32_t SetFunction155(int32_t value) override;
    int32_t SetFunction156(uint16_t value) override;
    int32_t SetTotalLossMode(uint16_t value) override;
    int32_t SetTotalReturnLossMode(uint16_t value) override;
    int32_t RestoreFreeMarkerSet(uint16_t set) override;
    // The current event and the event list (44, 51, 53, 79, 93).
    int32_t SetCurrentEventIndex(int32_t value) override;
    int32_t SetCurrentEventIor(int32_t value) override;
    int32_t SetFunction53(const char* text) override;
    int32_t SetFunction79(int32_t value) override;
    int32_t SetFunction93(uint16_t value) override;
    // Trace recalculation (55, 80, 84) and layout (56, 81).
    int32_t SetFunction55(uint16_t value) override;
    int32_t SetFunction80(uint16_t value) override;
    int32_t SetFunction84(uint16_t value) override;
    int32_t SetFunction56(uint16_t value) override;
    int32_t SetFunction81() override;
    int32_t SetFunction57() override;
    int32_t RunFunction58(uint16_t value) override;
    int32_t RunFunction138(uint16_t value) override;
    int32_t RunFunction139(uint16_t value) override;
    int32_t SetFunction59() override;
    int32_t SetFunction60(uint16_t value) override;
    // 65: the value 1 flashes the traces without their overlays.
    int32_t SetFunction65(uint16_t value) override;
    int32_t SetDistanceUnit(uint16_t value) override; // 78
    int32_t SuspendCursorLink() override;             // 98
    int32_t ResumeCursorLink() override;              // 99
    // Trace comparison (140, 141 and the comparison slot).
    int32_t SetFunction140(uint16_t value) override;
    int32_t SetFunction141(uint16_t value) override;
    int32_t StoreValue196(int32_t first, int32_t second) override;
    int32_t SetTargetPartitionLine(uint16_t value) override; // 143

private:
    uint16_t MenuFunctionNow() const;
    uint16_t OtdrView() const;
    // The quick cursor redraw after a cursor move: never while the trace in
    // use must recompute its view.
    void ChooseQuickCursorRedraw(bool markerModeAllows);
    void FlashTraces(CDisplayManager& manager);
    template <typename Next>
    int32_t RunReferenceEvent(Next next, bool currentOutsideLocator);
    template <typename Next>
    int32_t RunRecalculation(Next next, bool currentRoot);
    template <typename Next>
    int32_t RunComparison(Next next);
    template <typename Next>
    int32_t RunMarkerLink(Next next, int32_t markerMode);
};
