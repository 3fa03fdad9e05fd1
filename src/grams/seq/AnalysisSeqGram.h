#pragma once
// The Analysis area (10) in the sequence container: changed search settings
// search the events again while the re-analysis request (Menu function 121)
// reads 1, the search commands start the event searches, and moving the
// reference, the cursor or the markers runs the analysis sequence.

#include "grams/seq/SeqKindGram.h"
#include "grams/valid/AnalysisValidGram.h"

#include <cstdint>

class CAnalysisSeqGram : public CSeqKindGram<CAnalysisValidGram> {
public:
    using CSeqKindGram::CSeqKindGram;

    // ---- The Valid step, then the event search while Menu 121 reads 1 ----
    int32_t RestoreFromRomGram() override;                  // 0
    int32_t SetEventMarkerTechnique(uint16_t value) override; // 32
    int32_t SetSpliceLossThreshold(int32_t value) override;   // 37
    int32_t SetReturnLossThreshold(int32_t value) override;   // 38
    int32_t SetEndOfFiberThreshold(int32_t value) override;   // 39
    int32_t SetMacrobendingDisplay(uint16_t value) override;  // 96
    int32_t SetMacrobendingThreshold(int32_t value) override; // 97
    int32_t SetFunction158(uint16_t value) override;
    int32_t SetDummyFiberStart(uint16_t value) override;      // 159
    int32_t SetDummyFiberEnd(uint16_t value) override;        // 160
    int32_t SetFunction161(int32_t value) override;

    // ---- The Valid step, then a search ----
    int32_t ExecuteAutoSearch() override; // 18: the event search
    int32_t RunFunction19() override;     // 19: the automatic event search

    // ---- The analysis sequence ----
    int32_t RunFunction1(int32_t value) override;            // Valid step
    int32_t RunFunction2(int32_t value) override;            // Valid step
    int32_t SetReferenceDistance(int32_t forced) override;   // 7, Valid step
    int32_t RunFunction13() override;                        // Valid step
    int32_t SetCursorDistance(int32_t value) override;       // 3, plain step
    int32_t DeleteCursor() override;                         // 6, plain step
    int32_t RunFunction12(uint16_t value) override;          // plain step
    int32_t RunFunction14() override;                        // plain step
    int32_t DeleteFreeMarker() override;                     // 16, plain step

private:
    // 0 after a successful step, with the event search requested while
    // Menu function 121 reads 1; a refusal is returned as it is.
    int32_t SearchWhenRequested(int32_t stepResult);
    int32_t Analyse(int32_t stepResult) { return SwitchTo(stepResult, kRequestAnalysis, kSequenceTableOtdr); }
};
