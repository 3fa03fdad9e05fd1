/*
 * Maps a menu function to its cluster number and holds the installed hook record in one atomic
 * pointer, null until set, so a reader gets either the old record or the new one whole.
 */
#include "screens/display/StatusPullDownHooks.h"

#include <atomic>

namespace {
std::atomic<const StatusPullDownHooks*> gStatusPullDownHooks{nullptr};
} // namespace

int32_t StatusPullDownCluster(int32_t menuFunction)
{
    switch (menuFunction) {
    case 1:
    case 13:
        return 1;
    case 2:
    case 5:
    case 7:
    case 9:
    case 14:
        return menuFunction;
    default:
        return 0;
    }
}

void SetStatusPullDownHooks(const StatusPullDownHooks* hooks) { gStatusPullDownHooks.store(hooks); }

const StatusPullDownHooks* GetStatusPullDownHooks() { return gStatusPullDownHooks.load(); }
