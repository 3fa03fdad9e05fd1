#pragma once
// The function driver "FUNC_DRV": temperature, state code, value and hardware
// version of the measurement unit, read from the power-manager record (all 0
// on the PC, so the temperature checks of the tasks are skipped).

#include <cstdint>

inline constexpr int32_t kFuncInterruptEntry = 50;

int32_t RegisterFuncDriver();
int32_t FuncDriverIoctl(int32_t code, void* block);
