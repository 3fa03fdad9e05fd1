/*
 * Extends the Valid gram's UPnP switch: after the base setter has run, a non-zero value clears the
 * service's status word and raises the redraw flag.
 */
#include "grams/upnp/NetworkUpnpGram.h"

#include "grams/system/SyncSystemManager.h"
#include "params/GramAreaId.h"
#include "params/GramKindRegistry.h"
#include "platform/status/DisplayFlags.h"

int32_t CNetworkUpnpGram::SetUpnpEnabled(uint16_t value)
{
    CNetworkBaseGram::SetUpnpEnabled(value);
    if (value != 0) {
        if (ISyncSystemManager* manager = GetSyncSystemManager()) {
            manager->SetUpnpStatus(0);
        }
        // Raised even when no system manager is installed.
        DisplayRefreshPending.store(1);
    }
    return 0;
}

void RegisterUpnpKindGrams()
{
    RegisterGramKind(kAreaNetwork, GramKind::Upnp, &MakeGram<CNetworkUpnpGram>);
}
