#pragma once
// The multi-pulse-width presets of the Acquisition area: four constant tables
// (A to D) of up to 16 records, looked up by distance-range code. A record
// holds the four pulse widths of the multi-pulse list (1: the unit's preset
// for the entry, 0xFFFF: none) and a last word that nothing reads; a record
// with range code 0 ends a table.

#include <array>
#include <cstddef>
#include <cstdint>

struct MultiPulsePresetRecord {
    uint16_t rangeCode;
    uint16_t pulseWidths[4];
    uint16_t lastWord;
};

static_assert(sizeof(MultiPulsePresetRecord) == 12);
static_assert(offsetof(MultiPulsePresetRecord, pulseWidths) == 2);
static_assert(offsetof(MultiPulsePresetRecord, lastWord) == 10);

inline constexpr size_t kMultiPulsePresetRecords = 16;
using MultiPulsePresetTable = std::array<MultiPulsePresetRecord, kMultiPulsePresetRecords>;

enum class MultiPulsePresetTableId : uint8_t { A, B, C, D };

const MultiPulsePresetTable& GetMultiPulsePresetTable(MultiPulsePresetTableId id);
// The record of the range code, or null (up to the ending record).
const MultiPulsePresetRecord* FindMultiPulsePreset(const MultiPulsePresetTable& table, uint16_t rangeCode);
