/*
 * Connects the remote command server and its command tree to the running application. One adapter
 * object turns the tree's questions into look-ups on the task that owns the data (synchronisation,
 * acquisition or file) and gives a fixed fallback when that task's container, engine or gram is
 * absent. The installers only hand over pointers and hooks. Whether a request to start the server
 * takes effect depends on a separate ready flag, which OpenRemoteControl raises; it is atomic, so
 * the start link and the opener may run on different threads.
 */
#include "app/startup/RemoteControlWiring.h"

#include "app/peripheral/NetworkControl.h"
#include "app/peripheral/SelfTest.h"
#include "app/power/PowerManagement.h"
#include "app/power/TaskOfPowerOff.h"
#include "app/startup/KernelObjectTable.h"
#include "app/startup/StartUpWiring.h"
#include "app/startup/StaticObjects.h"
#include "app/state/SystemInformationBlock.h"
#include "app/state/SystemManager.h"
#include "app/tasks/MenuEchoBarrier.h"
#include "app/tasks/TaskOfAcq.h"
#include "app/tasks/TaskOfFile.h"
#include "app/tasks/TaskOfSync.h"
#include "engine/acquisition/AcqContext.h"
#include "grams/analysis/AnalysisKindSupport.h"
#include "grams/file/FileFileGram.h"
#include "measure/OtdrUnitCapabilities.h"
#include "params/AreaSetting.h"
#include "params/GramAreaId.h"
#include "params/GramContainers.h"
#include "platform/kernel/OsFrontEnds.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/status/RemoteErrorHook.h"
#include "remote/core/CommMessageExchangeControl.h"
#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/status/CommStatusReport.h"
#include "remote/core/status/CommSystemErrorQueue.h"
#include "remote/core/server/EtherCommandServer.h"
#include "remote/tree/CommandTreeRoots.h"
#include "remote/tree/PartialUpload.h"
#include "remote/tree/RemoteInstrumentServices.h"
#include "remote/tree/RemoteRequestGate.h"
#include "remote/tree/RemoteWaitLimit.h"
#include "trace/markers/EventListDistanceReference.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

namespace {

// The file task's File gram, whose trace image FILE:SOR sends.
CFileFileGram* RemoteFileFileGram()
{
    CGramOfFile* container = GetFileTask().GetContainer();
    // The cast of a null pointer is null, so one test at the caller covers a missing container, a
    // missing gram and a gram of another class.
    return dynamic_cast<CFileFileGram*>(container != nullptr ? container->GetFileGram() : nullptr);
}

// Keeps no data of its own: an answer reflects what the tasks hold at the moment of the call. Some
// overrides stand in private sections, which does not hinder callers, because access is checked
// against the interface they call through.
class RemoteInstrumentServicesAdapter : public IRemoteInstrumentServices {
public:
    int32_t DispatchOnSyncSettings(GramFunctionRequest& request) override
    {
        CGramOfSync* container = GetSyncTask().GetContainer();
        // Without a container the request is left untouched and the answer is 0.
        return container != nullptr ? container->Dispatch(&request) : 0;
    }
    int32_t GetComm2SyncQueueId() override { return GetQueueId(AppQueue::Comm2SyncQ); }
    int32_t GetSyncTaskEventId() override { return GetEventId(AppEvent::SyncTaskEv); }
    int32_t GetMenuQueueId() override { return GetQueueId(AppQueue::MenuQ); }
    int32_t GetMenuTaskEventId() override { return GetEventId(AppEvent::MenuTaskEvent); }
    void GetIdentityText(char* buffer, size_t capacity) override
    {
        // With a capacity of 0, capacity - 1 below would wrap to the largest size_t and the
        // terminator would be written outside the buffer.
        if (capacity == 0) {
            return;
        }
        const std::string identity = GetSystemManager().GetIdentityText();
        // One byte is kept for the terminator: a text of 10 characters and a capacity of 8 copy 7
        // characters and put the zero at buffer[7].
        const size_t length = std::min(identity.size(), capacity - 1);
        std::memcpy(buffer, identity.data(), length);
        buffer[length] = '\0';
    }
    // The leading :: selects the free function; without it the method would call itself without
    // end.
    int32_t RunSelfTest() override { return ::RunSelfTest(); }
    void RestartPowerSaveTimers() override { NotifyUserActivity(); }

