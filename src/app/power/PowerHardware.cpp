/*
 * Puts the power manager's readings and outputs on top of the platform drivers. Reads either pass
 * on the driver's result or turn it into the manager's own values, and a ring of recent samples
 * gives a mean. The object remembers the display mode and backlight it was last given. Wake alarms
 * go through the real-time clock.
 */
#include "app/power/PowerHardware.h"

#include "platform/drivers/DriverAccessBattery.h"
#include "platform/drivers/DriverAccessDisplay.h"
#include "platform/drivers/DriverAccessPeripherals.h"
#include "platform/drivers/DriverAccessPower.h"
#include "platform/kernel/Kernel.h"
#include "platform/os/Os.h"

void PowerAveragingRing::Add(int32_t value)
{
    // Once the ring is full, writeIndex points at the oldest sample, which is overwritten.
    values[writeIndex] = value;
    valid[writeIndex] = 1;
    writeIndex = (writeIndex + 1) % kLength;
}

int32_t PowerAveragingRing::Mean() const
{
    // Summed in 64 bits so that large samples can't overflow. Slots not marked valid don't count,
    // an empty ring gives 0, and the division drops the fraction: 10, 10 and 11 give 10.
    int64_t sum = 0;
    int32_t count = 0;
    for (int32_t i = 0; i < kLength; ++i) {
        if (valid[i] != 0) {
            sum += values[i];
            ++count;
        }
    }
    return count == 0 ? 0 : static_cast<int32_t>(sum / count);
}

void PowerHardware::SetDisplayPowerMode(int32_t mode)
{
    // The driver is called only on a change of mode; SetBacklight, by contrast, sends every time.
    if (mode == displayPowerMode_) {
        return;
    }
    displayPowerMode_ = mode;
    SendDisplayPowerMode(mode);
}

void PowerHardware::SetBacklight(uint8_t value)
{
    backlight_ = value;
    SendBacklight(value);
}

void PowerHardware::SendDisplayPowerMode(int32_t mode)
{
    switch (mode) {
    case kDisplayPowerOff:
        LcdDisplayOff();
        break;
    case kDisplayPowerOn:
        LcdDisplayOn();
        break;
    case kDisplayPowerStandby:
        LcdDisplayDim();
        break;
    default:
        break;
    }
}

void PowerHardware::SendBacklight(uint8_t value)
{
    LcdSetBrightness(value);
}

int32_t PowerHardware::ReadBatteryVoltageSample(int32_t* millivolts)
{
    return PowerManagerReadBatteryLevel(millivolts);
}

int32_t PowerHardware::ReadAcInput()
{
    // Starts at 0 so that a read that stores nothing counts as no AC, as does any word other than
    // 1.
    int32_t connected = 0;
    PowerManagerReadSupplyState(&connected);
    return connected == 1 ? kAcNormal : kAcNone;
}

int32_t PowerHardware::ReadRawReading(int32_t* value)
{
    return PowerManagerReadChargeState(value);
}

int32_t PowerHardware::ReadTemperature(int32_t* value)
{
    return PowerManagerReadTemperature(value);
}

int32_t PowerHardware::ReadBatteryPresence(int32_t* value)
{
    return PowerManagerReadInputLevel(value);
}

void PowerHardware::SwitchOutputA(int32_t value)
{
    if (value != 0) {
        PowerManagerOutputOn();
    } else {
        PowerManagerOutputOff();
    }
}

void PowerHardware::SwitchOutputB(int32_t value)
{
    // The driver's word is inverted: 1 switches the output off.
    PowerManagerSetLed(value == 0 ? 1 : 0);
}

void PowerHardware::SwitchOutputC(int32_t value)
{
    SmartBatterySetEnable(value != 0 ? 1 : 0);
}

void PowerHardware::ProgramWakeAlarm(int32_t seconds)
{
    lumidoc::os::BrokenDownTime now{};
    if (RtcRead(&now.year, &now.month, &now.day, &now.hour, &now.minute, &now.second,
                &now.weekday) != 0) {
        return;
    }
    now.yearDay = 0;
    const int64_t nowSeconds = lumidoc::os::FromLocalTime(now);
    if (nowSeconds < 0) {
        return;
    }
    // Adding in seconds carries over hours, days and months: 23:59:30 plus 60 gives 00:00:30 on
    // the next day.
    const lumidoc::os::BrokenDownTime alarm = lumidoc::os::LocalTime(nowSeconds + seconds);
    RtcWrite(alarm.year, alarm.month, alarm.day, alarm.hour, alarm.minute, alarm.second,
             alarm.weekday);
    RtcRelease(); // enables the alarm
}

void PowerHardware::EnterStandby()
{
    // The system timer stays stopped across the sleep and starts again once PowerManagerSleep
    // returns.
    SystemTimerStop();
    PowerManagerSleep();
    SystemTimerStart();
    OsNoOperation();
}
