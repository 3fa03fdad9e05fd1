#include "app/startup/MenuCallbackWiring.h"

#include "app/startup/StaticObjects.h"
#include "app/startup/SupportTasks.h"
#include "app/state/SystemManager.h"
#include "app/tasks/TaskOfAnalysis.h"
#include "app/tasks/TaskOfDisplay.h"
#include "app/tasks/TaskOfFile.h"
#include "app/tasks/TaskOfMenu.h"
#include "app/tasks/TaskOfSync.h"
#include "grams/file/MultiFiberFileGram.h"
#include "grams/menu/NotifyMenuGram.h"
#include "measure/OtdrUnitCapabilities.h"
#include "measure/PowerMeterData.h"
#include "menus/callbacks/MenuCallbackHost.h"
#include "menus/callbacks/ProjectConditionSetters.h"
#include "menus/callbacks/ToolMenuActions.h"
#include "menus/callbacks/TraceMenuRules.h"
#include "menus/engine/LossTestMenuSwitch.h"
#include "params/GramAreaId.h"
#include "params/GramContainers.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/FileBaseGram.h"
#include "params/areas/MiscBaseGram.h"
#include "params/areas/MultiFiberBaseGram.h"
#include "params/areas/ScheduleBaseGram.h"
#include "platform/status/DisplayFlags.h"
#include "platform/status/ScheduleTimerHolder.h"
#include "platform/util/DirectoryTable.h"
#include "platform/values/CodeTables.h"
#include "platform/values/MeasurementMath.h"
#include "screens/display/DisplayManager.h"
#include "screens/otdr/trace/OtdrRootContainer.h"
#include "screens/otdr/schedule/ScheduleMeasurementRootContainer.h"
#include "screens/tools/ActionIconPanel.h"
#include "trace/markers/IEventList.h"
#include "trace/markers/IMarker.h"
#include "trace/model/IWaveform.h"
#include "trace/multicore/MulticoreFiber.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"
#include "trace/multicore/MulticoreFiberTrace.h"
#include "trace/multicore/MulticoreWaveformViewer.h"
#include "trace/view/IWaveformViewer.h"
#include "widgets/core/WidgetRequests.h"

#include <algorithm>

