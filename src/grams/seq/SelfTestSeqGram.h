#pragma once
// The SelfTest area (6) in the sequence container: a self-test start adds the
// self-test request to the gram sequence, which still runs.

#include "grams/seq/SeqKindGram.h"
#include "params/areas/SelfTestBaseGram.h"

#include <cstdint>

class CSelfTestSeqGram : public CSeqKindGram<CSelfTestBaseGram> {
public:
    using CSeqKindGram::CSeqKindGram;

    // 0: the base step; on success raises (14, 0). Always 0.
    int32_t StartSelfTest() override;
};
