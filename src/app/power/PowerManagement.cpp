/*
 * Free functions through which the application sets up and controls power management.
 * CreatePowerManagementObjects builds the events and tasks, and StartPowerManagement then hooks up
 * the clock interrupt and starts the manager. Nearly all other functions pass straight to the
 * manager from GetPowerManager; a few go to its task instead, or to both. Backlight levels and the
 * power state code are folded into their known ranges here, on the way in and on the way out
 * respectively.
 */
#include "app/power/PowerManagement.h"

#include "app/power/PowerManager.h"
#include "app/power/TaskOfPowerManager.h"
#include "app/power/TaskOfPowerOff.h"
#include "app/startup/KernelObjectTable.h"
#include "platform/drivers/DriverAccessPeripherals.h"
#include "platform/kernel/OsObjectRegistry.h"
#include "platform/kernel/TaskMessaging.h"

namespace {

// Creates the task under its table name and keeps the kernel's id in its word.
int32_t CreatePowerTaskObject(AppTask which, cTask& task)
{
    const ApplicationTaskEntry& entry = GetTaskEntry(which);
    int32_t id = 0;
    const int32_t result =
        CreateRegisteredTask(&id, &task, entry.name, entry.priority, entry.stackBytes, 1);
    // Only a real id, 1 or more, is published, so a failed creation leaves the task's id word
    // untouched.
    if (id >= 1) {
        GetTaskIdWord(which).store(id);
    }
    return result;
}

// Adapts the signal to the handler signature the clock driver expects; the argument is not used.
void PowerRtcInterrupt(int32_t /*value*/)
{
    SignalRtcInterrupt();
}

} // namespace

// Each event is created before the task that follows it, because a task may run as soon as it
// exists. An early return does not remove the objects already created. The event ids are not kept;
// the id variable is simply reused.
int32_t CreatePowerManagementObjects()
{
    int32_t id = 0;
    int32_t result = CreateRegisteredEvent(&id, &GetPowerManagerEvent(), "PowerManagerEv");
    if (result != 0) {
        return result;
    }
    result = CreateRegisteredEvent(&id, &GetRtcIntEvent(), "RtcIntEv");
    if (result != 0) {
        return result;
    }
    result = CreatePowerTaskObject(AppTask::PowerManagement, GetPowerManagerTask());
    if (result != 0) {
        return result;
    }
    result = CreateNamedEvent(AppEvent::PowerOffEvent);
    if (result != 0) {
        return result;
    }
    return CreatePowerTaskObject(AppTask::PowerOffTask, GetPowerOffTask());
}

void StartPowerManagement()
{
    // The handler is registered first, so a clock interrupt raised once the manager has started
    // already finds it.
    RtcSetInterruptHandler(PowerRtcInterrupt);
    GetPowerManager().Start();
}

bool ResetPowerInputs()
{
    return GetPowerManager().ResetInputs();
}

// The callback belongs to the task, not to the manager, so it is set there.
PowerTaskStatusCallback SetPowerTaskStatusCallback(PowerTaskStatusCallback callback)
{
    return GetPowerManagerTask().SetStatusCallback(callback);
}

bool NotifyUserActivity()
{
    // The manager is not touched before the loop runs, so activity reported during startup is
    // dropped, not queued.
    if (!GetPowerManagerTask().IsLoopRunning()) {
        return false;
    }
    return GetPowerManager().NotifyActivity();
}

// Level 4 or -1 becomes 0, so the manager receives only 0 to 3 through this facade.
int32_t MapBacklightLevel(int32_t level)
{
    return level >= 1 && level <= 3 ? level : 0;
}

int32_t MapPowerStateCode(int32_t code)
{
    // 6 is both a code of its own and the catch-all: 6, 8 and -1 all give 6.
    return (code >= 0 && code <= 5) || code == 7 ? code : 6;
}

void SetBacklightLevelOnAc(int32_t level)
{
    GetPowerManager().SetBacklightLevelOnAc(MapBacklightLevel(level));
}

