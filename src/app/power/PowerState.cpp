/*
 * Implements the actions shared by the power states, and the start, run and shutdown states built
 * on them. A state reads inputs, drives outputs and changes state through the context it refers
 * to. PowerOn waits and hands over to PrepareRun, which goes on to Run; Run's Entry moves straight
 * to Print, Measure or Stop. ReactToAlarms is the common check that can take a running state into
 * an alarm or shutdown state. The shared dim timer links Wake, which turns the activity maps on,
 * with ReactToAlarms, which turns them off again.
 */
#include "app/power/PowerState.h"

#include "app/power/PowerStates.h"
#include "app/power/StateContext.h"

#include <cstdio>

namespace {

constexpr int32_t kPowerStateDimSeconds = 10;
constexpr int32_t kPowerStateAlarmSeconds = 10;
constexpr int32_t kPowerOnWaitSeconds = 1;

// Notices sent by the start and run states.
constexpr int32_t kRunNoticeBatteryLow = 1;
constexpr int32_t kPrepareRunNoticeBatteryAbsent = 2;

} // namespace

// ---- CState: the common actions ----------------------------------------------

CState::CState(CStateContext& context, const char* name) : context_(context)
{
    // The copy is cut to 49 characters and a terminator, and the caller's string need not outlive
    // the call.
    std::snprintf(name_, sizeof name_, "%s", name);
}

CPowerInput& CState::Input()
{
    return context_.Input();
}

CPowerOutput& CState::Output()
{
    return context_.Output();
}

PowerSharedValues& CState::Shared()
{
    return context_.Shared();
}

bool CState::TransitionTo(PowerStateIndex index)
{
    return context_.TransitionTo(index);
}

int32_t CState::Ac()
{
    return Input().AcAdapter().Newest();
}

// Low, high and large-capacity-battery supplies give false, so RestartStopTimers uses the battery
// periods for them.
bool CState::OnAc()
{
    return Ac() == kAcNormal;
}

int32_t CState::Battery()
{
    return Input().BatteryLevel().Newest();
}

bool CState::SupplyChanged()
{
    return Input().BatteryLevel().Changed() || Input().AcAdapter().Changed();
}

bool CState::Wake()
{
    const bool wasOff = !Output().EnsureDisplay(kDisplayPowerOn);
    // The flags go on before ApplyBacklight, which reads them to choose the mapped level.
    Output().SetAcMapFlag(true);
    Output().SetBatteryMapFlag(true);
    Shared().dimTimer.Start(kPowerStateDimSeconds);
    Output().ApplyBacklight();
    return wasOff;
}

void CState::RestartStopTimers()
{
    PowerSharedValues& shared = Shared();
    Output().SetOverride(BacklightOverride::Normal);
    const bool onAc = OnAc();
    shared.powerSaveTimer.Start(onAc ? shared.powerSaveOnAc : shared.powerSaveOnBattery);
    shared.autoPowerOffTimer.Start(onAc ? shared.autoPowerOffOnAc : shared.autoPowerOffOnBattery);
    shared.sleepTimer.Start(shared.sleepPeriod);
}

void CState::AlarmEntry()
{
    Shared().alarmTimer.Start(kPowerStateAlarmSeconds);
    Output().SetOverride(BacklightOverride::Dim);
}

void CState::SleepHooks()
{
    // OnAc makes the two cases exclude each other; an unclassified battery gets no hook.
    const PowerSharedValues& shared = Shared();
    if (shared.sleepHookOnAc && OnAc()) {
        Output().SleepHook();
    }
    if (shared.sleepHookOnBattery && !OnAc() && Battery() != kBatteryUnclassified) {
        Output().SleepHook();
    }
}

bool CState::RunEntry()
{
    Output().SetOverride(BacklightOverride::Normal);
    // Printing is tested first, so it wins when both flags are set.
    if (Shared().printing) {
        return TransitionTo(PowerStateIndex::Print);
    }
    if (Shared().measuring) {
        return TransitionTo(PowerStateIndex::Measure);
    }
    return TransitionTo(PowerStateIndex::Stop);
}

// ---- PowerOn and PrepareRun ----------------------------------------------------

bool CPowerOnState::Entry()
{
    timer_.Start(kPowerOnWaitSeconds);
    Input().Sample();
    Output().RefreshOutputs(true);
    return false;
}

bool CPowerOnState::Do()
{
    // Elapsed needs more than the period: started at second 100, the 1-second wait is still
    // running at 101 and over at 102.
    if (!timer_.Elapsed()) {
        return false;
    }
    Input().Reset();
    return TransitionTo(PowerStateIndex::PrepareRun);
}

