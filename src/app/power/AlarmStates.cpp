/*
 * Waits out the shared alarm timer and then moves to AlarmShutdown; the trailer state goes back to
 * Run instead if AC returns first.
 */
#include "app/power/PowerStates.h"
#include "app/power/StateContext.h"

namespace {

// The battery ran out.
constexpr int32_t kAlarmReasonBatteryEmpty = 3;

} // namespace

bool CAlarmState::Entry()
{
    AlarmEntry();
    Output().Notify(notice_);
    return false;
}

bool CAlarmState::Do()
{
    if (Shared().alarmTimer.Elapsed()) {
        return TransitionTo(PowerStateIndex::AlarmShutdown);
    }
    return false;
}

bool CAlarmState::OnActivity()
{
    Wake();
    return false;
}

bool CShutdownTrailerState::Do()
{
    if (Shared().alarmTimer.Elapsed()) {
        // Stored before the transition, so that the reason is already in place when AlarmShutdown
        // is entered.
        Shared().shutdownReason = kAlarmReasonBatteryEmpty;
        return TransitionTo(PowerStateIndex::AlarmShutdown);
    }
    if (OnAc()) {
        return TransitionTo(PowerStateIndex::Run);
    }
    return false;
}
