#pragma once
// HMAC-MD5 in two forms: the login's own, whose MD5 inputs end at their
// first zero byte (what existing controllers compute), and the standard
// one of RFC 2104 (what RFC 2195 clients compute); and the hexadecimal
// text of a digest.

#include "remote/core/server/Md5Digest.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

inline constexpr size_t kHmacMd5BlockBytes = 64;

// 0 and the digest, or -1 when the key is longer than 64 characters or the
// data longer than 64 bytes.
int HmacMd5String(Md5Value& digest, std::string_view key, std::span<const uint8_t> data);

// RFC 2104 HMAC-MD5 (a key over 64 bytes is hashed first).
Md5Value HmacMd5(std::string_view key, std::span<const uint8_t> data);

// 32 lower-case hexadecimal digits, high nibble first, zero-terminated.
std::array<char, 33> HexDigest(const Md5Value& digest);
