#pragma once
// The sound driver "SOUND_DRV". The PC has no tone device: a beep rings the
// bell of the terminal the program was started from, when the bell is on and
// there is one, and blocks its caller for the tone's duration; the tone word
// keeps its frequency.

#include <cstdint>

int32_t RegisterSoundDriver();
int32_t SoundDriverIoctl(int32_t code, void* block);
// The terminal bell of the beeps: on from the start; the modes without a
// window (batch, --serve) switch it off.
void SetSoundDriverBell(bool on);
