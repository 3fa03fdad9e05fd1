/*
 * Keeps two process-wide callbacks, set through the setters, and forwards key codes and message
 * ids to them.
 */
#include "screens/display/ScreenInputHooks.h"

#include <atomic>

namespace {
std::atomic<MenuKeyPoster> gScreenMenuKeyPoster{nullptr};
std::atomic<MenuEventTimerArmer> gScreenMenuEventTimerArmer{nullptr};
} // namespace

void SetMenuKeyPoster(MenuKeyPoster poster) { gScreenMenuKeyPoster.store(poster); }

void PostMenuKey(uint16_t keyCode)
{
    // A single load serves both test and call, so a poster cleared in between cannot lead to a
    // call through null.
    if (const MenuKeyPoster poster = gScreenMenuKeyPoster.load()) {
        poster(keyCode);
    }
}

void SetMenuEventTimerArmer(MenuEventTimerArmer armer) { gScreenMenuEventTimerArmer.store(armer); }

void ArmMenuEventTimer(int32_t messageId)
{
    if (const MenuEventTimerArmer armer = gScreenMenuEventTimerArmer.load()) {
        armer(messageId);
    }
}
