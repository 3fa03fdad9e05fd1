#include "analysis/MedianLogDataFilter.h"

#include <algorithm>
#include <cstring>
#include <functional>

bool CMedianLogDataFilter::Apply(int32_t first, int32_t count, int32_t window, const uint16_t* source,
                                 uint16_t* destination)
{
    if (first < 0 || first >= count || window <= 0 || source == nullptr || destination == nullptr ||
        source == destination) {
        return false;
    }
    const int32_t w = std::min({window, kMaxWindow, count});
    if (w < 2) {
        std::memcpy(destination, source, static_cast<size_t>(count) * sizeof(uint16_t));
        return true;
    }
    const int32_t h = w / 2;
    const int32_t l = w - h;

    size_ = 0;
    for (int32_t i = 0; i < l; ++i) {
        Insert(source[i]);
    }
    destination[0] = Median();
    int32_t i = 1;
    for (; i <= h; ++i) {
        Insert(source[i + l - 1]);
        destination[i] = Median();
    }
    for (; i + l - 1 < count; ++i) {
        Replace(source[i - h - 1], source[i + l - 1]);
        destination[i] = Median();
    }
    for (; i < count; ++i) {
        Remove(source[i - h - 1]);
        destination[i] = Median();
    }
    return true;
}

int32_t CMedianLogDataFilter::Find(uint16_t value) const
{
    const auto end = sorted_.begin() + size_;
    return static_cast<int32_t>(std::lower_bound(sorted_.begin(), end, value, std::greater<>()) - sorted_.begin());
}

int32_t CMedianLogDataFilter::InsertPosition(uint16_t value) const
{
    if (size_ == 0 || value <= sorted_[static_cast<size_t>(size_ - 1)]) {
        return size_;
    }
    if (value >= sorted_[0]) {
        return 0;
    }
    const auto end = sorted_.begin() + size_;
    return static_cast<int32_t>(std::upper_bound(sorted_.begin(), end, value, std::greater<>()) - sorted_.begin());
}

void CMedianLogDataFilter::Insert(uint16_t value)
{
    const int32_t at = InsertPosition(value);
    uint16_t* base = sorted_.data();
    std::memmove(base + at + 1, base + at, static_cast<size_t>(size_ - at) * sizeof(uint16_t));
    base[at] = value;
    ++size_;
}

void CMedianLogDataFilter::Remove(uint16_t value)
{
    const int32_t at = Find(value);
    uint16_t* base = sorted_.data();
    std::memmove(base + at, base + at + 1, static_cast<size_t>(size_ - at - 1) * sizeof(uint16_t));
    --size_;
}

void CMedianLogDataFilter::Replace(uint16_t leaving, uint16_t entering)
{
    // Equal values are interchangeable, so the window after the move equals
    // the one a removal followed by an insertion would leave.
    const int32_t out = Find(leaving);
    uint16_t* base = sorted_.data();
    if (entering > leaving) {
        // Goes in before its equals, at or before the leaving position.
        const int32_t in = static_cast<int32_t>(
            std::upper_bound(sorted_.begin(), sorted_.begin() + out, entering, std::greater<>()) - sorted_.begin());
        std::memmove(base + in + 1, base + in, static_cast<size_t>(out - in) * sizeof(uint16_t));
        base[in] = entering;
    } else if (entering < leaving) {
        const int32_t in = static_cast<int32_t>(std::upper_bound(sorted_.begin() + out + 1, sorted_.begin() + size_,
                                                                 entering, std::greater<>()) -
                                                sorted_.begin()) -
                           1;
        std::memmove(base + out, base + out + 1, static_cast<size_t>(in - out) * sizeof(uint16_t));
        base[in] = entering;
    } else {
        base[out] = entering;
    }
}