    // WAVedata
    IWaveform* GetAcqTraceInUse() override
    {
        const CGramOfAcq* container = GetAcqTask().GetContainer();
        return container != nullptr ? container->GetCurrentWaveform() : nullptr;
    }
    bool CopyAcqColumnLevels(int32_t* levels, int32_t room, int32_t* copied) override
    {
        const CGramOfAcq* container = GetAcqTask().GetContainer();
        const IWaveformViewer* viewer = container != nullptr ? container->GetCurrentWaveformViewer() : nullptr;
        // Without a viewer the answer is false, and levels and copied keep the caller's values.
        return viewer != nullptr && viewer->CopyColumnLevels(levels, room, copied);
    }
    int32_t AcqDistanceToSampleIndex(int32_t distance) override
    {
        const CGramOfAcq* container = GetAcqTask().GetContainer();
        // The fallback is -1 because 0 is itself a sample index; the reverse conversion below
        // falls back to 0.
        return container != nullptr ? DistanceToTracePoint(*container, distance) : -1;
    }
    int32_t AcqSampleIndexToDistance(int32_t index, int32_t digits) override
    {
        const CGramOfAcq* container = GetAcqTask().GetContainer();
        return container != nullptr ? TracePointToDistance(*container, index, digits) : 0;
    }
    bool TakeAcquisitionSemaphore(int32_t timeoutMs) override
    {
        // True means the caller holds the semaphore and owes a GiveAcquisitionSemaphore; after
        // false it must not give.
        return GetSemaphoreFrontEnd(AppSemaphore::AcquisitionSemaphore).Wait(timeoutMs) == 0;
    }
    void GiveAcquisitionSemaphore() override { GetSemaphoreFrontEnd(AppSemaphore::AcquisitionSemaphore).Signal(); }
    // SYSTem, REMote and the maintenance commands.
    int32_t RequestReboot() override { return ::RequestReboot(); }
    int32_t RequestShutdown() override { return RequestPowerOff(); }
    void SaveStateForPowerOff() override
    {
        // The settings change on the synchronisation task under its
        // container's lock: the save holds it too.
        CGramOfSync* container = GetSyncTask().GetContainer();
        const auto held = LockGuardOf(container);
        SaveSettingsForPowerOff();
    }
    void GetScreenImagePassword(char* buffer, size_t capacity) override
    {
        if (capacity != 0) {
            // The "%s" keeps a percent sign in the text from being read as a format directive; a
            // text that is too long is cut and still terminated.
            std::snprintf(buffer, capacity, "%s", GetSystemManager().GetConfigBlock().GetScreenImagePassword());
        }
    }
    // FILE
    bool AwaitInstrumentNotices(int32_t timeoutMs) override { return AwaitMenuEchoesQueuedBefore(timeoutMs); }
    int32_t FormatInternalMemory() override
    {
        CGramOfFile* container = GetFileTask().GetContainer();
        // The base class is enough here, so this does not go through RemoteFileFileGram and its
        // cast.
        CFileBaseGram* files = container != nullptr ? container->GetFileGram() : nullptr;
        int32_t result = remote_error::kExecutionError;
        // The execution error answers both for a missing gram and for work that RunOnFileTask
        // reports as not done within the remote wait limit. Only completed work returns the value
        // of RunFunction20.
        if (files == nullptr ||
            !GetFileTask().RunOnFileTask([&] { result = files->RunFunction20(); }, GetRemoteWaitLimit())) {
            return remote_error::kExecutionError;
        }
        return result;
    }
    int32_t ComposeTraceImageForTransfer() override
    {
        // Comes before the two getters below, which ask the same gram for the address and length
        // of the composed image. Without a suitable gram the answer is the fixed code 705.
        CFileFileGram* files = RemoteFileFileGram();
        return files != nullptr ? files->ComposeTraceImageForTransfer() : 705;
    }
    const uint8_t* GetComposedImageAddress() override
    {
        CFileFileGram* files = RemoteFileFileGram();
        return files != nullptr ? files->GetComposedImageAddress() : nullptr;
    }
    int32_t GetComposedImageLength() override
    {
        CFileFileGram* files = RemoteFileFileGram();
        // Matches the null address above, so a caller without a gram sees an empty image.
        return files != nullptr ? files->GetComposedImageLength() : 0;
    }
    // CALibrate branch.
    void GetBatteryVoltageText(char* buffer, size_t capacity) override
    {
        CopyServiceText(::GetBatteryVoltageText(), buffer, capacity);
    }
    void GetCpuTemperatureText(char* buffer, size_t capacity) override
    {
        CopyServiceText(::GetTemperatureText(), buffer, capacity);
    }
    void SetAttenuatorCode(uint16_t code) override
    {
        // Without an engine the code is dropped, and GetAttenuatorCode then answers 0, which a
        // caller cannot tell from a stored code of 0.
        if (CAcqContext* engine = GetAcqTask().GetEngine(); engine != nullptr) {
            engine->SetAttenuatorCalibrationValue(code);
        }
    }
    uint16_t GetAttenuatorCode() override
    {
        const CAcqContext* engine = GetAcqTask().GetEngine();
        return engine != nullptr ? engine->GetAttenuatorCalibrationValue() : 0;
    }
    // The level the last offset calibration or real-time run settled on.
    uint16_t GetOffsetAverage() override
    {
        // The result of GetRealtimeLevel is not tested: 0 stands when there is no engine or when
        // the engine writes nothing.
        uint16_t level = 0;
        if (const CAcqContext* engine = GetAcqTask().GetEngine(); engine != nullptr) {
            engine->GetRealtimeLevel(level);
        }
        return level;
    }
    bool ReadCalibrationWave(uint8_t selector, int32_t& count, const uint32_t*& samples) override
    {
        const CAcqContext* engine = GetAcqTask().GetEngine();
        // Without an engine, count and samples are not written, so they may be used only after
        // true.
        return engine != nullptr && engine->ReadCalibrationWave(selector, count, samples);
    }
    RemoteCalibrationRunWords GetCalibrationRunWords() override
    {
        // The block has two independent sources. The stamp and result words need the engine, while
        // the settings further down come from the acquisition container and are filled in even
        // when there is no engine.
        RemoteCalibrationRunWords words;
        if (const CAcqContext* engine = GetAcqTask().GetEngine(); engine != nullptr) {
            int64_t stamp = 0;
            engine->GetRunTimeStamp(stamp);
            // Only the low 32 bits of the stamp are kept: 0x100000005 becomes 5.
            words.runStamp = static_cast<uint32_t>(stamp);
            // The run's result words as the acquisition task stores them with
            // the trace: the end limit, the noise width and a reserved 0.
            words.resultWord1 = static_cast<uint32_t>(engine->GetEndLimit());
            words.resultWord2 = static_cast<uint32_t>(engine->GetNoiseWidth());
            words.resultWord3 = 0;
        }
        words.wavelength = AcquisitionWord(kAcquisitionTraceWavelength);
        words.pulseWidth = AcquisitionWord(kAcquisitionTracePulseWidth);
        words.attenuation = AcquisitionWord(kAcquisitionTraceAttenuation);
        words.samplingInterval = AcquisitionWord(kAcquisitionTraceSampling);
        int32_t column = 0;
        // A failed look-up gives 0. A negative column would keep its bit pattern through the cast,
        // -1 becoming 0xFFFFFFFF.
        words.unitColumn = GetApplicationUnitSpec().GetUnitColumn8(&column) ? static_cast<uint32_t>(column) : 0;
        return words;
    }
    bool TakeInstantaneousInterruption(int32_t timeoutMs) override
    {
        // As with the acquisition semaphore, only a true answer obliges the caller to give it
        // back.
        return GetSemaphoreFrontEnd(AppSemaphore::InstantaneousInterruptionSemaphore).Wait(timeoutMs) == kOsOk;
    }
    void GiveInstantaneousInterruption() override
    {
        GetSemaphoreFrontEnd(AppSemaphore::InstantaneousInterruptionSemaphore).Signal();
    }
    RemoteSystemIniRead ReadSystemIniImage(uint8_t* buffer, size_t capacity, size_t& length) override
    {
        // Starts at 0 so that a failed read which reports no size ends as kMissing below.
        uint32_t size = 0;
        const bool read = GetSystemInformationBlock().ReadRaw(buffer, static_cast<uint32_t>(capacity), size);
        // The caller sees a length only for bytes that were really read; the size of a failed read
        // serves just to choose the error.
        length = read ? size : 0;
        if (read) {
            return RemoteSystemIniRead::kRead;
        }
        // The reported size tells the two failures apart: with a capacity of 4096, a size of 5000
        // means too large, and a size of 0 means missing.
        return size > capacity ? RemoteSystemIniRead::kTooLarge : RemoteSystemIniRead::kMissing;
    }
    bool WriteSystemIniImage(const uint8_t* data, size_t length) override
    {
        return GetSystemInformationBlock().WriteRaw(data, static_cast<uint32_t>(length));
    }

private:
    // The Acquisition functions of the trace in use that a calibration
    // waveform block carries.
    static constexpr uint16_t kAcquisitionTraceWavelength = 51;
    static constexpr uint16_t kAcquisitionTracePulseWidth = 53;
    static constexpr uint16_t kAcquisitionTraceAttenuation = 54;
    static constexpr uint16_t kAcquisitionTraceSampling = 55;

