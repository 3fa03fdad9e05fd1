#pragma once
// The EEPROM driver "EEPROM": 2-byte transfers (most significant byte first)
// of the words of "EEPROM.INI", erase, and a checksum that commits the image.
//
// The checksum is the 16-bit sum (carries dropped) of words 0 to 998 and lives
// in word 999, the last word of the image, outside every calibration word, so
// that all calibration words round-trip. Only the checksum store (ioctl 17)
// writes "EEPROM.INI".

#include <cstdint>

inline constexpr int32_t kEepromChecksumWord = 999;

int32_t RegisterEepromDriver();
// Position in bytes (word index x 2); the length must be 2.
int32_t EepromDriverRead(int32_t position, void* buffer, int32_t length);
int32_t EepromDriverWrite(int32_t position, const void* data, int32_t length);
int32_t EepromDriverIoctl(int32_t code, void* block);
// The sum of words 0 to 998 as read through the driver.
uint16_t EepromChecksum();
