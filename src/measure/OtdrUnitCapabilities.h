#pragma once
// COtdrUnitSpec: what the installed OTDR unit can do. Every answer comes from
// constant tables selected by one process-wide word, the installed unit type
// (1 to 13): the unit's wavelengths and their ports and hardware codes, the
// distance ranges, pulse widths and attenuations selectable at a wavelength,
// presets, receiver profiles and calibration parameters of a pulse width,
// shot counts and measurement times, auto-range and fault-locator steps, and
// the built-in power monitor and light source. The same object moves the
// OTDR calibration block between the unit EEPROM and memory.
//
// Codes: wavelength 1 to 9 (850, 1300, 1310, 1490, 1550, 1625, 1650, 1383,
// 1240 nm); distance range in units of 100 m; pulse width in ns; attenuation
// in thousandths of a dB with 0 dB stored as 10; 1 in a range, pulse width or
// attenuation means automatic, and every selectable list starts with it.
//
// Look-ups answer true on success and write their outputs only then. The
// tables are constant except the calibration-parameter table, which the
// CalibrateOTDR area may overwrite; the type, the measure time and that table
// are atomic words, read by every task without a lock.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

struct OtdrCalibrationBlock;

// Wavelength code, distance range, pulse width, attenuation and the entry
// selector (0 or 1, the Acquisition area's PON state) that picks entry 0 or 1
// of a pulse width's attenuation and calibration data.
struct AcquisitionCondition {
    uint16_t wavelength = 0;
    uint16_t range = 0;
    uint16_t pulseWidth = 0;
    uint16_t attenuation = 0;
    uint16_t entrySelector = 0;
};

// A list of wavelength codes, given to or returned by the look-ups.
struct WavelengthCodeList {
    static constexpr size_t kCapacity = 6;
    int32_t count = 0;
    std::array<uint16_t, kCapacity> codes{};
};

// A selectable list (ranges, pulse widths, attenuations, modulation codes).
struct SelectableList {
    static constexpr size_t kCapacity = 16;
    int32_t count = 0;
    std::array<uint16_t, kCapacity> values{};
};

// The receiver settings of one attenuation (30 words): word 0 the
// attenuation, words 1 to 21 the codes and flags the acquisition controller
// programs, words 22 and 23 a floating-point factor, words 24 to 29 flags.
struct ReceiverProfileRecord {
    int32_t words[22];
    double factor;
    int32_t tailWords[6];
};
static_assert(sizeof(ReceiverProfileRecord) == 120);
static_assert(offsetof(ReceiverProfileRecord, factor) == 88);
static_assert(offsetof(ReceiverProfileRecord, tailWords) == 96);

// One range of a power-monitor detector kind.
struct PowerMonitorRangeRecord {
    int32_t range;     // 0 to 4
    int32_t level;     // thousandths of a dBm
    int32_t value2;    // w2
    int32_t limits[2]; // w3, w4 (-1: none)
    int32_t flags[9];  // w5 to w13
    double factor;
};
static_assert(sizeof(PowerMonitorRangeRecord) == 64);
static_assert(offsetof(PowerMonitorRangeRecord, flags) == 20);
static_assert(offsetof(PowerMonitorRangeRecord, factor) == 56);

