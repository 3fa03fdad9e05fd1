#pragma once
// The OTDR unit capability object that start-up binds into the gram
// containers. Only what the settings areas read so far: the capability word
// of the installed unit type, and the installed type's wavelength records and
// power-monitor wavelength rows. The measurement engines fill them from their
// unit table when they learn the installed type; until then every lookup
// fails.

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>

// What the settings areas read of one wavelength record of the unit type.
struct OtdrWavelengthRecord {
    uint16_t wavelengthCode;
    uint16_t apdSelector; // which of two APD calibration sets the wavelength uses
};

// One row of the unit type's power-monitor wavelength table.
struct OtdrPowerMonitorRow {
    uint16_t wavelengthCode;
    int32_t firstValue;
    int32_t secondValue; // the APD selector of that power-monitor wavelength
};

class COtdrUnitSpec {
public:
    static constexpr size_t kMaxWavelengthRecords = 6;
    static constexpr size_t kMaxPowerMonitorRows = 7;

    // The installed unit type's capability word; 0 when the type is not in
    // the unit table (or not known yet).
    uint16_t GetCapabilityWord() const { return capabilityWord_.load(); }
    void SetCapabilityWord(uint16_t word) { capabilityWord_.store(word); }

    // The installed type's tables; rows beyond the table sizes are dropped.
    void SetWavelengthRecords(std::span<const OtdrWavelengthRecord> records)
    {
        std::lock_guard lock(mutex_);
        recordCount_ = std::min(records.size(), kMaxWavelengthRecords);
        std::copy_n(records.begin(), recordCount_, records_.begin());
    }
    void SetPowerMonitorRows(std::span<const OtdrPowerMonitorRow> rows)
    {
        std::lock_guard lock(mutex_);
        rowCount_ = std::min(rows.size(), kMaxPowerMonitorRows);
        std::copy_n(rows.begin(), rowCount_, rows_.begin());
    }

    // The APD selector of the record with *code; false (and *apdSelector
    // unchanged) when the type or the code is not in the tables.
    bool GetWavelengthRecordFields(const uint16_t* code, uint16_t* apdSelector) const
    {
        std::lock_guard lock(mutex_);
        for (size_t i = 0; i < recordCount_; ++i) {
            if (records_[i].wavelengthCode == *code) {
                *apdSelector = records_[i].apdSelector;
                return true;
            }
        }
        return false;
    }

    // The second value of the power-monitor row with that code; false (and
    // *value unchanged) when the type or the code is not in the tables.
    bool GetPowerMonitorApdSelector(uint16_t code, int32_t* value) const
    {
        std::lock_guard lock(mutex_);
        for (size_t i = 0; i < rowCount_; ++i) {
            if (rows_[i].wavelengthCode == code) {
                *value = rows_[i].secondValue;
                return true;
            }
        }
        return false;
    }

private:
    std::atomic<uint16_t> capabilityWord_{0};
    mutable std::mutex mutex_;
    std::array<OtdrWavelengthRecord, kMaxWavelengthRecords> records_{};
    size_t recordCount_ = 0;
    std::array<OtdrPowerMonitorRow, kMaxPowerMonitorRows> rows_{};
    size_t rowCount_ = 0;
};
