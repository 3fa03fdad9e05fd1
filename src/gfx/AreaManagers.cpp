/*
 * Collects the rectangles that windows report as changed and hands them to the compositor once.
 * One manager merges everything into a single clipped box; the other keeps a rectangle per plane
 * and only uses them to decide whether the whole screen is presented. Reports and takes share a
 * mutex, and each successful take empties the collected state.
 */
#include "gfx/AreaManagers.h"

#include "gfx/DisplaySurfaces.h"
#include "gfx/DrawingWindow.h"

#include <algorithm>

namespace {

AreaRect WindowArea(const cWMWindow& window)
{
    // Corners are inclusive: a window at x 10 with width 100 ends at 109.
    return {window.GetX(), window.GetY(), window.GetX() + window.GetWidth() - 1,
            window.GetY() + window.GetHeight() - 1};
}

} // namespace

void AreaRect::Cover(const AreaRect& other)
{
    if (other.IsEmpty()) {
        return;
    }
    // An empty rectangle must be replaced, not merged, because its left edge of -1 would survive
    // the min and keep the result empty.
    if (IsEmpty()) {
        *this = other;
        return;
    }
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
}

void cWMInflationAreaManager::Grow(const AreaRect& rect)
{
    std::lock_guard lock(mutex_);
    box_.Cover(rect);
    box_.left = std::max(box_.left, 0);
    box_.top = std::max(box_.top, 0);
    box_.right = std::min(box_.right, kScreenWidth - 1);
    box_.bottom = std::min(box_.bottom, kScreenHeight - 1);
}

int32_t cWMInflationAreaManager::InvalidateRect(const cWMWindow* window, int32_t left, int32_t top, int32_t right,
                                                int32_t bottom)
{
    if (window != nullptr && window->IsVisible() == 1 && window->GetFixedPlaneId() != 0) {
        Grow({left, top, right, bottom});
    }
    return 0;
}

int32_t cWMInflationAreaManager::InvalidateMove(const cWMWindow* window, const cWMWindow* second)
{
    if (window != nullptr && second != nullptr && second->IsVisible() == 1) {
        Grow(WindowArea(*window));
        Grow(WindowArea(*second));
    }
    return 0;
}

int32_t cWMInflationAreaManager::InvalidateWindow(const cWMWindow* window)
{
    if (window != nullptr) {
        Grow(WindowArea(*window));
    }
    return 0;
}

int32_t cWMInflationAreaManager::TakeDirtyRegion(int32_t group, int32_t* changed, AreaWindowRects* windowRects,
                                                 AreaRect* bounds)
{
    // Group 0 leaves the outputs and the box untouched.
    if (group == 0) {
        return -1;
    }
    std::lock_guard lock(mutex_);
    *changed = box_.IsEmpty() ? 0 : 1;
    // The outputs are written only on a change, so callers must check the flag first.
    if (*changed != 0) {
        *bounds = box_;
        (*windowRects)[0] = box_;
    }
    // Cleared under the same lock as the copy, so no report can fall between the two and be lost.
    box_ = AreaRect{};
    return 0;
}

int32_t cOtdrAreaManager::InvalidateRect(const cWMWindow* window, int32_t left, int32_t top, int32_t right,
                                         int32_t bottom)
{
    if (window == nullptr) {
        return 0;
    }
    const int32_t maxX = window->GetWidth() - 1;
    const int32_t maxY = window->GetHeight() - 1;
    // std::clamp needs an upper limit not below 0, so the window must be at least one pixel wide
    // and high.
    const AreaRect rect{std::clamp(left, 0, maxX), std::clamp(top, 0, maxY), std::clamp(right, 0, maxX),
                        std::clamp(bottom, 0, maxY)};
    const int32_t plane = window->GetFixedPlaneId();
    const size_t slot = plane > 0 && plane < kAreaWindowRects ? static_cast<size_t>(plane) : 0;
    std::lock_guard lock(mutex_);
    slots_[slot].Cover(rect);
    return 0;
}

int32_t cOtdrAreaManager::InvalidateMove(const cWMWindow* window, const cWMWindow* /*second*/)
{
    return InvalidateWindow(window);
}

int32_t cOtdrAreaManager::InvalidateWindow(const cWMWindow* window)
{
    if (window == nullptr) {
        return 0;
    }
    const AreaRect area = WindowArea(*window);
    return InvalidateRect(window, area.left, area.top, area.right, area.bottom);
}

int32_t cOtdrAreaManager::TakeDirtyRegion(int32_t /*group*/, int32_t* changed, AreaWindowRects* windowRects,
                                          AreaRect* bounds)
{
    const AreaRect screen{0, 0, kScreenWidth - 1, kScreenHeight - 1};
    *changed = 1;
    windowRects->fill(screen);
    std::lock_guard lock(mutex_);
    *bounds = slots_[1];
    // The change flag is set even when nothing was reported. Only the bounds tell the difference:
    // they stay empty unless some slot holds a rectangle.
    for (AreaRect& slot : slots_) {
        if (!slot.IsEmpty()) {
            *bounds = screen;
        }
        slot = AreaRect{};
    }
    return 0;
}
