/*
 * Plots reported touches over the whole 800 by 600 screen and, depending on the mode, adds text
 * boxes or seven targets. AddTouchPoint stores each touch in a ring of 500 slots, and Paint copies
 * the state and draws from that copy. Members that use the ring, caption, mode or hits take lock_,
 * except the two Locked helpers, which rely on their caller holding it. Open clears the ring
 * before it announces the panel through the hook, and Erase announces the removal before it clears
 * the screen.
 */
#include "widgets/dialogs/TouchScreenPanel.h"

#include "gfx/DisplaySurfaces.h"
#include "gfx/DrawingWindow.h"
#include "widgets/core/MenuHost.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/paint/WidgetDrawingSupport.h"
#include "widgets/paint/WidgetTextPainting.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

namespace {

constexpr int32_t kTouchScreenRight = 800;
constexpr int32_t kTouchScreenBottom = 600;
constexpr int32_t kTouchMinimumSquare = 3;
constexpr int32_t kTouchTargetHalf = 15;
constexpr int32_t kTouchBackground = 236;
constexpr int32_t kTouchTargetHitColour = 5;
constexpr int32_t kTouchSolidLine = 0;
constexpr uint16_t kTouchHitCode = 7;
constexpr uint16_t kTouchEventMask = 255;
// Text boxes along the bottom edge: 25 pixels high, the text 5 right of the
// box's left edge and 4 below its top.
constexpr int32_t kTouchBoxTop = kTouchScreenBottom - 30;
constexpr int32_t kTouchBoxBottom = kTouchScreenBottom - 6;
constexpr int32_t kTouchTextInsetX = 5;
constexpr int32_t kTouchTextInsetY = 4;

struct TouchTarget {
    int32_t x;
    int32_t y;
};
constexpr std::array<TouchTarget, kTouchPanelTargets> kTouchTargets{
    {{40, 30}, {280, 120}, {640, 210}, {400, 300}, {160, 390}, {520, 480}, {760, 570}}};

std::atomic<TouchPanelShownHook> gTouchPanelShownHook{nullptr};

void TellTouchPanelShown(TTouchScreenPanel* panel)
{
    // The hook is loaded once into a local, so the pointer that is tested is the one that is
    // called even if another thread replaces it in between.
    if (const TouchPanelShownHook hook = gTouchPanelShownHook.load()) {
        hook(panel);
    }
}

void DrawTouchTextBox(cWMWindow& window, int32_t left, int32_t right, const char* text)
{
    window.DrawRect(left, kTouchBoxTop, right, kTouchBoxBottom, kPaletteBlack, kTouchSolidLine);
    window.DrawText(left + kTouchTextInsetX, kTouchBoxTop + kTouchTextInsetY, text, kPaletteBlack, kTransparentColour,
                    0);
}

// What one paint draws, copied under the lock.
struct TouchPanelSnapshot {
    std::array<TTouchScreenPanel::TouchPoint, kTouchPanelPoints> points;
    uint32_t count;
    int32_t mode;
    std::array<uint8_t, kTouchPanelTargets> hits;
    TouchPanelTexts texts;
};

} // namespace

WidgetRect TouchPointSquare(const TTouchScreenPanel::TouchPoint& point)
{
    // A size below 3 is raised to 3, so even a point of size 0 stays visible. A point at (100, 50)
    // of size 8 gives left 96 and right 103; with size 0 it gives 99 to 101.
    const int32_t width = std::max(static_cast<int32_t>(point.width), kTouchMinimumSquare);
    const int32_t height = std::max(static_cast<int32_t>(point.height), kTouchMinimumSquare);
    const int32_t left = static_cast<int32_t>(point.x) - width / 2;
    const int32_t top = static_cast<int32_t>(point.y) - height / 2;
    const auto clampX = [](int32_t x) { return static_cast<int16_t>(std::clamp(x, 0, kTouchScreenRight)); };
    const auto clampY = [](int32_t y) { return static_cast<int16_t>(std::clamp(y, 0, kTouchScreenBottom)); };
    // Each corner is clamped by itself, so a square at the edge is cut and not moved inwards: x
    // 800 with width 10 gives 795 to 804, drawn as 795 to 800.
    return WidgetRect{clampX(left), clampY(top), clampX(left + width - 1), clampY(top + height - 1)};
}

uint32_t TTouchScreenPanel::HandleEvent(const UiEvent& event)
{
    if (event.phase == 1 && (event.code & kUiEventExec) != 0) {
        ResetPoints();
    }
    return 0;
}

