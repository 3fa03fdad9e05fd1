#include "platform/status/ScheduleTimerHolder.h"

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
