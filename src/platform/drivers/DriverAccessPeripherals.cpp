/*
 * Carries requests to the clock, keypad, system timer and flash drivers, each access opening its
 * driver by name, making one request and closing it again. Plain commands go through the
 * DriverCommand family of helpers, while RtcRead and FlashRomProgram hold a DriverSession
 * themselves because they weigh several results against each other. Arguments and answers travel
 * as big-endian words packed and unpacked with the DriverBlock functions. Nothing is kept here
 * between calls.
 */
#include "platform/drivers/DriverAccessPeripherals.h"

#include "platform/drivers/DriverAccess.h"
#include "platform/drivers/KeypadDriver.h"
#include "platform/drivers/RtcDriver.h"

#include <cstring>

namespace drv = lumidoc::drivers;

namespace {

constexpr const char* kClockName = "RTCDRV";
constexpr const char* kKeypadName = "KEYPAD_DRV";
constexpr const char* kTimerName = "SYSTIM_DRV";
constexpr int32_t kClockWrite = 32, kClockRelease = 48, kClockHold = 49, kClockRoutine = 50;
constexpr int32_t kRawModeOn = 2, kRawModeOff = 3, kReadKeys = 5, kReadState = 20;
constexpr int32_t kWriteSetting = 22, kKeypadRoutine = 23;
constexpr int32_t kTimerStart = 48, kTimerStop = 49, kFlashProgram = 21;
constexpr int32_t kClockWords = kRtcRecordBytes / 4;

} // namespace

int32_t RtcRead(int32_t* year, int32_t* month, int32_t* day, int32_t* hour, int32_t* minute,
                int32_t* second, int32_t* weekday)
{
    uint8_t record[kRtcRecordBytes]{};
    drv::DriverSession session(kClockName, "r");
    if (!session.IsOpen()) {
        return session.OpenResult();
    }
    const int32_t read = session.Read(record, sizeof record);
    // Closed before the read's result is looked at, so a failed read also ends the session in
    // order. The read's code is reported ahead of the close's.
    const int32_t closed = session.Close();
    if (read < 0) {
        return read;
    }
    if (closed != 0) {
        return closed;
    }
    // The order of the pointers is the record's layout: word 0 is the year and word 6, at byte 24,
    // the weekday. The caller's variables are written only from here on, once read and close have
    // both succeeded.
    int32_t* const values[kClockWords] = {year, month, day, hour, minute, second, weekday};
    for (int32_t i = 0; i < kClockWords; ++i) {
        *values[i] = drv::BlockWord(record, i);
    }
    return 0;
}

int32_t RtcWrite(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                 int32_t second, int32_t weekday)
{
    const int32_t values[kClockWords] = {year, month, day, hour, minute, second, weekday};
    uint8_t record[kRtcRecordBytes]{};
    // Packs the words in the order in which RtcRead unpacks them, so the two lists must change
    // together.
    for (int32_t i = 0; i < kClockWords; ++i) {
        drv::SetBlockWord(record, i, values[i]);
    }
    return drv::DriverGuarded(kClockName, "w", kClockWrite, record);
}

int32_t RtcHold()
{
    return drv::DriverCommand(kClockName, "w", kClockHold, nullptr);
}

int32_t RtcRelease()
{
    return drv::DriverCommand(kClockName, "w", kClockRelease, nullptr);
}

int32_t RtcSetInterruptHandler(DriverRoutine routine)
{
    return drv::DriverRoutineCommand(kClockName, "w", kClockRoutine, routine);
}

int32_t KeypadSetRawMode()
{
    return drv::DriverCommand(kKeypadName, "w", kRawModeOn, nullptr);
}

int32_t KeypadClearRawMode()
{
    return drv::DriverCommand(kKeypadName, "w", kRawModeOff, nullptr);
}

int32_t KeypadReadKeys(KeypadKeys* record)
{
    // The command's result is not passed on. The record starts as zeros, which is what the caller
    // receives when the driver leaves it unfilled.
    KeypadRecord keys{};
    drv::DriverCommand(kKeypadName, "r", kReadKeys, &keys);
    record->word = keys.word0;
    std::memcpy(record->keys, keys.keys, sizeof record->keys);
    return keys.word0;
}

int32_t KeypadReadState()
{
    uint8_t block[4]{};
    drv::DriverCommand(kKeypadName, "r", kReadState, block);
    return drv::BlockWord(block, 0);
}

int32_t KeypadWriteSetting(int32_t value)
{
    return drv::DriverWordCommand(kKeypadName, "r", kWriteSetting, value);
}

int32_t KeypadSetHandler(KeyRecordRoutine routine)
{
    return drv::DriverRoutineCommand(kKeypadName, "r", kKeypadRoutine, routine);
}

int32_t SystemTimerStart()
{
    return drv::DriverCommand(kTimerName, "w", kTimerStart, nullptr);
}

int32_t SystemTimerStop()
{
    return drv::DriverCommand(kTimerName, "w", kTimerStop, nullptr);
}

int32_t FlashRomProgram(const void* source, int32_t destination, int32_t length,
                        FlashProgressRoutine progress)
{
    // Six words: the source address in words 0 and 1, the destination in 2, the length in 3 and
    // the progress routine in 4 and 5. Source and routine must stay valid at least until the
    // control call returns.
    uint8_t block[24]{};
    drv::SetBlockAddress(block, 0, source);
    drv::SetBlockWord(block, 2, destination);
    drv::SetBlockWord(block, 3, length);
    drv::SetBlockRoutine(block, 4, progress);
    drv::DriverSession session("FLASHROM", "w");
    if (!session.IsOpen()) {
        return session.OpenResult();
    }
    const int32_t answer = session.Control(kFlashProgram, block);
    const int32_t closed = session.Close();
    // The driver's own code outranks the close's: an answer of 202 is returned as 202 whatever the
    // close gave.
    return answer == 0 ? closed : answer;
}
