#pragma once
// The Acquisition area's gram in the acquisition task's container: after the
// Valid handler of a function it starts, stops, continues or restarts an OTDR
// measurement through the container's acquisition context and sets the
// acquisition run word (AcquisitionRunKind). Its handlers post nothing: the
// acquisition task turns their result codes into notifications.

#include "grams/acq/AcqKindSupport.h"
#include "grams/valid/AcquisitionValidGram.h"

#include <cstdint>

class CAcqContext;
struct OtdrCalibrationBlock;
struct RunParameters;

class CAcquisitionAcqGram : public CAcquisitionValidGram {
public:
    // Result codes of the kind (the context's 2 "started" and 5 "stopped"
    // never leave a handler).
    static constexpr int32_t kNoWavelength = 9;
    static constexpr int32_t kAutoRangeRefused = 12;
    static constexpr int32_t kPlugCheckRefused = 30;
    static constexpr int32_t kPowerMonitorRefused = 36;
    static constexpr int32_t kBatteryLow = kAcqBatteryLow;
    static constexpr int32_t kWarmUpStopped = 45;
    static constexpr int32_t kAutoRangeShortcut = 46;

    using CAcquisitionValidGram::CAcquisitionValidGram;

    // Reads the setting (a stored 1 becomes 3); false only while several
    // traces are measured in turn (CheckSettingMode), no real-time
    // measurement runs and the counter (function 92) is not 0.
    bool IsStartAllowed();
    // 42 while the power-state code (Misc function 24) is 0 or 1, else 0.
    int32_t CheckBatteryForStart();
    // The record of the next run from this container's Acquisition area.
    void BuildRunParameters(RunParameters& parameters);
    // The container's OTDR calibration block; false without a CalibrateOTDR gram.
    bool ReadCalibrationBlock(OtdrCalibrationBlock& block);
    // The run record, then the calibration block, to the context.
    void ApplyRunParameters();
    // After a measurement condition changed: restarts a real-time run, ends an
    // averaged one, or leaves a measured trace alone.
    int32_t RestartOnConditionChange();
    // The distance-range code recorded by the last auto-range shortcut (46).
    uint16_t GetAutoRangeShortcutCode() const { return autoRangeShortcutCode_; }

    // ---- Handlers (Acquisition function in brackets) ----
    int32_t StartAveraging() override;                   // [1]
    int32_t StopAveraging() override;                    // [2]
    int32_t RunFunction3() override;                     // [3] resume averaging
    int32_t StartRealtime() override;                    // [4]
    int32_t StopRealtime() override;                     // [5]
    int32_t RunFunction6() override;                     // [6] continue
    int32_t RunFunction7() override;                     // [7] idle the hardware
    int32_t StartAutoRange() override;                   // [8]
    int32_t RunFunction9() override;                     // [9] plug check
    int32_t RunFunction12() override;                    // [12] OTDR-port power monitor
    int32_t RunFunction13(uint16_t value) override;      // [13]
    int32_t SetWavelength(uint16_t value) override;      // [16]
    int32_t SetDistanceRange(uint16_t value) override;   // [20]
    int32_t SetPulseWidth(uint16_t value) override;      // [21]
    int32_t SetAttenuation(uint16_t value) override;     // [22]
    int32_t SetAverageMode(uint16_t value) override;     // [24]
    int32_t SetAverageType(uint16_t value) override;     // [25]
    int32_t SetAverageIndex(uint16_t value) override;    // [26]
    int32_t SetAverageTime(uint16_t value) override;     // [27]
    int32_t SetSamplingInterval(uint16_t value) override; // [28]
    int32_t SetOffset(int32_t value) override;           // [32]
    int32_t ApplyFunction48(uint16_t value) override;    // [48]
    int32_t RunFunction60() override;                    // [60] start warm-up
    int32_t RunFunction61() override;                    // [61] stop warm-up
    int32_t RunFunction109() override;                   // [109] multi-pulse-width preparation

protected:
    CAcqContext* Context() const;

private:
    // Start permission of functions 8, 9 and 12.
    bool IsStartPermitted();
    // The common frame of the measurement starts: start check, apply, forced
    // stop, reset, then the start; the run word takes `kind` when the start
    // answers 2 (or 22 with `alsoOn22`).
    int32_t StartMeasurementRun(int32_t (CAcqContext::*start)(), int32_t kind, bool alsoOn22);
    // A restart after a Valid handler; its refusal wins.
    int32_t RestartAfter(int32_t validResult);
    // The auto-range shortcut of a multi-fibre project: true with the code
    // of the first fibre that holds a trace.
    bool FindMeasuredFiberRange(uint16_t& code) const;
    // The preferred listed wavelength into the record; false when none.
    bool PickListedWavelength(RunParameters& parameters);
    // Runs a Valid handler. Condition setters that it calls in turn (a pulse
    // width sets the attenuation and the sampling interval, a start the
    // wavelength) change no measurement: the outermost handler restarts once.
    template <typename Valid>
    int32_t RunValid(Valid valid)
    {
        ++validDepth_;
        const int32_t result = valid();
        --validDepth_;
        return result;
    }
    // The power-monitor record of function 12.
    void HandOverOtdrPowerMonitorRecord(CAcqContext& context);

    uint16_t autoRangeShortcutCode_ = 0;
    int32_t validDepth_ = 0;
};
