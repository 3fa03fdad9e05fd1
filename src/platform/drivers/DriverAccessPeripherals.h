#pragma once
// Access functions of the real-time clock "RTCDRV", the keypad "KEYPAD_DRV",
// the system timer "SYSTIM_DRV" (not registered on the PC) and the flash
// memory "FLASHROM". Commands answer the close's result (-806 when the driver
// could not be opened).

#include "platform/drivers/DriverBlock.h"
#include "platform/drivers/FlashRomDriver.h"

#include <cstddef>
#include <cstdint>

// Reads the clock: year since 1900, month 0-11, day, hour, minute, second,
// weekday 0-6 (Sunday 0). 0 with the seven values stored, or the negative
// code of the open, read or close that failed, with the values left as they
// were.
int32_t RtcRead(int32_t* year, int32_t* month, int32_t* day, int32_t* hour, int32_t* minute,
                int32_t* second, int32_t* weekday);
// Answers the open's negative code when the driver cannot be opened, else the
// close's result.
int32_t RtcWrite(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                 int32_t second, int32_t weekday);
int32_t RtcHold();
int32_t RtcRelease();
// The routine runs from interrupt entry 36.
int32_t RtcSetInterruptHandler(DriverRoutine routine);

// The caller's copy of the keypad's key record.
struct KeypadKeys {
    int32_t word;
    uint8_t keys[8];
};
static_assert(sizeof(KeypadKeys) == 12);
static_assert(offsetof(KeypadKeys, keys) == 4);

int32_t KeypadSetRawMode();
int32_t KeypadClearRawMode();
// Fills the record; answers its word (0 when the keys could not be read).
int32_t KeypadReadKeys(KeypadKeys* record);
// The rotary-encoder count since the last call (0 when it could not be read).
int32_t KeypadReadState();
int32_t KeypadWriteSetting(int32_t value);
// The routine the driver calls with each changed key record (16 bytes).
using KeyRecordRoutine = int32_t (*)(const void* record, int32_t length);
int32_t KeypadSetHandler(KeyRecordRoutine routine);

int32_t SystemTimerStart();
int32_t SystemTimerStop();

// Programs length bytes of source at the flash offset destination. The
// open's negative code when the driver cannot be opened; when the driver
// answers 0 the close's result, else the driver's code (201, 202 or 204).
int32_t FlashRomProgram(const void* source, int32_t destination, int32_t length,
                        FlashProgressRoutine progress);
