#pragma once
// Access functions of the instrument drivers "OPM_DRV" (the optical power
// meter, whose commands are the characters '0' to 'H'), "FUNC_DRV" and
// "EEPROM". The inbound link's functions are in DriverAccessInbound.h.

#include "platform/drivers/DriverBlock.h"

#include <cstdint>

// Register transfers: start word, count of 16-bit words and the caller's
// array. Each answers the driver's answer (the count moved, or -1).
int32_t OpmDrvModbusRead(int32_t start, int32_t count, uint16_t* buffer);
int32_t OpmDrvModbusWrite(int32_t start, int32_t count, uint16_t* buffer);
int32_t OpmDrvReadWord8000(int32_t start, int32_t count, uint16_t* buffer);
int32_t OpmDrvWriteWord8000(int32_t start, int32_t count, uint16_t* buffer);
int32_t OpmDrvReadBank7000(int32_t start, int32_t count, uint16_t* buffer);
int32_t OpmDrvWriteBank7000(int32_t start, int32_t count, uint16_t* buffer);
int32_t OpmDrvReadBank6000(int32_t start, int32_t count, uint16_t* buffer);
int32_t OpmDrvWriteBank6000(int32_t start, int32_t count, uint16_t* buffer);
// Commits the banks to "SUBSYSTEM.INI"; the driver's answer.
int32_t OpmDrvSaveBanks();

// Each stores the word the driver gives (0 when it gave none). The first two
// answer the open's result (the handle, or its negative code), the
// temperature (ten-thousandths of a degree) the close's result.
int32_t FuncDrvReadHardwareVersion(int32_t* value);
int32_t FuncDrvReadStateCode(int32_t* value);
int32_t FuncDrvReadTemperature(int32_t* value);
// True when the internal temperature reads below -11.9999 degrees (the light
// source then needs a warm-up first). A failed read counts as not below.
bool IsTemperatureBelowLimit();
int32_t FuncDrvSetAcqHandler(DriverRoutine routine);
int32_t FuncDrvSetOpmHandler(DriverRoutine routine);
// 1 before and 0 after a measurement.
int32_t FuncDrvWriteSwitch(int32_t value);

// 1 when the stored checksum matches, 0 otherwise or when the open fails.
int32_t EepromVerifyChecksum();
// 1 when the checksum was stored and the image committed, else 0.
int32_t EepromStoreChecksum();
// The 16-bit word at the word address, or 0 when it cannot be read.
int32_t EepromReadWord(int32_t address);
// 1 when the word was written, else 0.
int32_t EepromWriteWord(int32_t address, int32_t value);
