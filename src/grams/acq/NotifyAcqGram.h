#pragma once
// The Notify area's gram in the acquisition task's container: the
// notifications that touch the running measurement.

#include "grams/valid/NotifyValidGram.h"

class CNotifyAcqGram : public CNotifyValidGram {
public:
    using CNotifyValidGram::CNotifyValidGram;

    // The next continue of an averaged measurement starts afresh; 0.
    int32_t OnNotification22() override;
    // The Valid handler only; its result is dropped.
    int32_t OnNotification26(uint16_t index) override;
    // PowerMonitor function 0 (the OPM calibration start) of the container.
    int32_t OnNotification71(int32_t value) override;
    // Stop the measurement without force; 0.
    int32_t OnNotification120(int32_t value) override;
    int32_t OnNotification121(int32_t value) override;

private:
    int32_t StopAfter(int32_t baseResult);
};
