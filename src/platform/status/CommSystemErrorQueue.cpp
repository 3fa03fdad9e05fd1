/*
 * A fixed ring of entries: first_ is the oldest slot and count_ the number in use, both changed
 * only under the mutex.
 */
#include "platform/status/CommSystemErrorQueue.h"

#include <cstring>

void cCommSystemErrorQueue::Push(int32_t number, const char* text)
{
    std::lock_guard lock(mutex_);
    if (count_ == entries_.size()) {
        // Dropping the oldest entry first frees the very slot the new one is written to.
        first_ = (first_ + 1) % entries_.size();
        --count_;
    }
    // With first_ at 14 and count_ at 5, the new entry goes to slot 19 % 16 = 3.
    CommSystemError& entry = entries_[(first_ + count_) % entries_.size()];
    entry.number = number;
    const char* source = text != nullptr ? text : "";
    // At most 255 bytes are taken, which leaves room for the terminator.
    const size_t length = strnlen(source, sizeof entry.text - 1);
    std::memcpy(entry.text, source, length);
    entry.text[length] = '\0';
    ++count_;
}

bool cCommSystemErrorQueue::Pop(CommSystemError* entry)
{
    std::lock_guard lock(mutex_);
    if (count_ == 0 || entry == nullptr) {
        return false;
    }
    *entry = entries_[first_];
    first_ = (first_ + 1) % entries_.size();
    --count_;
    return true;
}

size_t cCommSystemErrorQueue::GetCount() const
{
    std::lock_guard lock(mutex_);
    return count_;
}

void cCommSystemErrorQueue::Clear()
{
    std::lock_guard lock(mutex_);
    first_ = 0;
    count_ = 0;
}

cCommSystemErrorQueue& GetCommSystemErrorQueue()
{
    static auto* queue = new cCommSystemErrorQueue();
    return *queue;
}
