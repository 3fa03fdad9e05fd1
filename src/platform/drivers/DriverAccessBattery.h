#pragma once
// Access functions of the Smart Battery driver "SBS_DRV" (register codes of the
// Smart Battery Data standard). Each answers -1 when the open fails or
// the driver answers below 0, else 0.

#include <cstdint>

// The driver stores the register's value through value.
int32_t SmartBatteryReadWord(int32_t command, int32_t* value);
// The driver fills the buffer (a text register).
int32_t SmartBatteryReadBlock(int32_t command, void* buffer);
int32_t SmartBatteryGetEnable(int32_t* value);
// 1 allows register reads, 0 stops them.
int32_t SmartBatterySetEnable(int32_t value);
