/*
 * Encrypts and decrypts ZIP member bytes in place by XOR with a key stream. The constructor mixes
 * the password into the keys; after that each byte draws a key byte and feeds its plain value
 * back. A buffer may be split over several calls, but its bytes must come in order.
 */
#include "platform/util/ZipCrypt.h"

#include <zlib.h>

namespace lumidoc::util {
namespace {

uint32_t CrcStep(uint32_t crc, uint8_t byte)
{
    static const z_crc_t* const table = get_crc_table();
    return static_cast<uint32_t>(table[(crc ^ byte) & 0xFFu]) ^ (crc >> 8);
}

} // namespace

ZipCrypt::ZipCrypt(const char* password)
{
    for (const char* p = password; p != nullptr && *p != '\0'; ++p) {
        UpdateKeys(static_cast<uint8_t>(*p));
    }
}

uint8_t ZipCrypt::KeyStreamByte() const
{
    const uint32_t temp = (keys_[2] | 2u) & 0xFFFFu;
    return static_cast<uint8_t>((temp * (temp ^ 1u)) >> 8);
}

void ZipCrypt::UpdateKeys(uint8_t plain)
{
    keys_[0] = CrcStep(keys_[0], plain);
    keys_[1] = (keys_[1] + (keys_[0] & 0xFFu)) * 134775813u + 1u;
    keys_[2] = CrcStep(keys_[2], static_cast<uint8_t>(keys_[1] >> 24));
}

void ZipCrypt::EncryptBuffer(uint8_t* data, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        const uint8_t key = KeyStreamByte();
        // The plain byte must enter the keys before the XOR overwrites it.
        UpdateKeys(data[i]);
        data[i] ^= key;
    }
}

void ZipCrypt::DecryptBuffer(uint8_t* data, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        data[i] ^= KeyStreamByte();
        UpdateKeys(data[i]);
    }
}

} // namespace lumidoc::util
