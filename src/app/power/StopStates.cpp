/*
 * Takes an idle instrument step by step towards power-off. Stop starts the timers and hands over
 * to StopIdle, which leaves for StopSleep, PowerSave or shutdown as the shared timers elapse; the
 * two later states watch the timers that remain. Each Do tests the alarms first, and its result
 * tells the context whether to evaluate again in the same poll. The four Entry methods return
 * false, so a move between these states ends the poll.
 */
#include "app/power/PowerStates.h"
#include "app/power/StateContext.h"

// ---- Stop ----------------------------------------------------------------------

bool CStopState::Entry()
{
    RestartStopTimers();
    return false;
}

// The return value says whether a flag caused a move; result then holds the new state's Entry
// answer and is otherwise untouched. Both flags together are tested first, or a combined run would
// end up in Print.
bool CStopState::EnterActionByFlags(bool& result)
{
    PowerSharedValues& shared = Shared();
    if (shared.printing && shared.measuring) {
        shared.sleepTimer.Disarm();
        result = TransitionTo(PowerStateIndex::MeasurePrint);
        return true;
    }
    if (shared.printing) {
        shared.sleepTimer.Disarm();
        result = TransitionTo(PowerStateIndex::Print);
        return true;
    }
    if (shared.measuring) {
        result = TransitionTo(PowerStateIndex::Measure);
        return true;
    }
    return false;
}

bool CStopState::Do()
{
    if (ReactToAlarms()) {
        return true;
    }
    bool result = false;
    if (EnterActionByFlags(result)) {
        return result;
    }
    if (SupplyChanged()) {
        // The power-off timer keeps counting.
        PowerSharedValues& shared = Shared();
        Output().SetOverride(BacklightOverride::Normal);
        shared.powerSaveTimer.Start(OnAc() ? shared.powerSaveOnAc : shared.powerSaveOnBattery);
        shared.sleepTimer.Start(shared.sleepPeriod);
    }
    // StopIdle's Entry leaves the timers alone, so those started above keep running; its first
    // evaluation comes with the next poll.
    TransitionTo(PowerStateIndex::StopIdle);
    return false;
}

bool CStopState::OnActivity()
{
    const bool wasOff = Wake();
    RestartStopTimers();
    return wasOff;
}

// The caller gets Wake's answer, taken before the state changes; the result of the transition is
// dropped.
bool CStopState::WakeIntoStop()
{
    const bool wasOff = Wake();
    RestartStopTimers();
    TransitionTo(PowerStateIndex::Stop);
    return wasOff;
}

// ---- StopIdle ------------------------------------------------------------------

bool CStopIdleState::Entry()
{
    Output().SetOverride(BacklightOverride::Normal);
    return false;
}

bool CStopIdleState::Do()
{
    if (ReactToAlarms()) {
        return true;
    }
    bool result = false;
    if (EnterActionByFlags(result)) {
        return result;
    }
    PowerSharedValues& shared = Shared();
    if (SupplyChanged()) {
        Output().SetOverride(BacklightOverride::Normal);
        shared.sleepTimer.Disarm();
        return TransitionTo(PowerStateIndex::Stop);
    }
    // Stays false on battery while the level is unclassified, whatever the battery setting says.
    bool sleepAllowed = false;
    if (OnAc()) {
        sleepAllowed = shared.sleepOnAc;
    } else if (Battery() != kBatteryUnclassified) {
        sleepAllowed = shared.sleepOnBattery;
    }
    // Sleep goes before power save and power-off: with all three timers elapsed, this poll enters
    // StopSleep and a later one can go on to PowerSave. When sleep is not allowed, the timer stays
    // armed and the other two are still tested.
    if (shared.sleepTimer.Elapsed() && sleepAllowed) {
        shared.sleepTimer.Disarm();
        return TransitionTo(PowerStateIndex::StopSleep);
    }
    if (shared.powerSaveTimer.Elapsed()) {
        return TransitionTo(PowerStateIndex::PowerSave);
    }
    if (shared.autoPowerOffTimer.Elapsed()) {
        return TransitionTo(PowerStateIndex::ShutdownNormal);
    }
    return false;
}

bool CStopIdleState::OnActivity()
{
    return WakeIntoStop();
}

// ---- StopSleep -----------------------------------------------------------------

bool CStopSleepState::Entry()
{
    Output().SetOverride(BacklightOverride::Normal);
    SleepHooks();
    return false;
}

bool CStopSleepState::Do()
{
    if (ReactToAlarms()) {
        return true;
    }
    bool result = false;
    if (EnterActionByFlags(result)) {
        return result;
    }
    PowerSharedValues& shared = Shared();
    if (SupplyChanged()) {
        Output().SetOverride(BacklightOverride::Normal);
        shared.sleepTimer.Disarm();
        Output().EnsureDisplay(kDisplayPowerOn);
        return TransitionTo(PowerStateIndex::Stop);
    }
    if (shared.powerSaveTimer.Elapsed()) {
        return TransitionTo(PowerStateIndex::PowerSave);
    }
    if (shared.autoPowerOffTimer.Elapsed()) {
        return TransitionTo(PowerStateIndex::ShutdownNormal);
    }
    return false;
}

bool CStopSleepState::OnActivity()
{
    return WakeIntoStop();
}

// ---- PowerSave -----------------------------------------------------------------

bool CPowerSaveState::Entry()
{
    Output().EnsureDisplay(kDisplayPowerOff);
    return false;
}

// The measuring and printing flags are not consulted here, so they alone do not end power save.
bool CPowerSaveState::Do()
{
    if (ReactToAlarms()) {
        return true;
    }
    if (Shared().autoPowerOffTimer.Elapsed()) {
        return TransitionTo(PowerStateIndex::ShutdownNormal);
    }
    const int32_t ac = Ac();
    // A change to any other adapter reading keeps the display off and the state as it is.
    if (Input().AcAdapter().Changed() && (ac == kAcNone || ac == kAcNormal)) {
        Output().SetOverride(BacklightOverride::Normal);
        Output().EnsureDisplay(kDisplayPowerOn);
        return TransitionTo(PowerStateIndex::Stop);
    }
    return false;
}

// Leaves through Run instead of WakeIntoStop, and answers true whatever Wake reports.
bool CPowerSaveState::OnActivity()
{
    Wake();
    Output().ApplyBacklight();
    TransitionTo(PowerStateIndex::Run);
    return true;
}
