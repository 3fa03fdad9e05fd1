#include "remote/core/server/HmacMd5.h"

#include <algorithm>

namespace {

using HmacKeyBlock = std::array<uint8_t, kHmacMd5BlockBytes>;

HmacKeyBlock HmacPaddedKey(std::span<const uint8_t> key, uint8_t mask)
{
    HmacKeyBlock block {};
    std::copy(key.begin(), key.end(), block.begin());
    for (uint8_t& byte : block) {
        byte ^= mask;
    }
    return block;
}

std::span<const uint8_t> HmacBytes(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

constexpr uint8_t kHmacInnerMask = 0x36;
constexpr uint8_t kHmacOuterMask = 0x5C;

} // namespace

int HmacMd5String(Md5Value& digest, std::string_view key, std::span<const uint8_t> data)
{
    if (key.size() > kHmacMd5BlockBytes || data.size() > kHmacMd5BlockBytes) {
        return -1;
    }
    // Each input: key block, then the data, then a zero that ends it.
    std::array<uint8_t, 2 * kHmacMd5BlockBytes + 1> input {};
    const HmacKeyBlock inner = HmacPaddedKey(HmacBytes(key), kHmacInnerMask);
    std::copy(inner.begin(), inner.end(), input.begin());
    std::copy(data.begin(), data.end(), input.begin() + kHmacMd5BlockBytes);
    const Md5Value innerDigest = Md5String(std::span(input).first(kHmacMd5BlockBytes + data.size() + 1));

    input.fill(0);
    const HmacKeyBlock outer = HmacPaddedKey(HmacBytes(key), kHmacOuterMask);
    std::copy(outer.begin(), outer.end(), input.begin());
    std::copy(innerDigest.begin(), innerDigest.end(), input.begin() + kHmacMd5BlockBytes);
    digest = Md5String(std::span(input).first(kHmacMd5BlockBytes + innerDigest.size() + 1));
    return 0;
}

Md5Value HmacMd5(std::string_view key, std::span<const uint8_t> data)
{
    Md5Value hashedKey {};
    std::span<const uint8_t> keyBytes = HmacBytes(key);
    if (keyBytes.size() > kHmacMd5BlockBytes) {
        Md5Digest keyDigest;
        keyDigest.Update(keyBytes);
        hashedKey = keyDigest.Final();
        keyBytes = hashedKey;
    }
    Md5Digest inner;
    inner.Update(HmacPaddedKey(keyBytes, kHmacInnerMask));
    inner.Update(data);
    const Md5Value innerDigest = inner.Final();
    Md5Digest outer;
    outer.Update(HmacPaddedKey(keyBytes, kHmacOuterMask));
    outer.Update(innerDigest);
    return outer.Final();
}

std::array<char, 33> HexDigest(const Md5Value& digest)
{
    constexpr std::string_view kHexDigits = "0123456789abcdef";
    std::array<char, 33> text {};
    for (size_t i = 0; i < digest.size(); ++i) {
        text[2 * i] = kHexDigits[digest[i] >> 4];
        text[2 * i + 1] = kHexDigits[digest[i] & 0xF];
    }
    return text;
}
