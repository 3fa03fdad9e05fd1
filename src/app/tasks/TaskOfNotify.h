#pragma once
// The notify task "NotifyTask": gathers the result messages that the workers
// post toward the user side, one mailbox per source, and passes each on
// unchanged to the synchronisation task through "Notify2SyncQ".

#include "app/startup/KernelObjectTable.h"
#include "platform/kernel/Task.h"

#include <cstdint>

struct NotifySource {
    uint32_t bit; // in "NoifyTaskEvent"
    AppQueue mailbox;
};

// Served in this order.
extern const NotifySource kNotifySourceTable[9];
inline constexpr uint32_t kNotifySourceMask = 0x1FF;
inline constexpr int32_t kNotifyForwardRetryMs = 50;

class CTaskOfNotify : public cTask {
public:
    void MainLoop() override;
    // One visit of the table for the bits that were set.
    void ServeSources(uint32_t flags);
};

CTaskOfNotify& GetNotifyTask();
