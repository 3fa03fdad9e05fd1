#pragma once
// The colour style of a control type: five foreground/background pairs, one
// per drawing state (0 normal, 1 active, 2 selected, 3 focused, 4 disabled).
// Colour words below 256 are palette indexes; 255 as a background means none.

#include <cstddef>
#include <cstdint>

struct WidgetColorPair {
    uint32_t foreground;
    uint32_t background;
};

struct WidgetStyleState {
    uint32_t lead[2];
    WidgetColorPair pair;
};

// Stored as 23 words: three leading words, then per state in the order
// normal, focused, active, selected, disabled two leading words and the pair.
struct WidgetStyle {
    uint32_t lead[3];
    WidgetStyleState states[5];

    // The pair of drawing state 1 to 4; the normal pair for any other state.
    WidgetColorPair GetColorPair(int32_t state) const;
};
static_assert(sizeof(WidgetStyle) == 23 * sizeof(uint32_t));
static_assert(offsetof(WidgetStyle, states) == 12);