void SetBacklightLevelOnBattery(int32_t level)
{
    GetPowerManager().SetBacklightLevelOnBattery(MapBacklightLevel(level));
}

void SetAcBacklightMap(int32_t level, int32_t mappedLevel)
{
    // Both arguments are folded, the key as well as its target: (5, 2) sets the mapping of level 0
    // to 2.
    GetPowerManager().SetAcBacklightMap(MapBacklightLevel(level), MapBacklightLevel(mappedLevel));
}

void SetBatteryBacklightMap(int32_t level, int32_t mappedLevel)
{
    GetPowerManager().SetBatteryBacklightMap(MapBacklightLevel(level),
                                             MapBacklightLevel(mappedLevel));
}

void SetPowerSaveTimeOnBattery(int32_t seconds)
{
    // Times are passed on as given, with no range check here.
    GetPowerManager().SetPowerSaveTimeOnBattery(seconds);
}

void SetAutoPowerOffTimeOnBattery(int32_t seconds)
{
    GetPowerManager().SetAutoPowerOffTimeOnBattery(seconds);
}

bool SetDisplayPower(bool on)
{
    return GetPowerManager().SetDisplayPower(on);
}

void SetSleepOnAc(bool allowed)
{
    GetPowerManager().SetSleepOnAc(allowed);
}

bool GetSleepOnAc()
{
    return GetPowerManager().GetSleepOnAc();
}

void SetSleepOnBattery(bool allowed)
{
    GetPowerManager().SetSleepOnBattery(allowed);
}

bool GetSleepOnBattery()
{
    return GetPowerManager().GetSleepOnBattery();
}

void SetBatteryPresenceCheck(bool on)
{
    GetPowerManager().SetBatteryPresenceCheck(on);
}

void SetUnspecifiedBatteryCheck(bool on)
{
    GetPowerManager().SetUnspecifiedBatteryCheck(on);
}

bool SetHighTemperatureLimit(double degrees)
{
    return GetPowerManager().SetHighTemperatureLimit(degrees);
}

bool SetLowTemperatureLimit(double degrees)
{
    return GetPowerManager().SetLowTemperatureLimit(degrees);
}

int32_t CheckBatteryPresent()
{
    return GetPowerManager().CheckBatteryPresent();
}

bool SetSleepHooks(bool onAc, bool onBattery)
{
    return GetPowerManager().SetSleepHooks(onAc, onBattery);
}

bool IsInPowerSave()
{
    return GetPowerManager().IsInPowerSave();
}

void SetShutdownCallback(ShutdownCallback callback)
{
    GetPowerManager().SetShutdownCallback(callback);
}

void SetSleepCallback(SleepCallback callback)
{
    GetPowerManager().SetSleepCallback(callback);
}

void SetOpticalTempHighCheck(OpticalTempCheck check)
{
    GetPowerManager().SetOpticalTempHighCheck(check);
}

void SetOpticalTempLowCheck(OpticalTempCheck check)
{
    GetPowerManager().SetOpticalTempLowCheck(check);
}

int32_t IsAcAdapterConnected()
{
    return GetPowerManager().IsAcAdapterConnected();
}

const char* GetBatteryVoltageText()
{
    // The pointer comes unchanged from the manager, which answers null when it was built on the
    // neutral context.
    return GetPowerManager().GetBatteryVoltageText();
}

const char* GetTemperatureText()
{
    return GetPowerManager().GetTemperatureText();
}

int32_t GetPowerStateCode()
{
    return MapPowerStateCode(GetPowerManager().GetPowerStateCode());
}

void SetPowerOutputCallback(PowerOutputCallback callback)
{
    // The callback is stored before the refresh is requested, so the refreshing poll already calls
    // the new one.
    GetPowerManager().SetPowerOutputCallback(callback);
    GetPowerManagerTask().RequestForcedRefresh();
}
