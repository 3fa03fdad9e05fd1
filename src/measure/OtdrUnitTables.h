#pragma once
// The constant tables behind COtdrUnitSpec, in the row order in which the
// look-ups search them. Lists inside a row end with a value of -1 in their
// first field (kOtdrTableEnd) or at their capacity. Internal to the measure
// library; COtdrUnitSpec is their only reader.

#include "measure/OtdrUnitCapabilities.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <span>

namespace otdr {

inline constexpr int32_t kOtdrTableEnd = -1;

// A unit type and its columns c1 to c9.
struct UnitRow {
    int32_t type;
    int32_t columns[9];
};

struct WavelengthRecord {
    int32_t code;
    int32_t laserKind;
    int32_t port; // 1 the main OTDR port, 0 the second port
    int32_t laserSelect;
    int32_t auxiliarySelect; // -1 none
    int32_t switchA;
    int32_t switchB;
    int32_t route;
    int32_t path;
    int32_t apdIndex; // element of the two-element APD calibration arrays
    int32_t alternateFlag;
};

struct UnitWavelengths {
    static constexpr size_t kCapacity = 6;
    int32_t type;
    WavelengthRecord records[kCapacity];
};

struct LaserKindRow {
    int32_t kind;
    int32_t column1;
    int32_t column2;
    int32_t modulationKey;
    int32_t lightSourceLevel;     // thousandths of a dBm
    int32_t lightSourceTolerance; // thousandths of a dB
    int32_t stepKeys[3];          // auto-range steps; -1 none
};

struct RangeRecord {
    int32_t range;
    int32_t defaultPulseWidth;
    int32_t pulseWidthListKey;
};

struct RangeList {
    static constexpr size_t kCapacity = 15;
    int32_t kind;
    const RangeRecord* records; // kCapacity records
};

struct PulseWidthList {
    static constexpr size_t kCapacity = 15;
    int32_t key;
    int32_t widths[kCapacity];
};

struct PulseWidthEntry {
    int32_t defaultAttenuation;
    int32_t step;
    int32_t maxAttenuation;
    int32_t profileKey;
    int32_t calibrationKey;
};

struct PulseWidthBlock {
    int32_t pulseWidth;
    PulseWidthEntry entries[2];
};

struct PulseWidthBlocks {
    static constexpr size_t kCapacity = 15;
    int32_t kind;
    PulseWidthBlock blocks[kCapacity];
};

struct ReceiverProfile {
    static constexpr size_t kCapacity = 15;
    int32_t key;
    ReceiverProfileRecord records[kCapacity];
};

struct PresetRecord {
    int32_t key;
    int32_t pulseWidth;
    int32_t timeCode;
    int32_t ponState;
};

struct PresetThreshold {
    int32_t distance;
    PresetRecord records[7];
};

struct PresetRow {
    static constexpr size_t kCapacity = 6;
    int32_t kind;
    const PresetThreshold* thresholds; // kCapacity thresholds, -1 after the last
};

struct PowerMonitorRecord {
    int32_t code;
    int32_t detectorKind;
    int32_t apdIndex;
    int32_t reserved;
};

struct UnitPowerMonitor {
    static constexpr size_t kCapacity = 6;
    int32_t type;
    PowerMonitorRecord records[kCapacity];
};

struct DetectorKind {
    static constexpr size_t kCapacity = 7;
    int32_t kind;
    PowerMonitorRangeRecord ranges[kCapacity];
    int32_t info[3];
};

// One auto-range or fault-locator step.
struct StepRecord {
    int32_t key;
    uint16_t a, b, c;
    int32_t d, e;
    uint16_t f, g, h;
};

struct PointCounts {
    int32_t range;
    int32_t averageCount;
    int32_t realtimeCount;
};

struct SamplingMultiplier {
    int32_t sampling;
    int32_t multiplier;
};

struct SamplingEntry {
    uint16_t sampling;
    int32_t first, second, third;
};

struct ModulationSet {
    int32_t key;
    int32_t flags[4]; // modulation codes 0 to 3
};

struct WavelengthPreference {
    int32_t code;
    int32_t priority; // lower is better
};

struct UnitDefaultCalibration {
    int32_t type;
    OtdrUnitDefaultCalibration record;
};

std::span<const UnitRow> UnitRows();
std::span<const UnitWavelengths> UnitWavelengthLists();
std::span<const LaserKindRow> LaserKinds();
std::span<const RangeList> RangeLists();
std::span<const PulseWidthList> PulseWidthLists();
std::span<const PulseWidthBlocks> PulseWidthBlockLists();
std::span<const ReceiverProfile> ReceiverProfiles();
std::span<const PresetRow> PresetRows();
std::span<const UnitPowerMonitor> UnitPowerMonitors();
std::span<const DetectorKind> DetectorKinds();
std::span<const StepRecord> NormalAutoRangeSteps();
std::span<const StepRecord> LongAverageAutoRangeSteps();
std::span<const StepRecord> FaultLocatorSteps();
std::span<const PointCounts> PointCountTable();
std::span<const SamplingMultiplier> SamplingMultipliers();
// The two sampling tables (long ranges and short ranges) hold the same rows.
std::span<const SamplingEntry> SamplingEntries();
std::span<const ModulationSet> ModulationSets();
std::span<const WavelengthPreference> WavelengthPreferences();
std::span<const UnitDefaultCalibration> UnitDefaultCalibrations();

// The calibration-parameter table: 15 rows of a key and up to seven columns
// (threshold a, count b, level c), constant at start and overwritten value by
// value through the CalibrateOTDR area.
class CalibrationParameterTable {
public:
    static constexpr int32_t kRows = 15;
    static constexpr int32_t kColumns = 7;

    static CalibrationParameterTable& Instance();

    // The row of the key in search order; -1 when none has it.
    int32_t FindRow(int32_t key) const;
    // Part 0, 1, 2 = a, b, c.
    int32_t Value(int32_t row, int32_t column, int32_t part) const;
    void SetValue(int32_t row, int32_t column, int32_t part, int32_t value);
    // A column exists when none of its values is -1.
    bool HasColumn(int32_t row, int32_t column) const;

private:
    CalibrationParameterTable();

    std::array<int32_t, kRows> keys_{};
    std::array<std::array<std::array<std::atomic<int32_t>, 3>, kColumns>, kRows> values_;
};

} // namespace otdr
