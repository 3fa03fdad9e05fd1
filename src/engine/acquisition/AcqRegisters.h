#pragma once
// The register map of the acquisition hardware: byte offsets of the 16-bit
// registers in their banks (S system, A laser and pattern transmitter, T
// sequencer, D receiver converters). A 32-bit value occupies the named
// register (low word) and the next one.

#include <cstdint>

namespace acqreg {

// Bank S.
inline constexpr int32_t kS4HardwareVersion = 4;
inline constexpr int32_t kS6Start = 6;
inline constexpr int32_t kS16Power = 16;
inline constexpr int32_t kS32Switches = 32;
inline constexpr int32_t kS34Input = 34;

// Bank A.
inline constexpr int32_t kA0Selector = 0;
inline constexpr int32_t kA2Profile = 2;
inline constexpr int32_t kA4Amplifier = 4;
inline constexpr int32_t kA16Drive = 16;
inline constexpr int32_t kA18Drive = 18;
inline constexpr int32_t kA20Bias1 = 20;
inline constexpr int32_t kA22Bias2 = 22;
inline constexpr int32_t kA48PatternOpen = 48;
inline constexpr int32_t kA50PatternSend = 50;
inline constexpr int32_t kA52PatternCount = 52;
inline constexpr int32_t kA64PatternData = 64;

// Bank T.
inline constexpr int32_t kT0Ready = 0;
inline constexpr int32_t kT2Reset = 2;
inline constexpr int32_t kT4ReadMode = 4;
inline constexpr int32_t kT6Run = 6;
inline constexpr int32_t kT8Control = 8;
inline constexpr int32_t kT10Count = 10;
inline constexpr int32_t kT12Window1Start = 12;
inline constexpr int32_t kT16Window1End = 16;
inline constexpr int32_t kT20Window2Start = 20;
inline constexpr int32_t kT24Window2End = 24;
inline constexpr int32_t kT28Timing = 28; // four 32-bit words from here, each two bytes on
inline constexpr int32_t kT36ShotCount = 36;
inline constexpr int32_t kT40Sampling = 40;
inline constexpr int32_t kT42PulseCount = 42;
inline constexpr int32_t kT44FineDelay = 44;
inline constexpr int32_t kT46PulseMode = 46;
inline constexpr int32_t kT52Busy = 52;

// Bank D.
inline constexpr int32_t kD0Control = 0;
inline constexpr int32_t kD2Control = 2;
inline constexpr int32_t kD4Control = 4;
inline constexpr int32_t kD6Control = 6;
inline constexpr int32_t kD16ApdBias = 16;
inline constexpr int32_t kD18Offset1 = 18;
inline constexpr int32_t kD20Offset2 = 20;
inline constexpr int32_t kD22Offset3 = 22;
inline constexpr int32_t kD24OffsetLimitTop = 24;
inline constexpr int32_t kD26GateBias = 26;
inline constexpr int32_t kD28OffsetLimitThird = 28;

// Converter channels (the top nibble of a converter word).
inline constexpr uint16_t kChannel1 = 0x1000;
inline constexpr uint16_t kChannel2 = 0x2000;
inline constexpr uint16_t kChannel3 = 0x3000;

// Switch word bits.
inline constexpr uint16_t kSwitchFlagB = 0x40;
inline constexpr uint16_t kSwitchFlagA = 0x20;
inline constexpr uint16_t kSwitchBit1 = 0x02;
inline constexpr uint16_t kSwitchBit0 = 0x01;
inline constexpr uint16_t kSwitchesModulation = 0x23;
inline constexpr uint16_t kSwitchesClock = 0x21;

} // namespace acqreg
