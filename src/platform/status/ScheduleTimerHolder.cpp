#include "platform/status/ScheduleTimerHolder.h"

#include "platform/os/Os.h"

std::atomic<uint8_t> PowerMeterLoggingArmed{0};

void CScheduleTimerHolder::Restart(int64_t now)
{
    const int32_t period = period_.load();
    int64_t next = next_.load() + period;
    if (next <= now) {
        next = now + period;
    }
    next_.store(next);
}

CScheduleTimerHolder& GetScheduleTimerHolder()
{
    static CScheduleTimerHolder holder;
    return holder;
}

int64_t GetScheduleTimeRemaining(const CScheduleTimerHolder& timer, int64_t now)
{
    const int32_t period = timer.GetPeriod();
    if (period == 0) {
        return 0;
    }
    const int64_t next = timer.GetNextTime();
    return next >= now ? next - now : timer.GetLastStart() + period - now;
}

int64_t GetScheduleTimeRemaining()
{
    return GetScheduleTimeRemaining(GetScheduleTimerHolder(), lumidoc::os::WallClockSeconds());
}
