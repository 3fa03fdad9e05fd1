#pragma once
// The serial ROM driver "SPIROM": two banks of 1024 bytes read and checked in
// 16-bit words (most significant byte first). Writes are accepted and dropped.

#include <cstdint>

int32_t RegisterSpiRomDriver();
int32_t SpiRomDriverIoctl(int32_t code, void* block);
