#pragma once
// The instrument's factory fibre constants by wavelength code: the group
// index and backscatter coefficient a trace of that wavelength takes when
// the factory settings are restored, and the default the report uses where
// a trace file's own coefficient cannot be a fibre's.

#include <cstdint>

namespace lumidoc::values {

struct FactoryFiber {
    int32_t code;        // wavelength code 0-9 (0: none)
    int32_t backscatter; // thousandths of a dB at a 1 us pulse (negative)
    int32_t groupIndex;  // hundred-thousandths
};

// The row of a wavelength code 0-9; null for another code.
const FactoryFiber* FindFactoryFiber(int32_t code);
// The row of the listed wavelength nearest to nanometres (code 0 for 0 or
// less).
const FactoryFiber& NearestFactoryFiber(int32_t nanometres);

} // namespace lumidoc::values
