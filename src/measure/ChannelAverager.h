#pragma once
// A moving average: a ring of the last `window` readings out of a capacity of
// 256 (a power-meter channel, 0.001 dBm) or of up to kMaxCapacity slots.

#include <array>
#include <cstdint>

class ChannelAverager {
public:
    static constexpr int32_t kCapacity = 256;
    static constexpr int32_t kMaxCapacity = 400;

    ChannelAverager() = default;
    // A capacity outside 1..kMaxCapacity is taken as kCapacity.
    explicit ChannelAverager(int32_t capacity);

    // Empties the ring; the window stays.
    void Restart();
    // Adds a reading; with window 0 nothing is added. The oldest reading
    // leaves once the window is full.
    void Add(int32_t value);
    // The mean of the window plus one half, truncated toward zero; -99990
    // while the ring or the window is empty.
    int32_t Average() const;
    // Refuses n outside 1..capacity; a window below the present count drops the
    // oldest readings.
    bool SetWindow(int32_t n);
    // Adds delta to every reading in the window.
    void Shift(int32_t delta);

private:
    template <typename Visit>
    void ForEachReading(Visit visit) const;

    std::array<int32_t, kMaxCapacity> values_{};
    int32_t head_ = -1;
    int32_t tail_ = 0;
    int32_t count_ = 0;
    int32_t window_ = 1;
    int32_t capacity_ = kCapacity;
};
