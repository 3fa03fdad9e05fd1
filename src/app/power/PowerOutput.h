#pragma once
// The power outputs: backlight and display power mode, the switched outputs A,
// B and C, the power state code and the numbered notices, handed to the
// registered output-change routine.

#include "app/power/PowerCallbacks.h"
#include "app/power/PowerInputGroup.h"

#include <cstdint>
#include <utility>
#include <vector>

class CPowerInput;
class PowerHardware;

enum class BacklightOverride : uint8_t {
    Normal = 0, // the level of the current supply
    Full = 1,
    Dim = 2,
};

struct SwitchedOutput {
    uint8_t fresh = 1;
    uint8_t current = 0;
    uint8_t previous = 0;
};

// Backlight levels 0 to 3 and what reaches the display driver; level 3 puts
// the display in standby instead.
inline constexpr int32_t kBacklightLevelCount = 4;
inline constexpr uint8_t kBacklightValues[kBacklightLevelCount] = {255, 224, 128, 112};

class CPowerOutput {
public:
    explicit CPowerOutput(PowerHardware* hardware);

    // Binds the outputs to the inputs: normal backlight, no sleep routine,
    // then every output is sent again.
    void Bind(CPowerInput* input);

    // Sends the backlight of the override and supply; nothing before Bind.
    void ApplyBacklight();
    // Mode 0 off, 1 on, 2 standby (anything else means on). True when the
    // display already was off, or on, as asked; otherwise sets the mode.
    bool EnsureDisplay(int32_t mode);
    // Refreshes the power state code and the switched outputs whose inputs
    // changed; force refreshes every one.
    void RefreshOutputs(bool force);
    // Notice 1 to 12 to the output-change routine.
    void Notify(int32_t notice);
    void SleepHook();
    // Programs the wake alarm, enters standby and asks the wake-alarm routine;
    // false for 0 seconds or less and without a routine.
    bool SetWakeAlarm(int32_t seconds);
    // The Shutdown state's step: dims a lit display and reports 0, else 1.
    void ShutdownDisplayStep();
    void CallShutdown(int32_t reason);

    void SetOverride(BacklightOverride value);
    BacklightOverride Override() const { return override_; }

    void SwitchOutputA(int32_t value);
    void SwitchOutputB(int32_t value);
    void SwitchOutputC(int32_t value);
    const SwitchedOutput& OutputA() const { return outputA_; }
    const SwitchedOutput& OutputB() const { return outputB_; }
    const SwitchedOutput& OutputC() const { return outputC_; }
    const PowerInputGroup& PowerStateCode() const { return stateCode_; }

    // The level maps used right after user activity; entry n holds n at first.
    void SetAcMapFlag(bool on) { acMapFlag_ = on ? 1 : 0; }
    void SetBatteryMapFlag(bool on) { batteryMapFlag_ = on ? 1 : 0; }
    bool AcMapFlag() const { return acMapFlag_ != 0; }
    bool BatteryMapFlag() const { return batteryMapFlag_ != 0; }
    // Levels outside 0 to 3 leave the maps alone.
    void SetAcMapEntry(int32_t level, int32_t mapped);
    void SetBatteryMapEntry(int32_t level, int32_t mapped);

    void SetOutputCallback(PowerOutputCallback callback) { outputCallback_ = callback; }

    // The output-change reports of one hold of the power-state lock: kept
    // while the lock is held, handed to the routine after it is released (the
    // routine waits for the synchronisation task, which may need the lock).
    struct HeldReports {
        std::vector<std::pair<int32_t, int32_t>> reports; // kind, value
        PowerOutputCallback callback = nullptr;
        void Deliver() const;
    };
    // From now on reports are kept until TakeHeldReports.
    void HoldReports() { holdReports_ = true; }
    HeldReports TakeHeldReports();
    void SetWakeAlarmCallback(WakeAlarmCallback callback) { wakeAlarmCallback_ = callback; }
    void SetShutdownCallback(ShutdownCallback callback) { shutdownCallback_ = callback; }
    void SetSleepCallback(SleepCallback callback) { sleepCallback_ = callback; }

private:
    int32_t ComputePowerStateCode() const;
    void ReportOutput(int32_t kind, int32_t value);
    void Switch(SwitchedOutput& output, int32_t value);

    PowerInputGroup stateCode_;
    SwitchedOutput outputA_;
    SwitchedOutput outputB_;
    SwitchedOutput outputC_;
    CPowerInput* input_ = nullptr;
    PowerHardware* hardware_;
    BacklightOverride override_ = BacklightOverride::Normal;
    PowerOutputCallback outputCallback_ = nullptr;
    WakeAlarmCallback wakeAlarmCallback_ = nullptr;
    ShutdownCallback shutdownCallback_ = nullptr;
    SleepCallback sleepCallback_ = nullptr;
    bool holdReports_ = false;
    std::vector<std::pair<int32_t, int32_t>> heldReports_;
    uint8_t acMapFlag_ = 1;
    uint8_t batteryMapFlag_ = 1;
    int32_t acMap_[kBacklightLevelCount] = {0, 1, 2, 3};
    int32_t batteryMap_[kBacklightLevelCount] = {0, 1, 2, 3};
};
