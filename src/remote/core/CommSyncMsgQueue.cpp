#include "remote/core/CommSyncMsgQueue.h"

namespace {

std::atomic<SyncRequestHook> g_syncRequestHook{nullptr};
constinit cCommSyncMsgQueue g_commandServerSyncQueue;

} // namespace

int RegisterRemoteHook(SyncRequestHook hook)
{
    g_syncRequestHook.store(hook);
    return 0;
}

bool IsRemoteHookRegistered()
{
    return g_syncRequestHook.load() != nullptr;
}

int cCommSyncMsgQueue::Submit(GramFunctionRequest* request, int32_t size)
{
    const SyncRequestHook hook = g_syncRequestHook.load();
    return hook != nullptr ? hook(request, size) : 0;
}

cCommSyncMsgQueue& GetCommandServerSyncQueue()
{
    return g_commandServerSyncQueue;
}
