#pragma once
// Drivers with no device behind them on the PC: "BOOT_DRV", "SYSTEM_DRV",
// "LED_DRV" (with the data area "LED_DATA"), "FILESYSTEM" and "ETHERDRV".

#include <cstdint>

inline constexpr int32_t kEthernetInterruptEntry = 52;

int32_t RegisterBootDriver();
int32_t RegisterSystemDriver();
int32_t RegisterLedDriver();
int32_t RegisterFileSystemDriver();
int32_t RegisterEthernetDriver();