namespace {

constexpr int32_t kReleaseProjectWaitMs = 10000;

// The menu task's own container answers the Schedule, Acquisition and File
// grams' state (the schedule's free space is the storage the medium of the
// File gram leaves); the display task's container the multi-fibre project
// and the current viewer's markers; the synchronisation task's container the
// current trace viewer, its traces and event table. The roots of the display
// manager answer for their screens (the OTDR root's layout and cursor bar,
// the schedule root's series), the unit's table for the light source and the
// power-meter data for its channels. The PC has no light source, power meter
// or probe: their state is what those objects hold.
class CApplicationMenuCallbackHost : public IMenuCallbackHost {
public:
    const COtdrUnitSpec* GetUnitCapabilities() override { return &GetApplicationUnitSpec(); }
    bool HasFiberNumberSuffix() override
    {
        CMultiFiberBaseGram* gram = MultiFiber();
        return gram != nullptr && gram->HasFiberNumberSuffix();
    }
    int32_t GetProjectFiberCount() override
    {
        CMultiFiberBaseGram* gram = MultiFiber();
        return gram != nullptr ? gram->GetFiberCount() : 0;
    }
    int32_t GetProjectStartNumber() override { return GetProjectFiberNumber(); }
    int32_t GetProjectFiberNumber() override
    {
        CMultiFiberBaseGram* gram = MultiFiber();
        return gram != nullptr ? gram->GetCurrentFiber() : 0;
    }
    uint16_t GetMultiFiberMeasurementState() override
    {
        CMultiFiberBaseGram* gram = MultiFiber();
        return gram != nullptr ? gram->GetProjectState() : 0;
    }
    // Every fibre of a project is measured at the wavelengths of its first
    // fibre, in trace order.
    void GetProjectWavelengths(WavelengthCodeList* list) override
    {
        IMenuCallbackHost::GetProjectWavelengths(list);
        CMulticoreFiberProjectDataBase* project = Project();
        CMulticoreFiber* first = project != nullptr ? project->GetFiberEntry(project->GetFirstFiberNumber(), 0) : nullptr;
        if (list == nullptr || first == nullptr) {
            return;
        }
        const int32_t traces = std::clamp(project->GetWavelengthCount(), 0, CMulticoreFiber::kTraceCount);
        for (int32_t n = 0; n < traces && list->count < static_cast<int32_t>(WavelengthCodeList::kCapacity); ++n) {
            const int32_t nanometres = first->GetTrace(n)->GetAcquisitionParameter()->GetWavelength();
            list->codes[static_cast<size_t>(list->count++)] =
                static_cast<uint16_t>(lumidoc::values::WavelengthToIndex(nanometres));
        }
    }
    bool IsMultiWavelengthMeasurement() override
    {
        CAcquisitionBaseGram* gram = MenuContainer().GetAcquisitionGram();
        return gram != nullptr && gram->CheckSettingMode();
    }
    uint16_t GetScheduleDisplay() override
    {
        CScheduleBaseGram* gram = MenuContainer().GetScheduleGram();
        return gram != nullptr ? gram->GetScheduleViewMode() : 0;
    }
    // A division is a tenth of the span; a span in tenths of a metre over ten
    // divisions is the division width in centimetres.
    bool GetViewerDivisionLimits(int32_t* largest, int32_t* smallest) override
    {
        CGramOfSync* container = GetSyncTask().GetContainer();
        const auto held = LockGuardOf(container);
        const IWaveformViewer* viewer = container != nullptr ? container->GetCurrentWaveformViewer() : nullptr;
        if (viewer == nullptr || largest == nullptr || smallest == nullptr) {
            return false;
        }
        const int32_t whole = viewer->GetWholeTraceSpan();
        const int32_t minimum = viewer->GetMinimumSpan();
        if (whole <= 0 || minimum <= 0) {
            return false;
        }
        *largest = whole;
        *smallest = minimum;
        return true;
    }
    int32_t GetUpnpStatus() override { return GetSystemManager().GetUpnpStatus(); }
    void GetUpnpAddress(uint8_t* address) override
    {
        GetSystemManager().GetUpnpAddress(address[0], address[1], address[2], address[3]);
    }
    // The monitor state of SYSTEM.INI (1 = on).
    uint8_t GetSystemInfoFlag() override { return GetSystemManager().IsMonitorStateOn() ? 1 : 0; }
    void GetCurrentFileName(char* buffer, size_t size) override
    {
        IMenuCallbackHost::GetCurrentFileName(buffer, size);
        CFileBaseGram* gram = MenuContainer().GetFileGram();
        if (gram != nullptr && buffer != nullptr && size > 0) {
            gram->GetFunction35(buffer, size);
            buffer[size - 1] = '\0';
        }
    }
    // Letters a to h name the cores of a project with several cores a fibre.
    bool HasMulticoreTraceLetters() override
    {
        const CMulticoreFiberProjectDataBase* project = Project();
        return project != nullptr && project->GetMaxCoreIndex() != 0;
    }
    // A measurement condition changed: the file task voids the project's
    // measurements (it owns the project's files).
    void ReleaseProjectTraceRecord() override
    {
        GetFileTask().RunOnFileTask(
            [] {
                CGramOfFile* file = GetFileTask().GetContainer();
                if (auto* gram = file != nullptr ? dynamic_cast<CMultiFiberFileGram*>(file->GetMultiFiberGram()) : nullptr) {
                    gram->ReleaseProjectMeasurements();
                }
            },
            kReleaseProjectWaitMs);
    }
    bool HasIndividualFiberSettings() override
    {
        const CMulticoreFiberProjectDataBase* project = Project();
        return project != nullptr && project->GetSettingsDiffer() != 0;
    }
    void ApplyFirstFiberSettingsToAll() override
    {
        if (CMulticoreFiberProjectDataBase* project = Project()) {
            project->SetSettingsDiffer(0);
            project->CopyFirstFiberSettings();
        }
    }
    // A new project: the database starts empty under the project folder and
    // the trace record shows every fibre, core 0 and every wavelength. Both
    // are emptied under the display container's lock (the trace-data lock),
    // which the analysis task holds while it stores the project's readings.
    void ResetProjectDatabase() override
    {
        CMulticoreFiberProjectDataBase* project = Project();
        if (project == nullptr) {
            return;
        }
        CGramOfDisplay* container = GetDisplayTask().GetContainer();
        const auto held = container->LockGuard();
        project->Initialise(lumidoc::util::GetProjectFolder());
        if (CMulticoreWaveformViewer* record = container->GetMulticoreTraceRecord()) {
            record->SetSelectedFiber(0);
            record->SetSelectedCore(0);
            record->SetSelectedWavelength(4);
        }
    }
    int32_t GetMulticoreCurrentTrace() override
    {
        CGramOfDisplay* container = GetDisplayTask().GetContainer();
        const auto held = LockGuardOf(container);
        const CMulticoreWaveformViewer* record = container != nullptr ? container->GetMulticoreTraceRecord() : nullptr;
        return record != nullptr ? record->GetSelectedCore() : 0;
    }

