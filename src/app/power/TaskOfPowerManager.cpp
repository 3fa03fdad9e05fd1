/*
 * Drives the power state machine from one loop: each pass waits for an event bit or the time-out,
 * reports user activity, then polls with the flags from the status routine. Other tasks reach the
 * loop through atomics and event bits.
 */
#include "app/power/TaskOfPowerManager.h"

#include "app/power/PowerManager.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/kernel/TaskMessaging.h"

CTaskOfPowerManager::CTaskOfPowerManager(IPowerManager& manager) : manager_(manager) {}

CTaskOfPowerManager& GetPowerManagerTask()
{
    static CTaskOfPowerManager* task = new CTaskOfPowerManager(GetPowerManager());
    return *task;
}

int32_t CTaskOfPowerManager::Init()
{
    const int32_t result = cTask::Init();
    // Waits briefly for the clock's alarm and wakes this task's loop.
    manager_.SetWakeAlarmCallback(WaitRtcInterrupt);
    return result;
}

PowerTaskStatusCallback CTaskOfPowerManager::SetStatusCallback(PowerTaskStatusCallback callback)
{
    return statusCallback_.exchange(callback);
}

void CTaskOfPowerManager::Poll()
{
    // Without a status routine both flags stay false, so the manager sees an idle instrument.
    bool measuring = false;
    bool printing = false;
    if (const PowerTaskStatusCallback status = statusCallback_.load()) {
        status(&measuring, &printing);
    }
    // Reading and clearing in one step keeps a request made during Update for the next poll.
    const bool force = forceRefresh_.exchange(0) != 0;
    manager_.Update(measuring, printing, force);
}

void CTaskOfPowerManager::MainLoop()
{
    running_.store(1);
    cEvent& event = GetPowerManagerEvent();
    for (;;) {
        uint32_t flags = 0;
        const int32_t waited = event.WaitFlags(kPowerManagerBits, kOsEventWaitAny | kOsEventWaitClear,
                                               &flags, pollMs_.load());
        if (waited == 0) {
            // The end bit wins: with 0x0A the loop returns and the activity is not reported.
            if ((flags & kPowerManagerEnd) != 0) {
                return;
            }
            if ((flags & kPowerManagerActivity) != 0) {
                manager_.NotifyActivity();
            }
            // Tested after activity, so 0x03 reports the activity but skips the poll, while 0x02
            // alone does both.
            if ((flags & kPowerManagerWake) != 0) {
                continue;
            }
        } else if (waited != kOsErrEventTimeout) {
            // No group to wait on: keep the poll's pace without it.
            Sleep(pollMs_.load());
        }
        Poll();
    }
}