// A unit type's default calibration (872 bytes): the values with which the
// CalibrateOTDR area re-initialises its block. "Per position" arrays are
// indexed by the position of the wavelength in the unit's list.
struct OtdrUnitDefaultCalibration {
    static constexpr size_t kPositions = 4;
    int32_t version;                                   // versions element 2
    int32_t offsetData[2];                             // offset data 2 and 3
    int32_t referenceDistance[kPositions];
    int32_t laserPulse[15][kPositions];                // pulse drives 1 to 15
    int32_t laserTemperature[2][kPositions];           // high, low
    int32_t gateBias[15][kPositions];                  // gate biases 1 to 15
    int32_t apdM[10];                                  // M1 to M7; the last three unused
    int32_t apdHighLow[2];
    int32_t laserCw[3][kPositions];                    // CW drive, CW temperatures A and B
    int32_t olsRange[kPositions];
    int32_t laserDelay[4];
    int32_t ddf[4][kPositions];                        // DDF 2, 5, 10, 20
    int32_t plugAndReferences[4][kPositions];          // plug-check level, references 1 to 3
    int32_t laserBias[4];                              // bias, bias 2, two unused
    int32_t opmAbsValue;
    int32_t opmAbsValue2;
    int32_t opmZeroDa;                                 // for all seven power-monitor indexes
    int32_t opmZeroAd;
    int32_t opmStep[5];
    int32_t opmLambda[5];                              // codes 3, 5, 6, 4, 7 in that order
    int32_t opmApdDa;
};
static_assert(sizeof(OtdrUnitDefaultCalibration) == 872);
static_assert(offsetof(OtdrUnitDefaultCalibration, referenceDistance) == 12);
static_assert(offsetof(OtdrUnitDefaultCalibration, laserPulse) == 28);
static_assert(offsetof(OtdrUnitDefaultCalibration, laserTemperature) == 268);
static_assert(offsetof(OtdrUnitDefaultCalibration, gateBias) == 300);
static_assert(offsetof(OtdrUnitDefaultCalibration, apdM) == 540);
static_assert(offsetof(OtdrUnitDefaultCalibration, apdHighLow) == 580);
static_assert(offsetof(OtdrUnitDefaultCalibration, laserCw) == 588);
static_assert(offsetof(OtdrUnitDefaultCalibration, olsRange) == 636);
static_assert(offsetof(OtdrUnitDefaultCalibration, laserDelay) == 652);
static_assert(offsetof(OtdrUnitDefaultCalibration, ddf) == 668);
static_assert(offsetof(OtdrUnitDefaultCalibration, plugAndReferences) == 732);
static_assert(offsetof(OtdrUnitDefaultCalibration, laserBias) == 796);
static_assert(offsetof(OtdrUnitDefaultCalibration, opmAbsValue) == 812);
static_assert(offsetof(OtdrUnitDefaultCalibration, opmStep) == 828);
static_assert(offsetof(OtdrUnitDefaultCalibration, opmLambda) == 848);
static_assert(offsetof(OtdrUnitDefaultCalibration, opmApdDa) == 868);

// The Acquisition-area state that chooses the auto-range step table: the
// long-average table applies with setting (function 15) 5 and a non-zero
// function 80; its effective count above 16 moves steps 0 and 1 to keys 15
// and 16.
struct AutoRangeTableState {
    uint16_t setting = 0;
    uint16_t function80 = 0;
    int32_t effectiveCount = 0;
};

class COtdrUnitSpec {
public:
    static constexpr uint16_t kAutomatic = 1;
    static constexpr int32_t kCalibrationColumns = 7;

    // Measure time 0; the installed unit type becomes 1.
    COtdrUnitSpec();

    // ---- Unit type and identity ----
    bool GetUnitType(uint16_t* type) const; // always true
    // Stores the type only when it is one of the 13 types.
    bool SetUnitType(uint16_t type);
    // The measuring time a real-time shot count is taken from (0: the
    // range's real-time point count decides).
    void SetMeasureTime(int32_t value);
    bool GetUnitColumn2(uint16_t* code) const; // default wavelength
    bool GetDefaultPowerMonitorWavelength(uint16_t* code) const;
    bool GetDefaultLightSourceWavelength(uint16_t* code) const;
    // The wavelength on which the light source sends the loss-test words
    // (the unit table's light-source column: 1310 nm on every type but one).
    bool GetLossTestWavelengthCode(uint16_t* code) const;
    bool GetUnitColumn8(int32_t* value) const;
    uint16_t GetUnitColumn14() const; // 0 for a type outside the table
    bool GetUnitColumn16(int32_t* value) const;
    bool GetUnitColumn18(int32_t* value) const;
    bool GetUnitDefaultCalibration(const OtdrUnitDefaultCalibration** record) const;

    // ---- Wavelengths ----
    bool GetSelectableWavelengths(WavelengthCodeList* list) const;
    bool GetWavelengthsOfPort(int32_t port, WavelengthCodeList* list) const;
    bool GetWavelengthGroup(uint16_t code, int32_t* port) const;
    bool GetLaserKind(uint16_t code, int32_t* kind) const;
    bool GetWavelengthHardware(uint16_t code, int32_t* laserSelect, int32_t* auxiliarySelect,
                               uint16_t* apdIndex, int32_t* route, int32_t* path) const;
    bool GetWavelengthSwitchFlags(uint16_t code, int32_t* flagA, int32_t* flagB) const;
    // 0 without an alternate request, else the record's alternate-entry flag
    // (0 for a code the unit does not have).
    uint16_t GetWavelengthFlag(uint16_t code, uint16_t alternateRequest) const;
    // The listed code of the best preference (1550 nm first, 850 nm last);
    // false for an empty list or a code outside the preference table.
    bool SelectPreferredWavelength(const WavelengthCodeList& list, uint16_t* code) const;
    bool GetReferenceLevel(int32_t nanometres, int32_t* level) const; // always true