    // The operation-lock code is the [SECURITY] PIN of CONFIG.INI.
    void GetStoredAdminPin(char* buffer, size_t size) override
    {
        CopyStoredCode(GetSystemManager().GetAdminPin(), buffer, size);
    }
    void SetStoredAdminPin(const char* text) override { GetSystemManager().SetAdminPin(text); }
    void GetStoredLockCode(char* buffer, size_t size) override
    {
        CopyStoredCode(GetSystemManager().GetPin(), buffer, size);
    }
    void SetStoredLockCode(const char* text) override { GetSystemManager().SetPin(text); }

    int32_t GetCurrentWaveformWavelength() override
    {
        CGramOfDisplay* container = GetDisplayTask().GetContainer();
        const auto held = LockGuardOf(container);
        const IWaveform* waveform = container != nullptr ? container->GetCurrentWaveform() : nullptr;
        return waveform != nullptr ? waveform->GetWavelength() : 0;
    }
    int32_t GetCurrentEventCount() override
    {
        CGramOfSync* container = GetSyncTask().GetContainer();
        const auto held = LockGuardOf(container);
        const IEventList* events = container != nullptr ? container->GetCurrentEventList() : nullptr;
        return events != nullptr ? events->GetEventCount() : 0;
    }
    bool IsTracePresent(int32_t slot) override
    {
        CGramOfSync* container = GetSyncTask().GetContainer();
        const auto held = LockGuardOf(container);
        const IWaveform* waveform = container != nullptr ? container->GetWaveformAt(slot) : nullptr;
        return waveform != nullptr && waveform->HasData();
    }
    int32_t GetLoadedWaveformWavelength() override
    {
        CGramOfSync* container = GetSyncTask().GetContainer();
        const auto held = LockGuardOf(container);
        const IWaveform* waveform = container != nullptr ? container->GetCurrentWaveform() : nullptr;
        return waveform != nullptr && waveform->HasData() ? waveform->GetWavelength() : 0;
    }
    bool IsViewerTraceValid(int32_t slot) override
    {
        CGramOfSync* container = GetSyncTask().GetContainer();
        const auto held = LockGuardOf(container);
        const IWaveformViewer* viewer = container != nullptr ? container->GetWaveformViewerAt(slot) : nullptr;
        const IWaveform* waveform = viewer != nullptr ? viewer->GetWaveform() : nullptr;
        return waveform != nullptr && waveform->HasData();
    }
    int32_t FindTraceSlotByWavelength(int32_t nanometres) override
    {
        CGramOfSync* container = GetSyncTask().GetContainer();
        const auto held = LockGuardOf(container);
        return container != nullptr ? container->FindTraceSlotById(nanometres) : -1;
    }
    bool GetViewerDivision(int32_t* width) override
    {
        CGramOfSync* container = GetSyncTask().GetContainer();
        const auto held = LockGuardOf(container);
        const IWaveformViewer* viewer = container != nullptr ? container->GetCurrentWaveformViewer() : nullptr;
        if (viewer == nullptr || width == nullptr || viewer->GetZoomSpan() <= 0) {
            return false;
        }
        *width = viewer->GetZoomSpan();
        return true;
    }
    // The knob's value goes straight into both containers' Analysis area,
    // each under its own guard, and the display task redraws the trace panel
    // at its next refresh.
    void UpdateTracePanelDirect(int32_t function, int32_t value, bool /*faultLocator*/) override
    {
        for (CGram* container : {static_cast<CGram*>(GetAnalysisTask().GetContainer()),
                                 static_cast<CGram*>(GetDisplayTask().GetContainer())}) {
            if (container == nullptr) {
                continue;
            }
            GramFunctionRequest request = MakeGramRequest({kAreaAnalysis, function, 0, 0}, kValueType32, true);
            request.SetValue32(static_cast<uint32_t>(value));
            const auto guard = container->LockGuard();
            container->Dispatch(&request);
        }
        GetDisplayManager().SetRefreshRequest(1);
    }
    bool IsViewerSlotSet(int32_t slot) override
    {
        CGramOfDisplay* container = GetDisplayTask().GetContainer();
        // Another task's container and the live traces: read under its locks.
        const auto held = LockGuardOf(container);
        const IWaveformViewer* viewer = container != nullptr ? container->GetCurrentWaveformViewer() : nullptr;
        const IMarker* marker = viewer != nullptr ? viewer->GetMarker() : nullptr;
        return marker != nullptr && marker->IsMarkerPointSet(slot);
    }
    bool HasDistanceReference() override
    {
        CGramOfSync* container = GetSyncTask().GetContainer();
        const auto held = LockGuardOf(container);
        const IEventList* events = container != nullptr ? container->GetCurrentEventList() : nullptr;
        return events != nullptr && events->HasReferenceEvent();
    }
    // The trace screen's sub-view follows the OTDR root's alternate layouts;
    // its icon cluster shows the marker keys while the cursor bar is shown.
    uint8_t GetTraceScreenDefaultView() override
    {
        const COtdrRootContainer* root = GetDisplayManager().GetOtdrRoot();
        return root != nullptr && root->IsAlternateLayout() != 0 ? 1 : 0;
    }
    bool IsTraceIconFlagSet() override
    {
        const COtdrRootContainer* root = GetDisplayManager().GetOtdrRoot();
        const CActionIconPanel* bar = root != nullptr ? root->GetCursorBar() : nullptr;
        return bar != nullptr && bar->IsVisible() != 0;
    }
    void RequestTraceScreenRedraw() override { TraceRefreshRequest.store(1); }
    // The SPECIAL number of SYSTEM.INI marks an instrument built to order.
    bool IsSystemStateFlagged() override { return GetSystemManager().GetSpecial() != 0; }

