#pragma once
// What the remote command tree needs of the instrument application above it.
// The application installs its adapter at start-up; until then (and in tests
// without one) the tree answers from the defaults noted at each operation.

#include <cstddef>
#include <cstdint>

struct AcquisitionCondition;
struct GramFunctionRequest;
struct SelectableList;
struct WavelengthCodeList;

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

    // ACQuire and ANALysis: the acquisition task's container and the traces
    // in use. Gets on the acquisition task's settings (its Acquisition and
    // Analysis grams); a get's value comes back in the request.
    virtual int32_t DispatchOnAcqSettings(GramFunctionRequest& request) = 0;
    // What the installed OTDR unit offers; false when it cannot say.
    virtual bool GetSelectableWavelengths(WavelengthCodeList& list) = 0;
    virtual bool GetSelectableDistanceRanges(const AcquisitionCondition& condition, SelectableList& list) = 0;
    virtual bool GetSelectablePulseWidths(const AcquisitionCondition& condition, SelectableList& list) = 0;
    virtual bool GetSelectableAttenuations(const AcquisitionCondition& condition, SelectableList& list) = 0;
    // The average count of the acquisition task's trace in use; false
    // without one.
    virtual bool GetAcquiredAverageCount(int32_t& count) = 0;
    // The sample index of the distance reference in the event list of the
    // synchronisation task's trace in use, and that trace's first-point
    // offset; false without trace, event list or reference.
    virtual bool GetDistanceReferencePoint(int32_t& sampleIndex, int32_t& firstPointOffset) = 0;
};

// Null uninstalls.
void SetRemoteInstrumentServices(IRemoteInstrumentServices* services);
// Null while none is installed.
IRemoteInstrumentServices* GetRemoteInstrumentServices();
