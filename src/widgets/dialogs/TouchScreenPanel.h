#pragma once
// The touch-screen test: a full-screen view that plots where the panel
// reports touches, in one of three modes chosen by the callback that opens
// it: 1 raw data (each press plotted, its raw values in the caption), 2 start
// and end of a stroke, 3 seven targets that turn solid when touched. The
// gesture task stores the points from its own thread while the panel is
// shown; one lock serialises those stores with the menu task's paints.

#include "widgets/core/View.h"
#include "widgets/core/WidgetRect.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

inline constexpr size_t kTouchPanelPoints = 500;
inline constexpr size_t kTouchPanelCaptionBytes = 768;
inline constexpr size_t kTouchPanelTargets = 7;
inline constexpr int32_t kTouchModeNone = 0;
inline constexpr int32_t kTouchModeRawData = 1;
inline constexpr int32_t kTouchModeStartEnd = 2;
inline constexpr int32_t kTouchModeTargets = 3;

// The texts of the mode's boxes ("" for the boxes the mode does not show).
struct TouchPanelTexts {
    char count[32];
    char last[48];
    char start[48];
    char end[48];
    char caption[kTouchPanelCaptionBytes];
};

class TTouchScreenPanel : public TView {
public:
    // A stored point (the gesture task's touch points are another record).
    struct TouchPoint {
        double x;
        double y;
        double width;
        double height;
        uint32_t colour;
    };

    TTouchScreenPanel() = default;

    // An EXEC release clears the display; always 0, so every key keeps its
    // meaning (ESC closes the panel).
    uint32_t HandleEvent(const UiEvent& event) override;
    int32_t GetLocalRect(WidgetRect* first, WidgetRect* second) override;
    // Pushes the panel on the menu manager's stack, clears the display and
    // lets the gesture task feed it.
    void Open(uint32_t argument) override;
    void Draw() override;
    void DrawFocused() override;
    void DrawSelected() override;
    // Clears the screen, stops the gesture task feeding the panel, mode 0.
    void Erase() override;
    uint16_t GetEventMask() override;
    void SetRect(uint32_t topLeft, uint32_t bottomRight) override;
    // Every point hits the panel: code 7, value 0.
    TView* HitTest(int32_t x, int32_t y, HitResult* result) override;
    virtual void Paint(int32_t state);

    // Called by the gesture task.
    void AddTouchPoint(double x, double y, double size, uint32_t colour);
    // Copies the text (cut to 767 bytes, terminated).
    void SetCaption(const char* text);
    // The next stored point first clears the display.
    void MarkResetPending();
    // Points, target hits and caption cleared; the mode stays.
    void ResetPoints();
    void SetMode(int32_t mode);
    int32_t GetMode();

    uint32_t GetPointCount();
    // Slot `index` of the ring (0 to 499).
    TouchPoint GetPoint(size_t index);
    bool IsTargetHit(size_t target);
    void GetTexts(TouchPanelTexts* texts);

private:
    // The most recently stored point (zeros while none is stored); under the lock.
    TouchPoint LastPointLocked() const;
    void ClearPointsLocked();

    std::mutex lock_;
    std::array<TouchPoint, kTouchPanelPoints> points_{};
    uint32_t pointCount_ = 0;
    uint32_t nextPoint_ = 0;
    char caption_[kTouchPanelCaptionBytes] = {};
    int32_t mode_ = kTouchModeNone;
    uint8_t resetPending_ = 0;
    std::array<uint8_t, kTouchPanelTargets> targetHits_{};
};

// The square a stored point is drawn as: at least 3 x 3, centred on the
// point, its corners kept within 0..800 and 0..600.
WidgetRect TouchPointSquare(const TTouchScreenPanel::TouchPoint& point);

// The gesture task's side: the application installs what happens when the
// panel is shown (the panel) or removed (null).
using TouchPanelShownHook = void (*)(TTouchScreenPanel* panel);
void SetTouchPanelShownHook(TouchPanelShownHook hook);