    // ---- Measurement conditions ----
    bool GetSelectableDistanceRanges(const AcquisitionCondition& condition, SelectableList* list) const;
    bool GetSelectablePulseWidths(const AcquisitionCondition& condition, SelectableList* list) const;
    bool GetSelectableAttenuations(const AcquisitionCondition& condition, SelectableList* list) const;
    // Copies wavelength, range, pulse width and attenuation in turn while the
    // unit offers them; the first value not offered and those after it stay
    // 0, and an automatic range or pulse width makes the later values
    // automatic. The output's entry selector is not written.
    void CorrectAcquisitionCondition(const AcquisitionCondition& in, AcquisitionCondition& out) const;
    // The values selectable at every listed wavelength, in the order of the
    // first wavelength's list; false when that is empty or a list fails.
    bool GetCommonDistanceRanges(const WavelengthCodeList& wavelengths, SelectableList* list) const;
    bool GetCommonPulseWidths(const WavelengthCodeList& wavelengths, const AcquisitionCondition& condition,
                              SelectableList* list) const;
    bool GetCommonAttenuations(const WavelengthCodeList& wavelengths, const AcquisitionCondition& condition,
                               SelectableList* list) const;
    // The default pulse width of the condition's range.
    bool GetRangeDefaultValue(const AcquisitionCondition& condition, uint16_t* pulseWidth) const;
    // The default attenuation of the condition's pulse width and entry.
    bool GetPulseWidthAttribute(const AcquisitionCondition& condition, uint16_t* attenuation) const;
    bool GetLaserKindColumn1(const AcquisitionCondition& condition, int32_t* value) const;
    // Pulse width, average time code and PON state of the preset with the key
    // (2, 4 ... 128) for a distance (range code x 50000).
    bool GetPresetValue1(uint16_t wavelength, int32_t distance, uint16_t key, uint16_t* pulseWidth) const;
    bool GetPresetValue2(uint16_t wavelength, int32_t distance, uint16_t key, uint16_t* timeCode) const;
    bool GetPresetValue3(uint16_t wavelength, int32_t distance, uint16_t key, uint16_t* ponState) const;

    // ---- Calibration parameters (column 0 to 6 of the pulse width's row)
    // and receiver profiles ----
    // value1 is 1024 for every present column, value2 its level.
    bool GetCalibrationTableEntry(uint16_t wavelength, uint16_t pulseWidth, int32_t column, uint16_t entry,
                                  int32_t* value1, int32_t* value2) const;
    bool GetCalibrationColumnA(uint16_t wavelength, uint16_t pulseWidth, int32_t column, uint16_t entry,
                               int32_t* threshold) const;
    // True only for column 1 when the row has a column 2.
    bool HasThirdCalibrationColumn(uint16_t wavelength, uint16_t pulseWidth, int32_t column,
                                   uint16_t entry) const;
    // Overwrite the threshold, count or level of a column until the process ends.
    bool SetCalibrationColumnA(uint16_t wavelength, uint16_t pulseWidth, int32_t column, uint16_t entry,
                               int32_t value);
    bool SetCalibrationColumnB(uint16_t wavelength, uint16_t pulseWidth, int32_t column, uint16_t entry,
                               int32_t value);
    bool SetCalibrationColumnC(uint16_t wavelength, uint16_t pulseWidth, int32_t column, uint16_t entry,
                               int32_t value);
    bool FindReceiverProfile(uint16_t wavelength, uint16_t pulseWidth, uint16_t attenuation, uint16_t entry,
                             const ReceiverProfileRecord** record) const;
    bool GetReceiverProfileWord20(uint16_t wavelength, uint16_t pulseWidth, uint16_t attenuation,
                                  uint16_t entry, int32_t* value) const;

