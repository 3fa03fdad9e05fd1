/*
 * Answers control calls by putting one power-manager value into word 0 of the caller's block, with
 * one code for each value. The interrupt handler attached at registration does no work, so values
 * are read during the ioctl call itself.
 */
#include "platform/drivers/FuncDriver.h"

#include "platform/drivers/DriverBlock.h"
#include "platform/drivers/PowerManagerDriver.h"
#include "platform/kernel/Kernel.h"

namespace drv = lumidoc::drivers;

namespace {

constexpr int32_t kFuncInterruptLevel = 9;

int32_t FuncInterrupt(int32_t /*argument*/)
{
    return 0;
}

} // namespace

int32_t FuncDriverIoctl(int32_t code, void* block)
{
    switch (code) {
    // The block is not touched for these codes, so its contents stay as the caller left them.
    case 48:
    case 49:
    case 50:
    case 51: // routines that nothing calls on the PC
    case 52: // the measurement switch has no effect on the PC
        return 0;
    case 65:
        drv::SetBlockWord(block, 0,
                          ReadPowerManagerScaled(&PowerManagerRecord::internalTemperature, 10000.0));
        return 0;
    case 66:
        drv::SetBlockWord(block, 0, ReadPowerManagerField(&PowerManagerRecord::stateCode));
        return 0;
    case 67:
        drv::SetBlockWord(block, 0, ReadPowerManagerField(&PowerManagerRecord::stateValue));
        return 0;
    case 68:
        drv::SetBlockWord(block, 0, ReadPowerManagerField(&PowerManagerRecord::hardwareVersion));
        return 0;
    default: // 53 to 64 and codes outside 48 to 68
        return -1;
    }
}

// The answer is that of attaching the interrupt handler, which comes after the driver's
// registration.
int32_t RegisterFuncDriver()
{
    drv::RegisterControlDriver("FUNC_DRV", FuncDriverIoctl);
    return drv::AttachInterruptHandler(kFuncInterruptEntry, kFuncInterruptLevel, FuncInterrupt);
}
