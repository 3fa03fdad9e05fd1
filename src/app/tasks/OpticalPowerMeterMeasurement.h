#pragma once
// The measurement operations of the optical power meter's PowerMeter area
// that its task runs besides the requests: starting the controller, one
// measurement step on a detector channel, and moving readings and
// calibration values from the controller into the power-meter data. The
// task runs them on COpticalPowerMeterAcqMeasurement unless another set is
// installed with CTaskOfOpticalPowerMeter::SetMeasurement.

#include <cstdint>

class CGram;

class IOpticalPowerMeterMeasurement {
public:
    virtual ~IOpticalPowerMeterMeasurement() = default;

    // Starts the measurement controller (task set-up, module present).
    virtual void StartController(CGram& container) = 0;
    // One measurement step on channel 0 or 1: a step result 101 to 114, or 0
    // when nothing was measured.
    virtual int32_t MeasureChannel(CGram& container, uint16_t channel) = 0;
    // The latest reading into the power-meter data (the reading update).
    virtual void UpdateReading(CGram& container) = 0;
    // The latest one-shot reading into the power-meter data (the measurement update).
    virtual void UpdateMeasurement(CGram& container) = 0;
    // The controller's zero-set tables into the calibration tables.
    virtual void StoreCalibrationValues(CGram& container) = 0;
    // The ranges the running measurement started with become the detectors'
    // adjust values.
    virtual void StoreAdjustValues(CGram& container) = 0;
};
