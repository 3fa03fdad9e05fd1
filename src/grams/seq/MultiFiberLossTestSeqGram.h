#pragma once
// The MultiFiberLossTest area (22) in the sequence container: the steps that
// send the far end a sequence word start the light source (or first the
// warm-up acquisition of a cold unit), the stop steps stop it. The other
// steps run the Valid gram's body and the gram sequence.

#include "grams/seq/SeqKindGram.h"
#include "grams/valid/MultiFiberLossTestValidGram.h"

#include <cstdint>

class CMultiFiberLossTestSeqGram : public CSeqKindGram<CMultiFiberLossTestValidGram> {
public:
    using CSeqKindGram::CSeqKindGram;

    // 10, 13, 15, 19, 20 start and 11, 14, 16 stop the light source after
    // the Valid step; every other step is the Valid gram's.
    int32_t RunFunction(uint16_t function) override;
};
