/*
 * Stores the table of callbacks through which the screens reach higher layers, and wraps calls to
 * them so that an empty slot yields false or zero. DisplaySemaphoreHold uses the same table to
 * choose between the installed semaphore pair and a local mutex. The table is read without a lock,
 * so it has to be set before tasks use it concurrently.
 */
#include "screens/display/ScreenServices.h"

#include <mutex>

namespace {

// Written once by the start-up before any task runs (or by a test).
ScreenServices& ScreenServiceHooks()
{
    // Built on first use, so even a call during static initialisation finds a constructed table of
    // null hooks.
    static ScreenServices services;
    return services;
}

std::mutex& LocalDisplayMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

void SetScreenServices(const ScreenServices& services) { ScreenServiceHooks() = services; }

const ScreenServices& GetScreenServices() { return ScreenServiceHooks(); }

DisplaySemaphoreHold::DisplaySemaphoreHold()
{
    const ScreenServices& services = GetScreenServices();
    // Both hooks are required, because with only one of them take and give could not pair up.
    if (services.takeDisplaySemaphore != nullptr && services.giveDisplaySemaphore != nullptr) {
        services.takeDisplaySemaphore();
    } else {
        LocalDisplayMutex().lock();
    }
}

DisplaySemaphoreHold::~DisplaySemaphoreHold()
{
    // The table is read again here, so the hooks must not change during a hold, or another lock
    // would be released than was taken.
    const ScreenServices& services = GetScreenServices();
    if (services.takeDisplaySemaphore != nullptr && services.giveDisplaySemaphore != nullptr) {
        services.giveDisplaySemaphore();
    } else {
        LocalDisplayMutex().unlock();
    }
}

bool ScreenIsMonitorStateOn()
{
    const ScreenServices& services = GetScreenServices();
    return services.isMonitorStateOn != nullptr && services.isMonitorStateOn();
}

bool ScreenIsFactoryModel()
{
    const ScreenServices& services = GetScreenServices();
    return services.isFactoryModel != nullptr && services.isFactoryModel();
}

bool ScreenFindMatchingEventSpliceLoss(int32_t a, int32_t trace, int32_t& loss)
{
    // Zeroed first so that the caller reads a defined loss even without a hook.
    loss = 0;
    const ScreenServices& services = GetScreenServices();
    return services.findMatchingEventSpliceLoss != nullptr && services.findMatchingEventSpliceLoss(a, trace, loss);
}

int32_t ScreenCountMergedEventPositions()
{
    const ScreenServices& services = GetScreenServices();
    return services.countMergedEventPositions != nullptr ? services.countMergedEventPositions() : 0;
}

bool ScreenIsEventFailedByThresholds(int32_t n)
{
    const ScreenServices& services = GetScreenServices();
    return services.isEventFailedByThresholds != nullptr && services.isEventFailedByThresholds(n);
}

bool ScreenIsEventFailed(int32_t n)
{
    const ScreenServices& services = GetScreenServices();
    return services.isEventFailed != nullptr && services.isEventFailed(n);
}

bool ScreenIsEventFailedInView(int32_t n)
{
    const ScreenServices& services = GetScreenServices();
    return services.isEventFailedInView != nullptr && services.isEventFailedInView(n);
}
