/*
 * Builds the fault-locator panels and maps screen events to sets of parts, which RedrawParts draws
 * in a fixed order. BuildChildren has to run first; until then trace_ is null, the setters do
 * nothing and RedrawParts falls back to Redraw, which draws the bare root. The panels read their
 * settings from the CGram handed to BuildChildren, while the root reads its own through manager_.
 * Touches go to the launcher first and reach the ordinary children only if it does not take them.
 */
#include "screens/otdr/trace/FaultLocatorRootContainer.h"

#include "gfx/PlaneWindowTable.h"
#include "gfx/toolkit/GTComponent.h"
#include "params/Gram.h"
#include "platform/messages/MessageIds.h"
#include "screens/display/DisplayManager.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/display/StatusContainer.h"
#include "screens/otdr/trace/OverViewManagementContainer.h"
#include "screens/otdr/trace/RouteIconLabel.h"
#include "screens/otdr/trace/WaveHorizontalContainer.h"
#include "screens/otdr/trace/WaveManagementContainer.h"
#include "screens/otdr/trace/WaveVerticalInfomationContainer.h"
#include "screens/panels/CursorInfomationContainer.h"
#include "screens/panels/FaultLocatorEndPointContainer.h"
#include "screens/tools/ActionIconPanel.h"
#include "screens/tools/ToolPanelSupport.h"
#include "screens/tools/UtilityLaunchPanel.h"
#include "trace/view/IWaveformViewer.h"

using namespace lumidoc::message_ids;

namespace {

constexpr int32_t kFaultRootMenuFunction = 9;
constexpr int32_t kFaultRootTraceX = 20;
constexpr int32_t kFaultRootTraceWidth = 650;
constexpr int32_t kFaultRootTraceLauncherX = 45;
constexpr int32_t kFaultRootTraceLauncherWidth = 625;
constexpr int32_t kFaultRootTraceY = 160;
constexpr int32_t kFaultRootTraceHeight = 252;
constexpr int32_t kFaultRootPromptX = 20;
constexpr int32_t kFaultRootPromptY = 460;
constexpr int32_t kFaultRootPromptWidth = 650;
constexpr int32_t kFaultRootPromptHeight = 90;
constexpr int32_t kFaultRootRoundCorner = 3;
constexpr int32_t kFaultRootTextX = 40;
constexpr int32_t kFaultRootTextY = 480;

} // namespace

CFaultLocatorRootContainer::~CFaultLocatorRootContainer() = default;

