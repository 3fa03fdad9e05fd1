#include "platform/status/RemoteErrorHook.h"

#include <atomic>

namespace {

std::atomic<RemoteSystemErrorHook> remoteSystemErrorHook{nullptr};

} // namespace

void SetRemoteSystemErrorHook(RemoteSystemErrorHook hook)
{
    remoteSystemErrorHook.store(hook);
}

void PostRemoteSystemError(int32_t number, const char* text)
{
    if (const RemoteSystemErrorHook hook = remoteSystemErrorHook.load()) {
        hook(number, text);
    }
}
