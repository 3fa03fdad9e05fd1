#pragma once
// The small Sync grams of the master copy: the PowerMonitor and LightSource
// wavelengths must be ones the unit offers, a Notify average end is always
// forwarded, and a print is refused while a measurement runs.

#include "grams/valid/LightSourceValidGram.h"
#include "grams/valid/PowerMonitorValidGram.h"
#include "grams/valid/PrintValidGram.h"
#include "grams/valid/NotifyValidGram.h"

#include <cstdint>

class CPowerMonitorSyncGram : public CPowerMonitorValidGram {
public:
    using CPowerMonitorValidGram::CPowerMonitorValidGram;
    // 933 unless the unit lists the power-monitor wavelength.
    int32_t SetWavelength(uint16_t value) override;
};

class CLightSourceSyncGram : public CLightSourceValidGram {
public:
    using CLightSourceValidGram::CLightSourceValidGram;
    // 933 unless the unit lists the light-source wavelength.
    int32_t SetWavelength(uint16_t value) override;
};

class CNotifySyncGram : public CNotifyValidGram {
public:
    using CNotifyValidGram::CNotifyValidGram;
    // Runs the Valid average end and answers 0, so the notification travels on.
    int32_t OnAverageEnd(int32_t value) override;
};

class CPrintSyncGram : public CPrintValidGram {
public:
    using CPrintValidGram::CPrintValidGram;
    static constexpr int32_t kPrintDuringMeasurement = 501;
    int32_t ExecutePrint() override;
};

// Registers the Sync grams above.
void RegisterMeasurementSyncGrams();
