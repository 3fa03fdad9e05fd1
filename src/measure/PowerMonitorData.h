#pragma once
// The power-monitor data object that start-up binds into every gram
// container: the OTDR unit's built-in power monitor's last reading (power,
// raw value, present range 0..6), its judgement limits, and per range the
// zero-set values (reading and offset DAC). The acquisition task writes the
// readings; the calibration area reads and writes the zero-set values.
// Every field is an atomic word; ranges outside 0 to 6 are refused.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

// The object's values as one record without pointers, for the settings backup.
struct PowerMonitorDataRecord {
    int32_t coefficients[7];
    int32_t dacs[7];
    uint16_t range;
    uint16_t reserved; // 0
};
static_assert(sizeof(PowerMonitorDataRecord) == 60);
static_assert(offsetof(PowerMonitorDataRecord, dacs) == 28);
static_assert(offsetof(PowerMonitorDataRecord, range) == 56);

class CPowerMonitorData {
public:
    static constexpr int32_t kRangeCount = 7;
    static constexpr int32_t kDefaultCoefficient = 16700;
    static constexpr int32_t kDefaultDac = 2048;
    static constexpr int32_t kDefaultLowerThreshold = -50000;
    static constexpr int32_t kDefaultUpperThreshold = -5000;

    // Zero-set values at their defaults, then Reset.
    CPowerMonitorData();

    // Power -99990, raw reading 0, range 0, thresholds -50000 and -5000.
    void Reset();

    int32_t GetPower() const { return power_.load(); }
    bool SetPower(int32_t power);
    int32_t GetRawReading() const { return rawReading_.load(); }
    bool SetRawReading(int32_t raw);
    uint16_t GetRange() const { return range_.load(); }
    bool SetRange(uint16_t range);
    int32_t GetLowerThreshold() const { return lowerThreshold_.load(); }
    int32_t GetUpperThreshold() const { return upperThreshold_.load(); }
    // 0 for no power, 1 above the upper threshold, 2 above the lower one, else 0.
    int32_t Judge() const;

    // 0 for a range outside 0 to 6.
    int32_t GetCalibrationCoefficient(uint16_t range) const;
    int32_t GetCalibrationDac(uint16_t range) const;
    // False, storing nothing, for a range outside 0 to 6.
    bool SetCalibrationCoefficient(int32_t value, uint16_t range);
    bool SetCalibrationDac(int32_t value, uint16_t range);

    void SaveRecord(PowerMonitorDataRecord& record) const;
    // Every record is one the object can hold.
    static bool IsValidRecord(const PowerMonitorDataRecord&) { return true; }
    bool RestoreRecord(const PowerMonitorDataRecord& record);

private:
    std::atomic<int32_t> power_{0};
    std::atomic<int32_t> rawReading_{0};
    std::atomic<uint16_t> range_{0};
    std::atomic<int32_t> lowerThreshold_{0};
    std::atomic<int32_t> upperThreshold_{0};
    std::array<std::atomic<int32_t>, kRangeCount> coefficients_;
    std::array<std::atomic<int32_t>, kRangeCount> dacs_;
};

static_assert(sizeof(PowerMonitorDataRecord::coefficients) / sizeof(int32_t) == CPowerMonitorData::kRangeCount);
