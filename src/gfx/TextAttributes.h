#pragma once
// Attributes of drawn text and the effect words passed to the drawers.

#include <cstdint>

// The last six words of TextAttributes.
struct TextEffects {
    int32_t keepBackground = 1; // 0 clears the box before a shadowed text
    int32_t italicBands = 0;    // 0 = upright
    int32_t shadowColour = 255; // 255 = no shadow
    int32_t shadowDx = 0;
    int32_t shadowDy = 0;
    int32_t widthFactor = 1; // above 1 stretches horizontally
};

struct TextAttributes {
    int32_t hidden = 0;
    TextEffects effects;

    void Reset() { *this = TextAttributes{}; }
    void Assign(const TextAttributes* other)
    {
        if (other != nullptr) {
            *this = *other;
        }
    }
};
static_assert(sizeof(TextAttributes) == 7 * sizeof(int32_t));
