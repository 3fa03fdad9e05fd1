#pragma once
// The display kind's PowerMonitor gram: the zero set and the reference taken
// show on the power-monitor screen; the other settings pass through.

#include "grams/display/DisplayKindGram.h"
#include "grams/valid/PowerMonitorValidGram.h"

#include <cstdint>

class CPowerMonitorDisplayGram : public CDisplayKindGram<CPowerMonitorValidGram> {
public:
    explicit CPowerMonitorDisplayGram(CGram* owner) : CDisplayKindGram<CPowerMonitorValidGram>(owner) {}

    int32_t StartZeroSet() override; // 3
    int32_t ExecuteDref() override;  // 17
};
