#pragma once
// What every worker task of the sequence machine shares: the acknowledge of a
// taken request toward the sequence task and the notifications it posts to
// its notify mailbox.
//
// A request whose origin bit 0 is clear is acknowledged as soon as it has been
// taken; with bit 0 set, only after it has been executed.

#include "app/startup/KernelObjectTable.h"
#include "params/GramFunctionRequest.h"

#include <cstdint>

class cTask;

// The pause before a worker receives again after a failed receive (a mailbox
// that cannot be waited on must not make the loop spin).
inline constexpr int32_t kWorkerReceiveRetryMs = 30;

// True when the sequence task waits for the work itself (origin bit 0 set).
constexpr bool AnswersAfterWork(const GramFunctionRequest& request)
{
    return (request.origin & 0x1u) != 0;
}

// True when the request was posted by the sequence task.
bool IsFromSequenceTask(const GramFunctionRequest& request);

// Raises the done bit 0x1 of the event; the kernel's result.
int32_t AcknowledgeWorkerRequest(AppEvent doneEvent);

// A notification of a worker: origin 0, the task as requester, set, the
// area and function, the 16-bit value at byte 40; every other field 0.
GramFunctionRequest MakeWorkerNotice(int32_t taskId, int32_t area, uint32_t function,
                                     uint16_t value = 0);

// A set request of the task's own (origin local, the task as requester, a
// 16-bit value) for its container.
GramFunctionRequest MakeTaskSetRequest(int32_t taskId, int32_t area, uint32_t function, uint16_t value = 0);

// Where a worker's notifications go: its mailbox toward the notify task, the
// request bit of "NoifyTaskEvent" that announces it, and the pause between
// attempts while the mailbox or the bit is busy.
struct WorkerNoticeRoute {
    AppQueue mailbox;
    uint32_t bit;
    int32_t retryMs;
};

// Waits until the mailbox is free, posts the notice and raises the bit.
int32_t PostWorkerNotice(const WorkerNoticeRoute& route, const GramFunctionRequest& notice);
// The same, waiting at most timeoutMs for the mailbox; the kernel's time-out
// code when the notice did not go in.
int32_t PostWorkerNoticeWithin(const WorkerNoticeRoute& route, const GramFunctionRequest& notice, int32_t timeoutMs);
// Posts the notice only when the mailbox is empty and the bit clear at once;
// 0 when posted, kOsErrQueueSend when it was dropped.
int32_t TryPostWorkerNotice(const WorkerNoticeRoute& route, const GramFunctionRequest& notice);

// Blocks on the mailbox for one request. On the kernel's time-out code the
// task polls its wake event; after any other error it pauses briefly. True
// when a request was taken.
bool ReceiveWorkerRequest(cTask& task, AppQueue mailbox, GramFunctionRequest& request);

// A local request (origin 0x80000000) of the task: set, the area and
// function, the 16-bit value at byte 40; every other field 0.
GramFunctionRequest MakeLocalRequest(int32_t taskId, int32_t area, uint32_t function, uint16_t value);

// Sends into the mailbox without waiting and raises the bit only when the
// message went in; an occupied mailbox returns the kernel's error (the
// request is lost).
int32_t SendWithoutWaiting(AppQueue mailbox, const GramFunctionRequest& request, AppEvent event, uint32_t bit);
