/*
 * Turns each battery request into a parameter block and one checked session on the battery driver.
 * Register reads carry a command word and the address of the caller's memory, so results arrive
 * there directly and the return value tells only success or failure.
 */
#include "platform/drivers/DriverAccessBattery.h"

#include "platform/drivers/DriverAccess.h"
#include "platform/drivers/DriverBlock.h"

namespace drv = lumidoc::drivers;

namespace {

constexpr const char* kBatteryName = "SBS_DRV";
constexpr int32_t kBatteryReadWord = 1, kBatteryReadBlock = 2, kBatteryGetEnable = 4, kBatterySetEnable = 5;

// Word 0 the command, words 1 and 2 the caller's buffer.
int32_t ReadRegister(int32_t code, int32_t command, void* buffer)
{
    uint8_t block[12]{};
    drv::SetBlockWord(block, 0, command);
    drv::SetBlockAddress(block, 1, buffer);
    return drv::DriverChecked(kBatteryName, "r", code, block);
}

} // namespace

int32_t SmartBatteryReadWord(int32_t command, int32_t* value)
{
    return ReadRegister(kBatteryReadWord, command, value);
}

int32_t SmartBatteryReadBlock(int32_t command, void* buffer)
{
    return ReadRegister(kBatteryReadBlock, command, buffer);
}

int32_t SmartBatteryGetEnable(int32_t* value)
{
    uint8_t block[8]{};
    // No command word precedes the address here, so it starts at word 0 and 8 bytes hold it.
    drv::SetBlockAddress(block, 0, value);
    return drv::DriverChecked(kBatteryName, "", kBatteryGetEnable, block);
}

int32_t SmartBatterySetEnable(int32_t value)
{
    uint8_t block[4]{};
    drv::SetBlockWord(block, 0, value);
    return drv::DriverChecked(kBatteryName, "", kBatterySetEnable, block);
}
