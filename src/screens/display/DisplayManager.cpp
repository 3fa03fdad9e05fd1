/*
 * Builds the full-screen roots, keeps them in one slot array, and decides which of them is on
 * show. The choice is worked out afresh on each call from the warm-up state, the display mode, the
 * OTDR sub-view and settings read through the bound container, so no current-root pointer is
 * stored. Changing the mode or view only records state and marks traces for redrawing; painting is
 * a separate step that ends in a root's Redraw, mostly followed by a refresh request. The settings
 * container has to be bound before the roots are built, since its pointer is handed to several of
 * them. Most methods test for an empty slot and so tolerate calls made before building.
 */
#include "screens/display/DisplayManager.h"

#include "measure/SystemManagerQuery.h"
#include "params/Gram.h"
#include "params/PowerMeterSteps.h"
#include "params/areas/DisplayBaseGram.h"
#include "params/areas/PowerMeterBaseGram.h"
#include "params/values/LabelCodeTables.h"
#include "platform/status/InstrumentStatus.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/display/TopDisplayRootContainer.h"
#include "screens/otdr/status/MeasureConditionRootContainer.h"
#include "screens/otdr/status/MomentaryDisconnectionRootContainer.h"
#include "screens/otdr/status/PowerMonitorRootContainer.h"
#include "screens/otdr/status/ReroutingRootContainer.h"
#include "screens/otdr/multifiber/MultiFiberRootContainer.h"
#include "screens/otdr/schedule/ScheduleMeasurementRootContainer.h"
#include "screens/otdr/status/WarmUpAcquisitionRootContainer.h"
#include "screens/otdr/trace/WaveManagementContainer.h"
#include "screens/panels/EventMappingRootContainer.h"
#include "screens/tools/FiberScopeRootContainer.h"
#include "screens/tools/IPTestRootContainer.h"
#include "screens/tools/LightSourceRootContainer.h"
#include "screens/tools/LsPowerCalibrateRootContainer.h"
#include "screens/tools/MultiFiberLossTestRootContainer.h"
#include "screens/tools/PowerMeterMemoryRootContainer.h"
#include "screens/tools/PowerMeterRootContainer.h"
#include "screens/tools/VisibleLightSourceRootContainer.h"

#include <new>

namespace {

// The plane clears further down write the same size as the literals 799 and 599, so a change of
// screen size has to reach those too.
constexpr int32_t kDisplayManagerScreenWidth = 800;
constexpr int32_t kDisplayManagerScreenHeight = 600;
constexpr int32_t kOtdrTracePanelView = 0;

} // namespace

// Menu functions and display modes are two separate numberings: function 8 gives mode 11, function
// 9 gives mode 8, and functions 1 and 4 share mode 1. RepaintScreen takes a function while
// GetCurrentRoot works from a mode, so a number from one must not be passed as the other.
int32_t DisplayModeForMenuFunction(int32_t function)
{
    constexpr int32_t kModes[] = {0, 1, 2, 3, 1, 5, 6, 7, 11, 8, 0, 9, 10, 12, 13};
    return function >= 0 && function < static_cast<int32_t>(std::size(kModes)) ? kModes[function] : -1;
}

int32_t StepCodeValue(int32_t code) { return MapStepIndexToValue(code); }

double PowerLogIntervalSeconds(int32_t code)
{
    switch (code) {
    case 0:
        return 0.5;
    case 2:
        return 2.0;
    case 3:
        return 5.0;
    case 4:
        return 10.0;
    // Code 1 has no case of its own and takes this branch along with unknown codes.
    default:
        return 1.0;
    }
}

// The label set exists from construction, though still unfilled, because MakeRoot hands its
// address to the roots. BuildRoots fills the same object in place.
CDisplayManager::CDisplayManager() : labels_(std::make_unique<LabelSet>()) {}

