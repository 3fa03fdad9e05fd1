/*
 * Stores a start second and compares it with the clock when asked; nothing fires by itself.
 */
#include "app/power/PowerTimer.h"

#include "platform/os/Os.h"

void PowerTimer::Start(int32_t periodSeconds)
{
    period_ = periodSeconds;
    start_ = lumidoc::os::WallClockSeconds();
    armed_ = true;
}

bool PowerTimer::Elapsed() const
{
    return armed_ && period_ != 0 && lumidoc::os::WallClockSeconds() - period_ > start_;
}
