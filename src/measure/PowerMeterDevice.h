#pragma once
// CPowerMeterDevice: the power-meter hardware as the controller uses it, in
// its PC form. The hardware is a file of 16-bit registers at even byte
// addresses, owned by the device and changed by nothing else: register 138
// is the detector's sample register, 140 takes the modulation code, and 136
// is the sample status (bit 0 overflow, bit 1 busy). All start at 0.
//
// The PC has no optical signal in the sensitive ranges: the controller fills
// those samples from the device's simulated signal, one seedable generator.
// Every wait goes through one delay function (OsDelay unless replaced), so
// tests can record the waits instead of sleeping.

#include "measure/PowerMeterCalibrationBlock.h"

#include <array>
#include <cstdint>
#include <functional>
#include <random>

class CPowerMeterDetectorTable;

class CPowerMeterDevice {
public:
    static constexpr int32_t kSampleCount = 20;
    static constexpr uint16_t kStatusRegister = 136;
    static constexpr uint16_t kSampleRegister = 138;
    static constexpr uint16_t kModulationRegister = 140;
    static constexpr uint16_t kStatusOverflow = 0x1;
    static constexpr uint16_t kStatusBusy = 0x2;
    static constexpr int32_t kHighestDac = 1023;

    // ReadSamples results.
    static constexpr int32_t kSamplesGood = 1;
    static constexpr int32_t kSamplesBusy = 2;
    static constexpr int32_t kSamplesOverflow = 3;
    // CheckZero results.
    static constexpr int32_t kZeroConverged = 1;
    static constexpr int32_t kZeroGaveUp = 106;

    using Samples = std::array<uint16_t, kSampleCount>;
    using DelayFunction = std::function<void(int32_t milliseconds)>;

    explicit CPowerMeterDevice(const CPowerMeterDetectorTable& table);

    // Range, modulation and DAC values unset (-1); the next WaitReady waits again.
    void Reset();
    // The first call after construction or Reset waits 200 ms; true.
    bool WaitReady();
    // Twenty samples of the detector: 1 good, 3 good with an overflow, 2
    // busy; 0 for a detector other than 0 and 1.
    int32_t ReadSamples(uint16_t detector, Samples& samples);
    // Looks up the range (100 when the detector table has none), sets the
    // offset DAC to the range's default (mode 3) or the calibration block's
    // table B value, and writes a changed modulation to register 140; 0.
    int32_t SetRange(uint16_t detector, int32_t range, int32_t modulation, int32_t mode);
    // The present value is accepted; values outside 0..1023 are refused.
    bool SetDac(uint16_t detector, int32_t value);
    int32_t GetDac(uint16_t detector) const; // -1 when unset or another detector

    // The offset-DAC search of the zero set: aim at the range's zero target
    // within its tolerance.
    void PrepareZeroSearch(uint16_t detector, int32_t range);
    // 1 inside the window, 106 after ten misses, otherwise 0 (the reading and
    // its DAC value are remembered on their side of the window).
    int32_t CheckZero(uint16_t detector, int32_t raw);
    // Moves the DAC toward the target and waits for it to settle; false when
    // the new value is out of range.
    bool NextZeroDac(uint16_t detector);

    // Puts every detector of a known type into its default range.
    void ApplyDefaultRanges();
    uint8_t GetOutputState() const { return outputState_; }
    void SetOutputState(uint8_t state) { outputState_ = state; }
    // No effect on the PC.
    void SelectDetector(uint16_t detector);
    void SetMeasureType(int32_t type);
    void PrepareZeroSet(int32_t type);
    // Drives the visible light source with calibration words C and B of the
    // block (no output on the PC); 0.
    int32_t SwitchVisibleLight(bool on);
    void Delay(int32_t milliseconds);

    void SetCalibrationBlock(const PowerMeterCalibrationBlock& block) { block_ = block; }

    // ---- The PC hardware ----
    // 0 for an odd or unknown address; writes there are ignored.
    uint16_t ReadRegister(uint16_t address) const;
    void WriteRegister(uint16_t address, uint16_t value);
    // Fills the samples with base + (next generated number mod spread).
    void SimulateSamples(Samples& samples, int32_t base, int32_t spread);
    void SeedSimulation(uint32_t seed) { generator_.seed(seed); }
    void SetDelayFunction(DelayFunction delay);

private:
    static constexpr int32_t kRegisterCount = 128;

    bool IsDetector(uint16_t detector) const { return detector < range_.size(); }

    const CPowerMeterDetectorTable& table_;
    std::array<int32_t, 2> range_{};
    int32_t modulation_ = -1;
    std::array<int32_t, 2> dac_{};
    uint16_t highDac_ = 0;
    uint16_t highRaw_ = 0;
    uint8_t aboveSeen_ = 0;
    uint16_t lowDac_ = 0;
    uint16_t lowRaw_ = 0;
    uint8_t belowSeen_ = 0;
    int32_t lastRaw_ = 0;
    double slope_ = 0.0;
    int32_t tries_ = 0;
    uint8_t ready_ = 0;
    int32_t upperBound_ = 0;
    int32_t lowerBound_ = 0;
    int32_t target_ = 0;
    PowerMeterCalibrationBlock block_{};
    uint8_t outputState_ = 0;

    std::array<uint16_t, kRegisterCount> registers_{};
    std::minstd_rand generator_;
    DelayFunction delay_;
};
