#pragma once
// The power state machine: 23 states over the power inputs and outputs. Each
// poll stores the measuring and printing flags, samples the inputs once, then
// lets the current state evaluate, refreshing the outputs after each
// evaluation, until an evaluation asks for no more.
//
// The power-manager task polls while other tasks report activity and change
// settings: one lock serialises every operation. The output-change routine
// waits for the synchronisation task, so its reports are collected under the
// lock and handed to it once the lock is released; the other routines run
// under it (see PowerCallbacks.h).

#include "app/power/IPowerManager.h"
#include "app/power/PowerHardware.h"
#include "app/power/PowerInput.h"
#include "app/power/PowerOutput.h"
#include "app/power/PowerState.h"

#include <array>
#include <memory>
#include <mutex>

class CStateContext : public IPowerManager {
public:
    static constexpr int kTextSize = 10;

    // Over the drivers.
    CStateContext();
    explicit CStateContext(std::unique_ptr<PowerHardware> hardware);
    ~CStateContext() override;
    CStateContext(const CStateContext&) = delete;
    CStateContext& operator=(const CStateContext&) = delete;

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

    // Makes the state current and runs its Entry, whose result it returns;
    // false without effect when the state already is current.
    bool TransitionTo(PowerStateIndex index);
    // Count while no state is current (before Start).
    PowerStateIndex CurrentStateIndex();
    PowerStateIndex PreviousStateIndex();
    CState& State(PowerStateIndex index);

    // For the states, on the task that holds the lock.
    CPowerInput& Input() { return input_; }
    CPowerOutput& Output() { return output_; }
    PowerHardware& Hardware() { return *hardware_; }
    PowerSharedValues& Shared() { return shared_; }

private:
    // A period change re-enters Run (and so Stop or an action state with new
    // timers) once the machine is past its start.
    void RestartRunAfterPeriodChange();

    class Hold;

    std::recursive_mutex lock_;
    int32_t holdDepth_ = 0; // holds of lock_ by its owner
    PowerStateIndex current_ = PowerStateIndex::Count;
    PowerStateIndex previous_ = PowerStateIndex::Count;
    std::array<std::unique_ptr<CState>, kPowerStateCount> states_;
    std::unique_ptr<PowerHardware> hardware_;
    CPowerInput input_;
    CPowerOutput output_;
    PowerSharedValues shared_;
    char voltageText_[kTextSize] = {};
    char temperatureText_[kTextSize] = {};
};
