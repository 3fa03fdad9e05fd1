#pragma once
// The instrument services the command tree sees, faked: synchronisation
// settings from a map (every dispatch recorded), the ids of test mailboxes
// and event groups, a fixed identity and self-test result.

#include "params/GramFunctionRequest.h"
#include "remote/tree/RemoteInstrumentServices.h"

#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace remote_tree_test {

class FakeInstrumentServices : public IRemoteInstrumentServices {
public:
    FakeInstrumentServices() { SetRemoteInstrumentServices(this); }
    ~FakeInstrumentServices() override { SetRemoteInstrumentServices(nullptr); }
    FakeInstrumentServices(const FakeInstrumentServices&) = delete;
    FakeInstrumentServices& operator=(const FakeInstrumentServices&) = delete;

    int32_t DispatchOnSyncSettings(GramFunctionRequest& request) override
    {
        std::lock_guard hold(lock);
        dispatched.push_back(request);
        const auto key = std::make_pair(request.area, request.function);
        if (request.operation == 1) {
            settings[key] = request.GetValue16();
        } else {
            request.SetValue16(settings.count(key) != 0 ? settings[key] : 0);
        }
        return 0;
    }
    int32_t GetComm2SyncQueueId() override { return comm2SyncQueue; }
    int32_t GetSyncTaskEventId() override { return syncTaskEvent; }
    int32_t GetMenuQueueId() override { return menuQueue; }
    int32_t GetMenuTaskEventId() override { return menuTaskEvent; }
    void GetIdentityText(char* buffer, size_t capacity) override
    {
        std::strncpy(buffer, identity.c_str(), capacity - 1);
        buffer[capacity - 1] = '\0';
    }
    int32_t RunSelfTest() override { return selfTest; }
    void RestartPowerSaveTimers() override { ++timerRestarts; }
    int32_t GetUpnpStatus() override { return upnpStatus; }
    void GetUpnpAddress(uint8_t* octets) override { std::memcpy(octets, upnpAddress, sizeof upnpAddress); }

    std::mutex lock;
    std::map<std::pair<int32_t, uint32_t>, uint16_t> settings;
    std::vector<GramFunctionRequest> dispatched;
    int32_t comm2SyncQueue = 0;
    int32_t syncTaskEvent = 0;
    int32_t menuQueue = 0;
    int32_t menuTaskEvent = 0;
    std::string identity = "QUENTARA,KM5510-S3,TEMP01,F1.07";
    int32_t selfTest = 0;
    int timerRestarts = 0;
    int32_t upnpStatus = 0;
    uint8_t upnpAddress[4] = {};
};

} // namespace remote_tree_test
