#pragma once
// CPowerMeterController: turns the power meter's raw detector samples into
// calibrated readings. It configures a detector for a measurement condition,
// averages 20 samples, subtracts the dark level, applies the module's
// calibration and the wavelength correction, ranges automatically, counts
// over-range and invalid readings, runs the zero set (dark reading and
// offset-DAC search of every range) and switches the visible light source.
//
// One controller runs on the optical-power-meter task over one device and the
// detector table; it takes no lock. Every operation answers a result code
// (below) or the device's error unchanged; every wait goes through the
// device's delay.

#include "measure/PowerMeterCalibrationBlock.h"
#include "measure/PowerMeterDevice.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

class CPowerMeterData;
class CPowerMeterDetectorTable;

struct PowerMeterCondition {
    int32_t wavelength[2]; // nm, detectors 0 and 1
    uint16_t modulation;   // 0 continuous; 1..3 modulated
    uint16_t range[2];     // 0 = least sensitive
    uint16_t autoRange;    // 1 automatic; 0 and 2 fixed
    int32_t raw[2];        // the last averaged raw value (filled by the controller)
};
static_assert(sizeof(PowerMeterCondition) == 24);
static_assert(offsetof(PowerMeterCondition, modulation) == 8);
static_assert(offsetof(PowerMeterCondition, range) == 10);
static_assert(offsetof(PowerMeterCondition, autoRange) == 14);
static_assert(offsetof(PowerMeterCondition, raw) == 16);

class CPowerMeterController {
public:
    static constexpr int32_t kNoEntry = 100;          // detector table has no entry
    static constexpr int32_t kDeviceFailed = 101;     // not ready, or samples unreadable
    static constexpr int32_t kCycleComplete = 102;    // reading stored, display cycle complete
    static constexpr int32_t kOnceStored = 103;       // one-shot reading stored
    static constexpr int32_t kReadingStored = 104;    // reading stored, cycle continues
    static constexpr int32_t kDacOutOfRange = 105;    // DAC search: value out of range or none
    static constexpr int32_t kZeroNotConverged = 106;
    static constexpr int32_t kZeroSetComplete = 107;
    static constexpr int32_t kStopped = 108;
    static constexpr int32_t kNoReading = 109;        // range changed, settling, busy
    static constexpr int32_t kOverRangeReported = 111; // first over-range reading and every fourth
    static constexpr int32_t kOverRange = 112;
    static constexpr int32_t kSuppressed = 113;       // mode byte set; power -99990
    static constexpr int32_t kInvalidReported = 114;  // third invalid reading and every hundredth
    static constexpr int32_t kInvalid = 115;
    static constexpr int32_t kVisibleLightDone = 116;

    // Measurement types: detector 0, detector 1, both.
    static constexpr int32_t kTypeDetector0 = 0;
    static constexpr int32_t kTypeDetector1 = 1;
    static constexpr int32_t kTypeBoth = 3;

    // A range decision: keep the range (0), change to `range` (1), no table
    // entry (2), invalid reading (3).
    struct RangeDecision {
        int32_t kind;
        int32_t range;
    };

    CPowerMeterController();

    void SetDevice(CPowerMeterDevice* device) { device_ = device; }
    void SetDetectorTable(const CPowerMeterDetectorTable* table) { table_ = table; }
    void SetOwner(const CPowerMeterData* owner) { owner_ = owner; }

    void SetMeasureCondition(const PowerMeterCondition& condition) { condition_ = condition; }
    void GetStartedCondition(PowerMeterCondition& out) const { out = startedCondition_; }
    // Keeps a copy and gives one to the device.
    void SetCalibrationBlock(const PowerMeterCalibrationBlock& block);
    // The zero set's DAC table, then its dark table ([detector][range] each).
    void GetDetectorTables(int32_t (&out)[2 * 2 * PowerMeterCalibrationBlock::kRanges]) const;
    // The zero set's tables into the data: the DAC table as calibration
    // table B, the dark table as table A, of both detectors.
    void CopyZeroSetTables(CPowerMeterData& data) const;
    void GetCurrentIndexedValue(int32_t& detector, int32_t& power) const;
    int32_t GetOnceChannel() const { return onceChannel_; }
    // The next measurement step configures both detectors again.
    void ClearCalibrationState();
    // Sets the mode byte and the device's output state.
    void SetModeWord(uint8_t flag);

