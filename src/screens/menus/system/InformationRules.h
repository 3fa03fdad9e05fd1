#pragma once
// The callbacks of the information screens beside the landed product and
// battery texts: the service-key selector, the option module's "VLS" row,
// the service-only "Battery current" label, the screen pictures of the
// battery pages and the firmware update's preparation. Menu task only.

#include <cstdint>

// The switchers of the service keys: 0 (the service view) with service
// information, 1 (the plain one) otherwise.
uint8_t SelectServiceKey();

// "VLS" and "Valid" (CalibratePowerMeter 10 reads 1) or "Invalid" while the
// option module is fitted; empty without it.
int32_t GetVlsLabel(char* buffer);
int32_t GetVlsText(char* buffer);
// "Battery current" with service information, else empty.
int32_t GetBatteryCurrentLabel(char* buffer);

// "Screen\nImage \nSave  " of the battery pages: File 1 = 3 (summary) or
// 4 (registers).
void SaveBatteryInfoScreen();
void SaveBatteryRegisterScreen();

// "Firmware\nUpdate": the second file dialog's listing option cleared, the
// file screen prepared and the firmware files listed (File 25 = 16).
void PrepareFirmwareUpdate();
