#include "app/tasks/MailboxSend.h"

#include "platform/kernel/Kernel.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/kernel/Task.h"

int32_t SendWhileMailboxFull(cTask& task, AppQueue mailbox, const GramFunctionRequest& request)
{
    for (;;) {
        const int32_t result = GetQueueFrontEnd(mailbox).Send(&request, sizeof request);
        if (result != kOsErrQueueSend) {
            return result;
        }
        task.Sleep(kControlTaskSendRetryMs);
    }
}