bool CPrepareRunState::Entry()
{
    Shared().dimTimer.Start(kPowerStateDimSeconds);
    if (Input().IsBatteryPresenceCheckOn() && Input().BatteryPresent() == 0) {
        Output().Notify(kPrepareRunNoticeBatteryAbsent);
    }
    Output().SwitchOutputA(1);
    Output().RefreshOutputs(true);
    return false;
}

bool CPrepareRunState::Do()
{
    // The result is that of the state Run's Entry moves on to, since that transition is nested in
    // this one.
    return TransitionTo(PowerStateIndex::Run);
}

bool CPrepareRunState::OnActivity()
{
    return !Output().EnsureDisplay(kDisplayPowerOn);
}

// ---- Run -----------------------------------------------------------------------

bool CRunState::Entry()
{
    return RunEntry();
}

bool CRunState::Do()
{
    return ReactToAlarms();
}

bool CRunState::OnActivity()
{
    return Wake();
}

bool CRunState::ReactToAlarms()
{
    CPowerInput& input = Input();
    PowerSharedValues& shared = Shared();
    // This step makes no transition, so the alarm checks below still run.
    if (shared.dimTimer.Elapsed()) {
        Output().SetAcMapFlag(false);
        Output().SetBatteryMapFlag(false);
        Output().ApplyBacklight();
        // Without this the timer would stay elapsed and each later check would apply the backlight
        // again.
        shared.dimTimer.Disarm();
    }

    // A change back to normal is no alarm: only a transition ends the check.
    if (input.CpuTemperature().Changed()) {
        const int32_t cpuClass = input.CpuTemperature().Newest();
        if (cpuClass == kTemperatureLow) {
            TransitionTo(PowerStateIndex::CpuTempLow);
            // True whatever Entry returned, so that Update evaluates the new state in the same
            // poll.
            return true;
        }
        if (cpuClass == kTemperatureHigh) {
            TransitionTo(PowerStateIndex::CpuTempHigh);
            return true;
        }
    }
    if (input.OpticalTemperature().Changed()) {
        const int32_t opticalClass = input.OpticalTemperature().Newest();
        if (opticalClass == kTemperatureLow) {
            TransitionTo(PowerStateIndex::OpticalTempLow);
            return true;
        }
        if (opticalClass == kTemperatureHigh) {
            TransitionTo(PowerStateIndex::OpticalTempHigh);
            return true;
        }
    }
    const int32_t ac = Ac();
    const int32_t battery = Battery();
    if (input.AcAdapter().Changed()) {
        if (ac == kAcLargeCapacityBattery && (battery == 0 || battery == kBatteryUnclassified)) {
            TransitionTo(PowerStateIndex::ShutdownTrailerLargeCapacityBattery);
            return true;
        }
        if (ac == kAcLow) {
            TransitionTo(PowerStateIndex::AcLow);
            return true;
        }
        if (ac == kAcHigh) {
            TransitionTo(PowerStateIndex::AcHigh);
            return true;
        }
    }
    const int32_t kind = input.BatteryKind().Newest();
    // Kind 1 raises the alarm on any supply, kind 2 only without an adapter. Both are looked at
    // only when the kind or the adapter class changed.
    if (input.IsUnspecifiedBatteryCheckOn() &&
        (input.BatteryKind().Changed() || input.AcAdapter().Changed()) &&
        (kind == 1 || (kind == 2 && ac == kAcNone))) {
        TransitionTo(PowerStateIndex::BatteryUnspec);
        return true;
    }
    if (ac == kAcNone && SupplyChanged()) {
        // Reached only on a supply change, so a battery staying at 1 does not send the notice on
        // every poll.
        if (battery == 0) {
            TransitionTo(PowerStateIndex::ShutdownTrailer);
            return true;
        }
        if (battery == 1) {
            Output().Notify(kRunNoticeBatteryLow);
            // Run's Entry picks the next state again from the poll's flags, and its result is
            // passed on.
            return TransitionTo(PowerStateIndex::Run);
        }
    }
    return false;
}

// ---- AlarmShutdown and Shutdown ------------------------------------------------

bool CAlarmShutdownState::Entry()
{
    Output().CallShutdown(Shared().shutdownReason);
    return false;
}

bool CAlarmShutdownState::OnActivity()
{
    Output().EnsureDisplay(kDisplayPowerOn);
    return false;
}

bool CShutdownState::Entry()
{
    Output().ShutdownDisplayStep();
    return false;
}

bool CShutdownState::OnActivity()
{
    Output().EnsureDisplay(kDisplayPowerOn);
    return false;
}
