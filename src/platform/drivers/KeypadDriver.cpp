/*
 * Answers the keypad's control codes from the record in a named data area, which is opened and
 * closed again for each read or write. Code 5 answers the record as it stands in raw mode and
 * merged into the latch otherwise; codes 20 and 21 take or clear the rotary count.
 * RegisterKeypadDriver creates the area, so it has to run first.
 */
#include "platform/drivers/KeypadDriver.h"

#include "platform/drivers/DriverBlock.h"
#include "platform/kernel/Kernel.h"

#include <atomic>
#include <cstring>
#include <mutex>

namespace drv = lumidoc::drivers;

namespace {

constexpr const char* kAreaName = "KEYPAD_DATA";

std::atomic<int32_t> rawMode{0};
// Guards the latch and the read-modify-write of the rotary count.
std::mutex keypadMutex;
KeypadRecord latch{};

int32_t ReadKeypadData(KeypadRecord& data)
{
    const int32_t handle = OsOpenDataArea(kAreaName, "r");
    const int32_t result = OsReadDataArea(handle, &data, sizeof data);
    OsCloseDataArea(handle);
    return result;
}

int32_t WriteKeypadData(const KeypadRecord& data)
{
    const int32_t handle = OsOpenDataArea(kAreaName, "w");
    const int32_t result = OsWriteDataArea(handle, &data, sizeof data);
    OsCloseDataArea(handle);
    return result;
}

int32_t ReadKeys(void* block)
{
    std::lock_guard lock(keypadMutex);
    KeypadRecord data{};
    if (block == nullptr || ReadKeypadData(data) != 0) {
        return -1;
    }
    if (rawMode.load() == 1) {
        std::memcpy(block, &data, sizeof data);
        return 0;
    }
    for (size_t i = 0; i < sizeof latch.keys; ++i) {
        latch.keys[i] |= data.keys[i];
    }
    // Outside raw mode the caller finds the rotary count in word0 and 0 in rotaryCount. The count
    // in the area stays, for code 20 to take.
    latch.word0 = data.rotaryCount;
    latch.rotaryCount = 0;
    std::memcpy(block, &latch, sizeof latch);
    return 0;
}

// Answers the rotary count since the last call, as a 6-bit signed number.
int32_t TakeRotaryCount(void* block)
{
    std::lock_guard lock(keypadMutex);
    KeypadRecord data{};
    if (ReadKeypadData(data) != 0) {
        return -1;
    }
    const int32_t count = data.rotaryCount;
    data.rotaryCount = 0;
    WriteKeypadData(data);
    // Sign-extends the low six bits: 0x1F gives 31, 0x20 gives -32 and 0x3F gives -1.
    drv::SetBlockWord(block, 0, ((count & 0x3F) ^ 0x20) - 0x20);
    return 0;
}

void ClearRotaryCount()
{
    std::lock_guard lock(keypadMutex);
    KeypadRecord data{};
    if (ReadKeypadData(data) == 0) {
        data.rotaryCount = 0;
        WriteKeypadData(data);
    }
}

} // namespace

int32_t KeypadDriverIoctl(int32_t code, void* block)
{
    // Codes 2, 3 and 21 take effect and still answer -1, the same as an unknown code.
    switch (code) {
    case 2:
        rawMode.store(1);
        return -1;
    case 3:
        rawMode.store(0);
        return -1;
    case 5:
        return ReadKeys(block);
    case 20:
        return TakeRotaryCount(block);
    case 21:
        ClearRotaryCount();
        return -1;
    default: // 22 and 23 (a routine that nothing would call) are ignored
        return -1;
    }
}

int32_t RegisterKeypadDriver()
{
    OsCreateDataArea(kAreaName, sizeof(KeypadRecord));
    const int32_t result = drv::RegisterControlDriver("KEYPAD_DRV", KeypadDriverIoctl);
    // Only the latched keys are reset; the raw mode stays as codes 2 and 3 left it.
    std::lock_guard lock(keypadMutex);
    std::memset(latch.keys, 0, sizeof latch.keys);
    return result;
}
