#pragma once
// Area managers: drawing windows report the screen rectangles they touch
// (corners inclusive); the compositor takes what changed. A rectangle whose
// left edge is negative is empty.

#include <array>
#include <cstdint>
#include <mutex>

class cWMWindow;

struct AreaRect {
    int32_t left = -1;
    int32_t top = -1;
    int32_t right = -1;
    int32_t bottom = -1;

    bool IsEmpty() const { return left < 0; }
    // Grows to cover the other rectangle (takes it when empty).
    void Cover(const AreaRect& other);
};

inline constexpr int32_t kAreaWindowRects = 20;
using AreaWindowRects = std::array<AreaRect, kAreaWindowRects>;

class cWMAreaManager {
public:
    virtual ~cWMAreaManager() = default;
    virtual int32_t InvalidateRect(const cWMWindow* window, int32_t left, int32_t top, int32_t right,
                                   int32_t bottom) = 0;
    virtual int32_t InvalidateMove(const cWMWindow* window, const cWMWindow* second) = 0;
    virtual int32_t InvalidateWindow(const cWMWindow* window) = 0;
    // Hands over what changed for the window group and forgets it.
    virtual int32_t TakeDirtyRegion(int32_t group, int32_t* changed, AreaWindowRects* windowRects,
                                    AreaRect* bounds) = 0;
};

// The built-in manager: one bounding box over visible fixed-plane windows.
class cWMInflationAreaManager : public cWMAreaManager {
public:
    int32_t InvalidateRect(const cWMWindow* window, int32_t left, int32_t top, int32_t right,
                           int32_t bottom) override;
    int32_t InvalidateMove(const cWMWindow* window, const cWMWindow* second) override;
    int32_t InvalidateWindow(const cWMWindow* window) override;
    // Group 0: -1. Group 1: the box as the bounds and the first window's rectangle.
    int32_t TakeDirtyRegion(int32_t group, int32_t* changed, AreaWindowRects* windowRects,
                            AreaRect* bounds) override;

private:
    void Grow(const AreaRect& rect);
    std::mutex mutex_; // reports come from several drawing tasks
    AreaRect box_;
};

// The instrument's manager: one rectangle per fixed plane (off-screen windows
// use slot 0); every composition copies every plane window whole and presents
// the whole screen when anything was reported.
class cOtdrAreaManager : public cWMAreaManager {
public:
    int32_t InvalidateRect(const cWMWindow* window, int32_t left, int32_t top, int32_t right,
                           int32_t bottom) override;
    int32_t InvalidateMove(const cWMWindow* window, const cWMWindow* second) override;
    int32_t InvalidateWindow(const cWMWindow* window) override;
    int32_t TakeDirtyRegion(int32_t group, int32_t* changed, AreaWindowRects* windowRects,
                            AreaRect* bounds) override;

private:
    std::mutex mutex_; // reports come from several drawing tasks
    std::array<AreaRect, kAreaWindowRects> slots_{};
};
