/*
 * Keeps the installed action in an atomic pointer and runs it from a loaded copy, so the null test
 * and call agree.
 */
#include "menus/engine/LossTestMenuSwitch.h"

#include <atomic>

namespace {

std::atomic<LossTestMenuSwitch> lossTestMenuSwitch{nullptr};

} // namespace

void SetLossTestMenuSwitch(LossTestMenuSwitch action)
{
    lossTestMenuSwitch.store(action);
}

bool RunLossTestMenuSwitch()
{
    const LossTestMenuSwitch action = lossTestMenuSwitch.load();
    if (action == nullptr) {
        return false;
    }
    action();
    return true;
}
