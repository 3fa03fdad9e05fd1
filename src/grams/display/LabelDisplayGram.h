#pragma once
// The display kind's Label gram: the screen shows a changed label.

#include "grams/display/DisplayKindGram.h"
#include "grams/valid/LabelValidGram.h"

#include <cstdint>

class CLabelDisplayGram : public CDisplayKindGram<CLabelValidGram> {
public:
    explicit CLabelDisplayGram(CGram* owner) : CDisplayKindGram<CLabelValidGram>(owner) {}

    // 9: the first instrument text of the trace in use becomes empty before
    // the root on show hears of the label.
    int32_t SetLabel(const char* text) override;
    int32_t SetFunction10(uint16_t value) override; // 10
    int32_t RunFunction11() override;               // 11
};
