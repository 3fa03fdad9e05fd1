#pragma once
// The routines the application registers with the power manager.
//
// The power manager calls them on the power-manager task (or on the task that
// reported user activity). The output-change routine runs after the power
// manager has released its lock and may wait for another task; the others run
// under the lock: they may call the power facade again, but must not wait for
// another task.

#include <cstdint>

// Kinds of the output-change routine.
inline constexpr int32_t kPowerOutputStateCode = 0; // value: the power state code
inline constexpr int32_t kPowerOutputNotice = 1;    // value: notice 1 to 12
inline constexpr int32_t kPowerOutputWakeAlarm = 2; // value: 0

using PowerOutputCallback = void (*)(int32_t kind, int32_t value);
// Called with the seconds after a wake alarm was programmed; true when the
// alarm woke the unit.
using WakeAlarmCallback = bool (*)(int32_t seconds);
// Reasons: 0 and 1 from the Shutdown state (display on or off), 2 alarm, 3
// battery ran out.
using ShutdownCallback = void (*)(int32_t reason);
using SleepCallback = void (*)();
using OpticalTempCheck = bool (*)();
// Millivolts to a battery level 0 to 3; anything else counts as unclassified.
using BatteryLevelClassifier = int32_t (*)(int32_t millivolts);
// Fills the measuring and printing flags of the next poll.
using PowerTaskStatusCallback = void (*)(bool* measuring, bool* printing);
