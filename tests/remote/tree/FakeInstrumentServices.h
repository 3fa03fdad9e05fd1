/*
 * Stands in for the instrument behind the command tree: constructing the object registers it as
 * the services in use, and destroying it removes them. Tests steer it through its public fields,
 * which hold the answers to give, and read others back to see what was asked or counted. Settings
 * live in two maps keyed by area and function, one written by dispatched requests and one filled
 * by the test alone.
 */
#pragma once
// The instrument services the command tree sees, faked: synchronisation
// settings from a map (every dispatch recorded), the ids of test mailboxes
// and event groups, a fixed identity and self-test result.

#include "measure/OtdrUnitCapabilities.h"
#include "params/GramFunctionRequest.h"
#include "remote/tree/RemoteInstrumentServices.h"
#include "trace/model/IWaveform.h"

#include <algorithm>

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
    // Unregisters whatever is registered, not just this object, so two fakes must not overlap in
    // lifetime.
    ~FakeInstrumentServices() override { SetRemoteInstrumentServices(nullptr); }
    // A copy would not register itself, but its destructor would still unregister the original.
    FakeInstrumentServices(const FakeInstrumentServices&) = delete;
    FakeInstrumentServices& operator=(const FakeInstrumentServices&) = delete;

    int32_t DispatchOnSyncSettings(GramFunctionRequest& request) override
    {
        std::lock_guard hold(lock);
        // Recorded before it is answered, so the entry of a read holds the request as it arrived,
        // without the value filled in below.
        dispatched.push_back(request);
        const auto key = std::make_pair(request.area, request.function);
        // Operation 1 stores the 16-bit value; every other operation is answered as a read.
        if (request.operation == 1) {
            settings[key] = request.GetValue16();
        } else {
            // The count check gives 0 for an unknown key and keeps operator[] from adding an entry
            // during a read.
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
        // strncpy writes no terminator when the text fills the space, so the last byte is set by
        // hand. The capacity must be at least 1.
        buffer[capacity - 1] = '\0';
    }
    int32_t RunSelfTest() override { return selfTest; }
    void RestartPowerSaveTimers() override { ++timerRestarts; }
    // The comma operator counts the call and then returns 0.
    int32_t RequestReboot() override { return ++reboots, 0; }
    int32_t RequestShutdown() override { return ++shutdowns, 0; }
    void SaveStateForPowerOff() override { ++saves; }
    void GetScreenImagePassword(char* buffer, size_t capacity) override
    {
        std::strncpy(buffer, screenPassword.c_str(), capacity - 1);
        buffer[capacity - 1] = '\0';
    }

    // WAVedata: a trace, drawn levels, a distance scale of 100 units (1 m)
    // per sample from index 0, and a semaphore that counts.
    IWaveform* GetAcqTraceInUse() override { return acqTrace; }
    bool CopyAcqColumnLevels(int32_t* levels, int32_t room, int32_t* copied) override
    {
        if (!levelsCopyable) {
            return false;
        }
        // Copies no more than the caller has room for: 250 levels with room for 200 give 200. The
        // count is reported only on success.
        const auto count = std::min(static_cast<int32_t>(drawnLevels.size()), room);
        std::copy_n(drawnLevels.begin(), count, levels);
        *copied = count;
        return true;
    }
    int32_t AcqDistanceToSampleIndex(int32_t distance) override
    {
        const int32_t count = acqTrace != nullptr ? acqTrace->GetDataPointCount() : 0;
        // With three samples, 250 gives index 2 and 300 gives -1; without a trace every distance
        // gives -1. The sign is tested first because -50 / 100 is 0 in integer division and would
        // pass as the first sample.
        return distance >= 0 && distance / 100 < count ? distance / 100 : -1;
    }
    int32_t AcqSampleIndexToDistance(int32_t index, int32_t digits) override
    {
        // The digits do not affect the result; they are kept so that a test can see what the
        // caller asked for.
        distanceDigits = digits;
        return index * 100;
    }
    bool TakeAcquisitionSemaphore(int32_t) override
    {
        if (!semaphoreFree) {
            return false;
        }
        // Goes up with each take and down with each give, so 0 at the end of a command means that
        // they were balanced. A refused take leaves it alone.
        ++semaphoreHeld;
        return true;
    }
    void GiveAcquisitionSemaphore() override { --semaphoreHeld; }

    // ACQuire and ANALysis: acquisition settings from a map (32-bit), the
    // unit's lists as given (a false answer while unitFails), and the traces
    // in use while their flags are set.
    int32_t DispatchOnAcqSettings(GramFunctionRequest& request) override
    {
        std::lock_guard hold(lock);
        const auto value = acqSettings.find({request.area, request.function});
        request.SetValue32(value != acqSettings.end() ? static_cast<uint32_t>(value->second) : 0);
        return 0;
    }
    bool GetSelectableWavelengths(WavelengthCodeList& list) override
    {
        // The list is filled even when the answer is false, so a caller has to go by the return
        // value.
        list = wavelengths;
        return !unitFails;
    }
    bool GetSelectableDistanceRanges(const AcquisitionCondition& condition, SelectableList& list) override
    {
        // The three list queries that take a condition share this field, so it shows only the
        // latest one.
        lastCondition = condition;
        list = ranges;
        return !unitFails;
    }
    bool GetSelectablePulseWidths(const AcquisitionCondition& condition, SelectableList& list) override
    {
        lastCondition = condition;
        list = pulseWidths;
        return !unitFails;
    }
    bool GetSelectableAttenuations(const AcquisitionCondition& condition, SelectableList& list) override
    {
        lastCondition = condition;
        list = attenuations;
        return !unitFails;
    }
    bool GetAcquiredAverageCount(int32_t& count) override
    {
        count = averageCount;
        return hasAcquiredTrace;
    }
    bool GetDistanceReferencePoint(int32_t& sampleIndex, int32_t& firstPointOffset) override
    {
        sampleIndex = referenceIndex;
        firstPointOffset = referenceOffset;
        return hasReference;
    }
    int32_t GetUpnpStatus() override { return upnpStatus; }
    // Copies four bytes, the size of the array member, so the caller's buffer must hold at least
    // that many.
    void GetUpnpAddress(uint8_t* octets) override { std::memcpy(octets, upnpAddress, sizeof upnpAddress); }

    // Held only inside the two dispatch methods. Code that touches the maps or the record while
    // another thread dispatches has to take it as well.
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
    IWaveform* acqTrace = nullptr;
    std::vector<int32_t> drawnLevels;
    bool levelsCopyable = true;
    // Stays at -1 until an index is converted to a distance, which tells "not called" from a
    // request for 0 digits.
    int32_t distanceDigits = -1;
    bool semaphoreFree = true;
    int semaphoreHeld = 0;
    int reboots = 0;
    int shutdowns = 0;
    int saves = 0;
    std::string screenPassword = "417";

    std::map<std::pair<int32_t, uint32_t>, int32_t> acqSettings;
    WavelengthCodeList wavelengths;
    SelectableList ranges;
    SelectableList pulseWidths;
    SelectableList attenuations;
    AcquisitionCondition lastCondition;
    // Fails all four list queries together; the lists themselves are still handed over.
    bool unitFails = false;
    bool hasAcquiredTrace = false;
    int32_t averageCount = 0;
    bool hasReference = false;
    int32_t referenceIndex = 0;
    int32_t referenceOffset = 0;
    int32_t upnpStatus = 0;
    uint8_t upnpAddress[4] = {};
};

} // namespace remote_tree_test