    void InitializeScheduleZoom() override
    {
        if (CScheduleMeasurementRootContainer* root = GetDisplayManager().GetScheduleMeasurementRoot()) {
            root->FitAll();
        }
        TraceRefreshRequest.store(1);
    }
    void AutoZoomSchedule() override
    {
        if (CScheduleMeasurementRootContainer* root = GetDisplayManager().GetScheduleMeasurementRoot()) {
            root->AutoRange();
        }
        TraceRefreshRequest.store(1);
    }
    // A series is in use while its display item is not 0.
    bool GetScheduleSeries(int32_t series, uint16_t* wavelength, uint16_t* kind) override
    {
        CScheduleBaseGram* gram = MenuContainer().GetScheduleGram();
        if (gram == nullptr || series < 0 || series >= kScheduleTraceCount || wavelength == nullptr ||
            kind == nullptr) {
            return false;
        }
        const auto index = static_cast<uint16_t>(series);
        *kind = gram->GetTraceItem(index);
        *wavelength = gram->GetTraceWavelength(index);
        return *kind != 0;
    }
    // The master copy's start: the menu container's copy is refreshed only
    // by the requests echoed to it, not by the start just set.
    int64_t GetScheduledStartTime() override
    {
        CGramOfSync* container = GetSyncTask().GetContainer();
        const auto held = LockGuardOf(container);
        CScheduleBaseGram* gram = container != nullptr ? container->GetScheduleGram() : nullptr;
        return gram != nullptr ? gram->GetStartTime() : 0;
    }
    // In days, as the schedule's duration (Schedule 13) is given.
    int64_t GetScheduleFreeSpace() override
    {
        CScheduleBaseGram* gram = MenuContainer().GetScheduleGram();
        return gram != nullptr ? gram->GetStorageDays() : 0;
    }
    // The timer task takes the armed run's start on its next pass; until
    // then the countdown counts from the given start by the interval.
    void ResetScheduleCountdown(bool timed, int64_t start, int32_t intervalSeconds) override
    {
        CScheduleTimerHolder& timer = GetScheduleTimerHolder();
        timer.SetLastStart(timed ? start : 0);
        timer.SetNextTime(timed ? start + intervalSeconds : 0);
        timer.SetPeriod(timed ? intervalSeconds : 0);
        timer.Arm();
    }
    void RefreshScheduleRoot() override
    {
        if (CScheduleMeasurementRootContainer* root = GetDisplayManager().GetScheduleMeasurementRoot()) {
            root->ResetSeries();
        }
        TraceRefreshRequest.store(1);
    }

