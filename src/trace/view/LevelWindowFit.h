#pragma once
// The level window of a trace graph fitted to a span of levels: eight
// divisions of a whole 0.1, 0.15, 0.2, 0.25, 0.3, 0.4, 0.5, 0.75, 1, 1.25,
// 1.5, 2, 2.5, 3, 4, 5, 6 or 7.5 dB, the smallest that holds the span, with
// its top on a whole division (at most 70 dB) and the span as near its
// middle as whole divisions allow.

#include <cstdint>

struct LevelWindow {
    int32_t top = 0;         // thousandths of a dB
    int32_t perDivision = 0; // thousandths of a dB
};

// lowest and highest in thousandths of a dB, lowest <= highest.
LevelWindow FitLevelWindow(int32_t lowest, int32_t highest);
