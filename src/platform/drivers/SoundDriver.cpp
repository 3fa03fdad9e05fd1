/*
 * Turns a beep request into a terminal bell plus a wait on the calling thread. The enable word,
 * the tone word and the bell switch are independent atomics, so requests from several threads
 * share them without a lock.
 */
#include "platform/drivers/SoundDriver.h"

#include "platform/drivers/DriverBlock.h"
#include "platform/kernel/Kernel.h"
#include "platform/os/Os.h"

#include <atomic>

namespace drv = lumidoc::drivers;

namespace {

std::atomic<int32_t> enableWord{0}; // does not gate the beep
std::atomic<int32_t> toneWord{0};   // frequency in Hz of the last tone
std::atomic<bool> bellOn{true};

// The frequency is stored after the wait: during a beep of 1000 Hz for 200 ms, ioctl 21 still
// reports the earlier tone word. A duration of 0 or less skips the wait.
void Beep(int32_t frequency, int32_t durationMs)
{
    if (bellOn.load()) {
        lumidoc::os::RingTerminalBell();
    }
    if (durationMs > 0) {
        lumidoc::os::SleepMs(durationMs);
    }
    toneWord.store(frequency);
}

} // namespace

int32_t SoundDriverIoctl(int32_t code, void* block)
{
    switch (code) {
    case 16:
        drv::SetBlockWord(block, 0, enableWord.load());
        return 0;
    case 17:
        enableWord.store(drv::BlockWord(block, 0));
        return 0;
    case 18:
        toneWord.store(drv::BlockWord(block, 0));
        return 0;
    case 19: // no tone is running
    case 22:
    case 23: // word 0 is read and ignored
        return 0;
    case 20:
        Beep(drv::BlockWord(block, 0), drv::BlockWord(block, 1));
        return 0;
    case 21:
        drv::SetBlockWord(block, 0, toneWord.load());
        return 0;
    default:
        return -1;
    }
}

int32_t RegisterSoundDriver()
{
    const int32_t result = drv::RegisterControlDriver("SOUND_DRV", SoundDriverIoctl);
    enableWord.store(1);
    return result;
}

void SetSoundDriverBell(bool on)
{
    bellOn.store(on);
}
