/*
 * Keeps a moving average in a ring: Add writes at head_ and moves tail_ on once the window is
 * full, while Average and Shift visit count_ slots from tail_, oldest first.
 */
#include "measure/ChannelAverager.h"

#include "platform/values/ValueTexts.h"

ChannelAverager::ChannelAverager(int32_t capacity)
    : capacity_(capacity >= 1 && capacity <= kMaxCapacity ? capacity : kCapacity)
{
}

template <typename Visit>
void ChannelAverager::ForEachReading(Visit visit) const
{
    for (int32_t i = 0, at = tail_; i < count_; ++i, at = (at + 1) % capacity_) {
        visit(at);
    }
}

void ChannelAverager::Restart()
{
    head_ = -1;
    tail_ = 0;
    count_ = 0;
}

void ChannelAverager::Add(int32_t value)
{
    if (window_ == 0) {
        return;
    }
    head_ = (head_ + 1) % capacity_;
    values_[head_] = value;
    if (count_ == window_) {
        tail_ = (tail_ + 1) % capacity_;
    } else {
        ++count_;
    }
}

int32_t ChannelAverager::Average() const
{
    if (count_ == 0 || window_ == 0) {
        return lumidoc::values::kNoPowerValue;
    }
    // A 64-bit sum cannot overflow with at most 400 int32 readings. Readings 1 and 2 give 1.5 +
    // 0.5, so 2.
    int64_t sum = 0;
    ForEachReading([&](int32_t at) { sum += values_[at]; });
    return static_cast<int32_t>(static_cast<double>(sum) / count_ + 0.5);
}

bool ChannelAverager::SetWindow(int32_t n)
{
    if (n <= 0 || n > capacity_) {
        return false;
    }
    window_ = n;
    if (n < count_) {
        // With capacity 256, head_ 1 and n 4 the tail comes to -2 and wraps to 254, keeping slots
        // 254, 255, 0 and 1.
        tail_ = head_ - n + 1;
        if (tail_ < 0) {
            tail_ += capacity_;
        }
        count_ = n;
    }
    return true;
}

void ChannelAverager::Shift(int32_t delta)
{
    ForEachReading([&](int32_t at) { values_[at] += delta; });
}
