#pragma once
// The Menu area's gram in the power-meter-manager task's container: leaving
// for the loss-test menu (11) or the top menu (0) ends a running loss test.

#include "grams/valid/MenuValidGram.h"

class CMenuPowerMeterManagerGram : public CMenuValidGram {
public:
    using CMenuValidGram::CMenuValidGram;

    // [21] The Valid handler's refusal, else 0.
    int32_t SetMenuFunction(uint16_t value) override;
};