// Returns the slot's root, creating it only when the slot is empty. An adopted root therefore
// keeps its own id and plane, as both are applied only on creation. The closing cast is unchecked:
// whatever sits in the slot must be a Root or derive from it.
template <typename Root>
Root* CDisplayManager::MakeRoot(RootSlot slot, int32_t id, int32_t plane)
{
    CRedrawingContainer*& stored = roots_[static_cast<size_t>(slot)];
    if (stored == nullptr) {
        // Roots live until the process ends: task threads draw them up to
        // the last moment, so they are never destroyed.
        stored = new Root(id, 0, 0, kDisplayManagerScreenWidth, kDisplayManagerScreenHeight, labels_.get(),
                          scheme_, nullptr);
        stored->SetPlaneId(plane);
    }
    return static_cast<Root*>(stored);
}

// Works only ahead of BuildRoots, which fills every slot. If the slot is taken the pointer is
// simply not stored, nor deleted, so it stays with the caller. A null root leaves the slot empty
// and MakeRoot fills it later.
void CDisplayManager::AdoptRoot(RootSlot slot, CRedrawingContainer* root)
{
    CRedrawingContainer*& stored = roots_[static_cast<size_t>(slot)];
    if (stored == nullptr) {
        stored = root;
    }
}

void CDisplayManager::BuildRoots()
{
    refreshRequest_.store(0);
    BuildLabelSet(*labels_, gram_, &FindLabelCodeTable);
    // Has to come before the first MakeRoot, which passes the pointer by value: a root made
    // earlier would be given a null scheme.
    scheme_ = &GetScreenColourScheme();
    MakeRoot<CTopDisplayRootContainer>(RootSlot::Top, 0, kRootPlane)->Build();
    noticeKind_.store(0);
    MakeRoot<COtdrRootContainer>(RootSlot::Otdr, COtdrRootContainer::kRootId, kRootPlane)->BuildChildren(*this, gram_);
    MakeRoot<CFaultLocatorRootContainer>(RootSlot::FaultLocator, CFaultLocatorRootContainer::kRootId, kRootPlane)
        ->BuildChildren(*this, gram_);
    MakeRoot<CPowerMonitorRootContainer>(RootSlot::PowerMonitor, CPowerMonitorRootContainer::kRootId, kRootPlane)
        ->BuildChildren();
    MakeRoot<CMeasureConditionRootContainer>(RootSlot::MeasureCondition, 20, kRootPlane)->BuildChildren();
    MakeRoot<CEventListRootContainer>(RootSlot::EventList, 24, kRootPlane)->BuildChildren();
    // The one root that is not on kRootPlane. That is why RepaintScreen clears the warm-up plane
    // before it draws another screen.
    MakeRoot<CWarmUpAcquisitionRootContainer>(RootSlot::WarmUp, 39, kWarmUpPlane)->BuildChildren();
    {
        auto* multiFiber = MakeRoot<CMultiFiberRootContainer>(RootSlot::MultiFiber, 40, kRootPlane);
        // The settings container is passed in before Build, so that it is there while the children
        // are made. The schedule root below follows the same order.
        multiFiber->SetSettings(gram_);
        multiFiber->Build();
    }
    MakeRoot<CMomentaryDisconnectionRootContainer>(RootSlot::MomentaryDisconnection,
                                                   CMomentaryDisconnectionRootContainer::kRootId, kRootPlane)
        ->Build();
    MakeRoot<CVisibleLightSourceRootContainer>(RootSlot::VisibleLightSource, 38, kRootPlane)->BuildChildren();
    MakeRoot<CLightSourceRootContainer>(RootSlot::LightSource, 34, kRootPlane)->BuildChildren();
    MakeRoot<CMultiFiberLossTestRootContainer>(RootSlot::MultiFiberLossTest, 43, kRootPlane)->BuildChildren();
    MakeRoot<CIPTestRootContainer>(RootSlot::IPTest, 44, kRootPlane)->BuildChildren();
    // The power meter, its memory screen and the calibration screen share id 35, so these roots
    // are told apart by slot and not by id.
    MakeRoot<CPowerMeterRootContainer>(RootSlot::PowerMeter, 35, kRootPlane)->BuildChildren();
    MakeRoot<CPowerMeterMemoryRootContainer>(RootSlot::PowerMeterMemory, 35, kRootPlane)->BuildChildren();
    MakeRoot<CLsPowerCalibrateRootContainer>(RootSlot::LsPowerCalibrate, 35, kRootPlane)->BuildChildren();
    MakeRoot<CFiberScopeRootContainer>(RootSlot::FiberScope, 45, kRootPlane)->BuildChildren();
    MakeRoot<CReroutingRootContainer>(RootSlot::Rerouting, 49, kRootPlane)->Build();
    MakeRoot<CEventMappingRootContainer>(RootSlot::EventMapping, CEventMappingRootContainer::kRootId, kRootPlane)
        ->BuildChildren();
    {
        auto* schedule = MakeRoot<CScheduleMeasurementRootContainer>(RootSlot::ScheduleMeasurement, 58, kRootPlane);
        schedule->SetSettings(gram_);
        schedule->BuildChildren();
    }
}

