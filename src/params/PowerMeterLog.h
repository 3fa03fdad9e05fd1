#pragma once
// The optical power meter's logging record: the values of one logging run,
// its interval and length. One process-wide object, backed up raw as
// "OpmLoggingManager".

#include <cstddef>
#include <cstdint>

inline constexpr uint32_t kPowerMeterLogCapacity = 36000;

// 144,024 bytes, little-endian, persisted raw.
struct PowerMeterLogRecord {
    uint8_t state;
    uint8_t unused1[3];
    uint32_t count;                          // values stored, at most 36,000
    int32_t values[kPowerMeterLogCapacity];  // in order
    uint32_t intervalMilliseconds;
    uint32_t measurementCount;               // values to log
    int64_t startTime;                       // seconds since the epoch
};

static_assert(sizeof(PowerMeterLogRecord) == 144024);
static_assert(offsetof(PowerMeterLogRecord, state) == 0);
static_assert(offsetof(PowerMeterLogRecord, count) == 4);
static_assert(offsetof(PowerMeterLogRecord, values) == 8);
static_assert(offsetof(PowerMeterLogRecord, intervalMilliseconds) == 144008);
static_assert(offsetof(PowerMeterLogRecord, measurementCount) == 144012);
static_assert(offsetof(PowerMeterLogRecord, startTime) == 144016);

class PowerMeterLog {
public:
    PowerMeterLog() { ResetPowerMeterLog(); }

    // State 0, no values, interval 1000 ms, 10 measurements, start time 0.
    void ResetPowerMeterLog();
    void ClearPowerMeterLogValues();
    // State 0, no values, start time now.
    void StartPowerMeterLog();
    void SetPowerMeterLogInterval(uint32_t milliseconds) { record_.intervalMilliseconds = milliseconds; }
    void SetPowerMeterLogCount(uint32_t count) { record_.measurementCount = count; }
    uint32_t GetPowerMeterLogInterval() const { return record_.intervalMilliseconds; }
    uint32_t GetPowerMeterLogCount() const { return record_.measurementCount; }
    // Seconds since the epoch at which the run started; 0 before the first.
    int64_t GetPowerLogStartTime() const { return record_.startTime; }

    // Stores the value at the current count (not when the log is full) and
    // advances.
    int32_t AppendPowerMeterLogValue(int32_t value);
    // The count + 1, held at the measurement number; -1 (count 36,000) when
    // it would pass the capacity.
    int32_t AdvancePowerMeterLogPosition();

    const PowerMeterLogRecord& Record() const { return record_; }
    // The raw record for the settings backup.
    void* GetDataBlock() { return &record_; }
    static constexpr int32_t GetDataSize() { return static_cast<int32_t>(sizeof(PowerMeterLogRecord)); }

private:
    PowerMeterLogRecord record_{};
};

// The process-wide logging record.
PowerMeterLog& GetPowerMeterLog();
