#include "app/startup/MenuCallbackWiring.h"

#include "app/startup/StaticObjects.h"
#include "app/state/SystemManager.h"
#include "app/tasks/TaskOfDisplay.h"
#include "app/tasks/TaskOfMenu.h"
#include "app/tasks/TaskOfSync.h"
#include "measure/OtdrUnitCapabilities.h"
#include "menus/callbacks/MenuCallbackHost.h"
#include "menus/callbacks/TraceMenuRules.h"
#include "params/GramContainers.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/FileBaseGram.h"
#include "params/areas/MultiFiberBaseGram.h"
#include "params/areas/ScheduleBaseGram.h"
#include "platform/values/CodeTables.h"
#include "trace/IWaveformViewer.h"
#include "trace/MulticoreFiber.h"
#include "trace/MulticoreFiberProjectDataBase.h"
#include "trace/MulticoreFiberTrace.h"
#include "trace/MulticoreWaveformViewer.h"

#include <algorithm>

namespace {

// The menu task's own container answers the Schedule, Acquisition and File
// grams' state; the display task's container the multi-fibre project; the
// synchronisation task's container the current trace viewer. The loss-test
// screen has no reference-default operation yet, so that query keeps the
// neutral answer of the base class.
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
    int32_t GetMulticoreCurrentTrace() override
    {
        CGramOfDisplay* container = GetDisplayTask().GetContainer();
        const CMulticoreWaveformViewer* record = container != nullptr ? container->GetMulticoreTraceRecord() : nullptr;
        return record != nullptr ? record->GetSelectedCore() : 0;
    }

private:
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
}
