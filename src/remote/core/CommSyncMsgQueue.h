#pragma once
// The hand-over of remote requests to the instrument application. The core
// does not know the synchronisation task: it submits every request to a sync
// message queue, which calls the one function that task registered at its
// start (the execution gate).

#include <atomic>
#include <cstdint>

struct GramFunctionRequest;

// (request, size) -> the gate's result.
using SyncRequestHook = int (*)(GramFunctionRequest* request, int32_t size);

// Stores the hook (null unregisters it); 0.
int RegisterRemoteHook(SyncRequestHook hook);
bool IsRemoteHookRegistered();

class cQXCommSyncMsgQueue {
public:
    constexpr cQXCommSyncMsgQueue() = default;
    virtual ~cQXCommSyncMsgQueue() = default;
    virtual int Submit(GramFunctionRequest* request, int32_t size) = 0;
};

class cCommSyncMsgQueue : public cQXCommSyncMsgQueue {
public:
    constexpr cCommSyncMsgQueue() = default;
    // The registered hook's result; 0 while none is registered.
    int Submit(GramFunctionRequest* request, int32_t size) override;
};

// The command server's queue: the context of the exchange, the I/O control
// and the system error queue.
cCommSyncMsgQueue& GetCommandServerSyncQueue();
