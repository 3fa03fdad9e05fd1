#pragma once
// The optical power-meter data object that start-up binds into every gram
// container. It holds the module's calibration: per detector (0 and 1) the
// adjustment step, tables A, B and C (15 steps) and D (15 steps by 4
// modulations), three calibration words, the module's identification texts,
// and per detector a wavelength correction table of up to 150 points sorted
// by wavelength. The measurement engine fills the calibration; the
// calibration area reads it. Detectors other than 0 and 1 and steps or
// modulations outside their tables are refused.

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

inline constexpr int32_t kPowerMeterDetectors = 2;
inline constexpr int32_t kPowerMeterSteps = 15;
inline constexpr int32_t kPowerMeterModulations = 4;
inline constexpr size_t kPowerMeterShortIdSize = 6;
inline constexpr size_t kPowerMeterModuleTextSize = 32;
inline constexpr int32_t kWavelengthCorrectionPoints = 150;

// What the engine reads from the module.
struct PowerMeterCalibration {
    std::array<uint16_t, kPowerMeterDetectors> adjustValues{};
    std::array<int32_t, kPowerMeterDetectors * kPowerMeterSteps> tableA{};
    std::array<int32_t, kPowerMeterDetectors * kPowerMeterSteps> tableB{};
    std::array<int32_t, kPowerMeterDetectors * kPowerMeterSteps> tableC{};
    std::array<int32_t, kPowerMeterDetectors * kPowerMeterSteps * kPowerMeterModulations> tableD{};
    uint16_t wordA = 0;
    uint16_t wordB = 0; // the visible light source's DA value
    uint16_t wordC = 0; // the visible light source's modulation
    uint16_t modulation = 0;
    char shortIds[2][kPowerMeterShortIdSize]{};
    char moduleText[kPowerMeterModuleTextSize]{}; // firmware version
};

static_assert(sizeof(PowerMeterCalibration) == 896);
static_assert(offsetof(PowerMeterCalibration, tableA) == 4);
static_assert(offsetof(PowerMeterCalibration, tableB) == 124);
static_assert(offsetof(PowerMeterCalibration, tableC) == 244);
static_assert(offsetof(PowerMeterCalibration, tableD) == 364);
static_assert(offsetof(PowerMeterCalibration, wordA) == 844);
static_assert(offsetof(PowerMeterCalibration, modulation) == 850);
static_assert(offsetof(PowerMeterCalibration, shortIds) == 852);
static_assert(offsetof(PowerMeterCalibration, moduleText) == 864);

// The object's values as one record without pointers, for the settings
// backup: the calibration and both wavelength correction tables.
struct PowerMeterCorrectionRecord {
    int32_t count;
    int32_t wavelengths[kWavelengthCorrectionPoints];
    int32_t values[kWavelengthCorrectionPoints];
};
struct PowerMeterDataRecord {
    PowerMeterCalibration calibration;
    PowerMeterCorrectionRecord corrections[kPowerMeterDetectors];
};
static_assert(sizeof(PowerMeterCorrectionRecord) == 1204);
static_assert(offsetof(PowerMeterCorrectionRecord, wavelengths) == 4);
static_assert(offsetof(PowerMeterCorrectionRecord, values) == 604);
static_assert(sizeof(PowerMeterDataRecord) == 3304);
static_assert(offsetof(PowerMeterDataRecord, corrections) == 896);

class CPowerMeterData {
public:
    void SaveRecord(PowerMeterDataRecord& record) const;
    // True when the record's correction tables are ones the object can hold:
    // at most 150 points each, wavelengths rising within 800 to 1700 nm.
    static bool IsValidRecord(const PowerMeterDataRecord& record);
    // Takes every value of a valid record; false, nothing changed, otherwise.
    bool RestoreRecord(const PowerMeterDataRecord& record);

    void SetCalibration(const PowerMeterCalibration& calibration);

    // 0 for a detector other than 0 and 1.
    uint16_t GetAdjustValue(uint16_t detector) const;
    // 0 for an index outside its table.
    int32_t GetCalibrationTableAAt(uint16_t detector, uint16_t step) const;
    int32_t GetCalibrationTableBAt(uint16_t detector, uint16_t step) const;
    int32_t GetCalibrationTableCAt(uint16_t detector, uint16_t step) const;
    int32_t GetCalibrationTableDAt(uint16_t detector, uint16_t step, uint16_t modulation) const;
    uint16_t GetCalibrationWordA() const;
    uint16_t GetCalibrationWordB() const;
    uint16_t GetCalibrationWordC() const;
    uint16_t GetModulation() const;

    // Copy the text (at most size - 1 characters, terminated) into the
    // buffer of `size` bytes; an index other than 0 and 1 gives the empty text.
    int32_t GetModuleShortIdText(uint16_t index, char* buffer, size_t size) const;
    int32_t GetModuleText(char* buffer, size_t size) const;

    // The correction at a wavelength in nm: the first point's value below the
    // first point, the last point's above the last, linear interpolation in
    // between; 0 for an empty table or another detector.
    int32_t GetWavelengthCorrection(uint16_t detector, int32_t wavelength) const;
    // Replaces the value at a stored wavelength or inserts a new point in
    // wavelength order; false for a wavelength outside 800 to 1700 nm, a
    // full table or another detector.
    bool SetWavelengthCorrection(uint16_t detector, int32_t wavelength, int32_t value);

private:
    struct CorrectionTable {
        int32_t count = 0;
        std::array<int32_t, kWavelengthCorrectionPoints> wavelengths{};
        std::array<int32_t, kWavelengthCorrectionPoints> values{};
    };

    mutable std::mutex mutex_;
    PowerMeterCalibration calibration_;
    std::array<CorrectionTable, kPowerMeterDetectors> corrections_{};
};
