/*
 * Sends mode words, on/off states and callback routines to the system, mouse, keyboard, USB
 * storage and LED drivers. Most requests use a DriverAccess helper and return its result. The two
 * USB storage handlers share SetUsbMassHandler, which differs in reporting nothing to its caller.
 */
#include "platform/drivers/DriverAccessSystem.h"

#include "platform/drivers/DriverAccess.h"

namespace drv = lumidoc::drivers;

namespace {

constexpr const char* kSystemName = "SYSTEM_DRV";
constexpr const char* kMouseName = "MOUSE_DRV";
constexpr const char* kUsbMassName = "USBHOSTMASS_DRV";
constexpr int32_t kBlockEnd = 33, kBlockBegin = 34;
constexpr int32_t kMouseHandler = 23, kMouseMode = 32, kKeyboardHandler = 1;
constexpr int32_t kUsbMassHandler33 = 33, kUsbMassHandler34 = 34, kLedState = 193;

void SetUsbMassHandler(int32_t code, DriverRoutine routine)
{
    drv::DriverSession session(kUsbMassName, "w");
    if (session.IsOpen()) {
        // Eight bytes, because a routine's address fills two 32-bit words even though it is a
        // single argument.
        uint8_t block[8]{};
        drv::SetBlockRoutine(block, 0, routine);
        // The answer is dropped: the function returns nothing, so a caller cannot learn whether
        // the routine was accepted.
        session.Control(code, block);
    }
}

} // namespace

int32_t SystemDrvBlockBegin()
{
    return drv::DriverWordCommand(kSystemName, "w", kBlockBegin, 0);
}

int32_t SystemDrvBlockEnd()
{
    return drv::DriverWordCommand(kSystemName, "w", kBlockEnd, 0);
}

int32_t MouseSetMode(int32_t value)
{
    return drv::DriverWordCommand(kMouseName, "w", kMouseMode, value);
}

int32_t MouseSetHandler(MouseEventRoutine routine)
{
    return drv::DriverRoutineCommand(kMouseName, "w", kMouseHandler, routine);
}

int32_t KeyboardSetHandler(KeyboardRoutine routine)
{
    return drv::DriverRoutineCommand("KEYBOARD_DRV", "w", kKeyboardHandler, routine);
}

void UsbMassSetHandler33(DriverRoutine routine)
{
    SetUsbMassHandler(kUsbMassHandler33, routine);
}

void UsbMassSetHandler34(DriverRoutine routine)
{
    SetUsbMassHandler(kUsbMassHandler34, routine);
}

int32_t LedSetState(int32_t on)
{
    uint8_t block[4]{};
    drv::SetBlockWord(block, 0, on);
    // DriverGuarded lets the open's own code through, so a caller can see why the LED driver did
    // not open.
    return drv::DriverGuarded("LED_DRV", "w", kLedState, block);
}
