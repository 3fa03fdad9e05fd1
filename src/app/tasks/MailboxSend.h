#pragma once
// Sending one 48-byte request into a one-message mailbox from a control task:
// while the kernel reports the mailbox full the task waits (at most the retry
// interval) for the receiver to empty it and tries again, serving nothing else
// meanwhile.

#include "app/startup/KernelObjectTable.h"
#include "params/GramFunctionRequest.h"

#include <cstdint>

class cTask;

inline constexpr int32_t kControlTaskSendRetryMs = 50;

// The kernel's result of the last attempt: 0 once sent, or an error other
// than a full mailbox.
int32_t SendWhileMailboxFull(cTask& task, AppQueue mailbox, const GramFunctionRequest& request);
