#pragma once
// Acceleration of the rotary knob: the readings of the last polls are kept in
// a small ring, and a fast turn (a large sum of recent readings) multiplies
// the newest reading by up to 7. A pause or an early change of direction
// starts the history afresh.

#include <array>
#include <cstdint>

struct RotaryHistory {
    static constexpr int32_t kSize = 20;
    // More readings than this and the push drops the oldest.
    static constexpr int32_t kMaxHeld = 18;

    // readings[end] is the newest; the held readings run from start + 1 to
    // end. The entry at start is a zero, or the reading the ring last dropped.
    std::array<int32_t, kSize> readings{};
    int32_t start = 0;
    int32_t end = 0;
    int32_t lastFactor = 1;

    int32_t HeldCount() const { return (end - start + kSize) % kSize; }
    // The n-th newest held reading (0 = the newest); n below HeldCount.
    int32_t Held(int32_t n) const { return readings[static_cast<size_t>((end - n + kSize) % kSize)]; }
    void Push(int32_t reading);
    // Zeroes every entry and holds nothing; the last factor stays.
    void Clear();
};

// Run after each push: clears the history on a pause (three zero readings in
// a row, see the .cpp) or, while fewer than 5 readings are held, on a change
// of direction; then looks the factor up from the sum of the magnitudes before
// the newest reading (at most 60), stores it and returns factor x the newest
// reading.
int32_t ComputeRotaryAcceleration(RotaryHistory& history);
