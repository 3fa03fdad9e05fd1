/*
 * Forwards the workers' result messages to the synchronisation task, one message for each source
 * bit found set in a wake-up. MainLoop blocks on the event group and hands the bits it got to
 * ServeSources, which walks the source table, clears each set bit and polls the mailbox beside it
 * once. The bit is the handshake with the sender, so bit and mailbox in a table row must belong
 * together.
 */
#include "app/tasks/TaskOfNotify.h"

#include "app/startup/TaskEventBits.h"
#include "params/GramFunctionRequest.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/kernel/TaskMessaging.h"

const NotifySource kNotifySourceTable[9] = {
    {kNotifyFromAcq, AppQueue::Acq2NotifyQ},
    {kNotifyFromSeq, AppQueue::Seq2NotifyQ},
    {kNotifyFromAnalysis, AppQueue::Analysis2NotifyQ},
    {kNotifyFromFiberScope, AppQueue::FiberScope2NotifyQ},
    {kNotifyFromFile, AppQueue::File2NotifyQ},
    {kNotifyFromIpTest, AppQueue::IpTest2NotifyQ},
    {kNotifyFromOpticalPowerMeter, AppQueue::OpticalPowerMeter2NotifyQ},
    {kNotifyFromPowerMeterManager, AppQueue::PowerMeterManager2NotifyQ},
    {kNotifyFromPrint, AppQueue::Print2NotifyQ},
};

void CTaskOfNotify::ServeSources(uint32_t flags)
{
    cEvent& group = GetEventFrontEnd(AppEvent::NoifyTaskEvent);
    // When several bits are set in one wake-up, the table order, not the order of arrival, decides
    // which message is forwarded first.
    for (const NotifySource& source : kNotifySourceTable) {
        if ((flags & source.bit) == 0) {
            continue;
        }
        // The bit is cleared only now that its mailbox is served: its sender
        // waits for the clear bit before it posts again.
        group.ClearFlags(~source.bit);
        GramFunctionRequest message{};
        uint16_t received = 0;
        uint16_t reserved = 0;
        // A bit without a readable message forwards nothing, and the remaining sources are still
        // served.
        if (GetQueueFrontEnd(source.mailbox).Poll(&message, sizeof message, &received, &reserved) != kOsOk) {
            continue;
        }
        PostTaskMessage(GetQueueId(AppQueue::Notify2SyncQ), &message, sizeof message,
                        GetEventId(AppEvent::SyncTaskEv), kSyncTaskNotify, kNotifyForwardRetryMs);
    }
}

void CTaskOfNotify::MainLoop()
{
    cEvent& group = GetEventFrontEnd(AppEvent::NoifyTaskEvent);
    for (;;) {
        PollWake();
        uint32_t flags = 0;
        // After a failed wait the bits are not used; the sleep keeps a lasting failure from
        // becoming a busy loop.
        if (group.WaitFlags(kNotifySourceMask, kOsEventWaitAny, &flags, -1) != kOsOk) {
            Sleep(kNotifyForwardRetryMs);
            continue;
        }
        ServeSources(flags);
    }
}

CTaskOfNotify& GetNotifyTask()
{
    static CTaskOfNotify* task = new CTaskOfNotify;
    return *task;
}
