#pragma once
// The box that shows the multi-fibre project's current fibre number ("12",
// or "12c" for core 2 when the fibres have several cores), filled by that
// fibre's result: no measurement, passed, failed, or measured without the
// pass/fail judgement. Everything is read from the menu task's gram
// container at each drawing.

#include "gfx/DisplaySurfaces.h"
#include "widgets/controls/PlaceholderControls.h"

#include <cstddef>
#include <cstdint>

// What the icon shows, as read from the container.
struct NumberIconState {
    int32_t fibre = 0;
    int32_t core = 0;
    bool severalCores = false;
    bool measured = false;      // the result record holds a measurement
    uint8_t measurementState = 0;
    bool judgementOn = false;   // the Analysis area's pass/fail judgement
    int32_t judgement = 0;      // 1 passed, 2 failed
};

class TNumberIcon : public TBitmap {
public:
    static constexpr int32_t kNoResultColour = kPaletteWhite;
    static constexpr int32_t kPassedColour = 141;
    static constexpr int32_t kFailedColour = 203;
    static constexpr int32_t kMeasuredColour = 143;
    static constexpr int32_t kFrameColour = 198;
    static constexpr int32_t kTextColour = kPaletteBlack;

    using TBitmap::TBitmap;

    void Draw() override;

    // The state from the menu task's container (all 0 without one).
    static NumberIconState ReadState();
    // "%d", or "%d%c" with the core letter 'a' + core.
    static void FormatText(const NumberIconState& state, char* text, size_t size);
    static int32_t BackgroundColour(const NumberIconState& state);
};
