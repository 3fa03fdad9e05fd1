#include "app/startup/RemoteControlWiring.h"

#include "app/peripheral/NetworkControl.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/status/RemoteErrorHook.h"
#include "remote/core/CommStatusReport.h"
#include "remote/core/CommSystemErrorQueue.h"
#include "remote/core/server/EtherCommandServer.h"

#include <mutex>

void InstallRemoteControl()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        CommandServerLink link;
        link.start = [] { StartEtherCommandServer(); };
        link.setUserName = &SetRemoteUserName;
        link.setPassword = &SetRemotePassword;
        link.setValue = &SetRemoteControlTimeout;
        link.setBindAddress = &SetRemoteBindAddress;
        link.setAnonymous = &SetRemoteAnonymous;
        link.setAdmin = &SetRemoteAdmin;
        SetCommandServerLink(link);
        SetRemoteStatusHook(&cQXCommStatusReport::PushInstrumentStatus);
        SetRemoteSystemErrorHook(&PostSystemError);
    });
}
