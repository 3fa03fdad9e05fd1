#pragma once
// The start of the instrument application inside the PC program: kernel and
// drivers, display, folders, settings files and the settings backup, the gram
// containers, language and fonts, the report composer, and last every named
// mailbox, event group, semaphore and task. Runs once, on the caller's
// thread, and returns when the tasks have been created; the menu task's
// ready byte tells when the application answers (WaitMenuTaskReady).

#include <array>
#include <cstddef>
#include <cstdint>

// Gram kinds registered after the application's own and before any container
// is built (tests put recording grams into chosen slots). Null: none.
using GramRegistrationOverride = void (*)();
void SetGramRegistrationOverride(GramRegistrationOverride routine);

// The pause after the console line "Function Board FAIL!" (3000 ms; the PC's
// function board never answers ready). Batch mode and tests shorten it.
inline constexpr int32_t kFunctionBoardFailPauseMs = 3000;
void SetFunctionBoardFailPause(int32_t milliseconds);
// Where nobody watches the instrument's screen (batch mode, tests): no
// function-board pause and no start-up pause of the synchronisation task.
void UseQuickStartUp();

void StartFirmware();

// Regions "HJ" 0, "HC" 8, "HE" 1, "HK" 7, "HR" 10, "HS" 4, "HB" 4, "HM" 8;
// anything else (and null) 0.
int32_t FontGroupOfRegion(const char* region);
// Display language and font group from the system manager; loads the fonts.
void SelectLanguageAndFonts();

// Entry order of the settings backup; the first 21 are the Sync container's
// area blocks. Registers the blocks that exist as plain records; the factory
// start deletes the backup (0), else 1 when the restore succeeded.
inline constexpr size_t kBackupBlockCount = 28;
extern const std::array<const char*, kBackupBlockCount> kBackupBlockLabels;
int32_t RegisterBackupBlocks(bool factoryStart);
// Fills the containers after the restore; usable 0 takes the Rom defaults
// with the CONFIG values.
void SetUpGramContainers(bool usable);

void SetUpPowerManager();
void SetUpKeypad();

// 1 when no light source, plug check, auto range, fibre-in-use check,
// averaging or real-time measurement runs.
int32_t IsInstrumentIdle();

// The key value as the menu task receives it: a rotary step (code 2) is
// clamped to -2..+2 outside menu functions 1, 7 and 9 unless PowerMeter 98 is 1.
int32_t ClampMenuKeyValue(uint16_t code, int32_t value, uint16_t menuFunction, uint16_t powerMeter98);
// The keypad task's callback: a 48-byte message to "MenuQ" (origin 0x80000000,
// key code at byte 4, value at byte 8), bit 0x1 of "MenuTaskEvent".
void PostKeyToMenuTask(uint16_t code, int32_t value);
// Asks the acquisition task for engine stops (CTaskOfAcq::EngineStop) and
// waits for them; a task that does not make them in time is named on stderr.
void StopAcquisitionEngine(uint32_t stops);
// The power-off task's routine: stops the measurement, saves the settings,
// stops the timer task and idles the hardware.
void PrepareShutdown(int32_t reason);
// The power manager's sleep check: while the instrument is idle, stops the
// measurement and, still idle two seconds later, idles the hardware.
void PrepareSleep();
