#pragma once
// The power manager: forwards every operation to its state machine context.
// Built without one, it forwards to a neutral context whose operations with a
// result answer fixed defaults (ResetInputs and NotifyActivity true, power
// state code 6, null texts, false or 0 otherwise) and whose others do nothing.

#include "app/power/IPowerManager.h"

#include <memory>

class CStateContext;

class CPowerManager : public IPowerManager {
public:
    // With a context over the drivers.
    CPowerManager();
    // With the given context, or the neutral one for null.
    explicit CPowerManager(std::unique_ptr<CStateContext> context);
    ~CPowerManager() override;
    CPowerManager(const CPowerManager&) = delete;
    CPowerManager& operator=(const CPowerManager&) = delete;

    void Start() override;
    bool ResetInputs() override;
    void Update(bool measuring, bool printing, bool forceRefresh) override;
    bool NotifyActivity() override;
    void SetPowerSaveTimeOnAc(int32_t seconds) override;
    void SetAutoPowerOffTimeOnAc(int32_t seconds) override;
    void SetBacklightLevelOnAc(int32_t level) override;
    void SetPowerSaveTimeOnBattery(int32_t seconds) override;
    void SetAutoPowerOffTimeOnBattery(int32_t seconds) override;
    void SetBacklightLevelOnBattery(int32_t level) override;
    bool SetDisplayPower(bool on) override;
    void SetSleepOnAc(bool allowed) override;
    bool GetSleepOnAc() override;
    void SetSleepOnBattery(bool allowed) override;
    bool GetSleepOnBattery() override;
    void SetBatteryPresenceCheck(bool on) override;
    void SetCodeMode(int32_t mode) override;
    int32_t GetPowerStateCode() override;
    int32_t IsAcAdapterConnected() override;
    const char* GetBatteryVoltageText() override;
    const char* GetTemperatureText() override;
    bool SetHighTemperatureLimit(double degrees) override;
    bool SetLowTemperatureLimit(double degrees) override;
    int32_t CheckBatteryPresent() override;
    bool SetSleepHooks(bool onAc, bool onBattery) override;
    bool IsInPowerSave() override;
    void SetPowerOutputCallback(PowerOutputCallback callback) override;
    void SetWakeAlarmCallback(WakeAlarmCallback callback) override;
    void SetShutdownCallback(ShutdownCallback callback) override;
    void SetSleepCallback(SleepCallback callback) override;
    void SetOpticalTempHighCheck(OpticalTempCheck check) override;
    void SetOpticalTempLowCheck(OpticalTempCheck check) override;
    void SetBatteryLevelClassifier(BatteryLevelClassifier classifier) override;
    void SetAcBacklightMap(int32_t level, int32_t mappedLevel) override;
    void SetBatteryBacklightMap(int32_t level, int32_t mappedLevel) override;
    void SetUnspecifiedBatteryCheck(bool on) override;

private:
    std::unique_ptr<IPowerManager> context_;
};

// The one power manager of the application, built on first use and kept for
// the whole process.
CPowerManager& GetPowerManager();
