#pragma once
// The Print area (2) in the sequence container: which print sequence a print
// command starts, and the end of a print run.

#include "grams/seq/SeqKindGram.h"
#include "grams/valid/PrintValidGram.h"

#include <cstdint>

class CPrintSeqGram : public CSeqKindGram<CPrintValidGram> {
public:
    using CSeqKindGram::CSeqKindGram;

    // 2: the Valid step, then the print sequence.
    int32_t ExecutePrint() override;
    // 3: the file-print sequence.
    int32_t RunFunction3() override;
    // 4, the end of a print: while the print-running bit is set it is cleared
    // and the screens are drawn again; a set file-print bit is cleared. 0.
    int32_t RunFunction4() override;
    // 12: value 1 starts the print sequence, any other value clears a set
    // file-print bit. No area step; 0.
    int32_t SetFunction12(uint16_t value) override;
};
