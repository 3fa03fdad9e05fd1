#pragma once
// The synchronisation task "SyncTask": the single entry of every settings
// change and command. Eight sources post requests into their own mailboxes;
// the task serves them one at a time in a fixed order, executes each on the
// master copy of the settings (its CGramOfSync), answers the sender, rewrites
// results the user must see as Menu 2 and hands every request on to the
// sequence task.

#include "app/startup/KernelObjectTable.h"
#include "params/GramContainers.h"
#include "params/GramFunctionRequest.h"
#include "platform/kernel/Task.h"

#include <cstdint>
#include <memory>

struct SyncSource {
    uint32_t bit;           // in "SyncTaskEv"
    AppQueue mailbox;
    AppEvent acknowledge;   // bit 0x1 set before the request runs, or None
    const char* label;
};

// Served in this order. The macro source has no mailbox (its id stays 0);
// nothing raises its bit.
extern const SyncSource kSyncSourceTable[8];
inline constexpr uint32_t kSyncTaskWaitMask = 0xFFFFF;

// The remote-control core's set-up, run once when the loop starts (its
// semaphores, the command tree's root, the execution gate, the error queue's
// limits). Installed by the remote-control core; without it nothing runs.
using SyncRemoteSetup = void (*)();
void SetSyncRemoteSetup(SyncRemoteSetup setup);

// "CommToSyncEvent" is the remote core's (remote/core/CommToSyncEvent.h).

// How long the inbound-link and power-output callbacks wait for their
// acknowledge before they give up (the request stays in its mailbox and is
// still served).
inline constexpr int32_t kSyncAcknowledgeTimeoutMs = 60000;
void SetSyncAcknowledgeTimeout(int32_t milliseconds);

// The message ids of the power-output notices 1 to 12 (0 for others).
uint16_t PowerNoticeMessage(int32_t code);

class CTaskOfSync : public cTask {
public:
    static constexpr uint32_t kNoUserFunction = 111;
    static constexpr int32_t kStartupPauseMs = 1000;

    // Builds the master container when none was given; the power and
    // inbound-link callbacks.
    int32_t Init() override;
    void MainLoop() override;

    // One visit of the source table for the flags that the wait returned.
    void ServeSources(uint32_t flags);
    // Steps 4 to 10 for a request taken from a source: false when it ends here.
    // Once it ran on the master copy the answer bits (if any) are set in
    // "Sync2MenuEv", before it goes on to the sequence task.
    bool Execute(GramFunctionRequest& request, uint32_t answer = 0);
    int32_t SendToSequenceTask(const GramFunctionRequest& request);

    void SetContainer(std::unique_ptr<CGramOfSync> container) { container_ = std::move(container); }
    CGramOfSync* GetContainer() const { return container_.get(); }
    // The container, built now when none was given.
    CGramOfSync& EnsureContainer();

    void SetStartupPause(int32_t milliseconds) { startupPauseMs_ = milliseconds; }

private:
    void RunLoopSetup();

    std::unique_ptr<CGramOfSync> container_;
    GramFunctionRequest buffer_{};
    int32_t startupPauseMs_ = kStartupPauseMs;
};

CTaskOfSync& GetSyncTask();

// The callbacks the task installs, callable on their own threads (tests call
// them directly).
void SyncInboundReceive(const void* block, int32_t length, int32_t reserved);
void SyncPowerOutput(int32_t kind, int32_t code);
void SyncPowerTaskStatus(bool* measuring, bool* printing);
bool SyncOpticalTempHigh();
bool SyncOpticalTempLow();
