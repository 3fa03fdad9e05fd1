#pragma once
// CPowerMeterDetectorTable: what the power meter knows about the detector
// types a module can carry, and which type is installed as detector 0 and 1.
// Per type: the default range, the maximum level, the range tables for
// modulation 0 and for modulations 1..3, and whether it is a PON type (two
// wavelengths at once on detectors 0 and 1). Per range: the level offset, the
// raw limits of automatic ranging, the zero-set method and target, and per
// type the spectral correction from 800 to 1700 nm (relative to 1310 nm).
//
// The tables are constant; the installed types are atomic words, written by
// the calibration area and read by the optical-power-meter task.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

// One entry of a range table (20 words; the slope is a double in two of them).
struct PowerMeterRangeEntry {
    int32_t range;         // range number; -1 = empty entry
    int32_t levelOffset;   // 0.001 dB
    int32_t gainBits[7];   // gain switches of the range (hardware only)
    int32_t zeroMode;      // 0 no zero set, 1 dark reading, 2 offset-DAC search
    int32_t defaultDac;    // offset-DAC value of the zero set
    int32_t reserved1;
    double slope;          // raw counts per offset-DAC step
    int32_t referenceRaw;  // raw value at which the level offset holds
    int32_t upperLimit;    // raw limit of automatic ranging; -1 = none
    int32_t lowerLimit;    // -1 = none
    int32_t zeroTarget;    // raw value the offset-DAC search aims at
    int32_t zeroTolerance;
    int32_t reserved2;
};
static_assert(sizeof(PowerMeterRangeEntry) == 80);
static_assert(offsetof(PowerMeterRangeEntry, zeroMode) == 36);
static_assert(offsetof(PowerMeterRangeEntry, slope) == 48);
static_assert(offsetof(PowerMeterRangeEntry, referenceRaw) == 56);
static_assert(offsetof(PowerMeterRangeEntry, zeroTolerance) == 72);

class CPowerMeterDetectorTable {
public:
    static constexpr uint16_t kTypeCount = 5; // type 0 = no detector
    static constexpr int32_t kEntryCount = 15;
    static constexpr int32_t kSpectralFirst = 800;
    static constexpr int32_t kSpectralLast = 1700;

    // Detector 0 type 1, detector 1 type 0.
    CPowerMeterDetectorTable();

    // Each look-up answers false for a detector other than 0 and 1 and writes
    // its outputs only on success.
    bool GetDetectorType(uint16_t detector, uint16_t& type) const;
    // False, type kept, for a type outside 0..4.
    bool SetDetectorType(uint16_t detector, uint16_t type);
    void ResetDetectorTypes();
    // True when detector 0 has a PON type (3 or 4).
    bool IsDetectorTypeFlagged() const;
    // The entry of range number `range` in the installed type's table for
    // modulation 0 (alternate false) or 1..3 (alternate true); false for type 0.
    bool FindRangeEntry(uint16_t detector, int32_t range, bool alternate, PowerMeterRangeEntry& entry) const;
    bool GetZeroMode(uint16_t detector, int32_t range, bool alternate, int32_t& mode) const;
    // Zero target and tolerance of entry `range` of the modulation-0 table.
    bool GetZeroTarget(uint16_t detector, int32_t range, int32_t& target, int32_t& tolerance) const;
    bool GetMaxLevel(uint16_t detector, int32_t& level) const;
    bool GetDefaultRange(uint16_t detector, int32_t& range) const;
    // The range number of the last entry before the first empty one of the
    // modulation-0 table (7 for every table).
    bool GetLastRange(uint16_t detector, int32_t& range) const;
    // The type's spectral correction (0.001 dB) at 800..1700 nm.
    bool GetSpectralCorrection(uint16_t detector, int32_t nm, int32_t& correction) const;

private:
    // The installed type; false for a detector without one or another detector.
    bool InstalledType(uint16_t detector, uint16_t& type) const;
    const PowerMeterRangeEntry* Table(uint16_t detector, bool alternate) const;

    std::array<std::atomic<uint16_t>, 2> types_;
};

// The process's one detector table.
CPowerMeterDetectorTable& GetPowerMeterDetectorTable();
