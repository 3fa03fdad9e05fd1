#pragma once
// The power-monitor data object that start-up binds into every gram
// container: the monitor's current wavelength index and its per-wavelength
// calibration values (DAC value and coefficient). The measurement engine
// sets the wavelength index; the calibration area reads and writes the
// values. Indexes outside 0 to 6 are refused.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

// The object's values as one record without pointers, for the settings backup.
struct PowerMonitorDataRecord {
    int32_t coefficients[7];
    int32_t dacs[7];
    uint16_t wavelengthIndex;
    uint16_t reserved; // 0
};
static_assert(sizeof(PowerMonitorDataRecord) == 60);
static_assert(offsetof(PowerMonitorDataRecord, dacs) == 28);
static_assert(offsetof(PowerMonitorDataRecord, wavelengthIndex) == 56);

class CPowerMonitorData {
public:
    static constexpr int32_t kWavelengthCount = 7;
    static constexpr int32_t kDefaultCoefficient = 16700;
    static constexpr int32_t kDefaultDac = 2048;

    CPowerMonitorData();

    // 0 for an index outside 0 to 6.
    int32_t GetCalibrationCoefficient(uint16_t index) const;
    int32_t GetCalibrationDac(uint16_t index) const;
    // False, storing nothing, for an index outside 0 to 6.
    bool SetCalibrationCoefficient(int32_t value, uint16_t index);
    bool SetCalibrationDac(int32_t value, uint16_t index);

    void SaveRecord(PowerMonitorDataRecord& record) const;
    // Every record is one the object can hold.
    static bool IsValidRecord(const PowerMonitorDataRecord&) { return true; }
    bool RestoreRecord(const PowerMonitorDataRecord& record);

    uint16_t GetWavelengthIndex() const { return wavelengthIndex_.load(); }
    void SetWavelengthIndex(uint16_t index) { wavelengthIndex_.store(index); }

private:
    std::array<std::atomic<int32_t>, kWavelengthCount> coefficients_;
    std::array<std::atomic<int32_t>, kWavelengthCount> dacs_;
    std::atomic<uint16_t> wavelengthIndex_{0};
};

static_assert(sizeof(PowerMonitorDataRecord::coefficients) / sizeof(int32_t) == CPowerMonitorData::kWavelengthCount);
