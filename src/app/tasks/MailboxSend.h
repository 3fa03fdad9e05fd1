#pragma once
// Sending one 48-byte request into a one-message mailbox from a control task:
// while the kernel reports the mailbox full the task waits (at most the retry
// interval) for the receiver to empty it and tries again, serving nothing else
// meanwhile, until the time-out; then the request is dropped with a trace line.

#include "app/startup/KernelObjectTable.h"
#include "params/GramFunctionRequest.h"

#include <cstdint>

class cTask;

inline constexpr int32_t kControlTaskSendRetryMs = 50;

// The kernel's result of the last attempt: 0 once sent, or an error other
// than a full mailbox (a full mailbox after the time-out).
int32_t SendWhileMailboxFull(cTask& task, AppQueue mailbox, const GramFunctionRequest& request,
                             int32_t timeoutMs);
// The same from a task that is none of the application's (the remote
// command task): its pauses are the kernel's delay.
int32_t SendWhileMailboxFull(AppQueue mailbox, const GramFunctionRequest& request, int32_t timeoutMs);
