#pragma once
// The optical power meter task's measurement operations over its container:
// the PowerMeter gram of the optical-power-meter kind runs the controller,
// and each reading goes into the power-meter data on the channel it belongs
// to, with that channel's calibration offset.

#include "app/tasks/OpticalPowerMeterMeasurement.h"

#include <cstdint>

class COpticalPowerMeterAcqMeasurement : public IOpticalPowerMeterMeasurement {
public:
    // The controller's detectors back to their defaults.
    void StartController(CGram& container) override;
    int32_t MeasureChannel(CGram& container, uint16_t channel) override;
    // Channel 0, or with a PON detector measuring both directions the
    // channel of the detector's wavelength (1490 nm: 1, 1550 nm: 2).
    void UpdateReading(CGram& container) override;
    // The channel of the one-shot reading.
    void UpdateMeasurement(CGram& container) override;
    void StoreCalibrationValues(CGram& container) override;
    void StoreAdjustValues(CGram& container) override;

private:
    void StoreReading(CGram& container, bool oneShot);
};

// The process's one set, the task's default.
COpticalPowerMeterAcqMeasurement& GetOpticalPowerMeterAcqMeasurement();
