#pragma once
// What the remote command tree needs of the instrument application above it.
// The application installs its adapter at start-up; until then (and in tests
// without one) the tree answers from the defaults noted at each operation.

#include <cstddef>
#include <cstdint>

class IWaveform;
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

    // WAVedata: the acquisition task's trace in use (null without one) and
    // the levels its viewer draws, one per screen column (false when it
    // cannot copy them); a distance (1 cm units, from the distance
    // reference) as a 0-based sample index of that trace (-1 outside it) and
    // a sample index as a distance rounded to the digits; and
    // "AcquisitionSemaphore" (false when not taken within the time).
    virtual IWaveform* GetAcqTraceInUse() = 0;
    virtual bool CopyAcqColumnLevels(int32_t* levels, int32_t room, int32_t* copied) = 0;
    virtual int32_t AcqDistanceToSampleIndex(int32_t distance) = 0;
    virtual int32_t AcqSampleIndexToDistance(int32_t index, int32_t digits) = 0;
    virtual bool TakeAcquisitionSemaphore(int32_t timeoutMs) = 0;
    virtual void GiveAcquisitionSemaphore() = 0;
    // SYSTem, REMote and the maintenance commands. The power-off road's
    // restart and power-off requests (each saves and ends the process with
    // status 0; the host is never restarted or switched off), the save the
    // power-off makes, and the screen image's password (CONFIG.INI).
    virtual int32_t RequestReboot() = 0;
    virtual int32_t RequestShutdown() = 0;
    virtual void SaveStateForPowerOff() = 0;
    virtual void GetScreenImagePassword(char* buffer, size_t capacity) = 0;
    // FILE: the internal drive's reset (File 20) run on the file task, its
    // result (19 when done); 200 without the file task. The current trace
    // composed as a SOR file image for transfer (704 without the SOR writer,
    // 705 without a trace, 708 for a trace of another instrument), and the
    // image's address and length, null and 0 until one was composed.
    virtual int32_t FormatInternalMemory() { return 200; }
    virtual int32_t ComposeTraceImageForTransfer() { return 705; }
    virtual const uint8_t* GetComposedImageAddress() { return nullptr; }
    virtual int32_t GetComposedImageLength() { return 0; }
};

// Null uninstalls.
void SetRemoteInstrumentServices(IRemoteInstrumentServices* services);
// Null while none is installed.
IRemoteInstrumentServices* GetRemoteInstrumentServices();