// The order matters: BuildRoots sets the scheme pointer, the palette is then loaded into it, and
// only then are the roots initialised, with the colours in place.
void CDisplayManager::InitRoots()
{
    BuildRoots();
    scheme_->Load(ReadSetting(DisplaySetting::ColourSchemeIndex));
    // A root is initialised here only if its slot is listed; Rerouting and ScheduleMeasurement are
    // built but not part of this list. Each listed slot must hold a CSchemedRootContainer, as the
    // cast in the loop is unchecked.
    constexpr RootSlot kInitialiseOrder[] = {
        RootSlot::Top, RootSlot::Otdr, RootSlot::EventList, RootSlot::MeasureCondition, RootSlot::PowerMonitor,
        RootSlot::WarmUp, RootSlot::MultiFiber, RootSlot::MomentaryDisconnection, RootSlot::FaultLocator,
        RootSlot::VisibleLightSource, RootSlot::LightSource, RootSlot::MultiFiberLossTest, RootSlot::IPTest,
        RootSlot::PowerMeter, RootSlot::PowerMeterMemory, RootSlot::LsPowerCalibrate, RootSlot::EventMapping,
        RootSlot::FiberScope,
    };
    for (const RootSlot slot : kInitialiseOrder) {
        static_cast<CSchemedRootContainer*>(GetRoot(slot))->InitialiseRoot();
    }
}

// This and the typed getters below give null until the slot is filled. Their casts rely on
// MakeRoot or AdoptRoot having put the matching class there.
CTopDisplayRootContainer* CDisplayManager::GetTopRoot() const
{
    return static_cast<CTopDisplayRootContainer*>(GetRoot(RootSlot::Top));
}
COtdrRootContainer* CDisplayManager::GetOtdrRoot() const
{
    return static_cast<COtdrRootContainer*>(GetRoot(RootSlot::Otdr));
}
CFaultLocatorRootContainer* CDisplayManager::GetFaultLocatorRoot() const
{
    return static_cast<CFaultLocatorRootContainer*>(GetRoot(RootSlot::FaultLocator));
}
CEventListRootContainer* CDisplayManager::GetEventListRoot() const
{
    return static_cast<CEventListRootContainer*>(GetRoot(RootSlot::EventList));
}
CPowerMeterMemoryRootContainer* CDisplayManager::GetPowerMeterMemoryRoot() const
{
    return static_cast<CPowerMeterMemoryRootContainer*>(GetRoot(RootSlot::PowerMeterMemory));
}
CScheduleMeasurementRootContainer* CDisplayManager::GetScheduleMeasurementRoot() const
{
    return static_cast<CScheduleMeasurementRootContainer*>(GetRoot(RootSlot::ScheduleMeasurement));
}

