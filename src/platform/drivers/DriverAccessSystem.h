#pragma once
// Access functions of the system driver "SYSTEM_DRV", the pointer devices
// "MOUSE_DRV" and "KEYBOARD_DRV", the USB storage driver "USBHOSTMASS_DRV"
// and the LED driver "LED_DRV". Commands answer the close's result (-806 when
// the driver could not be opened).

#include "platform/drivers/DriverBlock.h"
#include "platform/drivers/UsbDrivers.h"

#include <cstdint>

// Around each 1 MiB block of a long memory pass.
int32_t SystemDrvBlockBegin();
int32_t SystemDrvBlockEnd();
int32_t MouseSetMode(int32_t value);
int32_t MouseSetHandler(MouseEventRoutine routine);
int32_t KeyboardSetHandler(KeyboardRoutine routine);
// Nothing happens when the driver cannot be opened.
void UsbMassSetHandler33(DriverRoutine routine);
void UsbMassSetHandler34(DriverRoutine routine);
// 1 on, 0 off; answers the open's negative code when the driver cannot be opened.
int32_t LedSetState(int32_t on);
