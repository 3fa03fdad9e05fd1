#pragma once
// The display kind's CalibrateOTDR gram: a change of the OTDR module type
// refreshes the light-source and power-meter screens.

#include "grams/display/DisplayKindGram.h"
#include "grams/valid/CalibrateOTDRValidGram.h"

#include <cstdint>

class CCalibrateOTDRDisplayGram : public CDisplayKindGram<CCalibrateOTDRValidGram> {
public:
    explicit CCalibrateOTDRDisplayGram(CGram* owner) : CDisplayKindGram<CCalibrateOTDRValidGram>(owner) {}

    // 2: the light-source panels in menu function 3, only the refresh in 5,
    // nothing elsewhere.
    int32_t SetModuleType(uint16_t value) override;
};