// Views 3 and 4 are accepted by SetOtdrView but have no root of their own, so they show the OTDR
// root just as view 0 does.
CRedrawingContainer* CDisplayManager::OtdrGroupRoot() const
{
    switch (otdrView_.load()) {
    case 1:
        return GetRoot(RootSlot::EventList);
    case 2:
        return GetRoot(RootSlot::MeasureCondition);
    default:
        return GetRoot(RootSlot::Otdr);
    }
}

// Answers which root should be on show, without painting it. A running warm-up comes first and
// overrides the display mode. The result is null while the chosen slot is empty.
CRedrawingContainer* CDisplayManager::GetCurrentRoot()
{
    const CInstrumentStatus& status = GetInstrumentStatus();
    if (status.IsWarmUpRunning()) {
        return GetRoot(RootSlot::WarmUp);
    }
    switch (displayMode_.load()) {
    case 0:
        return status.IsFilePrinting() ? GetRoot(RootSlot::Otdr) : GetRoot(RootSlot::Top);
    case 2:
        return GetRoot(RootSlot::PowerMonitor);
    case 3:
        return GetRoot(RootSlot::LightSource);
    case 6:
        return GetRoot(RootSlot::VisibleLightSource);
    case 8:
        return GetRoot(RootSlot::FaultLocator);
    case 10:
        return GetRoot(RootSlot::IPTest);
    case 11:
        return GetRoot(RootSlot::FiberScope);
    case 5:
        // The memory view is tested before the calibration view here, while mode 9 tests them the
        // other way round. With both on, mode 5 shows the memory screen and mode 9 the calibration
        // screen. The tests differ as well: a setting of 2 counts as memory view in mode 9 but not
        // here.
        if (ReadSetting(DisplaySetting::PowerMeterMemoryView) == 1) {
            return GetRoot(RootSlot::PowerMeterMemory);
        }
        return IsCalibrationView() ? GetRoot(RootSlot::LsPowerCalibrate) : GetRoot(RootSlot::PowerMeter);
    case 7: {
        const int32_t tool = ReadSetting(DisplaySetting::MultiFiberTool);
        // While the file list is updating, the multi-fibre screen stays on show whatever the tool.
        // Otherwise tool 2 borrows the power meter, tool 3 the fibre scope, and tool 1 follows the
        // OTDR sub-view.
        if (tool != 0 && !status.IsFileListUpdating()) {
            if (tool == 2) {
                return GetRoot(RootSlot::PowerMeter);
            }
            if (tool == 3) {
                return GetRoot(RootSlot::FiberScope);
            }
            return OtdrGroupRoot();
        }
        return GetRoot(RootSlot::MultiFiber);
    }
    case 9:
        if (IsCalibrationView()) {
            return GetRoot(RootSlot::LsPowerCalibrate);
        }
        return ReadSetting(DisplaySetting::PowerMeterMemoryView) != 0 ? GetRoot(RootSlot::PowerMeterMemory)
                                                                       : GetRoot(RootSlot::MultiFiberLossTest);
    case 12: {
        const int32_t view = ReadSetting(DisplaySetting::EventMapView);
        return view == 1 ? GetRoot(RootSlot::EventList)
                         : (view == 2 ? GetRoot(RootSlot::Otdr) : GetRoot(RootSlot::EventMapping));
    }
    case 13: {
        const int32_t state = ReadSetting(DisplaySetting::ScheduleState);
        if (state == 1) {
            // Only view 1 is honoured here. View 2, which OtdrGroupRoot would turn into the
            // measurement conditions, shows the OTDR root during a schedule.
            return otdrView_.load() == 1 ? GetRoot(RootSlot::EventList) : GetRoot(RootSlot::Otdr);
        }
        return state == 2 ? GetRoot(RootSlot::Otdr) : GetRoot(RootSlot::ScheduleMeasurement);
    }
    default:
        // Mode 1 arrives here, as do modes without a case, such as the -1 that
        // DisplayModeForMenuFunction returns for an unknown function.
        return OtdrGroupRoot();
    }
}