int32_t TTouchScreenPanel::GetLocalRect(WidgetRect* first, WidgetRect*)
{
    *first = WidgetRect{0, 0, kTouchScreenRight, kTouchScreenBottom};
    return 1;
}

void TTouchScreenPanel::Open(uint32_t)
{
    GetMenuHost().OpenView(this);
    // Cleared before the hook runs: points stored once the panel has been announced would
    // otherwise be wiped here.
    ResetPoints();
    TellTouchPanelShown(this);
}

void TTouchScreenPanel::Draw()
{
    Paint(0);
}

void TTouchScreenPanel::DrawFocused()
{
    Paint(3);
}

void TTouchScreenPanel::DrawSelected()
{
    Paint(2);
}

void TTouchScreenPanel::Erase()
{
    TellTouchPanelShown(nullptr);
    EraseWidgetRectAlt(WidgetRect{0, 0, kTouchScreenRight, kTouchScreenBottom});
    SetMode(kTouchModeNone);
}

uint16_t TTouchScreenPanel::GetEventMask()
{
    return kTouchEventMask;
}

void TTouchScreenPanel::SetRect(uint32_t, uint32_t) {}

TView* TTouchScreenPanel::HitTest(int32_t, int32_t, HitResult* result)
{
    *result = HitResult{0, kTouchHitCode, 0};
    return this;
}

// The state argument is ignored, so normal, focused and selected drawing give the same picture.
void TTouchScreenPanel::Paint(int32_t)
{
    TouchPanelSnapshot snapshot{};
    {
        // The lock covers only the copy, so AddTouchPoint does not wait for the drawing. The scope
        // must end before GetTexts, which takes lock_ itself; a std::mutex must not be locked
        // twice by one thread.
        std::lock_guard guard(lock_);
        snapshot.points = points_;
        snapshot.count = pointCount_;
        snapshot.mode = mode_;
        snapshot.hits = targetHits_;
    }
    GetTexts(&snapshot.texts);
    const WidgetRect screen{0, 0, kTouchScreenRight, kTouchScreenBottom};
    EraseWidgetRectAlt(screen);
    cWMWindow* const window = GetWidgetPlaneWindow(GetWidgetPlaneSecondId());
    if (window == nullptr) {
        return;
    }
    window->FillRect(screen.left, screen.top, screen.right, screen.bottom, kTouchBackground);
    window->DrawRect(screen.left, screen.top, screen.right, screen.bottom, kPaletteBlack, kTouchSolidLine);
    // Slots are drawn by index, not by age. Until the ring is full these are slots 0 to count - 1;
    // after that all 500 are drawn.
    for (uint32_t i = 0; i < snapshot.count; ++i) {
        const WidgetRect square = TouchPointSquare(snapshot.points[i]);
        window->FillRect(square.left, square.top, square.right, square.bottom,
                         static_cast<int32_t>(snapshot.points[i].colour));
    }
    // The boxes run leftwards from the right edge with a gap between them: 690 to 789, 580 to 679
    // and 390 to 569.
    if (snapshot.mode == kTouchModeRawData) {
        DrawTouchTextBox(*window, kTouchScreenRight - 110, kTouchScreenRight - 11, snapshot.texts.count);
        DrawTouchTextBox(*window, kTouchScreenRight - 220, kTouchScreenRight - 121, snapshot.texts.last);
        DrawTouchTextBox(*window, kTouchScreenRight - 410, kTouchScreenRight - 231, snapshot.texts.caption);
    } else if (snapshot.mode == kTouchModeStartEnd) {
        DrawTouchTextBox(*window, 470, 629, snapshot.texts.start);
        DrawTouchTextBox(*window, 640, 799, snapshot.texts.end);
    } else if (snapshot.mode == kTouchModeTargets) {
        for (size_t t = 0; t < kTouchPanelTargets; ++t) {
            const TouchTarget& target = kTouchTargets[t];
            const int32_t left = target.x - kTouchTargetHalf;
            const int32_t top = target.y - kTouchTargetHalf;
            const int32_t right = target.x + kTouchTargetHalf;
            const int32_t bottom = target.y + kTouchTargetHalf;
            // The square reaches 15 pixels to each side of the centre, the same reach
            // AddTouchPoint tests: the target at (40, 30) covers 25 to 55 and 15 to 45.
            if (snapshot.hits[t] != 0) {
                window->FillRect(left, top, right, bottom, kTouchTargetHitColour);
            } else {
                window->DrawRect(left, top, right, bottom, kPaletteBlack, kTouchSolidLine);
            }
        }
    }
}

