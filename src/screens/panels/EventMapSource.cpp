/*
 * Answers the event map's questions about the trace in use by looking up the display manager's
 * settings container anew at each call, so no event list pointer is kept between calls. In the
 * multi-trace view an item number counts positions merged over several traces; for positions,
 * types and labels it is first turned into a trace and an event of that trace. Otherwise it is the
 * event number itself. Callers reach the source through an atomic pointer that can be swapped, and
 * they read labels between SelectItemLabels and EndItemLabels.
 */
#include "screens/panels/EventMapSource.h"

#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "params/TraceSelectors.h"
#include "screens/display/AreaFunctionRead.h"
#include "screens/display/DisplayManager.h"
#include "screens/display/ScreenServices.h"
#include "trace/markers/EventItem.h"
#include "trace/markers/IEventList.h"
#include "trace/model/IWaveform.h"

#include <atomic>
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/AnalysisFunction.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/markers/StandardEventMarker.h"
#include "trace/view/NormalWaveformViewer.h"

#include <optional>

namespace {

constexpr int32_t kEventMapMultiTraceFunction = 13;
constexpr int32_t kEventMapSourceMaxItems = 101;
constexpr int32_t kEventMapEventPoint = 3;
constexpr uint16_t kEventMapReferenceIndex = 255;
constexpr int32_t kEventMapDistanceLabel = 72;
constexpr int32_t kEventMapSpliceLabel = 184;
constexpr int32_t kEventMapReturnLossLabel = 185;
constexpr int32_t kEventMapSectionLabel = 186;

// Returns 0 when the manager, the viewer or the waveform is missing, which ItemPosition takes as
// having no place on the strip.
int32_t DataPointsOfTrace(const CGram& gram, int32_t trace)
{
    CNormalWaveformManager* second = gram.GetSecondWaveformManager();
    CNormalWaveformViewer* viewer = second != nullptr ? second->GetViewer(trace) : nullptr;
    const IWaveform* waveform = viewer != nullptr ? viewer->GetWaveform() : nullptr;
    return waveform != nullptr ? waveform->GetDataPointCount() : 0;
}

// A missing marker and a marker at point 0 both give 0.0; found tells them apart.
double MarkerPosition(const CEventItem* item, bool& found)
{
    const CStandardEventMarker* marker = item != nullptr ? item->GetMarker() : nullptr;
    found = marker != nullptr;
    return marker != nullptr ? marker->GetMarkerPoint(kEventMapEventPoint) : 0.0;
}

// Reads the display task's container.
class ContainerEventMapSource : public IEventMapSource {
public:
    bool HasList() const override { return List() != nullptr; }
    bool IsAnalysed() const override { return List() != nullptr && List()->IsAnalysed(); }
    bool HasReference() const override { return List() != nullptr && List()->HasReferenceEvent(); }
    int32_t ItemCount() const override
    {
        const int32_t count = IsEventMapMultiTraceView() ? ScreenCountMergedEventPositions()
                                                         : (List() != nullptr ? List()->GetEventCount() : 0);
        // A negative count becomes an empty map, and a count above 101 is cut to 101.
        return count < 0 ? 0 : (count > kEventMapSourceMaxItems ? kEventMapSourceMaxItems : count);
    }
    bool ItemPosition(int32_t n, double& position) const override
    {
        IEventList* list = List();
        const CGram* gram = GetDisplayManager().GetSettingsContainer();
        if (list == nullptr || gram == nullptr) {
            return false;
        }
        bool found = false;
        // The reference point is taken from the current list in both views, so its position is not
        // rescaled.
        if (n < 0) {
            position = MarkerPosition(list->GetReferenceItem(), found);
            return found;
        }
        if (!IsEventMapMultiTraceView()) {
            position = MarkerPosition(list->GetEvent(n), found);
            return found;
        }
        CDisplayManager& manager = GetDisplayManager();
        int32_t event = 0;
        IEventList* itemList = manager.FindMapItemEvent(n, &event);
        const int32_t points = DataPointsOfTrace(*gram, manager.FindTraceOfMapItem(n));
        if (itemList == nullptr || points <= 0) {
            return false; // a trace without data points has no place on the strip
        }
        // Traces can differ in their number of points, so the marker is rescaled to the first
        // trace. A marker at 5000 in a trace of 10000 points lands at 10000 when the first trace
        // has 20000.
        position = MarkerPosition(itemList->GetEvent(event), found) * DataPointsOfTrace(*gram, 0) / points;
        return found;
    }
    int32_t ItemType(int32_t n) const override
    {
        const CGram* gram = GetDisplayManager().GetSettingsContainer();
        if (gram == nullptr) {
            return 0;
        }
        // The override has to live until the function returns: the read in the last line depends
        // on the selected trace, although the variable is not named again.
        const std::optional<ScopedTraceOverride> trace = ItemTrace(n);
        const uint16_t index = n < 0 ? kEventMapReferenceIndex : static_cast<uint16_t>(ItemEvent(n));
        return ReadGramAreaFunction(*gram, kAreaAnalysis, AnalysisFunction::EventType, index, false);
    }
    bool IsItemFailed(int32_t n) const override
    {
        // The judgement is asked for only while fault detection is 1; with another setting no item
        // counts as failed.
        return GetDisplayManager().ReadSetting(DisplaySetting::FaultEventDetection) == 1 &&
               ScreenIsEventFailed(n);
    }
    int32_t ItemDistance(int32_t n) const override
    {
        const CGram* gram = GetDisplayManager().GetSettingsContainer();
        return gram != nullptr ? ReadGramAreaFunction(*gram, kAreaAnalysis, AnalysisFunction::EventDistance,
                                                      n < 0 ? kEventMapReferenceIndex : static_cast<uint16_t>(n), true)
                               : 0;
    }
    int32_t SplitterMeasurement() const override
    {
        const CGram* gram = GetDisplayManager().GetSettingsContainer();
        return gram != nullptr
                       ? ReadGramAreaFunction(*gram, kAreaAcquisition, AcquisitionFunction::PonDirection, 0, false)
                       : 0;
    }
    // A reference point alone does not make a map: both views need at least one item besides it.
    bool HasMapItems() const override
    {
        if (IsEventMapMultiTraceView()) {
            return GetDisplayManager().ReadSetting(DisplaySetting::MultiTraceEventList) != 0 && ItemCount() != 0;
        }
        return IsAnalysed() && List()->GetEventCount() > 0;
    }
    void SelectItemLabels(LabelSet* labels, int32_t n) override
    {
        CDisplayManager& manager = GetDisplayManager();
        // The previous item's override ends before the next one begins. It also ends when labels
        // is null or the single-trace view is on, where no new one follows.
        selected_.reset();
        if (labels == nullptr) {
            return;
        }
        if (n >= 0 && IsEventMapMultiTraceView()) {
            selected_.emplace(manager.FindTraceOfMapItem(n));
        }
        // The reference keeps its negative index for the labels, unlike the setting reads above,
        // which use 255 for it.
        const int32_t event = n < 0 ? n : ItemEvent(n);
        for (const int32_t item : {kEventMapDistanceLabel, kEventMapSpliceLabel, kEventMapReturnLossLabel,
                                   kEventMapSectionLabel}) {
            SetLabelItemFromLayout(*labels, item, event);
        }
    }
    void EndItemLabels() override { selected_.reset(); }

private:
    static IEventList* List()
    {
        const CGram* gram = GetDisplayManager().GetSettingsContainer();
        return gram != nullptr ? gram->GetCurrentEventList() : nullptr;
    }
    // The item's trace selected while its settings are read (multi-trace
    // view only).
    static std::optional<ScopedTraceOverride> ItemTrace(int32_t n)
    {
        if (n < 0 || !IsEventMapMultiTraceView()) {
            return std::nullopt;
        }
        // The override is built inside the optional itself, so no temporary one starts and ends on
        // the way out.
        return std::optional<ScopedTraceOverride>(std::in_place, GetDisplayManager().FindTraceOfMapItem(n));
    }
    static int32_t ItemEvent(int32_t n)
    {
        if (!IsEventMapMultiTraceView()) {
            return n;
        }
        // Preset to n, so that n is returned if the lookup leaves the event unwritten.
        int32_t event = n;
        GetDisplayManager().FindMapItemEvent(n, &event);
        return event;
    }