void CFaultLocatorRootContainer::BuildChildren(CDisplayManager& manager, CGram* settings)
{
    // Bound before the early return, so a repeated call can switch both the manager and the
    // settings without rebuilding the panels.
    manager_ = &manager;
    if (trace_ != nullptr) {
        trace_->SetSettingsContainer(settings);
        endPoint_->SetSettingsContainer(settings);
        return;
    }
    LabelSet* const labels = GetLabelSet();
    ColourScheme* const scheme = GetColourScheme();
    status_ = BuildStatusBar();
    endPoint_ = std::make_unique<CFaultLocatorEndPointContainer>(kEndPointId, 40, 20, 440, 100, labels, scheme, this);
    endPoint_->CreateLabels(10, 8, 0);
    endPoint_->SetSettingsContainer(settings);
    trace_ =
        std::make_unique<CWaveManagementContainer>(kTracePanelId, kFaultRootTraceX, kFaultRootTraceY,
                                                   kFaultRootTraceWidth, kFaultRootTraceHeight, labels, scheme, this);
    trace_->SetSettingsContainer(settings);
    trace_->BuildMarkerPanels();
    vertical_ = std::make_unique<CWaveVerticalInfomationContainer>(kVerticalId, 8, 125, 148, 30, labels, scheme, this);
    vertical_->BuildScaleLabel(1, 1, 148, 30, vertical_.get());
    horizontal_ = std::make_unique<CWaveHorizontalContainer>(kHorizontalId, 10, 414, 650, 30, labels, scheme, this);
    horizontal_->BuildLabels(1, 30, horizontal_.get());
    cursor_ = std::make_unique<CCursorInfomationContainer>(kCursorId, 158, 125, 320, 30, labels, scheme, this);
    cursor_->CreateLabels(4, 1, 320, 30, cursor_.get());
    cursor_->SetHandleShown(0);
    overview_ = std::make_unique<COverViewManagementContainer>(kOverviewId, 680, 489, 120, 91, labels, scheme, this);
    route_ = std::make_unique<CRouteIconLabel>(kRouteIconId, 490, 45, 60, 18, labels, scheme, this);
    toolBar_ = std::make_unique<CActionIconPanel>(kToolBarId, 223, 560, 450, 40, labels, scheme, this);
    cursorBar_ = std::make_unique<CActionIconPanel>(kCursorBarId, 130, 30, 250, CActionIconPanel::kCursorBarHeight,
                                                    labels, scheme, this);
    cursorBar_->SetAutoPlacement(1);
    cursorBar_->SetVisible(0);
    // Unlike the other panels the launcher gets no parent and has a plane of its own. It is
    // therefore registered separately, and this root reaches it through RedrawLauncher and
    // DispatchPointer.
    launcher_ = std::make_unique<CUtilityLaunchPanel>(kLauncherId, 0, 0, 800, 600, labels, scheme, nullptr);
    launcher_->SetPlaneId(kLauncherPlane);
    SetLauncherPanel(launcher_.get());
}

void CFaultLocatorRootContainer::ApplyColours()
{
    // Qualified, because InitialiseRoot is overridden to call this method and a virtual call would
    // recurse without end.
    CSchemedRootContainer::InitialiseRoot();
    if (trace_ == nullptr) {
        return;
    }
    status_->ApplyColours();
    endPoint_->ApplyColours();
    vertical_->ApplyColours();
    horizontal_->ApplyColours();
    cursor_->ApplyColours();
    RefreshCursorCaptions();
    trace_->ResetPanel();
    overview_->SetOverviewDefaults();
}

void CFaultLocatorRootContainer::RefreshWaveform()
{
    if (trace_ != nullptr) {
        trace_->RefreshWaveform();
        overview_->CacheCurrentWaveformOverview();
    }
}

void CFaultLocatorRootContainer::SetRouteIcon(uint16_t value)
{
    if (route_ != nullptr) {
        route_->SetRouteIndex(value);
    }
}

void CFaultLocatorRootContainer::SetHighlightsShown(uint8_t flag)
{
    if (trace_ == nullptr) {
        return;
    }
    toolBar_->SetOpen(0);
    cursorBar_->SetVisible(flag != 0 ? 1 : 0);
    trace_->SetMarkersVisible(flag);
}

void CFaultLocatorRootContainer::RefreshCursorCaptions()
{
    if (cursor_ != nullptr) {
        cursor_->UpdateCaptions();
    }
}

void CFaultLocatorRootContainer::PlaceTracePanel()
{
    if (trace_ == nullptr) {
        return;
    }
    const bool unfolded = manager_ != nullptr &&
                          manager_->ReadSetting(DisplaySetting::MenuFunction) == kFaultRootMenuFunction &&
                          IsLauncherActive(1);
    // Both placings end at x 670 (45 + 625 and 20 + 650): the left edge moves by 25 and the width
    // makes up for it, so the panel stays clear of the overview at x 680.
    trace_->SetX(unfolded ? kFaultRootTraceLauncherX : kFaultRootTraceX);
    trace_->SetWidth(unfolded ? kFaultRootTraceLauncherWidth : kFaultRootTraceWidth);
}

