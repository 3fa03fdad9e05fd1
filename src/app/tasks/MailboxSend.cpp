#include "app/tasks/MailboxSend.h"

#include "platform/kernel/Kernel.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/kernel/Task.h"

#include <chrono>

namespace {

template <typename Pause>
int32_t SendPacedWhileMailboxFull(AppQueue mailbox, const GramFunctionRequest& request, int32_t timeoutMs,
                                  Pause pause)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    bool emptied = false;
    for (;;) {
        const int32_t result = GetQueueFrontEnd(mailbox).Send(&request, sizeof request);
        if (result != kOsErrQueueSend || Clock::now() >= deadline) {
            if (result == kOsErrQueueSend) {
                const char* name = FindQueueNameById(GetQueueId(mailbox));
                OsTracePrintf("%s still full after %d ms, request dropped\n", name != nullptr ? name : "mailbox",
                              timeoutMs);
            }
            return result;
        }
        // Woken as soon as the receiver takes the message (bounded by the retry
        // interval). When the mailbox was emptied and still refused the message
        // (another sender was first, or it has no storage), keep the old pace.
        if (emptied) {
            pause(kControlTaskSendRetryMs);
        }
        emptied = OsWaitQueueEmpty(GetQueueId(mailbox), kControlTaskSendRetryMs) == kOsOk;
    }
}

} // namespace

int32_t SendWhileMailboxFull(cTask& task, AppQueue mailbox, const GramFunctionRequest& request,
                             int32_t timeoutMs)
{
    return SendPacedWhileMailboxFull(mailbox, request, timeoutMs, [&task](int32_t ms) { task.Sleep(ms); });
}

int32_t SendWhileMailboxFull(AppQueue mailbox, const GramFunctionRequest& request, int32_t timeoutMs)
{
    return SendPacedWhileMailboxFull(mailbox, request, timeoutMs, [](int32_t ms) { OsDelay(ms); });
}
