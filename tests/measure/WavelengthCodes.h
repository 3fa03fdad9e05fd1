#pragma once
// Wavelength codes of the unit tables, shared by the measure tests.

#include <cstdint>

namespace measure_test {
inline constexpr uint16_t k850 = 1, k1300 = 2, k1310 = 3, k1490 = 4, k1550 = 5, k1625 = 6, k1650 = 7, k1240 = 9;
} // namespace measure_test
