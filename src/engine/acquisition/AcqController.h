#pragma once
// CAcqController: the one object that drives the OTDR acquisition hardware
// (laser drive, bias and selector, optical switches, receiver bias, gate and
// offset converters, the sampling sequencer and the acquired-data memory).
// Every operation is a short synchronous sequence of 16-bit register writes
// with fixed settling waits, driven by its arguments, the unit capability
// tables (COtdrUnitSpec) and the unit's calibration block.
//
// This platform has no acquisition hardware. The registers are an image in
// memory: banks S, A and T belong to the object, bank D is one image shared
// by the program. The ready register T0 and the busy register T52 keep the
// values the controller gave them, so the sequencer is always ready and idle,
// and StartAcquisition fills the data area from generated recordings of a
// simulated fibre. Busy waits return at once but are written to the wait log;
// sleeps go through one injectable delay (OsDelay unless replaced).
//
// Results: 5 hardware idled, 9 a value is not in the unit's tables (or no APD
// selected), 13 run set up or started, 14 the sequencer stayed busy in both
// attempts, 16 settings applied, 17 a converter or control write was refused,
// 39 the laser selector refused the wavelength's hardware fields, 0 a shot
// count or a table select out of range. A refused write leaves the register,
// its shadow and the flags unchanged.
//
// Only the acquisition task calls the controller, one operation at a time.

#include "measure/OtdrCalibrationBlock.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

class COtdrUnitSpec;

enum class AcqBank : uint8_t { S, A, T, D };

// The last value the controller gave a register or selector (-1: unknown).
// Converter shadows keep the raw level, A20 and A22 the written word.
enum class AcqShadow : uint8_t {
    D0, D2, D4, D6, D16, D18, D20, D22, D24, D26, D28,
    A4, A16, A18, A20, A22, T10,
    LaserSelect, AuxiliarySelect, Route, ApdIndex, PathCode,
    Count,
};

enum class AcqWaitKind : uint8_t {
    Busy,  // a settling or polling wait; returns at once on this platform
    Sleep, // the calling task sleeps through the delay function
};

struct AcqWaitRecord {
    AcqWaitKind kind;
    int32_t milliseconds;
};

using AcqDelayFunction = int32_t (*)(int32_t milliseconds);

class CAcqController {
public:
    static constexpr int32_t kHardwareIdled = 5;
    static constexpr int32_t kNotInTables = 9;
    static constexpr int32_t kRunSetUp = 13;
    static constexpr int32_t kSequencerBusy = 14;
    static constexpr int32_t kSettingsApplied = 16;
    static constexpr int32_t kWriteRefused = 17;
    static constexpr int32_t kSelectorRefused = 39;
    static constexpr int32_t kOutOfRange = 0;

    static constexpr int32_t kDataWords = 256000;
    static constexpr int32_t kBankWords = 64;
    static constexpr int32_t kMaxLevel = 4095;
    static constexpr int32_t kMaxT10 = 8191;
    static constexpr int32_t kMaxWindowValue = 0xFFFFF;
    static constexpr int32_t kMaxShotCount = 0x3FFFF;
    static constexpr int32_t kMaxD2Value = 6144;
    static constexpr int32_t kMaxPatternBytes = 32;
    static constexpr int32_t kWaitLogCapacity = 1024;
    // The level to which the offset search steers a reading.
    static constexpr int32_t kOffsetTarget = 1024;
    static constexpr int32_t kOffsetMidLevel = 2048;

    CAcqController();
    CAcqController(const CAcqController&) = delete;
    CAcqController& operator=(const CAcqController&) = delete;

