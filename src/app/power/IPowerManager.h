#pragma once
// The power manager's interface. CPowerManager forwards each operation to the
// state machine's context, CStateContext, which implements them.
//
// Periods are in seconds (0: never), levels are backlight levels 0 to 3, and
// temperatures are degrees Celsius in and 1/10000 degC inside.

#include "app/power/PowerCallbacks.h"

#include <cstdint>

class IPowerManager {
public:
    virtual ~IPowerManager() = default;

    // Resets the inputs, binds the outputs to them and enters PowerOn.
    virtual void Start() = 0;
    virtual bool ResetInputs() = 0;
    // One poll of the state machine.
    virtual void Update(bool measuring, bool printing, bool forceRefresh) = 0;
    // User activity; true when it switched the display on.
    virtual bool NotifyActivity() = 0;
    virtual void SetPowerSaveTimeOnAc(int32_t seconds) = 0;
    virtual void SetAutoPowerOffTimeOnAc(int32_t seconds) = 0;
    virtual void SetBacklightLevelOnAc(int32_t level) = 0;
    virtual void SetPowerSaveTimeOnBattery(int32_t seconds) = 0;
    virtual void SetAutoPowerOffTimeOnBattery(int32_t seconds) = 0;
    virtual void SetBacklightLevelOnBattery(int32_t level) = 0;
    // True when the display already was as asked.
    virtual bool SetDisplayPower(bool on) = 0;
    virtual void SetSleepOnAc(bool allowed) = 0;
    virtual bool GetSleepOnAc() = 0;
    virtual void SetSleepOnBattery(bool allowed) = 0;
    virtual bool GetSleepOnBattery() = 0;
    virtual void SetBatteryPresenceCheck(bool on) = 0;
    virtual void SetCodeMode(int32_t mode) = 0;
    virtual int32_t GetPowerStateCode() = 0;
    // 1 when the newest AC sample is not 0.
    virtual int32_t IsAcAdapterConnected() = 0;
    // The averaged battery voltage as "%2d.%03d" volts.
    virtual const char* GetBatteryVoltageText() = 0;
    // The temperature as "%2d.%04d" degrees.
    virtual const char* GetTemperatureText() = 0;
    virtual bool SetHighTemperatureLimit(double degrees) = 0;
    virtual bool SetLowTemperatureLimit(double degrees) = 0;
    // Re-reads the battery presence; 1 present, 0 absent.
    virtual int32_t CheckBatteryPresent() = 0;
    virtual bool SetSleepHooks(bool onAc, bool onBattery) = 0;
    virtual bool IsInPowerSave() = 0;
    virtual void SetPowerOutputCallback(PowerOutputCallback callback) = 0;
    virtual void SetWakeAlarmCallback(WakeAlarmCallback callback) = 0;
    virtual void SetShutdownCallback(ShutdownCallback callback) = 0;
    virtual void SetSleepCallback(SleepCallback callback) = 0;
    virtual void SetOpticalTempHighCheck(OpticalTempCheck check) = 0;
    virtual void SetOpticalTempLowCheck(OpticalTempCheck check) = 0;
    virtual void SetBatteryLevelClassifier(BatteryLevelClassifier classifier) = 0;
    virtual void SetAcBacklightMap(int32_t level, int32_t mappedLevel) = 0;
    virtual void SetBatteryBacklightMap(int32_t level, int32_t mappedLevel) = 0;
    virtual void SetUnspecifiedBatteryCheck(bool on) = 0;
};