void CDisplayManager::RequestTraceRedraw()
{
    if (COtdrRootContainer* otdr = GetOtdrRoot()) {
        otdr->RefreshAllTraceRows();
    }
}

// Records the mode without painting; the caller still has to repaint. The old mode is not
// compared, so setting mode 1 again refreshes the trace rows again.
void CDisplayManager::SetDisplayMode(int32_t mode)
{
    displayMode_.store(mode);
    // Modes 5 and 9 share one memory root, so it is told which of them it serves: 1 for the power
    // meter, 0 for the loss test.
    if ((mode == 5 || mode == 9) && GetPowerMeterMemoryRoot() != nullptr) {
        GetPowerMeterMemoryRoot()->SetPowerMeterView(mode == 5 ? 1 : 0);
    }
    if (mode == 1) {
        RequestTraceRedraw();
    }
}

// Selects by menu function alone, so warm-up, sub-views and the memory or calibration views play
// no part. Function 5, for example, draws the power meter root even while GetCurrentRoot would
// name the memory screen.
void CDisplayManager::RepaintScreen(int32_t function)
{
    CRedrawingContainer* root = nullptr;
    switch (function) {
    case 0:
        // Layout and sub-view go back to 0 on the way to the top screen, so the OTDR screen next
        // opens on its plain trace.
        ResetOtdrScreen();
        root = GetRoot(RootSlot::Top);
        break;
    case 2: root = GetRoot(RootSlot::PowerMonitor); break;
    case 3: root = GetRoot(RootSlot::LightSource); break;
    case 5: root = GetRoot(RootSlot::PowerMeter); break;
    case 6: root = GetRoot(RootSlot::VisibleLightSource); break;
    case 7: root = GetRoot(RootSlot::MultiFiber); break;
    case 8: root = GetRoot(RootSlot::FiberScope); break;
    case 9: root = GetRoot(RootSlot::FaultLocator); break;
    case 11: root = GetRoot(RootSlot::MultiFiberLossTest); break;
    case 12: root = GetRoot(RootSlot::IPTest); break;
    case 13: root = GetRoot(RootSlot::EventMapping); break;
    case 14: root = GetRoot(RootSlot::ScheduleMeasurement); break;
    default: root = GetRoot(RootSlot::Otdr); break;
    }
    // The planes other than kRootPlane are emptied before the root is drawn, so nothing from the
    // previous screen remains on them.
    ClearLayerWindow(kWarmUpPlane, 0, 0, 799, 599);
    ClearLayerWindow(kSideStripPlane, 0, 0, 0, 450);
    ClearLayerWindow(kTopStripPlane, 0, 0, 799, 0);
    ClearLayerWindow(kLauncherPlane, 0, 0, 799, 599);
    ClearLayerWindow(kOverlayPlane, 0, 0, 799, 599);
    if (root != nullptr) {
        root->Redraw();
    }
    SetRefreshRequest(1);
}

bool CDisplayManager::IsLauncherAvailable()
{
    switch (ReadSetting(DisplaySetting::MenuFunction)) {
    case 1:
        // In function 1 the launcher is offered only while the OTDR root itself is on show. With
        // view 1 the current root is the event list, and during warm-up it is the warm-up root, so
        // both give false.
        return GetCurrentRoot() == GetRoot(RootSlot::Otdr);
    case 5:
        return ReadSetting(DisplaySetting::PowerMeterMemoryView) != 1;
    case 0:
    case 7:
    case 8:
    case 10:
    case 13:
    case 14:
        return false;
    default:
        return true;
    }
}

