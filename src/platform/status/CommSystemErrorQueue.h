#pragma once
// The remote-control system error queue: the instrument's messages in
// English, for a remote client to read. Bounded; when full the oldest entry
// gives way. Thread-safe.

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

inline constexpr size_t kCommSystemErrorQueueSize = 16;
inline constexpr size_t kCommSystemErrorTextBytes = 256;

struct CommSystemError {
    int32_t number = 0;
    char text[kCommSystemErrorTextBytes] = {};
};

class cCommSystemErrorQueue {
public:
    // The text is cut to the entry's size and always terminated; null is "".
    void Push(int32_t number, const char* text);
    // False when empty.
    bool Pop(CommSystemError* entry);
    size_t GetCount() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::array<CommSystemError, kCommSystemErrorQueueSize> entries_{};
    size_t first_ = 0;
    size_t count_ = 0;
};

cCommSystemErrorQueue& GetCommSystemErrorQueue();
