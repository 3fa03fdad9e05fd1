#include "remote/tree/RemoteInstrumentServices.h"

#include <atomic>

namespace {

std::atomic<IRemoteInstrumentServices*> g_remoteInstrumentServices{nullptr};

} // namespace

void SetRemoteInstrumentServices(IRemoteInstrumentServices* services)
{
    g_remoteInstrumentServices.store(services);
}

IRemoteInstrumentServices* GetRemoteInstrumentServices()
{
    return g_remoteInstrumentServices.load();
}