void TTouchScreenPanel::AddTouchPoint(double x, double y, double size, uint32_t colour)
{
    std::lock_guard guard(lock_);
    // The old points stay on screen until a new one arrives. ClearPointsLocked also resets the
    // flag, so only the first point after MarkResetPending clears.
    if (resetPending_ == 1) {
        ClearPointsLocked();
    }
    points_[nextPoint_] = TouchPoint{x, y, size, size, colour};
    // After slot 499 the next point overwrites slot 0, while the count stays at 500.
    nextPoint_ = (nextPoint_ + 1) % kTouchPanelPoints;
    if (pointCount_ < kTouchPanelPoints) {
        ++pointCount_;
    }
    if (mode_ != kTouchModeTargets) {
        return;
    }
    for (size_t t = 0; t < kTouchPanelTargets; ++t) {
        // Both limits are inclusive. The target centres lie at least 120 pixels apart in x, so a
        // point can hit one target at most and the search may stop there.
        if (std::abs(kTouchTargets[t].x - x) <= kTouchTargetHalf && std::abs(kTouchTargets[t].y - y) <= kTouchTargetHalf) {
            targetHits_[t] = 1;
            return;
        }
    }
}

void TTouchScreenPanel::SetCaption(const char* text)
{
    std::lock_guard guard(lock_);
    CopyWidgetText(caption_, sizeof caption_, text);
}

void TTouchScreenPanel::MarkResetPending()
{
    std::lock_guard guard(lock_);
    resetPending_ = 1;
}

void TTouchScreenPanel::ResetPoints()
{
    std::lock_guard guard(lock_);
    ClearPointsLocked();
}

// The caller must hold lock_. The slots keep their old values; resetting count and index is what
// makes the next point go to slot 0.
void TTouchScreenPanel::ClearPointsLocked()
{
    pointCount_ = 0;
    nextPoint_ = 0;
    targetHits_.fill(0);
    caption_[0] = '\0';
    resetPending_ = 0;
}

void TTouchScreenPanel::SetMode(int32_t mode)
{
    std::lock_guard guard(lock_);
    mode_ = mode;
}

int32_t TTouchScreenPanel::GetMode()
{
    std::lock_guard guard(lock_);
    return mode_;
}

uint32_t TTouchScreenPanel::GetPointCount()
{
    std::lock_guard guard(lock_);
    return pointCount_;
}

TTouchScreenPanel::TouchPoint TTouchScreenPanel::GetPoint(size_t index)
{
    std::lock_guard guard(lock_);
    // The index is checked against the capacity and not against the number of stored points, so
    // compare it with GetPointCount first. An index of 500 or more gives a zero point.
    return index < kTouchPanelPoints ? points_[index] : TouchPoint{};
}

bool TTouchScreenPanel::IsTargetHit(size_t target)
{
    std::lock_guard guard(lock_);
    return target < kTouchPanelTargets && targetHits_[target] != 0;
}

TTouchScreenPanel::TouchPoint TTouchScreenPanel::LastPointLocked() const
{
    if (pointCount_ == 0) {
        return TouchPoint{};
    }
    // nextPoint_ names the slot to be written next, so the newest point is one before it. With
    // points stored, 0 means the ring has just wrapped and the newest is in slot 499.
    return points_[nextPoint_ == 0 ? kTouchPanelPoints - 1 : nextPoint_ - 1];
}

void TTouchScreenPanel::GetTexts(TouchPanelTexts* texts)
{
    std::lock_guard guard(lock_);
    *texts = TouchPanelTexts{};
    const TouchPoint last = LastPointLocked();
    // A clear sends the next point to slot 0, so this is the first point since the clear while no
    // more than 500 have been stored.
    const TouchPoint first = pointCount_ == 0 ? TouchPoint{} : points_[0];
    if (mode_ == kTouchModeRawData) {
        std::snprintf(texts->count, sizeof texts->count, "Count : %3u", pointCount_);
        // Coordinates are rounded to whole numbers and padded to three places: 12.6 and 300 print
        // as "( 13, 300)".
        std::snprintf(texts->last, sizeof texts->last, "(%3.0f, %3.0f)", last.x, last.y);
        CopyWidgetText(texts->caption, sizeof texts->caption, caption_);
    } else if (mode_ == kTouchModeStartEnd) {
        std::snprintf(texts->start, sizeof texts->start, "Start : (%3.0f, %3.0f)", first.x, first.y);
        std::snprintf(texts->end, sizeof texts->end, "End : (%3.0f, %3.0f)", last.x, last.y);
    }
}

void SetTouchPanelShownHook(TouchPanelShownHook hook)
{
    // Passing null removes the hook; TellTouchPanelShown then does nothing.
    gTouchPanelShownHook.store(hook);
}
