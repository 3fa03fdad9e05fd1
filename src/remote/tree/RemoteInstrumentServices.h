#pragma once
// What the remote command tree needs of the instrument application above it.
// The application installs its adapter at start-up; until then (and in tests
// without one) the tree answers from the defaults noted at each operation.

#include <cstddef>
#include <cstdint>

struct GramFunctionRequest;

class IRemoteInstrumentServices {
public:
    virtual ~IRemoteInstrumentServices() = default;

    // Dispatches the request on the synchronisation task's settings (its
    // container, under the container's lock) on the calling task; a get's
    // value comes back in the request.
    virtual int32_t DispatchOnSyncSettings(GramFunctionRequest& request) = 0;
    // Kernel ids of "Comm2SyncQ", "SyncTaskEv", "MenuQ" and "MenuTaskEvent".
    virtual int32_t GetComm2SyncQueueId() = 0;
    virtual int32_t GetSyncTaskEventId() = 0;
    virtual int32_t GetMenuQueueId() = 0;
    virtual int32_t GetMenuTaskEventId() = 0;

    // The identification text "company,model[-Sn],serial,Fversion".
    virtual void GetIdentityText(char* buffer, size_t capacity) = 0;
    // Runs the self-test on the calling task: 0 when every item passes, else
    // the 1-based number of the first failing item.
    virtual int32_t RunSelfTest() = 0;
    // Restarts the power-save timers as a user action does.
    virtual void RestartPowerSaveTimers() = 0;

    // NETWork:UPNP: the system manager's UPnP state code and the four octets
    // of the UPnP address, first octet first.
    virtual int32_t GetUpnpStatus() = 0;
    virtual void GetUpnpAddress(uint8_t* octets) = 0;
};

// Null uninstalls.
void SetRemoteInstrumentServices(IRemoteInstrumentServices* services);
// Null while none is installed.
IRemoteInstrumentServices* GetRemoteInstrumentServices();