void CFaultLocatorRootContainer::DrawPrompt()
{
    const ColourScheme* const scheme = GetColourScheme();
    FillRectIn(kFaultRootPromptX, kFaultRootPromptY, kFaultRootPromptWidth, kFaultRootPromptHeight,
               ToolSchemeWord(scheme, SchemeEntry::PromptFill), kFaultRootRoundCorner);
    // The outline is one pixel wider and higher than the fill, 651 by 91 against 650 by 90. The
    // text starts 20 pixels in from the box's left and top edges.
    DrawRectIn(kFaultRootPromptX, kFaultRootPromptY, kFaultRootPromptWidth + 1, kFaultRootPromptHeight + 1,
               kGtColourBlack, 0, kFaultRootRoundCorner);
    DrawMessageTextIn(kFaultRootTextX, kFaultRootTextY, kMsgFaultLocationGuide, 0, 0, kGtColourBlack, kGtColourNone, 0,
                      0);
}

void CFaultLocatorRootContainer::Redraw()
{
    PlaceTracePanel();
    cGTContainer::Redraw();
    if (trace_ == nullptr) {
        return;
    }
    // The prompt is painted straight onto the root and is no child, so a full drawing has to add
    // it after the children.
    DrawPrompt();
    // Painted after the children and the prompt, so that a visible cursor bar ends up on top of
    // them.
    if (cursorBar_->IsVisible() == 1) {
        cursorBar_->Redraw();
    }
    RedrawLauncher(1);
    DrawToolTouchKeys(*this, true);
}

int32_t CFaultLocatorRootContainer::DispatchPointer(GtPointerEvent& event)
{
    // The launcher is created last in BuildChildren, so a non-null launcher_ means that trace_
    // exists too and needs no check below.
    if (launcher_ != nullptr && launcher_->DispatchPointer(event) == 1) {
        if (event.result != nullptr) {
            *event.result = this;
        }
        // The touch may have folded or unfolded the launcher, so the trace panel is placed anew
        // before OnMiscActionDone redraws it.
        PlaceTracePanel();
        // The redrawing lies between attach and detach, and the window task is signalled only
        // after the detach. An early return added in between would leave the window attached.
        AttachWindow(kRootPlane);
        OnMiscActionDone();
        trace_->RedrawIfRequested();
        DetachWindow(kRootPlane);
        ToolSignalWindowTask();
        return 1;
    }
    return cGTContainer::DispatchPointer(event);
}

void CFaultLocatorRootContainer::RedrawChild(cGTComponent* child)
{
    if (child != nullptr && child->IsVisible() == 1) {
        child->Redraw();
    }
}

void CFaultLocatorRootContainer::RedrawParts(uint32_t parts)
{
    if (trace_ == nullptr) {
        Redraw();
        return;
    }
    if ((parts & kStatus) != 0) {
        RedrawChild(status_);
    }
    if ((parts & kFlag) != 0) {
        // The flag has to be set before the trace is drawn in the same call; set afterwards, it
        // would take effect one drawing late.
        trace_->SetWaveRedrawFlag(1);
    }
    if ((parts & kTrace) != 0) {
        // Called directly, without the visibility test that RedrawChild makes for the other
        // panels.
        trace_->Redraw();
    }
    if ((parts & kOverview) != 0) {
        RedrawChild(overview_.get());
    }
    if ((parts & kCursor) != 0) {
        RedrawChild(cursor_.get());
    }
    if ((parts & kVertical) != 0) {
        RedrawChild(vertical_.get());
    }
    if ((parts & kHorizontal) != 0) {
        RedrawChild(horizontal_.get());
    }
}

void CFaultLocatorRootContainer::OnAcquisitionConditionChanged()
{
    // A full Redraw takes no parts, so the flag that kFlag would set is set by hand here, before
    // the panels take up the new waveform and are drawn.
    if (trace_ != nullptr) {
        trace_->SetWaveRedrawFlag(1);
    }
    RefreshWaveform();
    Redraw();
}

void CFaultLocatorRootContainer::OnScaleSettingChanged()
{
    if (trace_ != nullptr) {
        trace_->ApplyLineStyle();
        trace_->ApplyGridStyle();
    }
    RedrawParts(kFlag | kTrace);
}

