/*
 * Switches sound on and off and starts, stops or times tones through single requests to the sound
 * driver. Setting requests go through the DriverAccess helpers, while reading the enable word
 * needs its own session, because the answer comes back in the block.
 */
#include "platform/drivers/DriverAccessSound.h"

#include "platform/drivers/DriverAccess.h"
#include "platform/drivers/DriverBlock.h"

namespace drv = lumidoc::drivers;

namespace {

constexpr const char* kSoundName = "SOUND_DRV";
constexpr int32_t kSoundGetEnable = 16, kSoundSetEnable = 17, kSoundStartTone = 18, kSoundStop = 19, kSoundBeep = 20;
constexpr int32_t kDefaultFrequency = 2500;
constexpr int32_t kDefaultDuration = 300;

} // namespace

int32_t SoundGetEnable()
{
    drv::DriverSession session(kSoundName, "r");
    if (!session.IsOpen()) {
        return session.OpenResult();
    }
    uint8_t block[4]{};
    const int32_t answer = session.Control(kSoundGetEnable, block);
    const int32_t closed = session.Close();
    // The control's code is reported before the close's, and the word only when both are 0. Word
    // and error codes share the return value.
    if (answer != 0) {
        return answer;
    }
    return closed != 0 ? closed : drv::BlockWord(block, 0);
}

int32_t SoundSetEnable(int32_t value)
{
    return drv::DriverWordCommand(kSoundName, "w", kSoundSetEnable, value);
}

int32_t SoundStartTone(int32_t frequency)
{
    return drv::DriverWordCommand(kSoundName, "w", kSoundStartTone, frequency);
}

int32_t SoundStop()
{
    return drv::DriverCommand(kSoundName, "w", kSoundStop, nullptr);
}

int32_t SoundBeep(int32_t frequency, int32_t duration)
{
    // Frequency is word 0 and duration word 1. The default beep therefore sends 2500 as 00 00 09
    // C4 and 300 as 00 00 01 2C.
    uint8_t block[8]{};
    drv::SetBlockWord(block, 0, frequency);
    drv::SetBlockWord(block, 1, duration);
    return drv::DriverCommand(kSoundName, "w", kSoundBeep, block);
}

int32_t SoundDefaultBeep()
{
    return SoundBeep(kDefaultFrequency, kDefaultDuration);
}
