// Byte order of device control argument blocks: 16- and 32-bit values are stored
// most significant byte first whatever the host's order.
#include "platform/kernel/Kernel.h"

uint16_t OsReadBE16(const uint8_t* bytes, uint16_t* value)
{
    // The first byte is the high one: 0x12, 0x34 gives 0x1200 | 0x34 = 0x1234.
    const auto result = static_cast<uint16_t>((bytes[0] << 8) | bytes[1]);
    *value = result;
    return result;
}

int32_t OsWriteBE16(uint16_t value, uint8_t* bytes)
{
    bytes[0] = static_cast<uint8_t>(value >> 8);
    // The cast keeps the low eight bits, so 0x1234 is stored as 0x12, 0x34.
    bytes[1] = static_cast<uint8_t>(value);
    return kOsOk;
}

uint32_t OsReadBE32(const uint8_t* bytes, uint32_t* value)
{
    // Each byte is widened to unsigned 32 bits before the shift; as a plain int, a first byte of
    // 0x80 or more would be shifted into the sign bit.
    const uint32_t result = (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) |
                            (uint32_t{bytes[2]} << 8) | uint32_t{bytes[3]};
    *value = result;
    return result;
}

int32_t OsWriteBEU32(uint32_t value, uint8_t* bytes)
{
    bytes[0] = static_cast<uint8_t>(value >> 24);
    bytes[1] = static_cast<uint8_t>(value >> 16);
    bytes[2] = static_cast<uint8_t>(value >> 8);
    bytes[3] = static_cast<uint8_t>(value);
    return kOsOk;
}

int32_t OsWriteBE32(int32_t value, uint8_t* bytes)
{
    // The conversion keeps the two's complement bits: -2 becomes 0xFFFFFFFE and is stored as FF FF
    // FF FE.
    return OsWriteBEU32(static_cast<uint32_t>(value), bytes);
}

int32_t OsReadByte(const uint8_t* source, uint8_t* destination)
{
    *destination = *source;
    return *destination;
}

int32_t OsWriteByte(uint8_t value, uint8_t* destination)
{
    *destination = value;
    return kOsOk;
}

int32_t OsIsWireOrderNative()
{
    // A fixed answer, not a test of the host; the shifts above work on values and give the same
    // bytes on any host.
    return 0;
}