// A view outside 0 to 4 is stored as 0, so 7 selects the trace and is not rejected. Nothing is
// painted here.
void CDisplayManager::SetOtdrView(int32_t view)
{
    const uint16_t stored = (view < 0 || view > 4) ? 0 : static_cast<uint16_t>(view);
    // The exchange stores the new view and yields the old one in a single step. If they are equal
    // the work below is skipped, so a caller that needs the traces refreshed at view 0 regardless
    // must ask for that itself.
    if (otdrView_.exchange(stored) == stored) {
        return;
    }
    if (stored == kOtdrTracePanelView) {
        RequestTraceRedraw();
        // Both trace screens can be the one shown at view 0, so the fault locator's panel is
        // flagged along with the OTDR rows. IsBuilt is tested first because the panel is used
        // without a null check.
        if (CFaultLocatorRootContainer* faultLocator = GetFaultLocatorRoot(); faultLocator != nullptr &&
                                                                                faultLocator->IsBuilt()) {
            faultLocator->GetTracePanel()->SetWaveRedrawFlag(1);
        }
    }
}

bool CDisplayManager::IsPlainTraceView()
{
    return otdrView_.load() == 0 && GetOtdrRoot() != nullptr && GetOtdrRoot()->GetLayoutMode() == 0;
}

void CDisplayManager::ResetOtdrScreen()
{
    if (GetOtdrRoot() != nullptr) {
        GetOtdrRoot()->SetLayoutMode(0);
    }
    SetOtdrView(0);
}

void CDisplayManager::ShowMeasurementConditions()
{
    SetOtdrView(2);
    if (CRedrawingContainer* root = GetRoot(RootSlot::MeasureCondition)) {
        root->Redraw();
    }
    SetRefreshRequest(1);
}

// The rows are refreshed explicitly because SetOtdrView does nothing when the view is already 0.
// The refresh request is left to the caller.
void CDisplayManager::ShowTraceOnOtdrRoot()
{
    SetOtdrView(0);
    if (COtdrRootContainer* otdr = GetOtdrRoot()) {
        otdr->RefreshAllTraceRows();
        otdr->Redraw();
    }
}

// Mode 0 also scrolls the lists to the top; other modes skip that step. As with the trace, the
// caller sets the refresh request.
void CDisplayManager::ShowEventList(int32_t listMode)
{
    SetOtdrView(1);
    if (CEventListRootContainer* list = GetEventListRoot()) {
        list->SetListMode(listMode);
        if (listMode == 0) {
            list->ScrollListsToTop();
        }
        list->Redraw();
    }
}

// Request 2 shows the trace and any other request shows the event list in mode 1. Both leave the
// OTDR root in layout 5, so going from the list to the trace finds the layout already set. While
// the menu lock is on, nothing changes and no refresh is requested.
void CDisplayManager::SwitchEventListView(int32_t request)
{
    if (ReadSetting(DisplaySetting::MenuSwitchLock) == 1 || GetOtdrRoot() == nullptr) {
        return;
    }
    if (request == 2) {
        GetOtdrRoot()->SetLayoutMode(5);
        SetOtdrView(0);
        GetOtdrRoot()->Redraw();
    } else {
        ShowEventList(1);
        GetOtdrRoot()->SetLayoutMode(5);
    }
    SetRefreshRequest(1);
}