    // ---- Object and access ----
    // The state right after construction (the object starts zero-filled).
    void Reset();
    void SetUnitSpec(const COtdrUnitSpec* unit) { unit_ = unit; }
    void SetCalibrationBlock(const OtdrCalibrationBlock& block) { calibration_ = block; }
    const OtdrCalibrationBlock* GetCalibrationBlock() const { return &calibration_; }
    // Idle settings, then power off; 5, or 17.
    int32_t IdleHardware();
    // Powers the front end and loads the default offsets; nothing when on.
    void PowerUp();
    uint16_t ReadHardwareVersion();
    bool IsSettingChanged() const { return settingsChanged_ != 0; }
    bool IsNotReady() const;
    bool GetTraceData(const int32_t** data);
    // The word at 0.45 x the run's point count.
    bool GetMidTraceData(const int32_t** data);
    void EnterDataReadMode();
    int32_t GetTraceCorrection() const { return referenceWord_; }
    uint16_t GetD2Word() const { return static_cast<uint16_t>(Shadow(AcqShadow::D2)); }
    int32_t GetOffsetLevel1() const { return Shadow(AcqShadow::D18); }
    int32_t GetOffsetLevel2() const { return Shadow(AcqShadow::D20); }
    int32_t GetOffsetLevel3() const { return Shadow(AcqShadow::D22); }
    // The window constant x 2000; with the delay, (constant - 30) x 2000 less
    // five times the wavelength's reference distance.
    int32_t GetRangeWindow(uint16_t wavelength, uint16_t range, bool withDelay) const;
    // The simulated fibre on the measurement port (program-wide, connected
    // from the start): without it every run returns only the receiver's
    // noise, as an instrument with nothing plugged in does.
    static void SetSimulatedFiberConnected(bool connected) { fiberConnected_.store(connected); }
    // An offset drift of the simulated receiver in per-shot readings
    // (program-wide, 0 from the start); a clock run in the amplifier offset
    // calibration's set-up reads it with the offset converters' effect.
    static void SetSimulatedAmpDrift(int32_t drift) { simulatedAmpDrift_.store(drift); }
    // The pulse width when it is valid, else -1; below 10000 the program-wide
    // shot phase steps 0, 1, 2, 3, 0.
    int32_t AdvanceShotPhase(int32_t pulseWidth);

    // ---- Measurement set-ups ----
    int32_t SetupOtdrPath(uint16_t wavelength, uint16_t pulseWidth, uint16_t attenuation, uint16_t entry,
                          uint16_t alternate, int32_t temperature);
    int32_t SetBiasAndDriveLevels(uint16_t wavelength, uint16_t pulseWidth, uint16_t attenuation, uint16_t entry,
                                  uint16_t alternate, int32_t temperature);
    int32_t SelectPathForWavelength(uint16_t wavelength);
    int32_t RestoreBias();
    // Refuses (9, nothing written) a geometry whose point count exceeds the
    // data area.
    int32_t SetupMeasurement(uint16_t wavelength, uint16_t range, uint16_t pulseWidth, int32_t start,
                             uint16_t sampling, int32_t averages, int32_t points);
    int32_t SetupMeasurementAtRange(uint16_t wavelength, uint16_t range, uint16_t pulseWidth, int32_t start,
                                    uint16_t sampling, int32_t averages, int32_t points);
    // Fills the data area (after a clock measurement a calibration response,
    // or in the amplifier calibration's set-up the receiver's own offset;
    // else a trace of the run geometry) and starts the run.
    bool StartAcquisition();
    int32_t RunPortCheck(uint16_t wavelength);
    int32_t RunClockMeasurement(int32_t shots);
    int32_t RunClockCalibration();
    int32_t SetupWarmUp();
    int32_t RestoreOffsets();
    int32_t SetupAmpCalibration(bool d, bool e, bool f, bool h, bool reload, bool hold);
    // The temperature is passed along by the power monitor; the set-up does
    // not depend on it.
    int32_t SetupPowerMonitor(int32_t range, uint16_t wavelength, bool reference, int32_t temperature);

    // ---- Offset search ----
    void ResetOffsetSearch();
    // 1 in the window, 2 after ten samples outside it, 0 to continue.
    int32_t AddOffsetSample(int32_t reading, int32_t converter);
    int32_t AddOffsetSampleD18(int32_t reading);
    bool StepOffsetSearch(int32_t converter);
    bool StepOffsetSearchD18();

    // ---- Light source and stop ----
    int32_t PrepareLightSource(uint16_t wavelength, int32_t temperature);
    int32_t SetDriveLevel(uint16_t wavelength, int32_t temperature);
    int32_t SetModulation(int32_t code);
    // 13; 0 for a length outside 1..32.
    int32_t SendPattern(const uint8_t* bytes, int32_t length);
    bool SwitchesOff();
    bool StopSequencer();
    bool ZeroDrive();
    bool SelectInput(uint16_t value);
    void SetPower(bool on);

