#include "screens/otdr/trace/TraceViewStep.h"

#include "platform/status/InstrumentStatus.h"
#include "platform/status/UserLog.h"
#include "screens/display/DisplayManager.h"
#include "screens/otdr/trace/OtdrRootContainer.h"
#include "screens/otdr/trace/OverViewManagementContainer.h"
#include "screens/otdr/trace/WaveManagementContainer.h"

namespace {

constexpr int32_t kTraceStepLogCategory = 41;
constexpr int32_t kTraceStepOverviewPoint = 33;
constexpr int32_t kTraceStepPanelPoint = 34;
constexpr int32_t kTraceStepDonePoint = 37;
constexpr int32_t kTraceStepPanelId = 3;
constexpr int32_t kTraceStepOverviewId = 12;

void DrawTracePanelStep(CWaveManagementContainer& trace, bool quickCursor, bool fullRedraw)
{
    if (quickCursor) {
        trace.DrawCursor();
        return;
    }
    if (fullRedraw) {
        trace.SetWaveRedrawFlag(1);
        trace.Redraw();
    }
    trace.RedrawIfRequested();
}

} // namespace

bool IsOtdrTraceViewDue(const CDisplayManager& manager, int32_t function)
{
    switch (function) {
    case 1:
        return true;
    case 7:
        return manager.ReadSetting(DisplaySetting::MultiFiberTool) == 1;
    case 14: {
        const int32_t state = manager.ReadSetting(DisplaySetting::ScheduleState);
        return state == 1 || state == 2;
    }
    case 13:
        return manager.ReadSetting(DisplaySetting::EventMapView) == 2;
    case 0:
        return GetInstrumentStatus().IsFilePrinting();
    default:
        return false;
    }
}

void DrawTraceViewStep(CDisplayManager& manager, bool quickCursor, bool fullRedraw)
{
    const int32_t function = manager.ReadSetting(DisplaySetting::MenuFunction);
    COtdrRootContainer* const otdr = manager.GetOtdrRoot();
    if (IsOtdrTraceViewDue(manager, function)) {
        if (manager.GetOtdrView() != 0 || otdr == nullptr || otdr->GetTracePanel() == nullptr) {
            return;
        }
        UserLogTrace(kTraceStepLogCategory, kTraceStepOverviewPoint);
        otdr->GetOverview()->Refresh();
        UserLogTrace(kTraceStepLogCategory, kTraceStepPanelPoint);
        DrawTracePanelStep(*otdr->GetTracePanel(), quickCursor, fullRedraw);
        UserLogTrace(kTraceStepLogCategory, kTraceStepDonePoint);
        return;
    }
    if (function == 9) {
        CRedrawingContainer* const root = manager.GetFaultLocatorRoot();
        auto* const trace =
            root != nullptr ? dynamic_cast<CWaveManagementContainer*>(root->FindChildById(kTraceStepPanelId)) : nullptr;
        if (trace == nullptr) {
            return;
        }
        if (auto* overview = dynamic_cast<COverViewManagementContainer*>(root->FindChildById(kTraceStepOverviewId))) {
            overview->Refresh();
        }
        DrawTracePanelStep(*trace, quickCursor, fullRedraw);
        return;
    }
    const CInstrumentStatus& status = GetInstrumentStatus();
    if (function == 10 && (status.IsAveragingRunning() || status.IsRealtimeRunning()) && otdr != nullptr &&
        otdr->GetTracePanel() != nullptr) {
        otdr->SetFixedPanelLayoutOnce();
        otdr->GetTracePanel()->ConsumeRedrawRequest();
    }
}