    // Takes texts that may be null, such as those of the battery and temperature services, and
    // leaves a terminated copy whenever the buffer has room for at least one byte.
    static void CopyServiceText(const char* text, char* buffer, size_t capacity)
    {
        if (capacity == 0) {
            return;
        }
        const char* from = text != nullptr ? text : "";
        // The scan stops at the last byte that fits, so a longer text is not read to its end:
        // "12.34 V" with a capacity of 6 gives 5 and leaves "12.34".
        const size_t length = strnlen(from, capacity - 1);
        std::memcpy(buffer, from, length);
        buffer[length] = '\0';
    }

    // A setting of the acquisition container's Acquisition area (0 without
    // the container).
    static uint32_t AcquisitionWord(uint16_t function)
    {
        const CGramOfAcq* container = GetAcqTask().GetContainer();
        return container != nullptr ? ReadAreaWord(*container, kAreaAcquisition, function) : 0;
    }
    // ACQuire and ANALysis.
    int32_t DispatchOnAcqSettings(GramFunctionRequest& request) override
    {
        CGramOfAcq* container = GetAcqTask().GetContainer();
        return container != nullptr ? container->Dispatch(&request) : 0;
    }
    bool GetSelectableWavelengths(WavelengthCodeList& list) override
    {
        // This and the three list queries below answer false without a unit specification and then
        // leave the caller's list as it was.
        const COtdrUnitSpec* unit = AcquisitionUnit();
        return unit != nullptr && unit->GetSelectableWavelengths(&list);
    }
    bool GetSelectableDistanceRanges(const AcquisitionCondition& condition, SelectableList& list) override
    {
        const COtdrUnitSpec* unit = AcquisitionUnit();
        return unit != nullptr && unit->GetSelectableDistanceRanges(condition, &list);
    }
    bool GetSelectablePulseWidths(const AcquisitionCondition& condition, SelectableList& list) override
    {
        const COtdrUnitSpec* unit = AcquisitionUnit();
        return unit != nullptr && unit->GetSelectablePulseWidths(condition, &list);
    }
    bool GetSelectableAttenuations(const AcquisitionCondition& condition, SelectableList& list) override
    {
        const COtdrUnitSpec* unit = AcquisitionUnit();
        return unit != nullptr && unit->GetSelectableAttenuations(condition, &list);
    }
    bool GetAcquiredAverageCount(int32_t& count) override
    {
        CGramOfAcq* container = GetAcqTask().GetContainer();
        if (container == nullptr) {
            return false;
        }
        // Held over both the look-up and the read, so the trace pointer is used only under the
        // container's lock.
        const auto held = container->LockGuard();
        const IWaveform* trace = container->GetCurrentWaveform();
        if (trace == nullptr) {
            return false;
        }
        count = trace->GetAverageCount();
        return true;
    }
    bool GetDistanceReferencePoint(int32_t& sampleIndex, int32_t& firstPointOffset) override
    {
        CGramOfSync* container = GetSyncTask().GetContainer();
        if (container == nullptr) {
            return false;
        }
        // One guard covers the trace and the event list, so both are taken from the same state of
        // the container.
        const auto held = container->LockGuard();
        const IWaveform* trace = container->GetCurrentWaveform();
        IEventList* events = container->GetCurrentEventList();
        if (trace == nullptr || events == nullptr) {
            return false;
        }
        const CEventListDistanceReference reference(events);
        // The two outputs are written only on the path that returns true; a reference that is not
        // in use counts as no answer.
        if (!reference.IsInUse()) {
            return false;
        }
        sampleIndex = reference.GetCurrentEventIndex();
        firstPointOffset = trace->GetAcquisitionOffset();
        return true;
    }

private:
    // The specification held by the acquisition container, which may be absent.
    // GetCalibrationRunWords asks the application-wide specification instead.
    static const COtdrUnitSpec* AcquisitionUnit()
    {
        CGramOfAcq* container = GetAcqTask().GetContainer();
        return container != nullptr ? container->GetOtdrUnitSpec() : nullptr;
    }
    // NETWork:UPNP.
    int32_t GetUpnpStatus() override { return GetSystemManager().GetUpnpStatus(); }
    void GetUpnpAddress(uint8_t* octets) override
    {
        // The caller's array must have room for four bytes.
        GetSystemManager().GetUpnpAddress(octets[0], octets[1], octets[2], octets[3]);
    }
};

// Goes from false to true once and is not lowered again here.
std::atomic<bool> gRemoteControlReady{false};

} // namespace

