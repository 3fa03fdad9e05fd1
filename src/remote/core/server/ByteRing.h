#pragma once
// The command server's receive ring: 4,096 bytes, of which 4,095 hold data.
// The receive pump puts, the command task takes; a small lock keeps the
// indexes whole when the command task drops what a closed connection left.

#include <array>
#include <cstdint>
#include <mutex>

class ByteRing {
public:
    static constexpr uint32_t kSize = 4096;

    uint32_t Used() const;
    uint32_t Free() const;
    // n is cut to the free room; the count put.
    uint32_t Put(const uint8_t* data, uint32_t n);
    // The count taken (at most n).
    uint32_t Take(uint8_t* out, uint32_t n);
    void Drop();

private:
    uint32_t UsedLocked() const { return (write_ - read_) & (kSize - 1); }

    mutable std::mutex lock_;
    uint32_t read_ = 0;
    uint32_t write_ = 0;
    std::array<uint8_t, kSize> data_{};
};
