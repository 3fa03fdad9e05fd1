#include "remote/core/server/ByteRing.h"

#include <algorithm>

uint32_t ByteRing::Used() const
{
    std::lock_guard hold(lock_);
    return UsedLocked();
}

uint32_t ByteRing::Free() const
{
    std::lock_guard hold(lock_);
    return kSize - 1 - UsedLocked();
}

uint32_t ByteRing::Put(const uint8_t* data, uint32_t n, bool endsMessage)
{
    std::lock_guard hold(lock_);
    const uint32_t asked = n;
    n = std::min(n, kSize - 1 - UsedLocked());
    if (n > 0 && !data_) {
        data_ = std::make_unique<uint8_t[]>(kSize);
    }
    for (uint32_t i = 0; i < n; ++i) {
        data_[(write_ + i) & (kSize - 1)] = data[i];
    }
    write_ = (write_ + n) & (kSize - 1);
    messageEnd_ = messageEnd_ || (endsMessage && n == asked);
    return n;
}

uint32_t ByteRing::Take(uint8_t* out, uint32_t n, bool& ended)
{
    std::lock_guard hold(lock_);
    n = std::min(n, UsedLocked());
    for (uint32_t i = 0; i < n; ++i) {
        out[i] = data_[(read_ + i) & (kSize - 1)];
    }
    read_ = (read_ + n) & (kSize - 1);
    ended = messageEnd_ && UsedLocked() == 0;
    if (ended) {
        messageEnd_ = false;
    }
    return n;
}

void ByteRing::Drop()
{
    std::lock_guard hold(lock_);
    read_ = write_;
    messageEnd_ = false;
}
