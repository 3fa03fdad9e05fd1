#pragma once
// The power-off task: switches the unit off or restarts it on the requests of
// "PowerOffEvent". On the PC the power-management driver's switch-off command
// ends the process with code 0, after the power-off routine has saved what
// must persist; nothing asks the host to shut down or restart.

#include "platform/kernel/Task.h"

#include <atomic>
#include <cstdint>

// "PowerOffEvent"
inline constexpr uint32_t kPowerOffSwitch = 0x01;       // power switch pressed
// 0x02 and 0x04 are waited for and never raised; 0x02 switches the display
// off like 0x01.
inline constexpr uint32_t kPowerOffSpare2 = 0x02;
inline constexpr uint32_t kPowerOffBatteryEmpty = 0x08; // alarm shutdown, battery ran out
inline constexpr uint32_t kPowerOffRequest = 0x10;
inline constexpr uint32_t kPowerOffRestart = 0x20;
inline constexpr uint32_t kPowerOffNoSwitchOff = 0x40;  // handled, never raised here
inline constexpr uint32_t kPowerOffBits = 0x7F;

// Reasons handed to the power-off routine.
inline constexpr int32_t kPowerOffReasonRequest = 2;
inline constexpr int32_t kPowerOffReasonBatteryEmpty = 3;
inline constexpr int32_t kPowerOffReasonRestart = 4;
inline constexpr int32_t kPowerOffReasonNoSwitchOff = 5;

// The application's routine that saves its state before the power goes.
using PowerOffRoutine = void (*)(int32_t reason);

class CTaskOfPowerOff : public cTask {
public:
    static constexpr int32_t kDefaultStartDelayMs = 5000;

    // Registers the power-switch routine with the driver and the shutdown
    // routine with the power manager.
    int32_t Init() override;
    // After the start delay (ended early by a request), serves each set of
    // requested bits in turn.
    void MainLoop() override;

    void SetBeep(bool on) { beep_.store(on ? 1 : 0); }
    // Tests shorten the delay.
    void SetStartDelay(int32_t milliseconds) { startDelayMs_.store(milliseconds); }

    static int32_t ReasonFor(uint32_t bits);

private:
    // One pass over the bits the wait returned.
    void Serve(uint32_t bits);
    void StartTone();

    std::atomic<uint8_t> beep_{1};
    std::atomic<int32_t> startDelayMs_{kDefaultStartDelayMs};
};

// The application's power-off task, built on first use and kept for the whole
// process.
CTaskOfPowerOff& GetPowerOffTask();

// Each answers the kernel's result of raising its bit.
int32_t RequestPowerOff();
int32_t RequestReboot();
void SetPowerOffCallback(PowerOffRoutine routine);
// The beep is on for exactly 1.
void SetPowerOffBeep(int32_t value);
// The power-management driver's routine for the power switch.
void PowerSwitchCallback(int32_t value);
// The power manager's shutdown routine: reason 3 (battery ran out) raises
// 0x08, any other 0x10.
void PowerShutdownCallback(int32_t reason);
