#pragma once
// The sound driver "SOUND_DRV". The PC has no tone device: a beep blocks its
// caller for the tone's duration, and the tone word keeps its frequency.

#include <cstdint>

int32_t RegisterSoundDriver();
int32_t SoundDriverIoctl(int32_t code, void* block);