    // ---- Register primitives: false, nothing written, for a value outside
    // the register's range ----
    void SetSwitches(uint16_t word);
    bool SetSelector(int32_t laserSelect, int32_t auxiliarySelect, int32_t route);
    void SetA2(uint16_t value);
    // A4 = 4 when first is set, OR the mode; written only when it changes. 16.
    int32_t SetAmplifierMode(bool first, uint16_t mode);
    bool SetA16(int32_t level);
    bool SetA18(int32_t level);
    bool SetA20(int32_t level);
    bool SetA22(int32_t level);
    void SetDataReadMode(uint16_t value);
    bool SetT10(int32_t value);
    bool SetWindow1(int32_t start, int32_t end);
    bool SetWindow2(int32_t start, int32_t end);
    void LoadWavelengthTimingWords(uint16_t wavelength);
    bool SetShotCount(int32_t count, int32_t multiplier);
    bool SetSamplingSelect(uint16_t sampling);
    bool SetPulseWidthCount(int32_t pulseWidth);
    bool SetT44(int32_t value);
    bool SetPulseMode(int32_t pulseWidth);
    // 13, or 9 when the sampling code has no multiplier.
    int32_t SetFineDelay(uint16_t wavelength, uint16_t sampling, int32_t start);
    void SetControlWords(bool a, bool b, bool c, bool d, bool e, bool f, bool g, bool h, int32_t l, bool hold);
    bool SetD2Value(int32_t value);
    void SetD6(int32_t value);
    bool SetBias(int32_t level);
    bool SetOffset1(int32_t level);
    bool SetOffset2(int32_t level);
    bool SetOffset3(int32_t level);
    bool SetD24(int32_t level);
    bool SetD26(int32_t level);
    bool SetD28(int32_t level);
    void SelectApdIndex(int32_t index);
    // The one sequencer wait of every set-up attempt.
    bool WaitSequencerIdle();

    // ---- Inspection, sequencer status, delays and the wait log ----
    uint16_t ReadRegister(AcqBank bank, int32_t offset) const;
    int32_t Shadow(AcqShadow which) const { return shadows_[static_cast<size_t>(which)]; }
    bool IsLongSettle() const { return longSettle_ != 0; }
    bool IsShortSettle() const { return shortSettle_ != 0; }
    bool IsFixedSelect() const { return fixedSelect_ != 0; }
    bool IsPowerOn() const { return powerOn_ != 0; }
    int32_t GetOffsetSearchSteps() const { return search_.steps; }
    // What the sequencer reports: T0 bit 0 = ready, T52 = busy count. The
    // controller gives them 1 and 0; a test plays hardware that lags.
    void SetSequencerStatus(uint16_t ready, uint16_t busy);
    // Every sleep goes through this delay (OsDelay when null).
    void SetDelayFunction(AcqDelayFunction delay);
    // Sleeps through the delay and records the wait.
    void Sleep(int32_t milliseconds);
    // Records a busy wait; there is no delay step on this platform.
    void BusyWait(int32_t milliseconds);
    // The recorded waits, oldest first (the last kWaitLogCapacity).
    int32_t GetWaitCount() const;
    AcqWaitRecord GetWait(int32_t index) const;
    void ClearWaitLog() { waitsRecorded_ = 0; }

private:
    struct OffsetSearch {
        int32_t lowestLevel = 0;   // lowest level seen while the reading was too high
        int32_t readingAtLowest = 0;
        int32_t highestLevel = 0;  // highest level seen while the reading was too low
        int32_t readingAtHighest = 0;
        uint8_t aboveSeen = 0;
        uint8_t belowSeen = 0;
        int32_t lastReading = 0;
        int32_t steps = 0;
        double slope = 0.0; // offset units per reading unit
    };