int32_t OpenRemoteControl()
{
    // An upload the last process did not end left its temporary file.
    GetPartialUpload().RemoveLeftover();
    // From here on the link's start function opens the server too. Raising the flag before the
    // call below means that a switch turned on while that call runs is not passed over.
    gRemoteControlReady.store(true);
    return StartEtherCommandServer();
}

void InstallRemoteControl()
{
    static std::once_flag installed;
    // Later calls do nothing, and a caller that arrives during the first run waits until the hooks
    // are in place.
    std::call_once(installed, [] {
        CommandServerLink link;
        link.start = [] {
            // Before the application is ready a start request ends here without an error.
            if (gRemoteControlReady.load()) {
                StartEtherCommandServer();
            }
        };
        link.setUserName = &SetRemoteUserName;
        link.setPassword = &SetRemotePassword;
        link.setValue = &SetRemoteControlTimeout;
        link.setBindAddress = &SetRemoteBindAddress;
        link.setAnonymous = &SetRemoteAnonymous;
        link.setAdmin = &SetRemoteAdmin;
        link.setPlainPassword = &SetRemotePlainPassword;
        // Handed over only after its fields are filled in.
        SetCommandServerLink(link);
        SetRemoteCommandTree(GetRemoteMainRoot(), GetRemoteCommonRoot());
        SetRemoteSessionEndHook(&EndRemoteTreeSession);
        SetSyncRemoteSetup(&RunRemoteSyncSetup);
        SetRemoteStatusHook(&cQXCommStatusReport::PushInstrumentStatus);
        SetRemoteSystemErrorHook(&PostSystemError);
    });
}

void InstallRemoteInstrumentServices()
{
    // Static because its address is given away and must stay valid after this function returns.
    static RemoteInstrumentServicesAdapter adapter;
    SetRemoteInstrumentServices(&adapter);
}
