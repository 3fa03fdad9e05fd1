#pragma once
// MD5 message digest (RFC 1321), computed in steps, and the zero-terminated
// form the command server's login uses.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

using Md5Value = std::array<uint8_t, 16>;

class Md5Digest {
public:
    void Update(std::span<const uint8_t> data);
    // The digest of everything given so far; the object starts again.
    Md5Value Final();

private:
    void Transform(const uint8_t* block);

    std::array<uint32_t, 4> state_ = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u};
    uint64_t byteCount_ = 0;
    std::array<uint8_t, 64> block_ {};
};

// The MD5 digest of the bytes of text up to, not including, its first zero
// byte (or all of them when it holds none).
Md5Value Md5String(std::span<const uint8_t> text);
