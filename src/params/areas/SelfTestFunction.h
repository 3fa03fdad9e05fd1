#pragma once
// Function numbers of the SelfTest area that callers address by number.

#include <cstdint>

namespace SelfTestFunction {
enum : int32_t {
    StartSelfTest = 0,   // run: starts the self test
    PowerSourceType = 2, // get only: type of the power source
};
}
