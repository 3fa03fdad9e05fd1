/*
 * Answers time requests by converting the PC's wall clock afresh, so no time is cached between
 * calls. Reads and ioctl 17 share one conversion that fills seven block words. Ioctl 50 keeps a
 * routine for the handler of interrupt entry 36; registration creates the device and attaches that
 * handler.
 */
#include "platform/drivers/RtcDriver.h"

#include "platform/drivers/DriverBlock.h"
#include "platform/kernel/Kernel.h"
#include "platform/os/Os.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace drv = lumidoc::drivers;
namespace os = lumidoc::os;

namespace {

constexpr int32_t kTimeWords = kRtcRecordBytes / 4;
constexpr int32_t kRtcInterruptLevel = 10;

// The routine that interrupt entry 36 calls (ioctl 50).
std::atomic<DriverRoutine> clockRoutine{nullptr};

// The block must have room for all 28 bytes. The clock is read once, so the seven words belong to
// the same second even when a minute or a year turns over during the copy.
void WriteLocalTime(void* block)
{
    const os::BrokenDownTime now = os::LocalTime(os::WallClockSeconds());
    const int32_t words[kTimeWords] = {now.year, now.month, now.day,   now.hour,
                                       now.minute, now.second, now.weekday};
    for (int32_t i = 0; i < kTimeWords; ++i) {
        drv::SetBlockWord(block, i, words[i]);
    }
}

int32_t RtcInterrupt(int32_t argument)
{
    drv::CallStoredRoutine(clockRoutine, argument);
    return 0;
}

int32_t RtcDriverWrite(int32_t /*position*/, const void* /*data*/, int32_t /*length*/)
{
    return 0; // the PC clock is not set
}

} // namespace

// The record is built whole and then cut to the caller's length: length 8 gives year and month,
// length 40 stops at 28. A null buffer or a length of 0 or less copies nothing and still answers
// 0.
int32_t RtcDriverRead(int32_t /*position*/, void* buffer, int32_t length)
{
    uint8_t record[kRtcRecordBytes];
    WriteLocalTime(record);
    if (buffer != nullptr && length > 0) {
        std::memcpy(buffer, record, std::min<size_t>(static_cast<size_t>(length), sizeof record));
    }
    return 0;
}

int32_t RtcDriverIoctl(int32_t code, void* block)
{
    switch (code) {
    case 16:
    case 32: // the seven words to set are read and dropped
    case 34:
    case 48:
    case 49:
    case 51:
        return 0;
    case 17:
        WriteLocalTime(block);
        return 0;
    case 33: // no alarm is ever set
        for (int32_t i = 0; i < kTimeWords; ++i) {
            drv::SetBlockWord(block, i, 0);
        }
        return 0;
    case 50:
        clockRoutine.store(drv::BlockRoutine<DriverRoutine>(block, 0));
        return 0;
    default:
        return -1;
    }
}

// Runs the new device through open, write, ioctl 34 and close before attaching the interrupt
// handler; a failed open or write returns early without attaching it.
int32_t RegisterRtcDriver()
{
    OsRegisterDevice("RTCDRV", drv::OpenNothing, RtcDriverRead, RtcDriverWrite,
                     RtcDriverIoctl, drv::CloseNothing);
    const int32_t handle = OsOpenDevice("RTCDRV", "w");
    if (handle < 0) {
        return kOsErrDeviceOpen;
    }
    uint8_t now[kRtcRecordBytes];
    WriteLocalTime(now);
    const int32_t written = OsWriteDevice(handle, now, sizeof now);
    if (written < 0) {
        OsCloseDevice(handle);
        return written;
    }
    OsIoctlDevice(handle, 34, nullptr);
    OsCloseDevice(handle);
    return drv::AttachInterruptHandler(kRtcInterruptEntry, kRtcInterruptLevel, RtcInterrupt);
}
