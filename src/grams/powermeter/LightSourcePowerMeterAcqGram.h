#pragma once
// The LightSource area's gram in the optical power meter task's container:
// the module's visible light source, switched through the power meter's
// controller with the module calibration handed over first.

#include "grams/valid/LightSourceValidGram.h"

#include <cstdint>

class CLightSourcePowerMeterAcqGram : public CLightSourceValidGram {
public:
    using CLightSourceValidGram::CLightSourceValidGram;

    // The Valid defaults, then the visible light off.
    int32_t ResetToUnitDefaults() override;
    // 6: on; a failure switches it off again, clears the visible-light
    // status bit and is the result.
    int32_t StartVisibleLight() override;
    // 7: off; 0 or the device's code.
    int32_t StopVisibleLight() override;
};