// The meaning of a request depends on the menu function. Under function 13, request 2 is the
// trace, 1 the event list, and anything else the event map. Under the others, 2 and 4 are traces
// and the rest the event list. Request 4 therefore redraws the map in function 13, the fault
// locator in function 9, and the OTDR trace in layout 10 elsewhere.
void CDisplayManager::SwitchOtdrSubView(int32_t request)
{
    if (ReadSetting(DisplaySetting::MenuSwitchLock) == 1 || GetOtdrRoot() == nullptr) {
        return;
    }
    const int32_t function = ReadSetting(DisplaySetting::MenuFunction);
    const auto showTraceInLayout1 = [this] {
        // Layout 2 is left as it is; every other layout becomes 1 before the trace is drawn.
        if (GetOtdrRoot()->GetLayoutMode() != 2) {
            GetOtdrRoot()->SetLayoutMode(1);
        }
        ShowTraceOnOtdrRoot();
    };
    const auto showFaultLocatorTrace = [this] {
        SetOtdrView(0);
        if (GetFaultLocatorRoot() != nullptr) {
            GetFaultLocatorRoot()->Redraw();
        }
    };
    if (function == 13) {
        if (request == 2) {
            showTraceInLayout1();
        } else if (request == 1) {
            ShowEventList(0);
        } else if (GetRoot(RootSlot::EventMapping) != nullptr) {
            GetRoot(RootSlot::EventMapping)->Redraw();
        }
    } else if (request == 2) {
        if (function == 9) {
            showFaultLocatorTrace();
        } else {
            showTraceInLayout1();
        }
    } else if (request == 4) {
        if (function == 9) {
            showFaultLocatorTrace();
        } else {
            GetOtdrRoot()->SetLayoutMode(10);
            ShowTraceOnOtdrRoot();
        }
    } else {
        ShowEventList(0);
    }
    SetRefreshRequest(1);
}

void CDisplayManager::ClearPowerMeterFunction40()
{
    if (gram_ != nullptr && gram_->GetPowerMeterGram() != nullptr) {
        // The lock is held only for this write and released at the end of the block, so the
        // callers repaint without it.
        const auto lock = gram_->LockGuard();
        gram_->GetPowerMeterGram()->SetFunction40(0);
    }
}

// In function 5 this ends with the power meter repainted and true returned, whatever was showing.
// Otherwise the sub-view and the OTDR layout are both stepped back, and true means that at least
// one of them moved.
bool CDisplayManager::ReturnToTraceScreen()
{
    if (ReadSetting(DisplaySetting::MenuFunction) == 5) {
        if (CRedrawingContainer* root = GetRoot(RootSlot::PowerMeter)) {
            root->Redraw();
        }
        // Cleared before RepaintScreen, so the second drawing of the power meter is made with
        // function 40 already at 0.
        ClearPowerMeterFunction40();
        RepaintScreen(5);
        return true;
    }
    bool changed = false;
    if (otdrView_.load() != 0) {
        SetOtdrView(0);
        changed = true;
    }
    // Tried even when the view has just changed: one call can leave the event list and step the
    // layout back, with a single repaint for both.
    if (GetOtdrRoot() != nullptr && GetOtdrRoot()->StepLayoutBack()) {
        changed = true;
    }
    if (changed) {
        RepaintScreen(1);
    }
    return changed;
}

// Follows the same steps as ReturnToTraceScreen and differs only in returning a number, so a
// change to one normally has to be made in both.
int32_t CDisplayManager::StepBackView()
{
    if (ReadSetting(DisplaySetting::MenuFunction) == 5) {
        if (CRedrawingContainer* root = GetRoot(RootSlot::PowerMeter)) {
            root->Redraw();
        }
        ClearPowerMeterFunction40();
        RepaintScreen(5);
        return 1;
    }
    bool changed = false;
    if (otdrView_.load() != 0) {
        SetOtdrView(0);
        changed = true;
    }
    if (GetOtdrRoot() != nullptr && GetOtdrRoot()->StepLayoutBack()) {
        changed = true;
    }
    if (!changed) {
        return 0;
    }
    RepaintScreen(1);
    return 1;
}

