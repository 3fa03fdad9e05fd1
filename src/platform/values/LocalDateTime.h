#pragma once
// The local calendar time of a wall-clock time, as FormatDateTime takes it.

#include <cstdint>
#include <ctime>

namespace lumidoc::values {

// False when the C library has no local form of the time.
bool ToLocalDateTime(int64_t secondsSince1970, std::tm& dateTime);

} // namespace lumidoc::values
