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
//
// With its input shut for the amplifier offset calibration the receiver
// reads its own offset: mid-scale (1024 of 0..2047 per shot) when the third
// stage's offset converter (D22) and, with the second stage in the path, the
// second's (D20) sit at their null levels. The reading rises by one for every
// two converter steps above a null; a drift (0 on a sound unit) adds to it,
// and one the converters cannot cancel leaves the reading outside the
// calibration's window.

#include <cstdint>
#include <span>

inline constexpr int32_t kSimulatedTraceWords = 122112;
inline constexpr int32_t kSimulatedResponseWords = 128;
inline constexpr int32_t kSimulatedBaseline = 4238000;
inline constexpr int32_t kSimulatedPeakCeiling = 25100000;
inline constexpr int32_t kSimulatedNoiseFloorFirst = 84200;

inline constexpr int32_t kSimulatedAmpNull2 = 1700;
inline constexpr int32_t kSimulatedAmpNull3 = 2500;
inline constexpr int32_t kSimulatedAmpMidReading = 1024;
inline constexpr int32_t kSimulatedAmpFullScale = 2047;

std::span<const int32_t, kSimulatedTraceWords> GetSimulatedTrace(bool second);
// The per-shot reading of the shut receiver for the two converter levels.
int32_t GetSimulatedAmpReading(int32_t offset2, int32_t offset3, bool secondStage, int32_t drift);
std::span<const int32_t, kSimulatedResponseWords> GetSimulatedResponse(bool second);
