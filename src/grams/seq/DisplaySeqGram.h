#pragma once
// The Display area (13) in the sequence container: moving or scaling the
// visible window runs the analysis sequence; the redraw commands run the draw
// sequence.

#include "grams/seq/SeqKindGram.h"
#include "grams/valid/DisplayValidGram.h"

#include <cstdint>

class CDisplaySeqGram : public CSeqKindGram<CDisplayValidGram> {
public:
    using CSeqKindGram::CSeqKindGram;

    // 11 to 14, 17 to 19: the plain step, then the analysis sequence.
    int32_t RunFunction11(int32_t value) override;
    int32_t RunFunction12(int32_t value) override;
    int32_t RunFunction13(int32_t value) override;
    int32_t SetDistanceLeft(int32_t value) override;
    int32_t SetDivideDistance(int32_t value) override;
    int32_t SetDecibelUpper(int32_t value) override;
    int32_t SetDivideDecibel(uint16_t value) override;
    // 35 and 40: the plain step, then the draw sequence.
    int32_t RunFunction35() override;
    int32_t SetFunction40(uint16_t value) override;
    // No function reaches it: function 35's plain step and the draw sequence.
    virtual int32_t RedrawAfterFunction35();

private:
    int32_t Analyse(int32_t stepResult) { return SwitchTo(stepResult, kRequestAnalysis, kSequenceTableOtdr); }
    int32_t Redraw(int32_t stepResult) { return SwitchTo(stepResult, kRequestDraw, kAllSequenceTables); }
};