    // Carries the trace selection across calls, from SelectItemLabels to EndItemLabels or the next
    // selection.
    std::optional<ScopedTraceOverride> selected_;
};

ContainerEventMapSource eventMapContainerSource;
// Points to the container's source from the start, so GetEventMapSource has something to
// dereference before a source is installed.
std::atomic<IEventMapSource*> eventMapInstalledSource{&eventMapContainerSource};

} // namespace

bool IsEventMapMultiTraceView()
{
    const CDisplayManager& manager = GetDisplayManager();
    return manager.ReadSetting(DisplaySetting::MenuFunction) == kEventMapMultiTraceFunction &&
           manager.ReadSetting(DisplaySetting::MultiTraceView) == 1;
}

IEventMapSource& GetEventMapSource()
{
    return *eventMapInstalledSource.load();
}

// Ownership stays with the caller: the source must outlive its use here, until another one or null
// is set.
void SetEventMapSource(IEventMapSource* source)
{
    eventMapInstalledSource.store(source != nullptr ? source : &eventMapContainerSource);
}

int32_t LowestEventMapIndex(const IEventMapSource& source)
{
    return source.HasReference() ? -1 : 0;
}

// The upper bound is tested first, so that an empty map still gives the lowest index. With no
// items and no reference, highest is -1 and lowest 0, and v = 3 gives 0. With 6 items and a
// reference, v = 9 gives 5 and v = -4 gives -1.
int32_t ClampEventMapIndex(const IEventMapSource& source, int32_t v)
{
    const int32_t lowest = LowestEventMapIndex(source);
    const int32_t highest = source.ItemCount() - 1;
    return v > highest ? (highest < lowest ? lowest : highest) : (v < lowest ? lowest : v);
}
