#pragma once
// The registration functions that the kernel's driver start-up table runs, in
// its order: RTC, LCD, BOOT, SystemControl, Sound, Sbs, PowerManager, KeyPad,
// Mouse, Flash-ROM, SPIROM, LED, FileSystem, USB-HID, USB-Keyboard, Ethernet,
// USB-MASS, USB-PRN. No "SYSTIM_DRV" is registered on the PC.

#include "platform/drivers/FlashRomDriver.h"
#include "platform/drivers/KeypadDriver.h"
#include "platform/drivers/LcdDriver.h"
#include "platform/drivers/PowerManagerDriver.h"
#include "platform/drivers/RtcDriver.h"
#include "platform/drivers/SmallDrivers.h"
#include "platform/drivers/SmartBatteryDriver.h"
#include "platform/drivers/SoundDriver.h"
#include "platform/drivers/SpiRomDriver.h"
#include "platform/drivers/UsbDrivers.h"
