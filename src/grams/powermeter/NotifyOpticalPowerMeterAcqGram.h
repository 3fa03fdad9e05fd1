#pragma once
// The Notify area's gram in the optical power meter task's container.

#include "grams/valid/NotifyValidGram.h"

#include <cstdint>

class CNotifyOpticalPowerMeterAcqGram : public CNotifyValidGram {
public:
    using CNotifyValidGram::CNotifyValidGram;

    // The OPM calibration start of the container's PowerMonitor gram; this
    // container holds none, so 0.
    int32_t OnNotification71(int32_t value) override;
};
