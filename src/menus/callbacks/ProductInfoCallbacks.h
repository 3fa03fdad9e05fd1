#pragma once
// Callbacks of the product-information screen: the text boxes of the main
// unit, OTDR unit, option module and version groups (each writes the whole
// text into a kCallbackTextBytes buffer and returns its length; service rows
// and rows whose condition fails write an empty text), the service-key
// switchers and the screen-picture save. Menu task only.

#include <cstdint>

// ---- Main unit ----
int32_t GetProductModelText(char* buffer); // System 9
int32_t GetProductSerialText(char* buffer); // System 10
int32_t GetProductSuffixText(char* buffer); // System 2
int32_t GetMacAddressText(char* buffer); // System 30
// Service rows: the labels "Board Ver." and "FPGA Ver.", the power-management
// board value ("%d", -1 when the driver fails) and System 32 as "%01x.%02x".
int32_t GetBoardVersionLabel(char* buffer);
int32_t GetBoardVersionText(char* buffer);
int32_t GetFpgaVersionLabel(char* buffer);
int32_t GetFpgaVersionText(char* buffer);

// ---- OTDR unit ----
int32_t GetOtdrUnitModelText(char* buffer); // CalibrateOTDR 174
int32_t GetOtdrUnitSerialText(char* buffer); // CalibrateOTDR 175
int32_t GetOtdrUnitSuffixText(char* buffer); // CalibrateOTDR 176
// The light-source wavelength lines 0 to 3 of the unit type; empty without a
// unit or for a slot the type does not have.
int32_t GetOtdrWavelengthText0(char* buffer);
int32_t GetOtdrWavelengthText1(char* buffer);
int32_t GetOtdrWavelengthText2(char* buffer);
int32_t GetOtdrWavelengthText3(char* buffer);
// Service row: the function driver's hardware version word when a unit is
// present.
int32_t GetOtdrUnitFpgaLabel(char* buffer);
int32_t GetOtdrUnitFpgaText(char* buffer);

// ---- Option module ----
// Each label shows only beside a non-empty value.
int32_t GetOptionModelLabel(char* buffer);
int32_t GetOptionModelText(char* buffer); // CalibratePowerMeter 102
int32_t GetOptionSerialLabel(char* buffer);
int32_t GetOptionSerialText(char* buffer); // CalibratePowerMeter 103
int32_t GetOptionSuffixLabel(char* buffer);
int32_t GetOptionSuffixText(char* buffer); // CalibratePowerMeter 111
// "Power Meter Type" and the type (CalibratePowerMeter 0) of a fitted module.
int32_t GetPowerMeterTypeLabel(char* buffer);
int32_t GetPowerMeterTypeText(char* buffer);
// Service rows: the module's firmware and build-date texts.
int32_t GetOptionFirmwareLabel(char* buffer);
int32_t GetOptionFirmwareText(char* buffer);
int32_t GetOptionBuildDateLabel(char* buffer);
int32_t GetOptionBuildDateText(char* buffer);

// ---- Version information ----
int32_t GetFirmwareVersionText(char* buffer); // System 4
int32_t GetFirmwareDateText(char* buffer); // System 5

// ---- Switchers ----
// 0 (first child) with service information, 1 otherwise.
uint16_t IsNotServiceMode();
// 1 with service information, 0 otherwise.
uint16_t SelectByServiceMode();
// 1 when the service mode alone (System 0) reads 1.
uint16_t IsSystemFunction0Set();

// "Screen Image Save": replaces DATA/ProductInfo/SystemInfo.bmp with a
// picture of the screen, making the folder with its parents first.
void SaveProductInfoScreen();
