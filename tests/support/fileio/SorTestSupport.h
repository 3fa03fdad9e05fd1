#pragma once
// Shared helpers of the SOR block tests: a little-endian byte builder for
// hand-made blocks and a writer that serialises into a growing buffer.

#include "fileio/io/ByteCursor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sortest {

class Bytes {
public:
    Bytes& U16(uint16_t value)
    {
        bytes_.push_back(static_cast<uint8_t>(value));
        bytes_.push_back(static_cast<uint8_t>(value >> 8));
        return *this;
    }
    Bytes& I32(int32_t value)
    {
        for (int i = 0; i < 4; ++i) {
            bytes_.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
        }
        return *this;
    }
    // The text and its zero byte.
    Bytes& Text(std::string_view text)
    {
        Raw(text);
        bytes_.push_back(0);
        return *this;
    }
    // The characters only.
    Bytes& Raw(std::string_view text)
    {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return *this;
    }
    Bytes& Append(const std::vector<uint8_t>& more)
    {
        bytes_.insert(bytes_.end(), more.begin(), more.end());
        return *this;
    }
    int32_t Size() const { return static_cast<int32_t>(bytes_.size()); }
    const std::vector<uint8_t>& Get() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

// Runs the write into a buffer of ample size and returns the bytes written.
template <typename Write>
std::vector<uint8_t> Serialise(Write&& write, size_t capacity = 1 << 20)
{
    std::vector<uint8_t> buffer(capacity);
    CByteWriter out(buffer);
    write(out);
    EXPECT_FALSE(out.Failed());
    buffer.resize(out.Position());
    return buffer;
}

inline uint16_t U16At(const std::vector<uint8_t>& bytes, size_t offset)
{
    return static_cast<uint16_t>(bytes.at(offset) | bytes.at(offset + 1) << 8);
}

inline int32_t I32At(const std::vector<uint8_t>& bytes, size_t offset)
{
    return static_cast<int32_t>(static_cast<uint32_t>(U16At(bytes, offset)) |
                                static_cast<uint32_t>(U16At(bytes, offset + 2)) << 16);
}

inline std::string TextAt(const std::vector<uint8_t>& bytes, size_t offset, size_t width)
{
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                       bytes.begin() + static_cast<std::ptrdiff_t>(offset + width));
}

} // namespace sortest
