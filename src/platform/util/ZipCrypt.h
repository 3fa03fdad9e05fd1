#pragma once
// The traditional PKWARE encryption of ZIP members: three 32-bit keys started
// from the password and updated with every plain byte; a 12-byte encryption
// header precedes the member's data.

#include <cstddef>
#include <cstdint>

namespace lumidoc::util {

inline constexpr size_t kZipCryptHeaderSize = 12;

class ZipCrypt {
public:
    // Starts the keys from the password (null counts as empty).
    explicit ZipCrypt(const char* password);
    void EncryptBuffer(uint8_t* data, size_t length);
    void DecryptBuffer(uint8_t* data, size_t length);

private:
    uint8_t KeyStreamByte() const;
    void UpdateKeys(uint8_t plain);

    uint32_t keys_[3] = {0x12345678u, 0x23456789u, 0x34567890u};
};

} // namespace lumidoc::util
