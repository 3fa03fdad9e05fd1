#pragma once
// The remote error queue: the exchange posts to it, STATus:ERRor? reads it.
// An entry reads the number's text, and ";" with the given text after it.

#include "remote/core/status/CommErrorQueue.h"

class cQXCommTronErrorQueue : public cQXCommErrorQueue {
public:
    using cQXCommErrorQueue::cQXCommErrorQueue;

    int Post(int32_t number, const char* text) override;
    int Store(int32_t number, const char* text) override;
    const char* ErrorText(int32_t number) const override;
};

// Over the first "EtherErrorMutex" and the command server's status registers.
cQXCommTronErrorQueue& GetRemoteErrorQueue();
