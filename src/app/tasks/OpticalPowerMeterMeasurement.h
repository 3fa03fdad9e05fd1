#pragma once
// The measurement operations of the optical power meter's PowerMeter area
// that its task runs besides the requests: starting the controller, one
// measurement step on a detector channel, and moving readings and
// calibration values from the controller into the power-meter data and the
// CalibratePowerMeter area. The area's optical-power-meter kind installs its
// operations with CTaskOfOpticalPowerMeter::SetMeasurement; until then the
// task runs on this base, which measures nothing.

#include <cstdint>

class CGram;

class IOpticalPowerMeterMeasurement {
public:
    virtual ~IOpticalPowerMeterMeasurement() = default;

    // Starts the measurement controller (task set-up, module present).
    virtual void StartController(CGram& /*container*/) {}
    // One measurement step on channel 0 or 1: a step result 101 to 114, or 0
    // when nothing was measured.
    virtual int32_t MeasureChannel(CGram& /*container*/, uint16_t /*channel*/) { return 0; }
    // The latest reading into the power-meter data (the reading update).
    virtual void UpdateReading(CGram& /*container*/) {}
    // The latest one-shot reading into the power-meter data (the measurement update).
    virtual void UpdateMeasurement(CGram& /*container*/) {}
    // The controller's 15 calibration pairs into CalibratePowerMeter
    // functions 104 and 105, by index.
    virtual void StoreCalibrationValues(CGram& /*container*/) {}
    // The adjust values of the current index into the power-meter data.
    virtual void StoreAdjustValues(CGram& /*container*/) {}
};
