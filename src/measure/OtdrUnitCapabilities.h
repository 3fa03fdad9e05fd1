#pragma once
// The OTDR unit capability object that start-up binds into the gram
// containers: the installed unit type and its capability word, its wavelength
// records and power-monitor wavelength rows, and the distance ranges, pulse
// widths and attenuations it offers. The measurement engines fill them from
// their unit table when they learn the installed type; until then every
// lookup fails.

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

// An acquisition condition as setting codes: wavelength code, distance-range
// code, pulse width (ns) and attenuation code; 1 in the last three means
// automatic, 0 not offered.
struct AcquisitionCondition {
    uint16_t wavelength = 0;
    uint16_t range = 0;
    uint16_t pulseWidth = 0;
    uint16_t attenuation = 0;
};

class COtdrUnitSpec {
public:
    static constexpr size_t kMaxWavelengthRecords = 6;
    static constexpr size_t kMaxPowerMonitorRows = 7;
    static constexpr size_t kMaxOfferedCodes = 16;
    static constexpr uint16_t kAutomatic = 1;

    // The type code of the installed unit; always true.
    bool GetUnitType(uint16_t* type) const
    {
        *type = unitType_.load();
        return true;
    }
    void SetUnitType(uint16_t type) { unitType_.store(type); }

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

    // The distance ranges, pulse widths and attenuations the unit offers at
    // every wavelength; codes beyond kMaxOfferedCodes are dropped.
    void SetOfferedConditions(std::span<const uint16_t> ranges, std::span<const uint16_t> pulseWidths,
                              std::span<const uint16_t> attenuations)
    {
        std::lock_guard lock(mutex_);
        offeredRanges_.Assign(ranges);
        offeredPulseWidths_.Assign(pulseWidths);
        offeredAttenuations_.Assign(attenuations);
    }

    // Copies the condition value by value while the unit offers it: the
    // wavelength code (one of its wavelength records), then the range, where
    // automatic makes pulse width and attenuation automatic too, then the
    // pulse width, where automatic makes the attenuation automatic, then the
    // attenuation. The first value not offered and every later one stay 0.
    void CorrectAcquisitionCondition(const AcquisitionCondition& in, AcquisitionCondition& out) const
    {
        out = {};
        std::lock_guard lock(mutex_);
        const auto wavelength = std::find_if(records_.begin(), records_.begin() + recordCount_,
                                             [&](const OtdrWavelengthRecord& r) { return r.wavelengthCode == in.wavelength; });
        if (in.wavelength == 0 || wavelength == records_.begin() + recordCount_) {
            return;
        }
        out.wavelength = in.wavelength;
        if (in.range == kAutomatic) {
            out.range = out.pulseWidth = out.attenuation = kAutomatic;
            return;
        }
        if (!offeredRanges_.Contains(in.range)) {
            return;
        }
        out.range = in.range;
        if (in.pulseWidth == kAutomatic) {
            out.pulseWidth = out.attenuation = kAutomatic;
            return;
        }
        if (!offeredPulseWidths_.Contains(in.pulseWidth)) {
            return;
        }
        out.pulseWidth = in.pulseWidth;
        if (in.attenuation == kAutomatic || offeredAttenuations_.Contains(in.attenuation)) {
            out.attenuation = in.attenuation;
        }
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
    struct OfferedCodes {
        std::array<uint16_t, kMaxOfferedCodes> codes{};
        size_t count = 0;
        void Assign(std::span<const uint16_t> values)
        {
            count = std::min(values.size(), kMaxOfferedCodes);
            std::copy_n(values.begin(), count, codes.begin());
        }
        bool Contains(uint16_t code) const
        {
            return code != 0 && std::find(codes.begin(), codes.begin() + count, code) != codes.begin() + count;
        }
    };

    std::atomic<uint16_t> unitType_{0};
    std::atomic<uint16_t> capabilityWord_{0};
    mutable std::mutex mutex_;
    std::array<OtdrWavelengthRecord, kMaxWavelengthRecords> records_{};
    size_t recordCount_ = 0;
    std::array<OtdrPowerMonitorRow, kMaxPowerMonitorRows> rows_{};
    size_t rowCount_ = 0;
    OfferedCodes offeredRanges_;
    OfferedCodes offeredPulseWidths_;
    OfferedCodes offeredAttenuations_;
};
