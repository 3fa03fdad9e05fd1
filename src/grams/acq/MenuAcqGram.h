#pragma once
// The Menu area's gram in the acquisition task's container: leaving for the
// functions that use no OTDR hardware (6, 8 and 12) idles it.

#include "grams/valid/MenuValidGram.h"

class CMenuAcqGram : public CMenuValidGram {
public:
    using CMenuValidGram::CMenuValidGram;

    // [21] The Valid handler's refusal, else 0.
    int32_t SetMenuFunction(uint16_t value) override;
};
