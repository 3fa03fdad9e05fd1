#pragma once
// The Menu area's gram in the optical power meter task's container: the
// power-meter menu (5) and the loss-test menu (11) start the meter, every
// other menu stops it.

#include "grams/valid/MenuValidGram.h"

#include <cstdint>

class CMenuOpticalPowerMeterAcqGram : public CMenuValidGram {
public:
    using CMenuValidGram::CMenuValidGram;

    // [21] The Valid handler's refusal; else the start's result in menus 5
    // and 11, 0 in the others.
    int32_t SetMenuFunction(uint16_t value) override;
};
