#pragma once
// The event search judges levels against the instrument's own level scale
// (its noise floor a few dB above 0, no signal at 10 dB). Traces of other
// makers may sit tens of dB higher, their noise floor where the instrument
// has backscatter. The measurement below finds how far a trace's noise
// floor lies above the instrument's, so that the search can be fed the
// levels lowered by that much; the trace itself keeps the file's levels.

#include <cstdint>
#include <span>
#include <vector>

namespace search_level_scale {

// The instrument's noise floor: its lowest displayed level.
constexpr int32_t kInstrumentNoiseFloor = 1536;
// No trace of the instrument has its noise this high: below it no shift.
constexpr int32_t kHighestInstrumentNoiseEdge = 15000;
// The backscatter at the trace's start stays at least this high after the
// shift, well above the search's no-signal level.
constexpr int32_t kLowestShiftedBackscatter = 12000;
// Backscatter lies at least this far above the noise floor.
constexpr int32_t kLeastBackscatterAboveNoise = 3000;

// The shift (thousandths of a dB, whole dB, 0 or more) that brings the
// trace's noise floor onto the instrument's: measured in the last twentieth
// of the points (the noise past the fibre's end, level 0 being no value):
// when its low edge (tenth percentile) lies above every noise level of the
// instrument, its median moves to the instrument's noise floor. 0 for a
// trace on the instrument's scale or too short to measure.
int32_t MeasureLevelShift(std::span<const uint16_t> levels);

// Whether the levels (on the instrument's scale) show any backscatter: a
// trace whose start lies within a few dB of its noise floor, with that floor
// where the instrument's noise lies, is all noise and has no fibre end.
bool ShowsBackscatter(std::span<const uint16_t> levels);

// The levels lowered by the shift (not below 0) into out.
void ShiftLevels(std::span<const uint16_t> levels, int32_t shift, std::vector<uint16_t>& out);

} // namespace search_level_scale
