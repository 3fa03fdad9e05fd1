/*
 * Runs the unit while it prints, measures, does both or communicates. Do is the poll: it deals
 * with alarms first and then, except in Communicate, compares the shared measuring and printing
 * flags to choose the next state. Communicate ends on its own timer instead. EnterPrinting holds
 * the output set-up that Print and MeasurePrint share.
 */
#include "app/power/PowerStates.h"
#include "app/power/StateContext.h"

namespace {

constexpr int32_t kActionNoticeBatteryLow = 1;
constexpr int32_t kPowerCommunicateSeconds = 180;

} // namespace

void CActionState::EnterPrinting()
{
    Output().EnsureDisplay(kDisplayPowerOn);
    Output().SetOverride(BacklightOverride::Full);
    Output().SwitchOutputA(0);
    // The notice needs both conditions, so a unit on AC prints without it at any battery level.
    if (Ac() == kAcNone && Battery() == 1) {
        Output().Notify(kActionNoticeBatteryLow);
    }
}

// ---- Print ---------------------------------------------------------------------

bool CPrintState::Entry()
{
    EnterPrinting();
    SleepHooks();
    return false;
}

bool CPrintState::Do()
{
    // The alarm result is held back instead of returned at once, since the full backlight and
    // output A have to be undone on that path too.
    const bool alarm = ReactToAlarms();
    const PowerSharedValues& shared = Shared();
    if (alarm || !shared.printing) {
        // Printing ends (or an alarm took over): the normal backlight and
        // output A come back.
        Output().SetOverride(BacklightOverride::Normal);
        Output().SwitchOutputA(1);
        if (alarm) {
            return true;
        }
        return TransitionTo(shared.measuring ? PowerStateIndex::Measure : PowerStateIndex::Stop);
    }
    // Printing is still on here, so the full backlight and output A are left as they are for
    // MeasurePrint.
    if (shared.measuring) {
        return TransitionTo(PowerStateIndex::MeasurePrint);
    }
    return false;
}

// ---- Measure -------------------------------------------------------------------

bool CMeasureState::Entry()
{
    return RunEntry();
}

bool CMeasureState::Do()
{
    if (ReactToAlarms()) {
        return true;
    }
    const PowerSharedValues& shared = Shared();
    if (shared.printing && !shared.measuring) {
        return TransitionTo(PowerStateIndex::Print);
    }
    if (!shared.printing && !shared.measuring) {
        return TransitionTo(PowerStateIndex::Stop);
    }
    if (shared.printing && shared.measuring) {
        return TransitionTo(PowerStateIndex::MeasurePrint);
    }
    if (SupplyChanged()) {
        Output().SetOverride(BacklightOverride::Normal);
    }
    return false;
}

// ---- MeasurePrint --------------------------------------------------------------

bool CMeasurePrintState::Entry()
{
    // Run's dispatch goes on into Print when printing; the printing set-up
    // below then runs with Print current.
    const bool result = RunEntry();
    EnterPrinting();
    return result;
}

bool CMeasurePrintState::Do()
{
    if (ReactToAlarms()) {
        return true;
    }
    const PowerSharedValues& shared = Shared();
    if (shared.printing && !shared.measuring) {
        return TransitionTo(PowerStateIndex::Print);
    }
    if (!shared.printing && !shared.measuring) {
        return TransitionTo(PowerStateIndex::Stop);
    }
    // After the two tests above, measuring alone is the remaining way out; with both flags set the
    // state stays.
    if (shared.measuring && !shared.printing) {
        return TransitionTo(PowerStateIndex::Measure);
    }
    if (SupplyChanged()) {
        Output().SetOverride(BacklightOverride::Normal);
    }
    return false;
}

// ---- Communicate ---------------------------------------------------------------

bool CCommunicateState::Entry()
{
    const bool result = RunEntry();
    // Started after RunEntry, so the 180 seconds don't include the time that set-up takes.
    timer_.Start(kPowerCommunicateSeconds);
    return result;
}

bool CCommunicateState::Do()
{
    if (ReactToAlarms()) {
        return true;
    }
    if (timer_.Elapsed()) {
        return TransitionTo(PowerStateIndex::Stop);
    }
    return false;
}