    // Register access: 16-bit words at even byte offsets; 32-bit values low
    // word first. Forming a bank-S address refreshes S4 from the driver.
    const std::array<uint16_t, kBankWords>& Bank(AcqBank bank) const;
    uint16_t& Register(AcqBank bank, int32_t offset);
    void Write(AcqBank bank, int32_t offset, uint16_t value);
    void Write32(AcqBank bank, int32_t offset, uint32_t value);
    uint16_t ReadS(int32_t offset);
    void SetShadow(AcqShadow which, int32_t value) { shadows_[static_cast<size_t>(which)] = value; }
    void MarkConverterWrite(bool longSettle);
    // What a converter write raises besides settings-changed.
    enum class ConverterSettle : uint8_t { None, Short, Long };
    // A level (0..4095) with its channel written to a D register; the flags
    // follow the settle kind (None raises no flag at all).
    bool WriteConverter(int32_t offset, AcqShadow shadow, int32_t level, uint16_t channel, ConverterSettle settle);
    bool WriteWindow(int32_t startOffset, int32_t endOffset, int32_t start, int32_t end);
    // An offset limit, written only when it changes.
    bool WriteChangedLimit(int32_t offset, AcqShadow shadow, int32_t level);
    bool WriteDrive(int32_t offset, AcqShadow shadow, int32_t level);
    bool WriteLaserBias(int32_t offset, AcqShadow shadow, int32_t level);
    bool WriteOffsetLimits();
    bool WriteChangedOffsets23();
    // The wavelength's hardware fields of the unit tables.
    struct WavelengthHardware {
        int32_t laserSelect = 0;
        int32_t auxiliarySelect = 0;
        uint16_t apdIndex = 0;
        int32_t route = 0;
        int32_t path = 0;
    };
    bool LookUpHardware(uint16_t wavelength, WavelengthHardware* hardware) const;
    // SetSelector unless the selector shadows hold these values already.
    bool SelectLaserIfChanged(int32_t laserSelect, int32_t auxiliarySelect, int32_t route);
    // The switch word of a set-up from the wavelength's switch flags.
    bool MeasurementSwitchWord(uint16_t wavelength, bool dropFlagB, uint16_t* word) const;
    bool IsLaserBiasException(uint16_t wavelength) const;
    int32_t LaserBias1(uint16_t wavelength) const;
    bool WriteLaserBiases(uint16_t wavelength);
    // The pulse or CW drive (negative taken as 0) to A16 and A18 with the
    // laser biases, unless A16 holds it already; 16, or 17.
    int32_t ApplyLaserDrive(uint16_t wavelength, int64_t level);
    bool ChangeApdIndex(int32_t index);
    void Settle(bool anyPulseWidth, uint16_t pulseWidth);
    int32_t WindowConstant(uint16_t range) const;
    bool ComputeAcquisitionWindow(uint16_t wavelength, int32_t start, uint16_t sampling, int32_t points,
                                  int32_t* s, int32_t* e) const;
    int32_t StartDelayTicks(uint16_t wavelength, int32_t start) const;
    int32_t SetupAttempts(uint16_t wavelength, uint16_t range, uint16_t pulseWidth, int32_t start, uint16_t sampling,
                          int32_t averages, int32_t points, bool atRange);
    int32_t SetupAttempt(uint16_t wavelength, uint16_t range, uint16_t pulseWidth, int32_t start, uint16_t sampling,
                         int32_t averages, int32_t points, bool atRange);
    // One attempt of a fixed run: the constants of the port check or the
    // clock measurement.
    struct FixedRun;
    int32_t RunFixed(const FixedRun& run, uint16_t ddfWavelength, int32_t shots, int32_t multiplier);
    // Calibration tables indexed by wavelength code (0 outside them).
    static int32_t PerWavelength(const int32_t (&table)[10], uint16_t wavelength);
    // The APD column of the calibration tables: the selected index, 1 above 1.
    int32_t ApdColumn() const;
    // The simulated trace's point count for a range in metres and a sampling code.
    static int64_t PointCountOf(int32_t rangeMetres, uint16_t sampling);
    int32_t InterpolatedOffsetLevel() const;
    int32_t FinishOffsetStep(int32_t level, AcqShadow shadow);
    // One sample against the window [low, high]; level is the converter's
    // shadow (null for a converter without one).
    int32_t OffsetSampleResult(int32_t reading, int32_t low, int32_t high, const int32_t* level, bool tiesReplace);
    void FillSimulatedData();

    // Program-wide: the shot phase (0..3), the simulation's three flags and
    // bank D.
    static std::atomic<int32_t> shotPhase_;
    static std::atomic<bool> alternateRecording_;
    static std::atomic<bool> traceFilled_;
    static std::atomic<bool> fiberConnected_;
    static std::atomic<int32_t> simulatedAmpDrift_;
    static std::array<uint16_t, kBankWords> bankD_;

    std::array<uint16_t, kBankWords> bankS_{};
    std::array<uint16_t, kBankWords> bankA_{};
    std::array<uint16_t, kBankWords> bankT_{};
    std::array<int32_t, kDataWords> data_{};
    int32_t rangeMetres_ = 0;
    uint16_t samplingCode_ = 0;
    const COtdrUnitSpec* unit_ = nullptr;
    std::array<int32_t, static_cast<size_t>(AcqShadow::Count)> shadows_{};
    int32_t referenceWord_ = 0;
    uint8_t powerOn_ = 0;
    uint8_t settingsChanged_ = 0;
    uint8_t longSettle_ = 0;
    uint8_t shortSettle_ = 0;
    uint8_t fixedSelect_ = 0;
    // SetupAmpCalibration's control words hold: the receiver's input is shut.
    uint8_t ampCalibrationPath_ = 0;
    OffsetSearch search_;
    OtdrCalibrationBlock calibration_{};
    uint16_t hardwareVersion_ = 0;
    AcqDelayFunction delay_ = nullptr;
    std::array<AcqWaitRecord, kWaitLogCapacity> waits_{};
    int64_t waitsRecorded_ = 0;
};

// The program-wide service range value of the adjustment screen (0 at
// start): while the adjustment flag (Acquisition function 73) is set, a
// non-zero value replaces the window constant of GetRangeWindow by a quarter
// of it. Written by the service menu, read at the next GetRangeWindow.
int32_t GetAcqServiceRangeValue();
void SetAcqServiceRangeValue(int32_t value);