// Kind 0 sets the status mode back to 0, and kinds 1 to 7 set it to 1. Any other kind is ignored
// before anything is stored.
void CDisplayManager::ShowNotice(int32_t kind)
{
    if (kind < 0 || kind > 7) {
        return;
    }
    statusMode_.store(kind == 0 ? 0 : 1);
    noticeKind_.store(static_cast<uint16_t>(kind));
    // Taken before the reset, which puts the sub-view to 0 and so can alter the answer. In mode 1
    // with view 1 the event list is the root redrawn; asked afterwards, GetCurrentRoot would name
    // the OTDR root.
    CRedrawingContainer* root = GetCurrentRoot();
    ResetOtdrScreen();
    if (root != nullptr) {
        root->Redraw();
    }
    SetRefreshRequest(1);
}

// Changes the kind alone: unlike ShowNotice it leaves the status mode as it is and repaints
// nothing. Values outside 0 to 7 keep the old kind.
void CDisplayManager::SetNoticeKind(int32_t kind)
{
    if (kind >= 0 && kind <= 7) {
        noticeKind_.store(static_cast<uint16_t>(kind));
    }
}

// Accepts 0 to 13; a value such as 14 or -1 leaves the old mode in place.
void CDisplayManager::SetStatusMode(int32_t mode)
{
    if (mode >= 0 && mode < 14) {
        statusMode_.store(static_cast<uint16_t>(mode));
    }
}

// Can run before the roots exist: the palette and accent are still loaded, and only the OTDR fill
// is skipped. The accent follows the menu function at the time of the call, so a later change of
// function needs another call.
void CDisplayManager::ApplyScreenColourScheme()
{
    if (scheme_ == nullptr) {
        scheme_ = &GetScreenColourScheme();
    }
    scheme_->Load(ReadSetting(DisplaySetting::ColourSchemeIndex));
    scheme_->SelectAccentColour(ReadSetting(DisplaySetting::MenuFunction));
    COtdrRootContainer* otdr = GetOtdrRoot();
    if (otdr == nullptr) {
        return;
    }
    otdr->SetFillColourRef(scheme_->GetColourRef(SchemeEntry::RootFill));
    const bool productState = QueryFactoryOrProductMode();
    // Both conditions are needed for the fixed fill. The scheme's colour reference set above is
    // then withdrawn and a plain colour value put in its place.
    if (productState && ReadSetting(DisplaySetting::CalibrationScreen) == 1) {
        otdr->SetFillColourRef(nullptr);
        otdr->SetFillColour(0x10007);
    }
}

void CDisplayManager::UsePrintColourScheme(int32_t scheme)
{
    // Read before the display gram's colour is written below, so the saved value is the index that
    // was set on entry.
    savedColourScheme_.store(static_cast<int16_t>(ReadSetting(DisplaySetting::ColourSchemeIndex)));
    if (gram_ != nullptr && gram_->GetDisplayGram() != nullptr) {
        // The lock covers only the write to the gram and is released before the palette is loaded
        // and the screen redrawn.
        const auto lock = gram_->LockGuard();
        gram_->GetDisplayGram()->SetColor(static_cast<uint16_t>(scheme));
    }
    if (scheme_ == nullptr) {
        scheme_ = &GetScreenColourScheme();
    }
    // Loads the palette from the argument and not from the setting, so the print colours apply
    // even when no container is bound.
    scheme_->Load(scheme);
    if (displayMode_.load() == 1) {
        RequestTraceRedraw();
    }
    if (CRedrawingContainer* root = GetCurrentRoot()) {
        root->Redraw();
    }
    SetRefreshRequest(1);
}

void CDisplayManager::ClearWarmUpPlane() { ClearLayerWindow(kWarmUpPlane, 0, 0, 799, 599); }

CDisplayManager& GetDisplayManager()
{
    // Built on first use and never destroyed: task threads use the screens
    // until the process ends.
    alignas(CDisplayManager) static unsigned char storage[sizeof(CDisplayManager)];
    // The language runs this initialiser once even if several tasks arrive together, the others
    // waiting for it to finish. As the static is a mere pointer into the storage, no destructor is
    // registered for the manager at exit.
    static CDisplayManager* const manager = new (storage) CDisplayManager();
    return *manager;
}