    // The unit's light source sends on its default and its loss-test
    // wavelengths.
    bool IsLightSourceReady(int32_t wavelength) override
    {
        const COtdrUnitSpec& unit = GetApplicationUnitSpec();
        uint16_t code = 0;
        return (unit.GetDefaultLightSourceWavelength(&code) && code == wavelength) ||
               (unit.GetLossTestWavelengthCode(&code) && code == wavelength);
    }
    void ResetPowerMeterAveraging() override { GetPowerMeterData().ResetChannelAveraging(); }
    // The log view's horizontal zoom step of the display task's PowerMeter gram.
    int32_t GetPowerMeterStepCode() override { return GetDisplayManager().QueryPowerMeterCodeB(); }
    int32_t GetLossTestWavelength() override
    {
        uint16_t code = 0;
        return GetApplicationUnitSpec().GetLossTestWavelengthCode(&code) ? code : 0;
    }
    // The default becomes the current channel's reference while the loss-test
    // screen is on show.
    void ApplyLossTestReferenceDefault(int32_t value) override
    {
        CDisplayManager& manager = GetDisplayManager();
        CRedrawingContainer* lossTest = manager.GetMultiFiberLossTestRoot();
        if (lossTest == nullptr || manager.GetCurrentRoot() != lossTest) {
            return;
        }
        CPowerMeterData& data = GetPowerMeterData();
        data.SetChannelReference(data.GetCurrentChannel(), value);
        TraceRefreshRequest.store(1);
    }
    void PostMenuReturnRequest(uint16_t answer) override { CNotifyMenuGram::PostMenuReturnRequest(answer); }
    bool IsOnAcSupply() override
    {
        CMiscBaseGram* gram = MenuContainer().GetMiscGram();
        return gram == nullptr || gram->IsAcAdapterConnected() != 0;
    }

private:
    static void CopyStoredCode(const char* code, char* buffer, size_t size)
    {
        if (buffer != nullptr && size > 0) {
            lumidoc::values::CopyStringBounded(buffer, code != nullptr ? code : "", size);
        }
    }
    static CMultiFiberBaseGram* MultiFiber()
    {
        CGramOfDisplay* container = GetDisplayTask().GetContainer();
        return container != nullptr ? container->GetMultiFiberGram() : nullptr;
    }
    static CMulticoreFiberProjectDataBase* Project()
    {
        CGramOfDisplay* container = GetDisplayTask().GetContainer();
        return container != nullptr ? container->GetMulticoreProjectDataBase() : nullptr;
    }
    // The callbacks run on the menu task, whose container exists once it runs.
    static CGramOfMenu& MenuContainer() { return GetMenuTask().EnsureContainer(); }
};

} // namespace

void InstallMenuCallbackHooks()
{
    // Never destroyed: the menu task asks it until the process ends.
    static CApplicationMenuCallbackHost* const host = new CApplicationMenuCallbackHost;
    InstallMenuCallbackHost(host);
    InstallMenuCallbackRules();
    SetLossTestMenuSwitch(&ExecuteFunction22_2AndSwitchMenu);
    // The file task ends every project set-up by clearing the menu's flag.
    SetProjectSetupEndHook([] { GetProjectMenuState().ProjectSetupPending.store(0); });
}
