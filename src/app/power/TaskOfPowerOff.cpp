#include "app/power/TaskOfPowerOff.h"

#include "app/power/PowerManagement.h"
#include "app/startup/KernelObjectTable.h"
#include "platform/drivers/DriverAccessPeripherals.h"
#include "platform/drivers/DriverAccessPower.h"
#include "platform/drivers/DriverAccessSound.h"
#include "platform/kernel/OsFrontEnds.h"

namespace {

constexpr int32_t kPowerOffToneMs = 3000;
constexpr int32_t kPowerOffPauseMs = 200;

std::atomic<PowerOffRoutine> registeredPowerOffRoutine{nullptr};

cEvent& PowerOffEventGroup()
{
    return GetEventFrontEnd(AppEvent::PowerOffEvent);
}

} // namespace

CTaskOfPowerOff& GetPowerOffTask()
{
    static CTaskOfPowerOff* task = new CTaskOfPowerOff;
    return *task;
}

int32_t CTaskOfPowerOff::ReasonFor(uint32_t bits)
{
    if ((bits & kPowerOffBatteryEmpty) != 0) {
        return kPowerOffReasonBatteryEmpty;
    }
    if ((bits & kPowerOffNoSwitchOff) != 0) {
        return kPowerOffReasonNoSwitchOff;
    }
    if ((bits & kPowerOffRestart) != 0) {
        return kPowerOffReasonRestart;
    }
    return kPowerOffReasonRequest;
}

int32_t CTaskOfPowerOff::Init()
{
    const int32_t result = cTask::Init();
    PowerManagerSetOffHandler(PowerSwitchCallback);
    SetShutdownCallback(PowerShutdownCallback);
    return result;
}

void CTaskOfPowerOff::StartTone()
{
    SoundSetEnable(1);
    SoundStartTone(kPowerOffToneMs);
}

void CTaskOfPowerOff::Serve(uint32_t bits)
{
    // The flag is read where each tone is due: the power-off routine turns
    // it on (start-up ran with it off).
    const auto beep = [this] { return beep_.load() != 0; };
    if ((bits & kPowerOffSwitch) != 0 && IsInPowerSave()) {
        // Light the display again so the user sees the unit go off.
        NotifyUserActivity();
        if (beep()) {
            StartTone();
            Sleep(kPowerOffPauseMs);
            SoundStop();
        }
    }
    if ((bits & kPowerOffNoSwitchOff) == 0) {
        KeypadClearRawMode();
        if (beep()) {
            StartTone();
        }
    }
    if (const PowerOffRoutine routine = registeredPowerOffRoutine.load()) {
        routine(ReasonFor(bits));
    }
    OsDeleteOtherTasks(GetId());
    if (beep()) {
        StartTone();
    }
    if ((bits & (kPowerOffSwitch | kPowerOffSpare2 | kPowerOffNoSwitchOff)) != 0) {
        SetDisplayPower(false);
    }
    SoundStop();
    if ((bits & kPowerOffRestart) != 0) {
        Sleep(kPowerOffPauseMs);
        PowerManagerPrepareOff(); // restart
    }
    if ((bits & kPowerOffNoSwitchOff) == 0) {
        PowerManagerPowerOff(); // on the PC the process ends here
    }
}

void CTaskOfPowerOff::MainLoop()
{
    cEvent& event = PowerOffEventGroup();
    // The start delay ends at the first request (left in the group for the
    // loop): a stop asked for just after the start is served at once instead
    // of after the whole delay.
    uint32_t raised = 0;
    event.WaitFlags(kPowerOffBits, kOsEventWaitAny, &raised, startDelayMs_.load());
    PowerManagerArm();
    for (;;) {
        uint32_t bits = 0;
        // Taking and clearing the bits is one step: a request raised while a
        // pass runs is served by the next pass.
        const int32_t waited =
            event.WaitFlags(kPowerOffBits, kOsEventWaitAny | kOsEventWaitClear, &bits, -1);
        if (waited != 0) {
            return; // no group to wait on
        }
        Serve(bits & kPowerOffBits);
    }
}

int32_t RequestPowerOff()
{
    return PowerOffEventGroup().SetFlags(kPowerOffRequest);
}

int32_t RequestReboot()
{
    return PowerOffEventGroup().SetFlags(kPowerOffRestart);
}

void SetPowerOffCallback(PowerOffRoutine routine)
{
    registeredPowerOffRoutine.store(routine);
}

void SetPowerOffBeep(int32_t value)
{
    GetPowerOffTask().SetBeep(value == 1);
}

void PowerSwitchCallback(int32_t /*value*/)
{
    PowerOffEventGroup().SetFlags(kPowerOffSwitch);
}

void PowerShutdownCallback(int32_t reason)
{
    PowerOffEventGroup().SetFlags(reason == kPowerOffReasonBatteryEmpty ? kPowerOffBatteryEmpty
                                                                        : kPowerOffRequest);
}
