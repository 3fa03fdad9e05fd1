#pragma once
// Running median of a trace. The window is kept as a count per level with
// a two-level map of the levels present, so moving the window by one point
// costs one count in, one count out and a step of the median to the next
// level present, whatever the window's width.

#include <array>
#include <cstddef>
#include <cstdint>

class CMedianLogDataFilter {
public:
    static constexpr int32_t kMaxWindow = 3000;

    virtual ~CMedianLogDataFilter() = default;

    // Nothing to reset; true.
    virtual bool Reset() { return true; }
    // destination[i] := the median of source[i - h .. i + window - h - 1]
    // (h = window / 2), the range cut at 0 and count - 1: in descending
    // order the value at position k / 2 of the k values, so the lower
    // middle one for an even k. A window below 2 copies source[0 .. count -
    // 1]. The window is taken as at most kMaxWindow and at most count. False
    // unless 0 <= first < count, window > 0 and source and destination are
    // distinct.
    virtual bool Apply(int32_t first, int32_t count, int32_t window, const uint16_t* source, uint16_t* destination);

private:
    static constexpr size_t kLevels = 65536;
    static constexpr size_t kWords = kLevels / 64;

    void Add(uint16_t value);
    void Remove(uint16_t value);
    // The median after the window changed: the value at ascending index
    // size - 1 - size / 2.
    uint16_t Median();
    // The smallest level present above value / the largest below it.
    int32_t NextAbove(int32_t value) const;
    int32_t NextBelow(int32_t value) const;

    std::array<uint16_t, kLevels> counts_{};
    std::array<uint64_t, kWords> present_{};
    std::array<uint64_t, kWords / 64> presentWords_{};
    int32_t size_ = 0;
    // The current median level and the number of values below it.
    int32_t median_ = 0;
    int32_t below_ = 0;
};
