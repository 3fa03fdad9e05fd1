#pragma once
// Access functions of the sound driver "SOUND_DRV". The commands answer the
// close's result (-806 when the driver could not be opened).

#include <cstdint>

// The enable word (1 after start-up on the PC), or the negative code of the
// open, control or close that failed.
int32_t SoundGetEnable();
int32_t SoundSetEnable(int32_t value);
int32_t SoundStartTone(int32_t frequency);
int32_t SoundStop();
// Blocks for the duration (ms) on the PC.
int32_t SoundBeep(int32_t frequency, int32_t duration);
// A 2500 Hz beep of 300 ms.
int32_t SoundDefaultBeep();
