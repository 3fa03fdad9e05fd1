#pragma once
// The display kind's MultiFiberLossTest gram: the loss test's progress
// refreshes the stored-readings screen, on which its results are listed,
// and redraws the root on show.

#include "grams/display/DisplayKindGram.h"
#include "grams/valid/MultiFiberLossTestValidGram.h"

#include <cstdint>

class CMultiFiberLossTestDisplayGram : public CDisplayKindGram<CMultiFiberLossTestValidGram> {
public:
    explicit CMultiFiberLossTestDisplayGram(CGram* owner) : CDisplayKindGram<CMultiFiberLossTestValidGram>(owner)
    {
    }

    // 2, 10, 11, 14 to 20 (0, 4, 12, 13 pass through).
    int32_t RunFunction(uint16_t function) override;
    // 1: the project title, without a refresh.
    int32_t SetFunction1(const char* text) override;
    // 3 and 8 (the others pass through).
    int32_t SetValue(uint16_t function, uint16_t value) override;
};
