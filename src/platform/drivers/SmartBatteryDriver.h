#pragma once
// The Smart Battery driver "SBS_DRV": register reads answer fixed values (state
// of charge 100 %, run time to empty 900 minutes) once battery access is allowed.

#include <cstdint>

int32_t RegisterSbsDriver();
int32_t SmartBatteryDriverIoctl(int32_t code, void* block);
