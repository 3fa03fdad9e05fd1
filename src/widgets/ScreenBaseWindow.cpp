/*
 * Shares one atomic window pointer, created as null on first use, so start-up order does not
 * matter.
 */
#include "widgets/ScreenBaseWindow.h"

#include <atomic>

namespace {

std::atomic<TWindow*>& ScreenBaseWindowCell()
{
    static std::atomic<TWindow*> window{nullptr};
    return window;
}

} // namespace

void SetScreenBaseWindow(TWindow* window)
{
    ScreenBaseWindowCell().store(window);
}

TWindow* GetScreenBaseWindow()
{
    return ScreenBaseWindowCell().load();
}
