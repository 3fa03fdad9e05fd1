/*
 * Answers the control codes of five devices, mostly with fixed results. The Ethernet driver alone
 * keeps state here: ioctl 18 stores a routine, and the handler attached at entry 52 passes its
 * argument on to it.
 */
#include "platform/drivers/SmallDrivers.h"

#include "platform/drivers/DriverBlock.h"
#include "platform/kernel/Kernel.h"

#include <atomic>

namespace drv = lumidoc::drivers;

namespace {

// Nine 32-bit words; the power-manager driver reads word 0 and rewrites word 1.
constexpr int32_t kLedDataBytes = 36;
constexpr int32_t kEthernetLevel = 9;

// The routine that interrupt entry 52 calls (ioctl 18).
std::atomic<DriverRoutine> ethernetRoutine{nullptr};

int32_t BootIoctl(int32_t code, void* block)
{
    switch (code) {
    case 16:
    case 17: // two words are read and ignored
        return 0;
    case 18:
        drv::SetBlockWord(block, 0, 1);
        return 0;
    default:
        return -1;
    }
}

int32_t SystemIoctl(int32_t code, void* /*block*/)
{
    return code == 33 || code == 34 ? 0 : -1;
}

// LED and file-system requests have no effect on the PC.
int32_t RefuseIoctl(int32_t /*code*/, void* /*block*/)
{
    return -1;
}

int32_t EthernetIoctl(int32_t code, void* block)
{
    switch (code) {
    case 18:
        ethernetRoutine.store(drv::BlockRoutine<DriverRoutine>(block, 0));
        return 0;
    case 19: // word 0 is read and ignored
    case 48:
    case 49:
        return 0;
    default:
        return -1;
    }
}

// The handler stays attached while ioctl 18 swaps the routine, possibly on another thread, which
// is why the routine sits in an atomic.
int32_t EthernetInterrupt(int32_t argument)
{
    drv::CallStoredRoutine(ethernetRoutine, argument);
    return 0;
}

} // namespace

int32_t RegisterBootDriver()
{
    return drv::RegisterControlDriver("BOOT_DRV", BootIoctl);
}

int32_t RegisterSystemDriver()
{
    return drv::RegisterControlDriver("SYSTEM_DRV", SystemIoctl);
}

// The data area has to exist before ioctl 192 of the power-manager driver opens it by name, so
// this registration must come before such a request.
int32_t RegisterLedDriver()
{
    OsCreateDataArea("LED_DATA", kLedDataBytes);
    return drv::RegisterControlDriver("LED_DRV", RefuseIoctl);
}

int32_t RegisterFileSystemDriver()
{
    return drv::RegisterControlDriver("FILESYSTEM", RefuseIoctl);
}

int32_t RegisterEthernetDriver()
{
    drv::RegisterControlDriver("ETHERDRV", EthernetIoctl);
    return drv::AttachInterruptHandler(kEthernetInterruptEntry, kEthernetLevel, EthernetInterrupt);
}
