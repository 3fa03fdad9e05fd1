#pragma once
// The base of the power states and what the states share: their indexes, the
// periods, flags and timers of the state machine, and the common actions.

#include "app/power/PowerTimer.h"

#include <cstdint>

class CStateContext;
class CPowerInput;
class CPowerOutput;

enum class PowerStateIndex : int32_t {
    PowerOn,
    PrepareRun,
    Run,
    Stop,
    StopIdle,
    StopSleep,
    Print,
    Measure,
    MeasurePrint,
    Communicate,
    CpuTempLow,
    CpuTempHigh,
    OpticalTempLow,
    OpticalTempHigh,
    AcLow,
    AcHigh,
    BatteryUnspec,
    ShutdownNormal,
    ShutdownTrailer,
    ShutdownTrailerLargeCapacityBattery,
    PowerSave,
    AlarmShutdown,
    Shutdown,
    Count,
};

inline constexpr int32_t kPowerStateCount = static_cast<int32_t>(PowerStateIndex::Count);

// One copy for all states.
struct PowerSharedValues {
    // Seconds; 0 means the timer never elapses.
    int32_t powerSaveOnAc = 0;
    int32_t autoPowerOffOnAc = 0;
    int32_t powerSaveOnBattery = 0;
    int32_t autoPowerOffOnBattery = 0;
    // The flags of the last poll.
    bool measuring = false;
    bool printing = false;
    bool sleepOnAc = false;
    bool sleepOnBattery = false;
    bool sleepHookOnAc = false;
    bool sleepHookOnBattery = true;
    int32_t sleepPeriod = 10;
    // Handed to the shutdown routine by AlarmShutdown.
    int32_t shutdownReason = 2;
    PowerTimer dimTimer;
    PowerTimer powerSaveTimer;
    PowerTimer autoPowerOffTimer;
    PowerTimer sleepTimer;
    PowerTimer alarmTimer;
};

class CState {
public:
    static constexpr int kNameSize = 50;

    CState(CStateContext& context, const char* name);
    virtual ~CState() = default;
    CState(const CState&) = delete;
    CState& operator=(const CState&) = delete;

    // Runs when the state becomes current; the result is that of a transition
    // it makes, else false.
    virtual bool Entry() = 0;
    // One evaluation of a poll; true asks for another evaluation.
    virtual bool Do() = 0;
    // User activity; true when it switched the display on.
    virtual bool OnActivity() { return false; }

    const char* Name() const { return name_; }

protected:
    CPowerInput& Input();
    CPowerOutput& Output();
    PowerSharedValues& Shared();
    bool TransitionTo(PowerStateIndex index);

    bool OnAc();
    int32_t Ac();
    int32_t Battery();
    // The AC or battery input reported a debounced change in this poll.
    bool SupplyChanged();

    // Display on, activity maps on, dim timer 10 s, backlight applied; true
    // when the display had been off.
    bool Wake();
    // Normal backlight and the power-save, power-off and sleep timers
    // restarted with the periods of the current supply.
    void RestartStopTimers();
    // Alarm timer 10 s and a dim backlight.
    void AlarmEntry();
    void SleepHooks();
    // Normal backlight, then Print, Measure or Stop by the poll's flags.
    bool RunEntry();

private:
    CStateContext& context_;
    char name_[kNameSize];
};
