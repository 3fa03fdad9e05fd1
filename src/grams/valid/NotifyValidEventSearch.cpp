// The Valid Notify gram after an event search (notifications 11 and 12): the
// current event moves to the last one and the trace view is kept, zoomed or
// reset.

#include "grams/valid/NotifyValidGram.h"

#include "params/Gram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/DisplayBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "platform/values/CodeTables.h"
#include "trace/markers/IEventList.h"
#include "trace/view/IWaveformViewer.h"

namespace {

constexpr uint16_t kNotifySearchOtdrMenu = 1;
constexpr uint16_t kNotifySearchWholeScaleMenu = 9;
constexpr uint16_t kNotifySearchMultiTraceMenu = 13;
constexpr uint16_t kNotifySearchAutomaticSetting = 0; // Acquisition 15
// The last event's distance (hundredths of a metre) against the range value
// (units of 2 mm): within the range when below a fifth of it; the zoom span
// (tenths of a metre) is a fiftieth of it.
constexpr int32_t kNotifySearchRangeToDistance = 5;
constexpr int32_t kNotifySearchRangeToSpan = 50;
constexpr uint16_t kNotifySearchMenuShowResult = 1; // Menu 121 and 30
constexpr uint16_t kNotifySearchMenuAnalysisPage = 2; // Menu 29

// The trace viewer's view as a search end keeps it.
struct NotifySearchView {
    int32_t span = 0;
    int32_t start = 0;
    int32_t scale = 0;
    int32_t offset = 0;

    static NotifySearchView Read(const IWaveformViewer& viewer)
    {
        return {viewer.GetZoomSpan(), viewer.GetStartPoint(), viewer.GetLevelScale(), viewer.GetLevelPosition()};
    }
    void Restore(IWaveformViewer& viewer) const
    {
        viewer.SetZoomSpan(span);
        viewer.SetStartPoint(start);
        viewer.SetLevelScale(scale);
        viewer.SetLevelPosition(offset);
    }
};

void NotifySearchInitializeScale(CGram& owner)
{
    if (CDisplayBaseGram* display = owner.GetDisplayGram()) {
        display->InitializeScale();
    }
}

} // namespace

void CNotifyValidGram::SelectLastEvent()
{
    CGram* owner = GetOwner();
    CAnalysisBaseGram* analysis = owner->GetAnalysisGram();
    const IEventList* events = owner->GetCurrentEventList();
    if (analysis != nullptr && events != nullptr) {
        analysis->SetCurrentEventIndex(events->GetEventCount() - 1);
    }
}

int32_t CNotifyValidGram::OnNotification11(int32_t value)
{
    if (const int32_t base = CNotifyBaseGram::OnNotification11(value); base != 0) {
        return base;
    }
    if (GetOwner() == nullptr) {
        return 0;
    }
    IWaveformViewer* viewer = GetOwner()->GetCurrentWaveformViewer();
    const NotifySearchView view = viewer != nullptr ? NotifySearchView::Read(*viewer) : NotifySearchView{};
    SelectLastEvent();
    if (viewer != nullptr) {
        view.Restore(*viewer);
    }
    return 0;
}

void CNotifyValidGram::ZoomToRangeBelowFound(IWaveformViewer& viewer)
{
    CGram& owner = *GetOwner();
    const int32_t found = lumidoc::values::DistanceToDistanceRangeCode(owner.GetAcquisitionGram()->GetAutoDistanceRange());
    const int32_t range = lumidoc::values::DistanceRangeCodeToDistance(lumidoc::values::DistanceRangeCodeBelow(found));
    // The current event is the last one now: its distance tells whether the
    // fibre ends within the smaller range.
    if (owner.GetAnalysisGram()->GetCurrentEventDistance() < range / kNotifySearchRangeToDistance) {
        viewer.SetZoomSpan(range / kNotifySearchRangeToSpan);
    } else {
        NotifySearchInitializeScale(owner);
    }
    viewer.SetStartPoint(0);
}

int32_t CNotifyValidGram::OnAutoEventSearchEnd(int32_t value)
{
    if (const int32_t base = CNotifyBaseGram::OnAutoEventSearchEnd(value); base != 0) {
        return base;
    }
    CGram* owner = GetOwner();
    if (owner == nullptr) {
        return 0;
    }
    IWaveformViewer* viewer = owner->GetCurrentWaveformViewer();
    const NotifySearchView view = viewer != nullptr ? NotifySearchView::Read(*viewer) : NotifySearchView{};
    SelectLastEvent();
    CAcquisitionBaseGram* acquisition = owner->GetAcquisitionGram();
    CMenuBaseGram* menu = owner->GetMenuGram();
    const uint16_t menuFunction = MenuFunction();
    if (acquisition != nullptr && owner->GetAnalysisGram() != nullptr && menu != nullptr &&
        menuFunction == kNotifySearchOtdrMenu && acquisition->GetSetting() == kNotifySearchAutomaticSetting) {
        if (viewer != nullptr) {
            ZoomToRangeBelowFound(*viewer);
        }
    } else if (menuFunction == kNotifySearchWholeScaleMenu) {
        NotifySearchInitializeScale(*owner);
    } else if (viewer != nullptr) {
        view.Restore(*viewer);
    }
    if (menu != nullptr) {
        menu->SetFunction121(kNotifySearchMenuShowResult);
        menu->SetFunction30(kNotifySearchMenuShowResult);
        if (menuFunction != kNotifySearchMultiTraceMenu) {
            menu->SetFunction29(kNotifySearchMenuAnalysisPage);
        }
    }
    return 0;
}
