#pragma once
// Access functions of the power-manager driver "POWMGR_DRV". Commands answer
// the close's result (-806 when the driver could not be opened); the reads
// are queries: 0 with the value stored, or -1 with the value left as it was.

#include "platform/drivers/DriverBlock.h"

#include <cstdint>

int32_t PowerManagerArm();
int32_t PowerManagerSleep();
int32_t PowerManagerOutputOff();
int32_t PowerManagerOutputOn();
int32_t PowerManagerPrepareOff();
// The routine that runs when the unit is to be switched off.
int32_t PowerManagerSetOffHandler(DriverRoutine routine);
// On the PC the process ends here.
int32_t PowerManagerPowerOff();
// Supply input and battery levels in thousandths.
int32_t PowerManagerReadInputLevel(int32_t* value);
int32_t PowerManagerReadBatteryLevel(int32_t* value);
// 1 on external supply.
int32_t PowerManagerReadSupplyState(int32_t* value);
int32_t PowerManagerReadChargeState(int32_t* value);
// Answers the open's negative code when the driver cannot be opened.
int32_t PowerManagerSetLed(int32_t value);
// Ten-thousandths.
int32_t PowerManagerReadTemperature(int32_t* value);
int32_t PowerManagerReadValue(int32_t* value);
int32_t PowerManagerReadStatus(int32_t* value);
