#pragma once
// Function numbers of the Rerouting area that callers address by number.

#include <cstdint>

namespace ReroutingFunction {
enum : int32_t {
    FirstKnobTurn = 2,   // run with the 32-bit turn of the rerouting screen's first rotary knob
    SecondKnobTurn = 3,  // run with the turn of the second rotary knob of the rerouting screen
    ThirdKnobTurn = 4,   // run with the turn of the third rotary knob of the rerouting screen
    StartRealtime = 13,  // run: the real-time start key's request in the rerouting function
    StartAveraging = 15, // run: the averaging start key's request in the rerouting function
};
}
