#include "platform/drivers/PowerManagerDriver.h"

#include "platform/drivers/DriverBlock.h"
#include "platform/kernel/Kernel.h"
#include "platform/os/Os.h"

#include <cstdio>
#include <cstring>
#include <mutex>

namespace drv = lumidoc::drivers;

namespace {

constexpr int32_t kPowerManagerInterruptLevel = 12;
constexpr int32_t kRecordAreaBytes = 80;
constexpr int32_t kNoHandle = 0; // handle words are at least 1 << 16

PowerManagerRecord record{};
// The handle taken by the last GetPowerManagerRecord.
std::atomic<int32_t> recordHandle{kNoHandle};
std::once_flag recordAreaCreated;

// The routine that interrupt entry 48 calls (ioctl 49): the power-off task's.
std::atomic<DriverRoutine> powerOffRoutine{nullptr};
// What ioctl 48 does: the exit status, or a new start of the program.
std::atomic<int32_t> powerOffStatus{0};
std::atomic<bool> restartAfterPowerOff{false};

void CloseRecordHandle(int32_t handle)
{
    if (handle != kNoHandle) {
        OsCloseDataArea(handle);
    }
}

int32_t PowerOffInterrupt(int32_t argument)
{
    drv::CallStoredRoutine(powerOffRoutine, argument);
    return 0;
}

// Stores 1 - on in word 1 of "LED_DATA".
void SetLedWord(int32_t on)
{
    const int32_t handle = OsOpenDataArea("LED_DATA", "w");
    int32_t word0 = 0;
    const int32_t word1 = 1 - on;
    if (OsReadDataArea(handle, &word0, sizeof word0) == 0) {
        OsWriteDataArea(handle, &word1, sizeof word1);
    }
    OsCloseDataArea(handle);
}

[[noreturn]] void PowerOff()
{
    // Buffered file output is all that is left to persist; the power-off
    // sequence has saved everything else. Other threads may still run, so the
    // process ends without running exit handlers.
    std::fflush(nullptr);
    if (restartAfterPowerOff.load()) {
        const int failed = lumidoc::os::RestartProgram();
        std::fprintf(stderr, "lumidoc: the program could not be started again (%s); start it again by hand\n",
                     std::strerror(-failed));
        std::fflush(stderr);
        lumidoc::os::EndProcess(1);
    }
    lumidoc::os::EndProcess(powerOffStatus.load());
}

} // namespace

PowerManagerRecord* GetPowerManagerRecord()
{
    std::call_once(recordAreaCreated, [] { OsCreateDataArea("POWMGR_DATA", kRecordAreaBytes); });
    const int32_t handle = OsOpenDataArea("POWMGR_DATA", "w");
    // A handle left by a caller on another thread is closed here, so none leaks.
    CloseRecordHandle(recordHandle.exchange(handle > 0 ? handle : kNoHandle));
    return &record;
}

void ReleasePowerManagerRecord()
{
    CloseRecordHandle(recordHandle.exchange(kNoHandle));
}

int32_t ReadPowerManagerScaled(double PowerManagerRecord::*field, double scale)
{
    return static_cast<int32_t>(ReadPowerManagerField(field) * scale);
}

int32_t SetSupplyState(int32_t value)
{
    StoreRecordField(GetPowerManagerRecord()->externalSupply, value);
    ReleasePowerManagerRecord();
    return 0;
}

void RaisePowerOffInterrupt()
{
    drv::CallInterruptHandler(kPowerOffInterruptEntry, 0);
}

void SetPowerOffStatus(int32_t status)
{
    powerOffStatus.store(status);
}

void SetRestartAfterPowerOff(bool restart)
{
    restartAfterPowerOff.store(restart);
}

int32_t PowerManagerDriverIoctl(int32_t code, void* block)
{
    switch (code) {
    case 16:
    case 176: // word 0 is read and ignored
    case 40:
    case 128:
    case 144:
    case 96:
        return 0;
    case 48:
        PowerOff();
    case 49:
        powerOffRoutine.store(drv::BlockRoutine<DriverRoutine>(block, 0));
        return -1;
    case 53:
        drv::SetBlockWord(block, 0, ReadPowerManagerField(&PowerManagerRecord::externalSupply));
        return 0;
    case 64:
        drv::SetBlockWord(block, 0, ReadPowerManagerScaled(&PowerManagerRecord::inputLevel, 1000.0));
        return 0;
    case 80:
        drv::SetBlockWord(block, 0, ReadPowerManagerScaled(&PowerManagerRecord::batteryLevel, 1000.0));
        return 0;
    case 112:
        drv::SetBlockWord(block, 0, 1);
        return 0;
    case 192:
        SetLedWord(drv::BlockWord(block, 0));
        return -1;
    case 208:
        drv::SetBlockWord(block, 0, ReadPowerManagerField(&PowerManagerRecord::value));
        return 0;
    case 209:
        drv::SetBlockWord(block, 0, ReadPowerManagerScaled(&PowerManagerRecord::temperatureScale, 10000.0));
        return 0;
    case 210:
        drv::SetBlockWord(block, 0, static_cast<int32_t>(ReadPowerManagerField(&PowerManagerRecord::status)));
        return 0;
    default:
        return -1;
    }
}

int32_t RegisterPowerManagerDriver()
{
    drv::RegisterControlDriver("POWMGR_DRV", PowerManagerDriverIoctl);
    return drv::AttachInterruptHandler(kPowerOffInterruptEntry, kPowerManagerInterruptLevel, PowerOffInterrupt);
}
