#pragma once
// Reflectance and integrated return loss of a trace, and the linear power
// table behind them.

#include <cstdint>

namespace lumidoc::values {

inline constexpr int32_t kLinearPowerTableSize = 48166;

// 10^(offset / 5000) with its fraction dropped: the linear power ratio of a
// level difference of offset thousandths of a dB on the trace's 5 log10
// scale. Entry 48164 is the last that fits 32 bits; 0 from 48165 on and for a
// negative offset.
uint32_t LookupLinearPower(int32_t offset);

// Reflectance in dB of an event of the height (dB) for the pulse width (ns)
// and backscatter coefficient (dB): (-B - (10 log10 P - 30)) -
// 10 log10(10^(H/5) - 1). ok = 0 and 0 for a pulse width of 0 or less or a
// height of 0 or less (the logarithm would not exist).
double ComputeReflectance(double height, int32_t pulseWidth, double backscatter, int32_t* ok);

struct ReturnLossRecord {
    const uint16_t* samples = nullptr;
    double x = 0;           // the integration constant X
    double backscatter = 0; // B, dB
    double z = 0;           // Z: the event list passes ten times the pulse width
    int32_t first = 0;      // integration range [first, last]
    int32_t last = 0;
    int32_t index = 0;      // reference sample
    int32_t threshold = 0;
    int32_t ok = 0;    // out: the result is valid
    int32_t above = 0; // out: the range's largest sample reaches the threshold
};

// Integrated return loss in dB over the record's range; 0 with both flags 0
// when it cannot be computed or comes out at 0 or below.
double ComputeIntegratedReturnLoss(ReturnLossRecord* record);

} // namespace lumidoc::values
