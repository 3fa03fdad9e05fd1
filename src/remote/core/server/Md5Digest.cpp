#include "remote/core/server/Md5Digest.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::array<uint32_t, 64> kMd5Sines = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr std::array<uint32_t, 16> kMd5Shifts = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

uint32_t Md5RotateLeft(uint32_t value, uint32_t count)
{
    return (value << count) | (value >> (32 - count));
}

} // namespace

void Md5Digest::Transform(const uint8_t* block)
{
    std::array<uint32_t, 16> words {};
    for (size_t i = 0; i < words.size(); ++i) {
        words[i] = uint32_t(block[i * 4]) | (uint32_t(block[i * 4 + 1]) << 8) |
                   (uint32_t(block[i * 4 + 2]) << 16) | (uint32_t(block[i * 4 + 3]) << 24);
    }
    uint32_t a = state_[0];
    uint32_t b = state_[1];
    uint32_t c = state_[2];
    uint32_t d = state_[3];
    for (uint32_t i = 0; i < 64; ++i) {
        uint32_t f = 0;
        uint32_t g = 0;
        switch (i / 16) {
        case 0: f = (b & c) | (~b & d); g = i; break;
        case 1: f = (d & b) | (~d & c); g = (5 * i + 1) % 16; break;
        case 2: f = b ^ c ^ d; g = (3 * i + 5) % 16; break;
        default: f = c ^ (b | ~d); g = (7 * i) % 16; break;
        }
        const uint32_t rotated = Md5RotateLeft(a + f + kMd5Sines[i] + words[g], kMd5Shifts[(i / 16) * 4 + i % 4]);
        a = d;
        d = c;
        c = b;
        b = b + rotated;
    }
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
}

void Md5Digest::Update(std::span<const uint8_t> data)
{
    size_t used = size_t(byteCount_ % 64);
    byteCount_ += data.size();
    size_t offset = 0;
    while (offset < data.size()) {
        const size_t take = std::min(data.size() - offset, block_.size() - used);
        std::memcpy(block_.data() + used, data.data() + offset, take);
        used += take;
        offset += take;
        if (used == block_.size()) {
            Transform(block_.data());
            used = 0;
        }
    }
}

Md5Value Md5Digest::Final()
{
    const uint64_t bitCount = byteCount_ * 8;
    const uint8_t pad = 0x80;
    Update({&pad, 1});
    const uint8_t zero = 0;
    while (byteCount_ % 64 != 56) {
        Update({&zero, 1});
    }
    std::array<uint8_t, 8> length {};
    for (size_t i = 0; i < length.size(); ++i) {
        length[i] = uint8_t(bitCount >> (8 * i));
    }
    Update(length);
    Md5Value digest {};
    for (size_t i = 0; i < digest.size(); ++i) {
        digest[i] = uint8_t(state_[i / 4] >> (8 * (i % 4)));
    }
    *this = Md5Digest();
    return digest;
}

Md5Value Md5String(std::span<const uint8_t> text)
{
    const auto end = std::find(text.begin(), text.end(), uint8_t(0));
    Md5Digest digest;
    digest.Update(text.first(size_t(end - text.begin())));
    return digest.Final();
}
