#pragma once
// The kind of acquisition run in progress: the acquisition-kind grams set it
// to the kind they start (1, 2, 3, 4, 8 or 9), and the run's reset, the
// acquisition task and the acquisition states clear it to 0 (none). The
// timer task ticks the acquisition task while it is non-zero.
//
// Besides the word, the two operations on "AcqTaskEvent" that the grams and
// the acquisition task share: ending a run and ending a light-source repeat.
// Start-up installs where the event's kernel id is read; without it (tests)
// no flag is touched.

#include <atomic>
#include <cstdint>

extern std::atomic<int32_t> AcquisitionRunKind;

// The "AcqTaskEvent" bits these operations clear.
inline constexpr uint32_t kAcqRunTickFlag = 0x10;
inline constexpr uint32_t kAcqRunLightSourceFlag = 0x200;
// The pause of the acquisition task when a run ends (ms).
inline constexpr int32_t kAcqRunResetPauseMs = 50;

// Where the kernel id of "AcqTaskEvent" is read (null: none).
void SetAcqTaskEventSource(int32_t (*source)());
// The wait of the acquisition-kind grams and of the run's reset; OsDelay
// unless replaced (tests record instead of sleeping). Null restores OsDelay.
void SetAcquisitionDelay(int32_t (*delay)(int32_t milliseconds));
int32_t AcquisitionDelay(int32_t milliseconds);

// Ends the acquisition task's stepping of a run: the measurement hardware
// off (FuncDrvWriteSwitch 0), a 50 ms pause, flag 0x10 of "AcqTaskEvent"
// cleared, the run word 0.
void ResetAcquisitionRun();
// Clears flag 0x200 of "AcqTaskEvent", which ends the acquisition task's
// repetition of a light-source sequence.
void ClearLightSourceRepeatFlag();