void CFaultLocatorRootContainer::OnRangeSettingChanged()
{
    RedrawParts(kTrace | kOverview);
}

void CFaultLocatorRootContainer::OnOverviewSettingChanged()
{
    // With the overview switched off the whole root is redrawn, which also repaints the area it
    // covered; switched on, drawing the overview is enough. kFlag without kTrace leaves the
    // recomputation to the next trace drawing.
    if (manager_ == nullptr || manager_->ReadSetting(DisplaySetting::OverviewShown) == 0) {
        Redraw();
        return;
    }
    RedrawParts(kFlag | kOverview);
}

void CFaultLocatorRootContainer::OnColourSchemeChanged()
{
    if (trace_ != nullptr) {
        // The two divide events are routed to this handler as well, so a change made here reaches
        // them too.
        trace_->SetWaveRedrawFlag(1);
    }
    Redraw();
}

void CFaultLocatorRootContainer::OnLanguageChanged()
{
    RedrawParts(kStatus | kCursor | kScales);
    // No part bit stands for the prompt, so its text has to be drawn again here.
    DrawPrompt();
}

void CFaultLocatorRootContainer::OnEventTableSettingChanged()
{
    RedrawParts(kTrace | kCursor | kHorizontal);
}

void CFaultLocatorRootContainer::OnDisplaySettingChanged()
{
    RedrawParts(kScales | kOverview);
}

void CFaultLocatorRootContainer::OnMiscActionDone()
{
    RedrawParts(kFlag | kTrace | kOverview | kScales);
    RedrawLauncher(1);
}

void CFaultLocatorRootContainer::OnScaleInitialised()
{
    RedrawParts(kFlag | kTrace | kOverview | kScales);
}

void CFaultLocatorRootContainer::OnCursorChanged()
{
    const CGram* const settings = trace_ != nullptr ? trace_->GetSettingsContainer() : nullptr;
    IWaveformViewer* const viewer = settings != nullptr ? settings->GetCurrentWaveformViewer() : nullptr;
    // The scales are redrawn only when the viewer asks for a recomputation. The flag is raised in
    // this first call so that the kTrace drawing below already uses it; without settings or a
    // viewer this step is skipped.
    if (viewer != nullptr && viewer->IsRecomputeNeeded()) {
        RedrawParts(kFlag | kScales);
    }
    RedrawParts(kTrace | kOverview | kCursor);
}

void CFaultLocatorRootContainer::OnAllPanelsChanged()
{
    RedrawParts(kStatus | kFlag | kTrace | kCursor | kOverview | kScales);
}

void CFaultLocatorRootContainer::OnFreeMarkerChanged()
{
    RedrawParts(kTrace);
}

void CFaultLocatorRootContainer::OnStatusMessage()
{
    RedrawParts(kStatus);
}

void CFaultLocatorRootContainer::OnTraceValueChanged()
{
    RedrawParts(kFlag | kTrace | kOverview | kCursor);
}

void CFaultLocatorRootContainer::OnTraceRedrawRequest()
{
    RedrawParts(kFlag | kTrace);
}

void CFaultLocatorRootContainer::OnDisplayValueChanged()
{
    RedrawParts(kFlag | kTrace | kOverview | kScales | kCursor);
}

void CFaultLocatorRootContainer::OnFaultLocatorSettingChanged()
{
    RedrawParts(kTrace | kCursor | kOverview);
}

void CFaultLocatorRootContainer::OnPeriodicUpdate()
{
    OnPowerMeterChanged();
    RedrawLauncher(0);
}

void CFaultLocatorRootContainer::OnPowerMeterChanged()
{
    if (status_ == nullptr) {
        Redraw();
        return;
    }
    // Both the periodic update and a power-meter change come through here, and each flips the
    // blink phase once before the status bar is drawn.
    status_->ToggleBlinkPhase();
    RedrawParts(kStatus);
}
