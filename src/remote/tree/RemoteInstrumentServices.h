#pragma once
// What the remote command tree needs of the instrument application above it.
// The application installs its adapter at start-up; until then (and in tests
// without one) the tree answers from the defaults noted at each operation.

#include <algorithm>
#include <cstddef>
#include <cstdint>

class IWaveform;
struct AcquisitionCondition;
struct GramFunctionRequest;
struct SelectableList;
struct WavelengthCodeList;

// The words of a calibration waveform block that come from the last
// acquisition run and the trace in use (0 where there is none).
struct RemoteCalibrationRunWords {
    uint32_t runStamp = 0;
    uint32_t resultWord1 = 0;
    uint32_t resultWord2 = 0;
    uint32_t resultWord3 = 0;
    uint32_t wavelength = 0;
    uint32_t pulseWidth = 0;
    uint32_t attenuation = 0;
    uint32_t samplingInterval = 0;
    uint32_t unitColumn = 0;
};

enum class RemoteSystemIniRead { kRead, kMissing, kTooLarge };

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

    // The operations below answer as an instrument without the service
    // until an adapter overrides them.

    // WAVedata: the acquisition task's trace in use (null without one) and
    // the levels its viewer draws, one per screen column (false when it
    // cannot copy them); a distance (1 cm units, from the distance
    // reference) as a 0-based sample index of that trace (-1 outside it) and
    // a sample index as a distance rounded to the digits; and
    // "AcquisitionSemaphore" (false when not taken within the time).
    virtual IWaveform* GetAcqTraceInUse() { return nullptr; }
    virtual bool CopyAcqColumnLevels(int32_t* /*levels*/, int32_t /*room*/, int32_t* /*copied*/) { return false; }
    virtual int32_t AcqDistanceToSampleIndex(int32_t /*distance*/) { return -1; }
    virtual int32_t AcqSampleIndexToDistance(int32_t /*index*/, int32_t /*digits*/) { return 0; }
    virtual bool TakeAcquisitionSemaphore(int32_t /*timeoutMs*/) { return false; }
    virtual void GiveAcquisitionSemaphore() {}
    // SYSTem, REMote and the maintenance commands. The power-off road's
    // restart and power-off requests (each saves and ends the process with
    // status 0; the host is never restarted or switched off), the save the
    // power-off makes, and the screen image's password (CONFIG.INI).
    virtual int32_t RequestReboot() { return 0; }
    virtual int32_t RequestShutdown() { return 0; }
    virtual void SaveStateForPowerOff() {}
    virtual void GetScreenImagePassword(char* buffer, size_t capacity)
    {
        if (capacity != 0) {
            buffer[0] = '\0';
        }
    }
    // FILE: the internal drive's reset (File 20) run on the file task, its
    // result (19 when done); 200 without the file task. The current trace
    // composed as a SOR file image for transfer (704 without the SOR writer,
    // 705 without a trace, 708 for a trace of another instrument), and the
    // image's address and length, null and 0 until one was composed.
    virtual int32_t FormatInternalMemory() { return 200; }
    // Waits until the instrument has shown (and queued for the remote side)
    // every message of the requests made so far; false when that did not
    // come within the time.
    virtual bool AwaitInstrumentNotices(int32_t /*timeoutMs*/) { return true; }
    virtual int32_t ComposeTraceImageForTransfer() { return 705; }
    virtual const uint8_t* GetComposedImageAddress() { return nullptr; }
    virtual int32_t GetComposedImageLength() { return 0; }
    // CALibrate branch (the defaults answer as an instrument without unit,
    // engine data or SYSTEM.INI would).
    // The power management's battery voltage ("%2d.%03d") and CPU
    // temperature ("%2d.%04d") texts; empty without them.
    virtual void GetBatteryVoltageText(char* buffer, size_t capacity) { ClearCalibrateText(buffer, capacity); }
    virtual void GetCpuTemperatureText(char* buffer, size_t capacity) { ClearCalibrateText(buffer, capacity); }
    // The acquisition engine's attenuator code: sent to the hardware at once,
    // and the last code sent.
    virtual void SetAttenuatorCode(uint16_t) {}
    virtual uint16_t GetAttenuatorCode() { return 0; }
    // The offset average the last amplifier-offset calibration measured.
    virtual uint16_t GetOffsetAverage() { return 0; }
    // The engine's calibration waveform (selector 1 linear, 0 reference), read
    // in place; false when the engine holds none.
    virtual bool ReadCalibrationWave(uint8_t, int32_t&, const uint32_t*&) { return false; }
    // The run and trace words of a calibration waveform block.
    virtual RemoteCalibrationRunWords GetCalibrationRunWords() { return {}; }
    // "InstantaneousInterruptionSemaphore", which the real-time state holds
    // while it changes the engine's buffers: false when the wait ran out.
    virtual bool TakeInstantaneousInterruption(int32_t) { return true; }
    virtual void GiveInstantaneousInterruption() {}
    // SYSTEM.INI of the user folder byte for byte: read whole into the buffer
    // (length: its size), and replaced by the bytes (false, the old file
    // whole, when that failed).
    virtual RemoteSystemIniRead ReadSystemIniImage(uint8_t*, size_t, size_t& length)
    {
        length = 0;
        return RemoteSystemIniRead::kMissing;
    }
    virtual bool WriteSystemIniImage(const uint8_t*, size_t) { return false; }

    // ACQuire and ANALysis: the acquisition task's container and the traces
    // in use. Gets on the acquisition task's settings (its Acquisition and
    // Analysis grams); a get's value comes back in the request.
    virtual int32_t DispatchOnAcqSettings(GramFunctionRequest& /*request*/) { return 0; }
    // What the installed OTDR unit offers; false when it cannot say.
    virtual bool GetSelectableWavelengths(WavelengthCodeList& /*list*/) { return false; }
    virtual bool GetSelectableDistanceRanges(const AcquisitionCondition& /*condition*/, SelectableList& /*list*/)
    {
        return false;
    }
    virtual bool GetSelectablePulseWidths(const AcquisitionCondition& /*condition*/, SelectableList& /*list*/)
    {
        return false;
    }
    virtual bool GetSelectableAttenuations(const AcquisitionCondition& /*condition*/, SelectableList& /*list*/)
    {
        return false;
    }
    // The average count of the acquisition task's trace in use; false
    // without one.
    virtual bool GetAcquiredAverageCount(int32_t& /*count*/) { return false; }
    // The sample index of the distance reference in the event list of the
    // synchronisation task's trace in use, and that trace's first-point
    // offset; false without trace, event list or reference.
    virtual bool GetDistanceReferencePoint(int32_t& /*sampleIndex*/, int32_t& /*firstPointOffset*/) { return false; }

    // NETWork:UPNP: the system manager's UPnP state code and the four octets
    // of the UPnP address, first octet first.
    virtual int32_t GetUpnpStatus() { return 0; }
    virtual void GetUpnpAddress(uint8_t* octets) { std::fill_n(octets, 4, uint8_t{0}); }

private:
    static void ClearCalibrateText(char* buffer, size_t capacity)
    {
        if (capacity != 0) {
            buffer[0] = '\0';
        }
    }
};

// Null uninstalls.
void SetRemoteInstrumentServices(IRemoteInstrumentServices* services);
// Null while none is installed.
IRemoteInstrumentServices* GetRemoteInstrumentServices();
