/*
 * Turns each power-manager request into one call of a shared DriverAccess helper, chosen by what
 * the request carries. Bare commands pass a null block, switches pass one word, the off handler
 * passes a routine, and the readings are queries that fill the caller's variable. No state is held
 * here, so the calls depend on each other only through the driver.
 */
#include "platform/drivers/DriverAccessPower.h"

#include "platform/drivers/DriverAccess.h"

namespace drv = lumidoc::drivers;

namespace {

constexpr const char* kPowerName = "POWMGR_DRV";
constexpr int32_t kOutput = 16, kPrepareOff = 40, kPowerOff = 48, kSetOffHandler = 49;
constexpr int32_t kSupplyState = 53, kInputLevel = 64, kBatteryLevel = 80, kChargeState = 112;
constexpr int32_t kSleep = 128, kSetLed = 192, kValue = 208, kTemperature = 209;
constexpr int32_t kStatus = 210, kArm = 224;

} // namespace

int32_t PowerManagerArm()
{
    return drv::DriverCommand(kPowerName, "w", kArm, nullptr);
}

int32_t PowerManagerSleep()
{
    return drv::DriverCommand(kPowerName, "w", kSleep, nullptr);
}

int32_t PowerManagerOutputOff()
{
    // Off and on share command code 16, and only the word sent with it, 0 here and 1 in
    // PowerManagerOutputOn, tells them apart.
    return drv::DriverWordCommand(kPowerName, "w", kOutput, 0);
}

int32_t PowerManagerOutputOn()
{
    return drv::DriverWordCommand(kPowerName, "w", kOutput, 1);
}

int32_t PowerManagerPrepareOff()
{
    return drv::DriverWordCommand(kPowerName, "a", kPrepareOff, 0);
}

int32_t PowerManagerSetOffHandler(DriverRoutine routine)
{
    return drv::DriverRoutineCommand(kPowerName, "w", kSetOffHandler, routine);
}

int32_t PowerManagerPowerOff()
{
    return drv::DriverWordCommand(kPowerName, "a", kPowerOff, 1);
}

int32_t PowerManagerReadInputLevel(int32_t* value)
{
    // On failure the variable keeps its old content, as with the other readings, so a caller must
    // check the result or set a default beforehand.
    return drv::DriverQuery(kPowerName, kInputLevel, value);
}

int32_t PowerManagerReadBatteryLevel(int32_t* value)
{
    return drv::DriverQuery(kPowerName, kBatteryLevel, value);
}

int32_t PowerManagerReadSupplyState(int32_t* value)
{
    return drv::DriverQuery(kPowerName, kSupplyState, value);
}

int32_t PowerManagerReadChargeState(int32_t* value)
{
    return drv::DriverQuery(kPowerName, kChargeState, value);
}

int32_t PowerManagerSetLed(int32_t value)
{
    uint8_t block[4]{};
    drv::SetBlockWord(block, 0, value);
    // DriverGuarded takes a ready block, hence the packing above. It hands on the open's own code
    // where the other commands answer -806.
    return drv::DriverGuarded(kPowerName, "w", kSetLed, block);
}

int32_t PowerManagerReadTemperature(int32_t* value)
{
    return drv::DriverQuery(kPowerName, kTemperature, value);
}

int32_t PowerManagerReadValue(int32_t* value)
{
    return drv::DriverQuery(kPowerName, kValue, value);
}

int32_t PowerManagerReadStatus(int32_t* value)
{
    return drv::DriverQuery(kPowerName, kStatus, value);
}
