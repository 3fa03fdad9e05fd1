#pragma once
// The File area (1) in the sequence container: function 42 with value 0
// cancels a pending automatic save.

#include "grams/seq/SeqKindGram.h"
#include "grams/valid/FileValidGram.h"

#include <cstdint>

class CFileSeqGram : public CSeqKindGram<CFileValidGram> {
public:
    using CSeqKindGram::CSeqKindGram;

    // 42: the plain step; with value 0 while a file auto save is requested
    // (30, 1), that request, its end (31, 1) and the gram sequence are
    // withdrawn. 0.
    int32_t SetFunction42(uint16_t value) override;
};
