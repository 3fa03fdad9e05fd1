/*
 * Slides a window along a trace and writes its median at every point. Apply moves the window
 * through Add and Remove, which keep the level counts, the two presence maps and the number of
 * values below the current median in step. Median then walks from the previous median to the new
 * one, using NextAbove and NextBelow to skip empty levels. This state lives in the object, so one
 * object can't serve two calls at the same time.
 */
#include "analysis/statistics/MedianLogDataFilter.h"

#include <algorithm>
#include <bit>
#include <cstring>

bool CMedianLogDataFilter::Apply(int32_t first, int32_t count, int32_t window, const uint16_t* source,
                                 uint16_t* destination)
{
    if (first < 0 || first >= count || window <= 0 || source == nullptr || destination == nullptr ||
        source == destination) {
        return false;
    }
    // The limit of kMaxWindow also keeps each count within its 16 bits, even if all points share
    // one level.
    const int32_t w = std::min({window, kMaxWindow, count});
    if (w < 2) {
        std::memcpy(destination, source, static_cast<size_t>(count) * sizeof(uint16_t));
        return true;
    }
    // The window holds h points before i and l from i on: w = 5 covers i - 2 to i + 2, w = 4
    // covers i - 2 to i + 1.
    const int32_t h = w / 2;
    const int32_t l = w - h;

    counts_.fill(0);
    present_.fill(0);
    presentWords_.fill(0);
    size_ = 0;
    median_ = 0;
    below_ = 0;
    for (int32_t i = 0; i < l; ++i) {
        Add(source[i]);
    }
    destination[0] = Median();
    int32_t i = 1;
    // Up to i = h no point has to leave; the last index added is w - 1, inside the trace because w
    // is at most count.
    for (; i <= h; ++i) {
        Add(source[i + l - 1]);
        destination[i] = Median();
    }
    for (; i + l - 1 < count; ++i) {
        Remove(source[i - h - 1]);
        Add(source[i + l - 1]);
        destination[i] = Median();
    }
    // At the end points only leave, but h + 1 remain at the last output, so Median never meets an
    // empty window.
    for (; i < count; ++i) {
        Remove(source[i - h - 1]);
        destination[i] = Median();
    }
    return true;
}

// Add and Remove run without branches: on noisy traces whether a value lies
// below the median, or fills or empties a level, is a coin toss.
void CMedianLogDataFilter::Add(uint16_t value)
{
    ++counts_[value];
    present_[value / 64] |= uint64_t{1} << (value % 64);
    // Each bit here stands for one word of present_: level 5000 sets bit 8 of word 78 there, and
    // bit 14 of word 1 here.
    presentWords_[value / 4096] |= uint64_t{1} << (value / 64 % 64);
    below_ += static_cast<int32_t>(value < median_);
    ++size_;
}

void CMedianLogDataFilter::Remove(uint16_t value)
{
    // Read before the count drops. The value must be in the window, or its count would wrap.
    const uint64_t emptied = counts_[value] == 1 ? 1 : 0;
    --counts_[value];
    uint64_t& word = present_[value / 64];
    word &= ~(emptied << (value % 64));
    presentWords_[value / 4096] &= ~(uint64_t{word == 0} << (value / 64 % 64));
    below_ -= static_cast<int32_t>(value < median_);
    --size_;
}

uint16_t CMedianLogDataFilter::Median()
{
    const int32_t rank = size_ - 1 - size_ / 2;
    // Too many values lie below, so the median steps down and the level it reaches no longer
    // counts as below. The next loop does the reverse and also leaves a level that has become
    // empty. For 5, 7 and 9 from median 0, rank is 1 and the walk goes 0, 5, 7.
    while (below_ > rank) {
        median_ = NextBelow(median_);
        below_ -= counts_[static_cast<size_t>(median_)];
    }
    while (below_ + counts_[static_cast<size_t>(median_)] <= rank) {
        below_ += counts_[static_cast<size_t>(median_)];
        median_ = NextAbove(median_);
    }
    return static_cast<uint16_t>(median_);
}

int32_t CMedianLogDataFilter::NextAbove(int32_t value) const
{
    const int32_t from = value + 1;
    if (from >= static_cast<int32_t>(kLevels)) {
        return value;
    }
    const size_t word = static_cast<size_t>(from) / 64;
    const uint64_t bits = present_[word] & (~uint64_t{0} << (from % 64));
    if (bits != 0) {
        return static_cast<int32_t>(word * 64 + static_cast<size_t>(std::countr_zero(bits)));
    }
    const size_t next = word + 1;
    if (next >= kWords) {
        return value;
    }
    size_t group = next / 64;
    // The second map finds the next word with a level in it without reading the empty ones
    // between; value itself comes back if there is none.
    uint64_t words = presentWords_[group] & (~uint64_t{0} << (next % 64));
    while (words == 0 && ++group < presentWords_.size()) {
        words = presentWords_[group];
    }
    if (words == 0) {
        return value;
    }
    const size_t found = group * 64 + static_cast<size_t>(std::countr_zero(words));
    return static_cast<int32_t>(found * 64 + static_cast<size_t>(std::countr_zero(present_[found])));
}

int32_t CMedianLogDataFilter::NextBelow(int32_t value) const
{
    if (value <= 0) {
        return value;
    }
    const int32_t from = value - 1;
    const size_t word = static_cast<size_t>(from) / 64;
    // The mask keeps the bits up to from: for from = 66 the shift by 61 leaves bits 0 to 2.
    const uint64_t bits = present_[word] & (~uint64_t{0} >> (63 - from % 64));
    if (bits != 0) {
        return static_cast<int32_t>(word * 64 + 63 - static_cast<size_t>(std::countl_zero(bits)));
    }
    if (word == 0) {
        return value;
    }
    const size_t previous = word - 1;
    size_t group = previous / 64;
    uint64_t words = presentWords_[group] & (~uint64_t{0} >> (63 - previous % 64));
    while (words == 0 && group > 0) {
        words = presentWords_[--group];
    }
    if (words == 0) {
        return value;
    }
    const size_t found = group * 64 + 63 - static_cast<size_t>(std::countl_zero(words));
    return static_cast<int32_t>(found * 64 + 63 - static_cast<size_t>(std::countl_zero(present_[found])));
}
