/*
 * Connects mouse and keyboard events to routines that callers install by ioctl. An event's words
 * lie in a data area; the syscall copies them out and passes them to the stored routine. Settings
 * go the other way, forwarded to the USB HID driver, whose ioctl answers -1 to them. The
 * mass-storage and printer drivers answer fixed codes and keep nothing.
 */
#include "platform/drivers/UsbDrivers.h"

#include "platform/drivers/DriverBlock.h"
#include "platform/kernel/Kernel.h"

#include <atomic>
#include <mutex>

namespace drv = lumidoc::drivers;

namespace {

constexpr const char* kUsbHid = "USBHID_DRV";
constexpr int32_t kMouseWords = 5;
constexpr int32_t kKeyboardWords = 2;
constexpr int32_t kUsbPrinterUnknown = 201;

std::atomic<MouseEventRoutine> mouseRoutine{nullptr};
std::atomic<int32_t> mouseMode{0};
std::once_flag mouseOpened;
std::atomic<KeyboardRoutine> keyboardRoutine{nullptr};

// Reads count host-order words of the data area; 0 or the kernel's code.
int32_t ReadAreaWords(const char* name, int32_t* words, int32_t count)
{
    const int32_t handle = OsOpenDataArea(name, "r");
    const int32_t result = OsReadDataArea(handle, words, count * static_cast<int32_t>(sizeof *words));
    OsCloseDataArea(handle);
    return result;
}

// Hands one word to the USB HID driver; answers its handle.
int32_t ForwardToUsbHid(int32_t command, int32_t word)
{
    uint8_t block[4];
    drv::SetBlockWord(block, 0, word);
    return drv::ForwardToDriver(kUsbHid, "w", command, block);
}

int32_t UsbHidIoctl(int32_t /*code*/, void* /*block*/)
{
    return -1; // settings are taken and have no effect without a device
}

int32_t MouseOpen(const char* /*mode*/)
{
    // Only the first open hands the mouse syscall to the USB HID driver and later opens do not
    // repeat it, so that driver should be registered before the mouse is opened. The 8 bytes are
    // the two words of a routine address.
    std::call_once(mouseOpened, [] {
        uint8_t block[8];
        drv::SetBlockRoutine(block, 0, &MouseSyscall);
        drv::ForwardToDriver(kUsbHid, "w", 32, block);
    });
    return 0;
}

// Codes 23, 32 and 33 do their work and answer -1, the same as an unknown code, so the result does
// not show whether a request took effect.
int32_t MouseIoctl(int32_t code, void* block)
{
    switch (code) {
    case 23:
        mouseRoutine.store(drv::BlockRoutine<MouseEventRoutine>(block, 0));
        return -1;
    case 32:
        mouseMode.store(drv::BlockWord(block, 0));
        return -1;
    case 33:
        drv::SetBlockWord(block, 0, mouseMode.load());
        return -1;
    case 48:
        return ForwardToUsbHid(34, drv::BlockWord(block, 0));
    case 49:
        return ForwardToUsbHid(35, drv::BlockWord(block, 0));
    case 50:
        return ForwardToUsbHid(33, drv::BlockWord(block, 0));
    default:
        return -1;
    }
}

int32_t KeyboardIoctl(int32_t code, void* block)
{
    const int32_t word = drv::BlockWord(block, 0);
    switch (code) {
    case 1:
        keyboardRoutine.store(drv::BlockRoutine<KeyboardRoutine>(block, 0));
        return -1;
    // Codes 32 and 34 reduce word 0 to flags of opposite sense: word 1 is forwarded as 1 by code
    // 32 and as 0 by code 34, while code 48 sends the word unchanged.
    case 32:
        return ForwardToUsbHid(17, word == 1 ? 1 : 0);
    case 34:
        return ForwardToUsbHid(18, word != 1 ? 1 : 0);
    case 48:
        return ForwardToUsbHid(17, word);
    default:
        return -1;
    }
}

int32_t UsbMassIoctl(int32_t code, void* /*block*/)
{
    // 32, 33 and 34 take routines that nothing calls on the PC.
    return code >= 32 && code <= 34 ? 0 : -1;
}

int32_t UsbPrinterIoctl(int32_t code, void* /*block*/)
{
    switch (code) {
    case 16:
    case 35:
    case 17:
    case 18:
    case 32:
    case 33:
    case 34:
        return 0;
    default:
        return kUsbPrinterUnknown;
    }
}

} // namespace

int32_t MouseSyscall(void* /*arguments*/)
{
    int32_t words[kMouseWords] = {};
    const int32_t result = ReadAreaWords("MOUSE_DATA", words, kMouseWords);
    if (result != 0) {
        return result;
    }
    // The routine is loaded once, so the null test and the call use the same pointer even if ioctl
    // 23 replaces it in between.
    if (const MouseEventRoutine routine = mouseRoutine.load(); routine != nullptr) {
        routine(words[0], words[1], words[2], words[3], words[4]);
    }
    return 0;
}

// Works as MouseSyscall does, with two words: a failed read returns the kernel's code and the
// routine is not called.
int32_t KeyboardSyscall(void* /*arguments*/)
{
    int32_t words[kKeyboardWords] = {};
    const int32_t result = ReadAreaWords("KEYBOARD_DATA", words, kKeyboardWords);
    if (result != 0) {
        return result;
    }
    if (const KeyboardRoutine routine = keyboardRoutine.load(); routine != nullptr) {
        routine(words[0], words[1]);
    }
    return 0;
}

int32_t RegisterUsbHidDriver()
{
    return drv::RegisterControlDriver(kUsbHid, UsbHidIoctl);
}

int32_t RegisterMouseDriver()
{
    // 20 bytes for five words, created before the syscall that reads them is registered.
    OsCreateDataArea("MOUSE_DATA", kMouseWords * 4);
    OsRegisterDevice("MOUSE_DRV", MouseOpen, drv::ReadNothing, drv::WriteNothing, MouseIoctl,
                     drv::CloseNothing);
    return OsRegisterSyscall("SYSCALL_MOUSE", MouseSyscall);
}

int32_t RegisterUsbKeyboardDriver()
{
    OsCreateDataArea("KEYBOARD_DATA", kKeyboardWords * 4);
    OsRegisterSyscall("SYSCALL_KEYBOARD", KeyboardSyscall);
    return drv::RegisterControlDriver("KEYBOARD_DRV", KeyboardIoctl);
}

int32_t RegisterUsbMassDriver()
{
    return drv::RegisterControlDriver("USBHOSTMASS_DRV", UsbMassIoctl);
}

int32_t RegisterUsbPrinterDriver()
{
    return drv::RegisterControlDriver("USBHOSTPRN_DRV", UsbPrinterIoctl);
}