    int32_t StartMeasurement(int32_t type, bool keepCycle);
    // One reading of a detector while a measurement runs (0 while none does).
    int32_t MeasureStep(uint16_t detector);
    // A one-shot reading for a loss-test channel.
    int32_t MeasureOnce(uint16_t detector, int32_t channel);
    int32_t Stop();
    int32_t StartZeroSet(int32_t type);
    int32_t ZeroSetDetector(uint16_t detector, int32_t firstRange);
    int32_t SearchZeroDac(uint16_t detector, int32_t range);
    // Measurement type 4 and every known detector in its default range.
    void ApplyDetectorDefaults();
    int32_t StartVisibleLight();
    int32_t StopVisibleLight();
    int32_t UpdateVisibleLight();

    RangeDecision DecideRange(uint16_t detector, int32_t raw, bool overflow);
    // 8 x the mean of the 20 samples.
    static int32_t AverageSamples(const CPowerMeterDevice::Samples& samples);
    // The raw value as the logarithm takes it: 516..65535.
    static int32_t ClampRaw(int32_t raw);

    // The process-wide flag: set by a started measurement or zero set, cleared by Stop.
    static bool IsMeasurementStarted() { return measurementStarted_.load() != 0; }

private:
    static constexpr int32_t kDetectors = PowerMeterCalibrationBlock::kDetectors;
    static constexpr int32_t kRanges = PowerMeterCalibrationBlock::kRanges;
    static constexpr int32_t kZeroSetUntouchedDac = 430; // DAC table cells before a zero set fills them
    static constexpr int32_t kInvalidStart = -3;         // invalid-reading count after configuration
    static constexpr int32_t kFirstSimulatedRange = 2;   // the PC has no signal from this range on

    int32_t Measure(uint16_t detector, bool oneShot);
    // Twenty samples in up to three attempts, the output state cleared
    // meanwhile when asked: 0, 109 (busy under the mode byte) or 101.
    int32_t ReadDetectorSamples(uint16_t detector, bool clearOutput, CPowerMeterDevice::Samples& samples,
                                bool& overflow);
    // Configures a detector for the started condition (StartMeasurement).
    int32_t ConfigureDetector(uint16_t detector);
    // The wavelength correction of the started condition, then the detector
    // counts as configured; 100 when the spectral table has no value.
    int32_t ActivateDetector(uint16_t detector);
    // Zero-set samples of a range (simulated in the sensitive ranges as
    // base + a number below spread) as 8 x their mean.
    int32_t ReadZeroSetRaw(uint16_t detector, int32_t range, int32_t base, int32_t spread, int32_t& raw);
    int32_t WavelengthCorrection(uint16_t detector, int32_t& correction) const;
    bool IsBound() const { return device_ != nullptr && table_ != nullptr; }

    CPowerMeterDevice* device_ = nullptr;
    const CPowerMeterDetectorTable* table_ = nullptr;
    PowerMeterCalibrationBlock calibrationBlock_{};
    PowerMeterCondition condition_{};
    PowerMeterCondition startedCondition_{};
    int32_t dacTable_[kDetectors][kRanges]{};
    int32_t darkTable_[kDetectors][kRanges]{};
    const CPowerMeterData* owner_ = nullptr;
    std::array<uint16_t, kDetectors> maxRange_{};
    std::array<int32_t, kDetectors> rangeSteps_{};
    std::array<int32_t, kDetectors> detectorActive_{};
    std::array<int32_t, kDetectors> raw_{};
    std::array<int32_t, kDetectors> wavelengthCorrection_{};
    int32_t lastDetector_ = 0;
    std::array<int32_t, kDetectors> power_{};
    std::array<int32_t, kDetectors> maxLevel_{};
    int32_t onceChannel_ = 0;
    std::array<int32_t, kDetectors> settle_{};
    std::array<int32_t, kDetectors> invalidCount_{};
    std::array<int32_t, kDetectors> overCount_{};
    int32_t cycleCount_ = -1;
    int32_t cycleLength_ = 3;
    int32_t visibleLightOn_ = 0;
    uint8_t modeByte_ = 0;

    static std::atomic<uint8_t> measurementStarted_;
};
