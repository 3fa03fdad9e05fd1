#pragma once
// The instrument side's error queue: it keeps the instrument's own messages
// and shows remote errors on the instrument (a set request to the target
// area function, Menu function 3). It is never read; the last 64 errors stay.

#include "params/areas/MenuMessageRecord.h"
#include "remote/core/status/CommErrorQueue.h"

#include <cstdint>

class cQXCommSyncMsgQueue;

class cCommSystemErrorQueue : public cQXCommErrorQueue {
public:
    // The target area before one is set (any negative area): errors stay in
    // the queue.
    static constexpr int32_t kNoTargetArea = -1;

    cCommSystemErrorQueue(ErrorQueueList* list, cQXCommSyncMsgQueue* context);

    // Stores without the instrument request, then into the other queues.
    int Post(int32_t number, const char* text) override;
    // Stores, then hands the error to the instrument (once a target is set);
    // no lock is held while the request is submitted.
    int Store(int32_t number, const char* text) override;
    const char* ErrorText(int32_t number) const override;
    void SetTarget(int32_t area, uint32_t function);

private:
    cQXCommSyncMsgQueue* context_;
    std::atomic<int32_t> area_{kNoTargetArea};
    std::atomic<uint32_t> function_{0};
};

cCommSystemErrorQueue& GetSystemErrorQueue();

// Post on the system queue (the instrument's own errors; text may be null).
void PostSystemError(int32_t number, const char* text);
// The system queue's request target; installs PostSystemError as the
// instrument's remote error hook.
void SetSystemErrorTarget(int32_t area, uint32_t function);
// Registers the remote queue, then the system queue, in the list; a queue
// listed already stays listed once.
void RegisterRemoteErrorQueues();