    // ---- Acquisition timing ----
    bool GetAveragePointCount(uint16_t range, int32_t* count) const;
    bool GetRealtimePointCount(uint16_t range, uint16_t sampling, int32_t* count) const;
    bool GetSamplingMultiplier(uint16_t sampling, int32_t* multiplier) const;
    // Shots per averaging cycle (1 to 4096); mode 0 fails.
    bool ComputeShotCount(uint16_t range, uint16_t sampling, int32_t mode, int32_t* count) const;
    // Seconds; 0 when a step fails.
    int32_t EstimateMeasurementTime(uint16_t wavelength, uint16_t range, uint16_t pulseWidth, uint16_t sampling,
                                    int32_t averageMode, uint16_t entry) const;
    bool GetSamplingEntryLong(uint16_t sampling, int32_t* second, int32_t* third) const;
    bool GetSamplingEntryShort(uint16_t sampling, int32_t* second, int32_t* third) const;
    bool GetSamplingFactor(uint16_t range, uint16_t sampling, int32_t* value) const;
    int32_t GetTypeLimit(uint16_t wavelength) const; // 500, 200 or 100

    // ---- Auto-range and fault-locator steps (step 0 to 2) ----
    bool GetAutoRangeStepKey(uint16_t wavelength, int32_t step, int32_t* key) const;
    bool GetAutoRangeStepSpan(uint16_t wavelength, int32_t step, const AutoRangeTableState& state, uint16_t* g,
                              uint16_t* h, bool* hasNext) const;
    bool GetAutoRangeStepTiming(uint16_t wavelength, int32_t step, const AutoRangeTableState& state,
                                uint16_t* a, int32_t* d, uint16_t* f, int32_t* e) const;
    bool GetAutoRangeStepLimits(uint16_t wavelength, int32_t step, const AutoRangeTableState& state,
                                uint16_t* b, uint16_t* c) const;
    bool GetFaultLocatorStepSpan(uint16_t key, int32_t step, uint16_t* g, uint16_t* h, bool* hasNext) const;
    bool GetFaultLocatorStepTiming(uint16_t key, int32_t step, uint16_t* a, int32_t* d, uint16_t* f,
                                   int32_t* e) const;
    bool GetFaultLocatorStepLimits(uint16_t key, int32_t step, uint16_t* b, uint16_t* c) const;

    // ---- Light source and power monitor ----
    bool GetLightSourceWavelengths(WavelengthCodeList* list) const;
    bool GetLightSourceModulations(uint16_t code, SelectableList* modulations) const;
    bool GetDefaultModulation(uint16_t code, uint16_t* modulation) const;
    bool GetLightSourceLevel(uint16_t code, int32_t* level, int32_t* tolerance) const;
    bool GetPowerMonitorWavelengths(WavelengthCodeList* list) const;
    bool GetPowerMonitorDetector(uint16_t code, int32_t* detectorKind, int32_t* apdIndex) const;
    bool GetPowerMonitorApdIndex(uint16_t code, int32_t* apdIndex) const;
    bool GetPowerMonitorRangeLevel(uint16_t code, int32_t range, int32_t* level) const;
    bool GetPowerMonitorRangeValue2(uint16_t code, int32_t range, int32_t* value) const;
    bool GetPowerMonitorRangeLimits(uint16_t code, int32_t range, int32_t* w3, int32_t* w4) const;
    bool GetPowerMonitorRangeValue5(uint16_t code, int32_t range, int32_t* flag) const;
    bool GetPowerMonitorTopRange(uint16_t code, int32_t* range) const;
    bool GetPowerMonitorDetectorInfo(uint16_t code, std::array<int32_t, 3>* info) const;
    bool GetPowerMonitorRangeRecord(int32_t range, uint16_t code, const PowerMonitorRangeRecord** record,
                                    int32_t* apdIndex) const;

    // ---- The calibration block and the unit EEPROM ----
    // Fills the block from the EEPROM and installs its unit type; false when
    // the EEPROM fails its check or holds an unknown type (the block is then
    // partly filled and must not be used).
    bool LoadCalibrationFromEeprom(OtdrCalibrationBlock* block);
    // Writes the block, stamped with the current time, and commits it; false
    // at the first failed write or a failed commit.
    bool SaveCalibrationToEeprom(const OtdrCalibrationBlock* block) const;

private:
    std::atomic<int32_t> measureTime_{0};
};
