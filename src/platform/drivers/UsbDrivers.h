#pragma once
// The USB drivers: "USBHID_DRV" (takes its settings and answers -1), the mouse
// "MOUSE_DRV" and keyboard "KEYBOARD_DRV" on top of it with their system calls,
// "USBHOSTMASS_DRV" and "USBHOSTPRN_DRV". No USB device exists on the PC; the
// system calls hand the contents of "MOUSE_DATA" and "KEYBOARD_DATA" to the
// routines the menu task stores.

#include <cstdint>

// The menu task's routines: five words of "MOUSE_DATA", two of "KEYBOARD_DATA".
using MouseEventRoutine = void (*)(int32_t, int32_t, int32_t, int32_t, int32_t);
using KeyboardRoutine = void (*)(int32_t, int32_t);

int32_t RegisterUsbHidDriver();
int32_t RegisterMouseDriver();
int32_t RegisterUsbKeyboardDriver();
int32_t RegisterUsbMassDriver();
int32_t RegisterUsbPrinterDriver();

int32_t MouseSyscall(void* arguments);
int32_t KeyboardSyscall(void* arguments);
