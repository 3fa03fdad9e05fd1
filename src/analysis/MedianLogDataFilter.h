#pragma once
// Running median of a trace. The window is kept sorted in descending order,
// so each step costs two binary searches and one shift.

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
    // (h = window / 2), the range cut at 0 and count - 1; for an even number
    // of values the lower middle one. A window below 2 copies
    // source[0 .. count - 1]. The window is taken as at most kMaxWindow and
    // at most count. False unless 0 <= first < count, window > 0 and source
    // and destination are distinct.
    virtual bool Apply(int32_t first, int32_t count, int32_t window, const uint16_t* source, uint16_t* destination);

private:
    // Adds a value to the sorted window of size_ values.
    void Insert(uint16_t value);
    // Removes one value equal to the argument, which the window holds.
    void Remove(uint16_t value);
    // Removes leaving and adds entering with one shift.
    void Replace(uint16_t leaving, uint16_t entering);
    // Position of a value equal to the argument.
    int32_t Find(uint16_t value) const;
    // Position at which a value goes in descending order (after its equals).
    int32_t InsertPosition(uint16_t value) const;
    uint16_t Median() const { return sorted_[static_cast<size_t>(size_ / 2)]; }

    std::array<uint16_t, kMaxWindow> sorted_{};
    int32_t size_ = 0;
};
