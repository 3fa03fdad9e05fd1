#pragma once
// The FiberScope area (14) in the sequence container: every command and
// criterion change is left to the fibre-scope task, so no area step runs
// here. The commands start the fibre-scope sequence, the picture and criteria
// settings the capture sequence; each answers 0. Criteria 3 and 6 (functions
// 19, 22, 32 and 35) and the picture file settings stay the Valid gram's.

#include "grams/seq/SeqKindGram.h"
#include "grams/valid/FiberScopeValidGram.h"

#include <cstdint>

class CFiberScopeSeqGram : public CSeqKindGram<CFiberScopeValidGram> {
public:
    using CSeqKindGram::CSeqKindGram;

    int32_t SetFunction0(uint16_t value) override;
    // 1 also marks the fibre-scope function active while the value is 1.
    int32_t SetFunction1(uint16_t value) override;
    // 2, 3, 13 the fibre-scope sequence; 4, 12 the capture sequence.
    int32_t RunFunction(uint16_t function) override;
    int32_t RunFunction11(uint16_t value) override;
    int32_t RunFunction14() override;
    int32_t SetFunction15(uint16_t value) override;   // capture
    int32_t SetCriteriaPreset(uint16_t value) override; // 16: capture
    // 17 to 29 and 30 to 42 (criterion k = function - 16 or - 29): capture.
    int32_t SetCriterionEnable(int k, uint16_t value) override;
    int32_t SetCriterionLimit(int k, int32_t value) override;

private:
    int32_t StartFiberScope() { return SwitchTo(0, kRequestFiberScope, kAllSequenceTables); }
    int32_t StartCapture() { return SwitchTo(0, kRequestFiberScopeCapture, kAllSequenceTables); }
};
