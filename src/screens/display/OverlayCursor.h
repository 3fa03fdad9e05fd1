#pragma once
// The overlay cursor: a temporary highlight of a draggable position, drawn
// as two arrowheads on the overlay plane over the trace panel. Setting it
// arms the highlight countdown of the timer task, which switches it off
// again; drawing it asks the window task to compose. Both services belong to
// the application and are installed by its start-up; without them the calls
// are left out.

#include <cstdint>

struct OverlayCursorServices {
    void (*armHighlightTimeout)() = nullptr;
    int32_t (*signalWindowTask)() = nullptr;
    // The Display-area setting whose value 3 draws the cursor black.
    int32_t (*displayColourSetting)() = nullptr;
};
void SetOverlayCursorServices(const OverlayCursorServices& services);
// Arms the highlight countdown (nothing without the service).
void ArmOverlayCursorHighlight();

class OverlayCursor {
public:
    static constexpr uint8_t kColour = 70; // 33FFCC
    static constexpr uint8_t kDarkColour = 0;

    OverlayCursor() = default;
    // Stores the position and arms the highlight countdown.
    void SetPosition(int32_t x, int32_t y);
    // Stores the flag; switching on arms the highlight countdown.
    void SetEnabled(uint8_t on);
    // Clears the overlay plane and, while on, draws the arrowheads.
    void Draw() const;

    uint8_t IsEnabled() const { return on_; }
    // The hold flag keeps the cursor active while it is dragged or moved;
    // it does not change the drawing.
    void SetHeld(uint8_t held) { held_ = held; }
    uint8_t IsHeld() const { return held_; }
    bool IsActive() const { return on_ != 0 || held_ != 0; }
    int32_t GetX() const { return x_; }
    int32_t GetY() const { return y_; }

private:
    uint8_t on_ = 0;
    uint8_t held_ = 0;
    int32_t x_ = -1;
    int32_t y_ = -1;
};

// The display framework's one cursor.
OverlayCursor& GetOverlayCursor();
