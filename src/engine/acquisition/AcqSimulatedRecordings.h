#pragma once
// The recordings the acquisition controller serves in place of acquired data:
// two traces of a simulated fibre and two calibration responses, each pair
// alike but for its noise. They are generated here, once, by a deterministic
// generator; no instrument's data is used.
//
// A trace is 122,112 linear 32-bit samples: a baseline near 4,238,000, the
// exponential backscatter decay of about 30 km of fibre with a splice and a
// connector, Fresnel peaks at the front (clipped at 25,100,000), at the
// connector and at the fibre end, then the noise floor, from
// kSimulatedNoiseFloorFirst on. A response is 128 samples of the clock pulse
// on the same baseline.

#include <cstdint>
#include <span>

inline constexpr int32_t kSimulatedTraceWords = 122112;
inline constexpr int32_t kSimulatedResponseWords = 128;
inline constexpr int32_t kSimulatedBaseline = 4238000;
inline constexpr int32_t kSimulatedPeakCeiling = 25100000;
inline constexpr int32_t kSimulatedNoiseFloorFirst = 84200;

std::span<const int32_t, kSimulatedTraceWords> GetSimulatedTrace(bool second);
std::span<const int32_t, kSimulatedResponseWords> GetSimulatedResponse(bool second);
