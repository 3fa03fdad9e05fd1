#pragma once
// The PowerMeter area's gram in the optical power meter task's container:
// starts, stops and zero-sets the meter through the container's controller,
// hands it the measurement condition and the module calibration built from
// the power-meter data, and runs the one-channel readings of the loss test.

#include "grams/valid/PowerMeterValidGram.h"

#include <atomic>
#include <cstdint>
#include <functional>

class CPowerMeterController;
class CPowerMeterData;
struct PowerMeterCalibrationBlock;
struct PowerMeterCondition;

// The optical power meter task's first-reading flag: set once a held reading
// has been reported, cleared by every start and stop of the meter.
std::atomic<uint8_t>& OpticalPowerMeterFirstReadingFlag();

// A visible-light operation's result as a handler's: the controller's
// "done" (116) is 0, any other code stays.
int32_t VisibleLightResult(int32_t result);

// The calibration block of the owner's PowerMeter gram (of this kind) to
// the controller; nothing without one.
void HandOverOpmCalibrationBlock(CGram* owner, CPowerMeterController& controller);

class CPowerMeterOpticalPowerMeterAcqGram : public CPowerMeterValidGram {
public:
    // Clears the zero-set-done flag: the next start runs a zero set first.
    explicit CPowerMeterOpticalPowerMeterAcqGram(CGram* owner);

    static constexpr int32_t kNoMeasurementHere = 110;

    int32_t RunFunction0() override;                       // start; a started meter is marked measuring
    int32_t RunFunction1() override;                       // stop
    int32_t StartZeroSet() override;                       // 3
    int32_t SetFunction6(uint16_t slot, uint16_t code) override;
    int32_t SetWavelengthDetail(uint16_t slot, int32_t nanometres) override;
    int32_t SetModulation(uint16_t value) override;
    int32_t SetCalibrationRange(uint16_t detector, uint16_t value) override; // 14
    int32_t SetCalibrationAutoRange(uint16_t value) override;               // 15
    int32_t SetFunction27(uint16_t value) override;
    int32_t SetFunction30(uint16_t value) override;
    int32_t SetFunction31(int32_t value) override;          // one-channel reading
    int32_t SetPonDirection(uint16_t direction) override;   // 61
    int32_t SetFunction89(uint16_t value) override;

    // The task's operations: one reading of a detector under the present
    // condition and calibration (the controller's step result), and the
    // detectors back to their defaults.
    int32_t ProcessReading(uint16_t detector);
    void RearmDevice();

    void BuildMeasureCondition(PowerMeterCondition& condition);
    void BuildCalibrationBlock(PowerMeterCalibrationBlock& block) const;
    // Both built and handed to the controller.
    void ApplyConditionAndCalibration();
    void HandOverCalibrationBlock(CPowerMeterController& controller) const;

    static bool IsZeroSetDone() { return zeroSetDone_.load() != 0; }

private:
    CPowerMeterController* Controller() const;
    CPowerMeterData* Meter() const;
    uint16_t MenuFunction() const;
    bool IsAutoMode() { return GetFunction30() == 1; }
    bool IsPonMode() { return GetFunction60() == 1; }
    bool IsPonBothWays() { return IsPonMode() && GetPonDirection() == 1; }
    using ControllerStep = std::function<int32_t(CPowerMeterController&, CPowerMeterData&)>;
    // A Valid refusal unchanged; else the step's result (0 without a
    // controller or power-meter data).
    int32_t AfterValid(int32_t valid, const ControllerStep& step);
    // The common start of a measurement and a zero set: the controller takes
    // the data, the condition is built, the ranges restart at 0 under
    // automatic ranging and the calibration block is handed over.
    void PrepareController(CPowerMeterController& controller, CPowerMeterData& data,
                           PowerMeterCondition& condition);
    // The measurement type of the menu function, or -1 when it measures
    // nothing (4, 8 and the loss test's 10; the zero set also refuses 11).
    int32_t MeasurementType(bool zeroSet) const;

    static std::atomic<uint8_t> zeroSetDone_;
};
