#pragma once
// The acquisition engine as the timer and acquisition tasks drive it: the
// current state, one step at a time, the temperature and light-source steps,
// and the finished run that the acquisition task hands to the trace model.
// This is the idle engine (state 0, no finished run); the task answers with
// it while no measurement engine is installed.

#include <cstdint>

// One sub-measurement of a run (a multi-pulse part): its base value and the
// number of points it contributed (0: none).
struct AcqSubMeasurement {
    int32_t baseValue = 0;
    int32_t count = 0;
};

// The parameters of the finished run that go into the trace.
struct AcqRunParameters {
    int32_t wavelength = 0;
    int32_t range = 0;
    int32_t pulseWidth = 0;
    int32_t samplingInterval = 0;
    int32_t averageCount = 0;
    int32_t averagingTime = 0;
    int32_t acquisitionMode = 0;
    int32_t acquisitionOffset = 0;
};

class CIdleAcqEngine {
public:
    static constexpr int32_t kMaxSubMeasurements = 7;
    static constexpr int32_t kCalibrationValueCount = 14;
    // The temperature step's code when the check does not apply.
    static constexpr int32_t kTemperatureNotApplied = 35;

    virtual ~CIdleAcqEngine() = default;

    // 0 stop, 1 plug check, 2 auto range, 3 realtime, 4 total average,
    // 5 divided average, ...
    virtual int32_t GetCurrentStateId() { return 0; }
    // Runs the next step of the current mode; its event code (0 in mode 0).
    virtual int32_t RunNextStep() { return 0; }
    virtual int32_t OnTemperature(int32_t /*temperature*/) { return kTemperatureNotApplied; }
    virtual int32_t LightSourceStep(int32_t /*temperature*/) { return 0; }
    virtual void StopMeasurement(int32_t /*mode*/) {}
    // Stops what runs and leaves the optical hardware idle; 0 when done.
    virtual int32_t StopAndIdleHardware() { return 0; }

    // True when the engine accepted a data buffer for the run.
    virtual bool SubmitDataBuffer() { return false; }
    // The finished run's points; false when there is none.
    virtual bool GetTraceData(int32_t& count, const uint16_t*& points)
    {
        count = 0;
        points = nullptr;
        return false;
    }
    virtual bool GetTraceValue(int32_t& value)
    {
        value = 0;
        return false;
    }
    virtual void CopyRunParameters(AcqRunParameters& parameters) { parameters = AcqRunParameters{}; }
    virtual int64_t GetRunTimeStamp() { return 0; }
    virtual int32_t GetRunResultWord1() { return 0; }
    virtual int32_t GetRunResultWord2() { return 0; }
    virtual int32_t GetRunResultWord3() { return 0; }
    // The run word that goes with the file parameters.
    virtual int32_t GetRunWord() { return 0; }
    virtual uint16_t GetControllerWord() { return 0; }
    // Fills at most kMaxSubMeasurements records; the number that exist.
    virtual int32_t GetSubMeasurements(AcqSubMeasurement* /*records*/) { return 0; }
    virtual void GetCalibrationPair(int32_t& first, int32_t& second)
    {
        first = 0;
        second = 0;
    }
    // The 14 values of a calibration step: 7 DAC values, then 7 coefficients.
    virtual void GetCalibrationValues(int32_t* values)
    {
        for (int32_t i = 0; i < kCalibrationValueCount; ++i) {
            values[i] = 0;
        }
    }
    // The built-in power monitor's last reading.
    virtual int32_t GetPowerMonitorReading() { return 0; }
};
