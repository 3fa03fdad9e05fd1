#pragma once
// The power facade: what the rest of the application calls, over the one
// power manager (GetPowerManager) and its task. The power-off requests are in
// TaskOfPowerOff.h.

#include "app/power/PowerCallbacks.h"

#include <cstdint>

// Creates "PowerManagerEv", "RtcIntEv", the task "PowerManagement" (started at
// once), "PowerOffEvent" and the task "PowerOffTask", stopping at the first
// failure; that failure's result, else the last one's.
int32_t CreatePowerManagementObjects();
// Registers the clock's interrupt handler (raises bit 0x01 of "RtcIntEv"),
// then starts the power manager in PowerOn.
void StartPowerManagement();
bool ResetPowerInputs();
// Returns the routine it replaces.
PowerTaskStatusCallback SetPowerTaskStatusCallback(PowerTaskStatusCallback callback);
// False, without effect, until the power-manager task's loop runs; then true
// when the activity switched the display on.
bool NotifyUserActivity();

// 1, 2 and 3 stay; anything else is 0.
int32_t MapBacklightLevel(int32_t level);
// 0 to 5 and 7 stay; anything else is 6.
int32_t MapPowerStateCode(int32_t code);

// Levels pass MapBacklightLevel first.
void SetBacklightLevelOnAc(int32_t level);
void SetBacklightLevelOnBattery(int32_t level);
void SetAcBacklightMap(int32_t level, int32_t mappedLevel);
void SetBatteryBacklightMap(int32_t level, int32_t mappedLevel);

void SetPowerSaveTimeOnBattery(int32_t seconds);
void SetAutoPowerOffTimeOnBattery(int32_t seconds);
bool SetDisplayPower(bool on);
void SetSleepOnAc(bool allowed);
bool GetSleepOnAc();
void SetSleepOnBattery(bool allowed);
bool GetSleepOnBattery();
void SetBatteryPresenceCheck(bool on);
void SetUnspecifiedBatteryCheck(bool on);
bool SetHighTemperatureLimit(double degrees);
bool SetLowTemperatureLimit(double degrees);
int32_t CheckBatteryPresent();
bool SetSleepHooks(bool onAc, bool onBattery);
bool IsInPowerSave();
void SetShutdownCallback(ShutdownCallback callback);
void SetSleepCallback(SleepCallback callback);
void SetOpticalTempHighCheck(OpticalTempCheck check);
void SetOpticalTempLowCheck(OpticalTempCheck check);
int32_t IsAcAdapterConnected();
const char* GetBatteryVoltageText();
const char* GetTemperatureText();
// The code through MapPowerStateCode: always 0 to 7.
int32_t GetPowerStateCode();
// Also makes the next poll refresh every output.
void SetPowerOutputCallback(PowerOutputCallback callback);
