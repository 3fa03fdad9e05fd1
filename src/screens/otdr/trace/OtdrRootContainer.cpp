/*
 * Runs the main OTDR screen: it builds the panels, chooses which of them a layout shows, places
 * them around a movable divider, draws them and routes touches. Layout changes go through
 * SetLayoutMode, which applies visibility and then places; Redraw places again before drawing.
 * Changes elsewhere arrive at the On... handlers, which pass a mask of parts to RedrawParts or
 * redraw the whole screen. The divider step, the header press and the touch flag are process-wide,
 * so they outlast one root object. A null trace_ or status_ is the usual test for a screen whose
 * panels are not built yet.
 */
#include "screens/otdr/trace/OtdrRootContainer.h"

#include "gfx/PlaneWindowTable.h"
#include "gfx/toolkit/GTTrendGraph.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/OtdrMenuShownFlag.h"
#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "params/areas/DisplayFunction.h"
#include "platform/status/InstrumentStatus.h"
#include "screens/display/AreaFunctionRead.h"
#include "screens/display/DisplayManager.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/display/ScreenServices.h"
#include "screens/display/StatusContainer.h"
#include "screens/display/TopDisplayRootContainer.h"
#include "screens/menus/measurement/QuickAction.h"
#include "screens/otdr/trace/MergeEventListContainer.h"
#include "screens/otdr/trace/NormalEventListContainer.h"
#include "screens/otdr/trace/OverViewManagementContainer.h"
#include "screens/otdr/trace/RecallFileNameContainer.h"
#include "screens/otdr/schedule/ScheduleMeasurementOverviewGraph.h"
#include "screens/otdr/trace/SectionInfomationContainer.h"
#include "screens/otdr/trace/SummaryInformationPanel.h"
#include "screens/otdr/trace/WaveHorizontalContainer.h"
#include "screens/otdr/trace/WaveManagementContainer.h"
#include "screens/otdr/trace/WaveVerticalInfomationContainer.h"
#include "screens/panels/CurrentEventInfomationContainer.h"
#include "screens/panels/CursorInfomationContainer.h"
#include "screens/panels/MarkerInfomationContainer.h"
#include "screens/panels/MeasureContainer.h"
#include "screens/panels/OtdrTouchActive.h"
#include "screens/tools/ActionIconPanel.h"
#include "screens/tools/ToolPanelSupport.h"
#include "screens/tools/UtilityLaunchPanel.h"
#include "trace/view/IWaveformViewer.h"
#include "widgets/core/WidgetDisplay.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// Process-wide touch state of the OTDR screen (the touch flag itself is
// the panels' OtdrTouchActive).
std::atomic<int32_t> otdrRootDividerSteps{0};
// Set when a press lands in the header and taken back by the next release, so only a press and
// release that both land there toggle the menus.
std::atomic<uint8_t> otdrRootHeaderPressed{0};

constexpr int32_t kOtdrRootTraceX = 20;
constexpr int32_t kOtdrRootTraceWidth = 650;
constexpr int32_t kOtdrRootTraceLauncherX = 45;
constexpr int32_t kOtdrRootTraceLauncherWidth = 625;
constexpr int32_t kOtdrRootHiddenMenuWidth = 120;
constexpr int32_t kOtdrRootTraceTop = 55;
constexpr int32_t kOtdrRootTraceHeight = 310;
constexpr int32_t kOtdrRootLabelHeight = 16;
// Added to the lower panels' 399 it gives 489, the top of the wide measurement panel.
constexpr int32_t kOtdrRootWideExtra = 90;
constexpr int32_t kOtdrRootHorizontalY = 367;
constexpr int32_t kOtdrRootLowerY = 399;
constexpr int32_t kOtdrRootLowerHeight = 180;
constexpr int32_t kOtdrRootMarkerY = 430;
constexpr int32_t kOtdrRootMarkerHeight = 149;
constexpr int32_t kOtdrRootDividerRadius = 30;
constexpr int32_t kOtdrRootListRadius = 20;
// Three steps of 30 and four of 20 keep the growth at 90 and 80 lines, so the 180-line lower
// panels keep at least 90.
constexpr int32_t kOtdrRootMaxSteps = 3;
constexpr int32_t kOtdrRootMaxListSteps = 4;
constexpr int32_t kOtdrRootListRows = 7;
constexpr uint32_t kOtdrRootUserKeyPalette = 213;
constexpr int32_t kOtdrRootFunctionKeyWidth = 40;
constexpr int32_t kOtdrRootFunctionKeyHeight = 20;
constexpr int32_t kOtdrRootFixedPanelX = 25;
constexpr int32_t kOtdrRootFixedPanelY = 80;

struct OtdrRootArea {
    int32_t left;
    int32_t right;
    int32_t top;
    int32_t bottom;
    bool Contains(int32_t x, int32_t y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};
constexpr OtdrRootArea kOtdrRootHeader{681, 799, 23, 61};
// The key rectangles start one pixel inside the images: DrawKeyImages puts the menu key at 760,
// 466 and its touch area begins at 761, 467.
constexpr OtdrRootArea kOtdrRootMenuKeyArea{761, 791, 467, 485};
constexpr OtdrRootArea kOtdrRootFunctionKeyArea{691, 729, 467, 485};
constexpr OtdrRootArea kOtdrRootUserKeyArea{711, 798, 581, 598};

// The row number is the layout number, and the values fill the struct by position, so neither the
// rows nor the fields may be reordered on their own.
constexpr std::array<OtdrLayoutVisibility, COtdrRootContainer::kLayoutCount> kOtdrLayoutTable = {{
    {1, 1, 0, 0, 0, 0, 0}, // 0 plain trace
    {0, 0, 1, 0, 0, 0, 0}, // 1 event list
    {0, 1, 0, 0, 1, 0, 0}, // 2 event view
    {1, 1, 0, 0, 0, 0, 0}, // 3
    {1, 1, 0, 0, 0, 0, 0}, // 4
    {0, 0, 0, 1, 0, 0, 0}, // 5 merged event list
    {1, 1, 0, 0, 0, 0, 0}, // 6
    {1, 1, 0, 0, 0, 0, 0}, // 7
    {1, 0, 0, 0, 0, 1, 0}, // 8 section view
    {1, 1, 0, 0, 0, 0, 0}, // 9
    {0, 0, 0, 0, 0, 0, 1}, // 10 summary
}};

struct OtdrUserKeyCaption {
    int32_t assignment;
    const char* caption;
};
constexpr OtdrUserKeyCaption kOtdrUserKeyCaptions[] = {
    {7, "SOR Save"}, {8, "Print Out"}, {12, "Report"}, {13, "Utility"}, {14, "OPM"},      {15, "LS"},
    {16, "VLS"},     {17, "FIP"},      {18, "OPC"},    {19, "File Name"},
};

// The function-key image: a framed key with a small "F".
const uint8_t* OtdrRootFunctionKeyImage()
{
    // Built on the first call and kept for the program's life, so the pointer handed out stays
    // valid.
    static const auto image = [] {
        std::array<uint8_t, kOtdrRootFunctionKeyWidth * kOtdrRootFunctionKeyHeight> pixels{};
        for (int32_t y = 0; y < kOtdrRootFunctionKeyHeight; ++y) {
            for (int32_t x = 0; x < kOtdrRootFunctionKeyWidth; ++x) {
                const bool edge = x == 0 || y == 0 || x == kOtdrRootFunctionKeyWidth - 1 ||
                                  y == kOtdrRootFunctionKeyHeight - 1;
                const bool letter = (x == 16 && y > 4 && y < 16) || (y == 5 && x >= 16 && x < 24) ||
                                    (y == 10 && x >= 16 && x < 22);
                // One byte for each pixel, stored row by row: x 16, y 5 goes to 5 * 40 + 16 = 216.
                pixels[static_cast<size_t>(y * kOtdrRootFunctionKeyWidth + x)] = edge || letter ? 215 : 86;
            }
        }
        return pixels;
    }();
    return image.data();
}

void SetOtdrRootChildVisible(cGTComponent* child, bool shown)
{
    if (child != nullptr) {
        child->SetVisible(shown ? 1 : 0);
    }
}

void PlaceOtdrRootChild(cGTComponent* child, int32_t y, int32_t height)
{
    if (child != nullptr) {
        child->SetY(y);
        child->SetHeight(height);
    }
}

} // namespace

OtdrLayoutVisibility OtdrLayoutVisibilityOf(int32_t mode)
{
    // A number outside the table falls back to row 0, the plain trace.
    return kOtdrLayoutTable[static_cast<size_t>(mode >= 0 && mode < COtdrRootContainer::kLayoutCount ? mode : 0)];
}

int32_t OtdrLayoutOneBack(int32_t mode, int32_t eventMapView)
{
    // Each chain ends at layout 0: 5 goes to 4 and then 0, 2 goes through 1 or 10 to 0. A mode
    // outside the cases, 0 included, returns itself.
    switch (mode) {
    case 3:
    case 4:
    case 6:
    case 8:
    case 10:
        return 0;
    case 2:
        return eventMapView == 2 ? 1 : 10;
    case 1:
    case 5:
    case 7:
    case 9:
        return mode - 1;
    default:
        return mode;
    }
}

int32_t RoundTracePanelHeight(int32_t height)
{
    // Rounds down to whole tens and then to whole eights, so the result is a multiple of 8: 310
    // gives 304, and 294 becomes 290 and then 288.
    return height / 10 * 10 / 8 * 8;
}

void FormatScheduleRestartText(int32_t seconds, char* text, size_t size)
{
    // Sixty seconds is still shown as seconds; 61 to 119 are shown as 2 minutes, because the
    // division drops the rest and one is added.
    const bool minutes = seconds > 60;
    std::snprintf(text, size, "%s %3d%s", "Restart to", minutes ? seconds / 60 + 1 : seconds,
                  minutes ? "(min)" : "(sec)");
}

const char* UserKeyCaption(int32_t assignment)
{
    for (const OtdrUserKeyCaption& entry : kOtdrUserKeyCaptions) {
        if (entry.assignment == assignment) {
            return entry.caption;
        }
    }
    // No entry means no caption: DrawUserKeyButton then draws the button alone.
    return nullptr;
}

void RunAnalysisDisplayToggle()
{
    const ScreenServices& services = GetScreenServices();
    CGram* const analysis = services.analysisContainer != nullptr ? services.analysisContainer() : nullptr;
    if (analysis == nullptr) {
        return;
    }
    for (const int32_t value : {1, -1}) {
        RunGramAreaFunction(*analysis, kAreaDisplay, DisplayFunction::ScrollView, value, false);
    }
}

COtdrRootContainer::COtdrRootContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                       LabelSet* labels, ColourScheme* scheme, cGTContainer* parent)
    : CSchemedRootContainer(id, x, y, width, height, labels, scheme, parent), listener_(*this)
{
    // The listener is a member that refers back to this root, so it lives exactly as long as the
    // root it serves.
    SetMouseListener(&listener_);
}

// Defined here because the owning pointers need the complete panel types to destroy them.
COtdrRootContainer::~COtdrRootContainer() = default;

void COtdrRootContainer::BuildChildren(CDisplayManager& manager, CGram* settings)
{
    // Taken on every call, so a later call also switches the manager that Setting reads.
    manager_ = &manager;
    // Panels are built once. A later call builds nothing and hands the trace panel the new
    // settings.
    if (trace_ != nullptr) {
        trace_->SetSettingsContainer(settings);
        return;
    }
    LabelSet* const labels = GetLabelSet();
    ColourScheme* const scheme = GetColourScheme();
    status_ = BuildStatusBar();
    // trace_ is set early and stands for the whole set afterwards: other methods test it alone and
    // then use the cursor, lists and bars.
    trace_ =
        std::make_unique<CWaveManagementContainer>(kTracePanelId, kOtdrRootTraceX, kOtdrRootTraceTop,
                                                   kOtdrRootTraceWidth, kOtdrRootTraceHeight, labels, scheme, this);
    trace_->SetSettingsContainer(settings);
    trace_->BuildMarkerPanels();
    fileName_ = std::make_unique<CRecallFileNameContainer>(kFileNameId, 160, 30, 408, 16, labels, scheme, this);
    fileName_->BuildLabels(1, 1, 408, 16);
    registration_ =
        std::make_unique<CRegistrationLabelContainer>(kRegistrationId, 160, 50, 408, 16, labels, scheme, this);
    registration_->BuildLabels(1, 1, 408, 16);
    vertical_ =
        std::make_unique<CWaveVerticalInfomationContainer>(kVerticalLineId, 0, 22, 164, 30, labels, scheme, this);
    vertical_->BuildScaleLabel(1, 1, 104, 30, vertical_.get());
    horizontal_ = std::make_unique<CWaveHorizontalContainer>(kHorizontalLineId, 0, kOtdrRootHorizontalY, 660, 30,
                                                             labels, scheme, this);
    horizontal_->BuildLabels(1, 30, horizontal_.get());
    cursor_ =
        std::make_unique<CCursorInfomationContainer>(kCursorId, 323, kOtdrRootLowerY, 347, 32, labels, scheme, this);
    cursor_->CreateLabels(4, 1, 347, 32, cursor_.get());
    measure_ = std::make_unique<CMeasureContainer>(kMeasureId, 4, kOtdrRootLowerY, 320, kOtdrRootLowerHeight, labels,
                                                   scheme, this);
    measure_->CreateLabels(4, 1, 320, kOtdrRootLowerHeight, measure_.get());
    marker_ = std::make_unique<CMarkerInfomationContainer>(kMarkerId, 323, kOtdrRootMarkerY, 347, kOtdrRootMarkerHeight,
                                                           labels, scheme, this);
    marker_->BuildLabels(4, 1, 347, kOtdrRootMarkerHeight, marker_.get());
    // The overview and the schedule graph share one rectangle; Redraw shows one and hides the
    // other.
    overview_ = std::make_unique<COverViewManagementContainer>(kOverviewId, 680, 489, 120, 91, labels, scheme, this);
    scheduleGraph_ =
        std::make_unique<CScheduleMeasurementOverviewGraph>(kScheduleGraphId, 680, 489, 120, 91, labels, scheme, this);
    normalList_ = std::make_unique<CNormalEventListContainer>(kNormalListId, 4, 400, 666, kOtdrRootLowerHeight, labels,
                                                              scheme, this);
    normalList_->SetVisibleRowCount(kOtdrRootListRows);
    normalList_->SetTabMark(1);
    summary_ = std::make_unique<CSummaryInformationPanel>(kSummaryId, 4, 430, 666, 150, labels, scheme, this);
    // Shares the place of the measurement panel at 4, 399, so the two must not be shown together.
    currentEvent_ = std::make_unique<CCurrentEventInfomationContainer>(kCurrentEventId, 4, kOtdrRootLowerY, 320,
                                                                       kOtdrRootLowerHeight, labels, scheme, this);
    currentEvent_->CreateLabels(1, 1, 320, kOtdrRootLowerHeight, currentEvent_.get());
    mergeList_ = std::make_unique<CMergeEventListContainer>(kMergeListId, 4, 400, 666, kOtdrRootLowerHeight, labels,
                                                            scheme, this);
    mergeList_->SetVisibleRowCount(kOtdrRootListRows);
    section_ = std::make_unique<CSectionInfomationContainer>(kSectionId, 323, kOtdrRootLowerY, 347,
                                                             kOtdrRootLowerHeight, labels, scheme, this);
    section_->BuildRows(section_.get());
    wide_ = std::make_unique<CMeasureContainerWide>(kWideMeasureId, 4, 489, 666, 90, labels, scheme, this);
    wide_->CreateLabels(1, 1, 666, 90, wide_.get());
    toolBar_ = std::make_unique<CActionIconPanel>(kToolBarId, 223, 560, 450, 40, labels, scheme, this);
    cursorBar_ = std::make_unique<CActionIconPanel>(kCursorBarId, 130, 30, 250, CActionIconPanel::kCursorBarHeight,
                                                    labels, scheme, this);
    cursorBar_->SetAutoPlacement(1);
    // The launcher has no parent and its own plane, so this root must draw it and offer it touches
    // itself: see RedrawLauncher and DispatchPointer.
    launcher_ = std::make_unique<CUtilityLaunchPanel>(kLauncherId, 0, 0, 800, 600, labels, scheme, nullptr);
    launcher_->SetPlaneId(kLauncherPlane);
    // Hands out a plain pointer; launcher_ keeps the ownership.
    SetLauncherPanel(launcher_.get());

    // The panels that the plain trace layout does not show start hidden; the cursor bar waits for
    // ShowMarkers.
    for (cGTComponent* hidden :
         std::initializer_list<cGTComponent*>{normalList_.get(), summary_.get(), currentEvent_.get(), mergeList_.get(),
                                              section_.get(), cursorBar_.get()}) {
        hidden->SetVisible(0);
    }
    registration_->SetVisible(0);
}

void COtdrRootContainer::InitialiseRoot()
{
    ApplyColours();
    ResetContents();
    if (trace_ != nullptr) {
        trace_->ResetPanel();
        overview_->SetOverviewDefaults();
    }
    SetLayoutMode(0);
}

void COtdrRootContainer::ApplyColours()
{
    // The class name is needed: this class's own InitialiseRoot calls ApplyColours, so the plain
    // name would recurse without end.
    CSchemedRootContainer::InitialiseRoot();
    if (status_ == nullptr) {
        return;
    }
    status_->ApplyColours();
    fileName_->ApplyColours();
    registration_->ApplyColours();
    horizontal_->ApplyColours();
    cursor_->ApplyColours();
    marker_->ApplyColours();
    normalList_->ApplyColours();
    mergeList_->ApplyColours();
    currentEvent_->ApplyColours();
    section_->ApplyColours();
}

void COtdrRootContainer::ResetContents()
{
    if (status_ == nullptr) {
        return;
    }
    fileName_->UpdateCaption();
    registration_->UpdateCaption();
    cursor_->UpdateCaptions();
    measure_->UpdateTexts();
    wide_->UpdateTexts();
    marker_->UpdateTexts();
    normalList_->SetUpColumns();
    mergeList_->SetUpColumns();
    currentEvent_->UpdateCaptions();
    section_->SetCaptionTexts();
}

void COtdrRootContainer::ReloadPanelTexts()
{
    ResetContents();
}

int32_t COtdrRootContainer::Setting(DisplaySetting setting) const
{
    // With no manager every setting reads 0, so tests for 1 fail and tests for 0 succeed before
    // BuildChildren.
    return manager_ != nullptr ? manager_->ReadSetting(setting) : 0;
}

// The cursor's level value is the Display setting whose change raises the
// wide-measurement event: on, it also shows the wide measurement panel.
bool COtdrRootContainer::IsWideMeasurement() const
{
    return Setting(DisplaySetting::CursorLevelShown) == 1;
}

int32_t COtdrRootContainer::IsAlternateLayout() const
{
    const int32_t mode = layoutMode_.load();
    // Relayout gives these layouts no room for the wide panel, and excludes layout 8 beside them.
    return mode == 1 || mode == 2 || mode == 5 || mode == 10 ? 1 : 0;
}

void COtdrRootContainer::SetLayoutMode(int32_t mode)
{
    if (mode < 0 || mode >= kLayoutCount) {
        return;
    }
    // Stored before the panel test, so the number is kept even when no panels exist yet.
    layoutMode_.store(mode);
    if (trace_ == nullptr) {
        return;
    }
    // Re-arms SetFixedPanelLayoutOnce for the new layout.
    fixedPanelPlaced_ = 0;
    // Visibility and view type are set before the placement, and Relayout comes last because its
    // positions depend on the stored mode and must stand.
    ApplyVisibility();
    trace_->SetViewType(mode);
    overview_->CacheCurrentWaveformOverview();
    trace_->SetY(kOtdrRootTraceTop);
    cursor_->SetY(kOtdrRootLowerY);
    horizontal_->SetY(kOtdrRootHorizontalY);
    Relayout();
}

void COtdrRootContainer::ApplyVisibility()
{
    if (trace_ == nullptr) {
        return;
    }
    const OtdrLayoutVisibility shown = OtdrLayoutVisibilityOf(layoutMode_.load());
    // The wide panel takes over only where the layout has both the measurement and the marker
    // panel; there it replaces those two and the cursor panel.
    const bool wide = shown.measurement != 0 && shown.marker != 0 && IsWideMeasurement();
    SetOtdrRootChildVisible(wide_.get(), wide);
    SetOtdrRootChildVisible(measure_.get(), !wide && shown.measurement != 0);
    // The layout table has no entry for the cursor panel, so it counts as visible in the list
    // layouts too, where a list covers its place.
    SetOtdrRootChildVisible(cursor_.get(), !wide);
    SetOtdrRootChildVisible(marker_.get(), !wide && shown.marker != 0);
    SetOtdrRootChildVisible(normalList_.get(), shown.normalList != 0);
    SetOtdrRootChildVisible(mergeList_.get(), shown.mergeList != 0);
    SetOtdrRootChildVisible(currentEvent_.get(), shown.currentEvent != 0);
    SetOtdrRootChildVisible(section_.get(), shown.section != 0);
    SetOtdrRootChildVisible(summary_.get(), shown.summary != 0);
}

void COtdrRootContainer::Relayout()
{
    if (trace_ == nullptr) {
        return;
    }
    const int32_t mode = layoutMode_.load();
    const bool launcher = Setting(DisplaySetting::MenuFunction) == 1 && IsLauncherActive(1);
    // With the launcher the trace starts 25 pixels further right and is 25 narrower, so its right
    // edge stays at 670.
    int32_t width = launcher ? kOtdrRootTraceLauncherWidth : kOtdrRootTraceWidth;
    if (GetOtdrMenuShown() == 0) {
        // Hidden menus free 120 pixels, so the right edge goes from 670 to 790.
        width += kOtdrRootHiddenMenuWidth;
    }
    trace_->SetX(launcher ? kOtdrRootTraceLauncherX : kOtdrRootTraceX);
    trace_->SetWidth(width);

    int32_t top = kOtdrRootTraceTop;
    int32_t height = kOtdrRootTraceHeight;
    // The registration label takes 16 lines from the top of the trace, and the trace's bottom edge
    // stays put before rounding.
    if (registration_->IsVisible() == 1) {
        top += kOtdrRootLabelHeight;
        height -= kOtdrRootLabelHeight;
    }
    const int32_t steps = otdrRootDividerSteps.load();
    int32_t extra = 0;
    if (mode == 0 || mode == 2) {
        // steps is shared by the layouts and the event list allows four, so the cap here keeps a
        // fourth step from passing 90.
        extra = std::min(steps, kOtdrRootMaxSteps) * kOtdrRootDividerRadius;
    } else if (mode == 1) {
        extra = steps * kOtdrRootListRadius;
    }
    // Replaces any divider growth. The layouts that pass are those where ApplyVisibility shows the
    // wide panel, so both conditions must change together.
    if (IsAlternateLayout() == 0 && mode != 8 && IsWideMeasurement()) {
        extra = kOtdrRootWideExtra;
    }
    trace_->SetY(top);
    // With one step in layout 0 the height is 310 + 30 = 340, rounded to 336.
    trace_->SetHeight(RoundTracePanelHeight(height + extra));

    horizontal_->SetY(kOtdrRootHorizontalY + extra);
    cursor_->SetY(kOtdrRootLowerY + extra);
    for (cGTComponent* lower :
         std::initializer_list<cGTComponent*>{measure_.get(), currentEvent_.get(), normalList_.get()}) {
        // Each panel moves down by extra and loses the same height, so its bottom edge stays at
        // 579.
        PlaceOtdrRootChild(lower, kOtdrRootLowerY + extra, kOtdrRootLowerHeight - extra);
    }
    PlaceOtdrRootChild(marker_.get(), kOtdrRootMarkerY + extra, kOtdrRootMarkerHeight - extra);
}

bool COtdrRootContainer::StepLayoutBack()
{
    const int32_t before = layoutMode_.load();
    if (before == 0) {
        return false;
    }
    SetLayoutMode(OtdrLayoutOneBack(before, Setting(DisplaySetting::EventMapView)));
    return true;
}

void COtdrRootContainer::RefreshWaveform()
{
    if (trace_ != nullptr) {
        trace_->RefreshWaveform();
        // The overview is cached from the current waveform, so it follows the refresh.
        overview_->CacheCurrentWaveformOverview();
    }
}

void COtdrRootContainer::ClearTraceLevelOffsets()
{
    if (trace_ != nullptr) {
        trace_->ClearAllTraceLevelOffsets();
    }
}

void COtdrRootContainer::JoinSteppedTraces()
{
    if (trace_ != nullptr) {
        trace_->AlignTraces();
    }
}

void COtdrRootContainer::RefreshAllTraceRows()
{
    if (trace_ != nullptr) {
        // Only marks the rows for redrawing; the drawing comes with the panel's next redraw.
        trace_->SetWaveRedrawFlag(1);
    }
}

bool COtdrRootContainer::IsTraceRefreshPending() const
{
    return trace_ != nullptr && trace_->GetWaveRedrawFlag() != 0;
}

void COtdrRootContainer::RedrawTracePanel()
{
    if (trace_ != nullptr) {
        trace_->Redraw();
    }
}

void COtdrRootContainer::SetFixedPanelLayoutOnce()
{
    // Moves the trace panel once for each layout change: the flag holds until SetLayoutMode clears
    // it.
    if (trace_ == nullptr || fixedPanelPlaced_ != 0) {
        return;
    }
    fixedPanelPlaced_ = 1;
    trace_->SetX(kOtdrRootFixedPanelX);
    trace_->SetY(kOtdrRootFixedPanelY);
}

void COtdrRootContainer::SetMarkerMode(int32_t mode)
{
    // Kept even with no trace panel; the panel gets the mode narrowed to eight bits.
    markerMode_.store(mode);
    if (trace_ != nullptr) {
        trace_->SetCurrentMarkerMode(static_cast<uint8_t>(mode));
    }
}

void COtdrRootContainer::ShowMarkers(uint8_t on)
{
    if (trace_ == nullptr) {
        return;
    }
    // The tool bar closes whether the markers go on or off; the cursor bar follows them.
    toolBar_->SetOpen(0);
    trace_->SetMarkersVisible(on);
    cursorBar_->SetVisible(on != 0 ? 1 : 0);
}

void COtdrRootContainer::ResetListRows()
{
    // One test covers both lists, as BuildChildren makes them together.
    if (normalList_ != nullptr) {
        normalList_->ScrollToTop();
        mergeList_->ScrollToTop();
    }
}

CEventListContainer* COtdrRootContainer::GetShownEventList() const
{
    if (layoutMode_.load() == 5) {
        return mergeList_.get();
    }
    // The normal list is the answer for layouts that show no list as well; RedrawChild skips it
    // there because it is hidden.
    return normalList_.get();
}

bool COtdrRootContainer::HasFunctionKeyArea()
{
    const int32_t function = Setting(DisplaySetting::MenuFunction);
    return function == 1 || (function == 14 && Setting(DisplaySetting::ScheduleState) == 1);
}

uint8_t COtdrRootContainer::IsOtdrTouchActive()
{
    // The leading :: reaches the panels' shared flag; without it the member would call itself.
    return ::IsOtdrTouchActive() ? 1 : 0;
}

int32_t COtdrRootContainer::GetDividerSteps()
{
    return otdrRootDividerSteps.load();
}

void COtdrRootContainer::ResetTouchState()
{
    SetOtdrTouchActive(false);
    otdrRootDividerSteps.store(0);
    otdrRootHeaderPressed.store(0);
}

void COtdrRootContainer::Redraw()
{
    if (trace_ == nullptr) {
        cGTContainer::Redraw();
        return;
    }
    // Set before Relayout, which reads this visibility to make room for the label.
    registration_->SetVisible(Setting(DisplaySetting::RegistrationLabel) == 1 ? 1 : 0);
    Relayout();
    const bool scheduleGraph =
        Setting(DisplaySetting::MenuFunction) == 14 && Setting(DisplaySetting::ScheduleState) != 2;
    overview_->SetVisible(scheduleGraph ? 0 : 1);
    scheduleGraph_->SetVisible(scheduleGraph ? 1 : 0);
    cGTContainer::Redraw();
    if (GetOtdrMenuShown() == 0) {
        DrawMenuTab();
    }
    if (cursorBar_->IsVisible() == 1) {
        // Drawn again after the container, so the bar ends up above the panels it overlaps.
        cursorBar_->Redraw();
    }
    DrawScheduleRestart();
    RedrawLauncher(1);
    DrawKeyImages();
    if (manager_ != nullptr && manager_->IsLauncherAvailable()) {
        DrawUserKeyButton();
    }
}

void COtdrRootContainer::DrawMenuTab()
{
    const ColourScheme* const scheme = GetColourScheme();
    const uint32_t tab = scheme != nullptr ? scheme->GetWord(SchemeEntry::Handle) : kGtColourNone;
    FillRectIn(769, 24, 30, 30, tab, 0);
    DrawLineIn(769, 24, 779, 24, kGtColourBlack, kGtSolidStyle, kGtSolidPattern, 0);
    DrawLineIn(769, 24, 769, 53, kGtColourBlack, kGtSolidStyle, kGtSolidPattern, 0);
    DrawLineIn(769, 53, 779, 53, kGtColourBlack, kGtSolidStyle, kGtSolidPattern, 0);
    // A left-pointing arrow of twelve lines.
    for (int32_t i = 0; i < 12; ++i) {
        // half grows by one every two columns: i = 0 gives a line of no length at x 776, the tip,
        // and i = 11 a line from y 34 to 44 at x 787.
        const int32_t half = i / 2;
        DrawLineIn(776 + i, 39 - half, 776 + i, 39 + half, kGtColourBlack, kGtSolidStyle, kGtSolidPattern, 0);
    }
}

void COtdrRootContainer::DrawScheduleRestart()
{
    const CInstrumentStatus& status = GetInstrumentStatus();
    if (!status.IsScheduleMeasurement() || status.IsAveragingRunning()) {
        return;
    }
    const int32_t remaining = Setting(DisplaySetting::ScheduleRemaining);
    // A negative time draws nothing, while 0 is still shown as 0 seconds.
    if (remaining < 0) {
        return;
    }
    // The longest text is 27 characters, with an eleven-character number, so 40 bytes leave room.
    char text[40];
    FormatScheduleRestartText(remaining, text, sizeof text);
    const ColourScheme* const scheme = GetColourScheme();
    DrawTextInPlain(660, 30, text, 2, scheme != nullptr ? scheme->GetWord(SchemeEntry::Text) : kGtColourBlack,
                    kGtColourNone, 0);
}

void COtdrRootContainer::DrawKeyImages()
{
    PutImageIn(760, 466, 32, 20, GetTopMenuKeyImage());
    if (HasFunctionKeyArea()) {
        PutImageIn(690, 466, kOtdrRootFunctionKeyWidth, kOtdrRootFunctionKeyHeight, OtdrRootFunctionKeyImage());
    }
}

void COtdrRootContainer::DrawUserKeyButton()
{
    for (int32_t j = 0; j < 10; ++j) {
        // The two lines of each j close in on the middle, each pair one pixel longer: rows 580 and
        // 599 end at x 790, rows 589 and 590 at 799, which makes the pointed right side.
        DrawLineIn(710, 580 + j, 790 + j, 580 + j, kOtdrRootUserKeyPalette, kGtSolidStyle, kGtSolidPattern, 0);
        DrawLineIn(710, 599 - j, 790 + j, 599 - j, kOtdrRootUserKeyPalette, kGtSolidStyle, kGtSolidPattern, 0);
    }
    // One outline drawn inset pixels inside the button; called for a white outer line and a black
    // one within it.
    const auto frame = [this](int32_t inset, uint32_t colour) {
        DrawLineIn(710 + inset, 580 + inset, 789 - inset, 580 + inset, colour, kGtSolidStyle, kGtSolidPattern, 0);
        DrawLineIn(710 + inset, 580 + inset, 710 + inset, 599 - inset, colour, kGtSolidStyle, kGtSolidPattern, 0);
        DrawLineIn(710 + inset, 599 - inset, 789 - inset, 599 - inset, colour, kGtSolidStyle, kGtSolidPattern, 0);
        DrawLineIn(790 - inset, 580 + inset, 799 - inset, 589, colour, kGtSolidStyle, kGtSolidPattern, 0);
        DrawLineIn(790 - inset, 599 - inset, 799 - inset, 590, colour, kGtSolidStyle, kGtSolidPattern, 0);
    };
    frame(0, kGtColourWhite);
    frame(1, kGtColourBlack);
    if (const char* caption = UserKeyCaption(Setting(DisplaySetting::UserKeyAssignment))) {
        DrawTextIn(754, 590, caption, 1, 1, kGtColourBlack, kGtColourNone, 0);
    }
}

bool COtdrRootContainer::IsNearDivider(int32_t x, int32_t y) const
{
    const int32_t mode = layoutMode_.load();
    const cGTComponent* edge = nullptr;
    int32_t below = kOtdrRootDividerRadius;
    if (mode == 0 || mode == 2) {
        edge = cursor_.get();
    } else if (mode == 1) {
        edge = normalList_.get();
    }
    if (edge == nullptr) {
        return false;
    }
    const int32_t right = edge->GetX() + edge->GetWidth();
    const int32_t top = edge->GetY();
    // A patch at the divider's right end: with the edge at 399 and a right side of 670 it covers x
    // 640 to 669 and y 379 to 429.
    return x < right && x >= right - kOtdrRootDividerRadius && y >= top - kOtdrRootListRadius && y <= top + below;
}

COtdrRootContainer::TouchRoute COtdrRootContainer::ChooseTouchRoute(const GtPointerEvent& event) const
{
    const int32_t mode = layoutMode_.load();
    // The divider is tested first, and an active touch keeps going to it, so a drag continues when
    // the pointer leaves the patch or crosses a bar.
    if ((mode == 0 || mode == 1 || mode == 2) &&
        (::IsOtdrTouchActive() || IsNearDivider(event.x, event.y))) {
        return TouchRoute::Divider;
    }
    const auto inside = [&event](const cGTComponent& panel) {
        // Hidden panels take no touch. The right and bottom edges are outside, unlike in
        // OtdrRootArea.
        return panel.IsVisible() == 1 && event.x >= panel.GetX() && event.x < panel.GetX() + panel.GetWidth() &&
               event.y >= panel.GetY() && event.y < panel.GetY() + panel.GetHeight();
    };
    if (inside(*toolBar_.get())) {
        return TouchRoute::ToolBar;
    }
    if (inside(*cursorBar_.get())) {
        return TouchRoute::CursorBar;
    }
    if (kOtdrRootHeader.Contains(event.x, event.y) || kOtdrRootMenuKeyArea.Contains(event.x, event.y) ||
        kOtdrRootFunctionKeyArea.Contains(event.x, event.y) || kOtdrRootUserKeyArea.Contains(event.x, event.y)) {
        return TouchRoute::Root;
    }
    return TouchRoute::Children;
}

int32_t COtdrRootContainer::DispatchPointer(GtPointerEvent& event)
{
    // Before the panels exist there is nothing to route, so the base takes the touch.
    if (trace_ == nullptr) {
        return CRedrawingContainer::DispatchPointer(event);
    }
    // The root owns every touch it takes itself: the moves and the release
    // come back through this dispatch.
    const auto take = [this, &event] {
        if (event.result != nullptr) {
            *event.result = this;
        }
        return 1;
    };
    // The launcher is asked first. Once it takes the touch, the trace may need a new place,
    // because Relayout depends on whether the launcher is active.
    if (launcher_->DispatchPointer(event) == 1) {
        AttachWindow(kRootPlane);
        Relayout();
        OnMiscActionDone();
        trace_->RedrawIfRequested();
        DetachWindow(kRootPlane);
        RedrawLauncher(1);
        ToolSignalWindowTask();
        return take();
    }
    // The panels' places change on the display task: decide under the root
    // plane, act (the panels take the plane themselves) after it.
    AttachWindow(kRootPlane);
    const TouchRoute route = ChooseTouchRoute(event);
    DetachWindow(kRootPlane);
    switch (route) {
    case TouchRoute::Divider:
        // Must be set before the call: OnListenerPointer drags on a press only while the touch is
        // active, and a release away from the keys clears it again.
        SetOtdrTouchActive(true);
        OnListenerPointer(event.x, event.y, event.kind);
        return take();
    case TouchRoute::ToolBar:
        toolBar_->SetOpen(1);
        // The bar gets positions counted from its own corner: with the bar at 223, 560, a touch at
        // 230, 570 becomes 7, 10.
        toolBar_->OnPointer(event.x - toolBar_->GetX(), event.y - toolBar_->GetY(), event.kind);
        return take();
    case TouchRoute::CursorBar:
        toolBar_->SetOpen(0);
        cursorBar_->OnPointer(event.x - cursorBar_->GetX(), event.y - cursorBar_->GetY(), event.kind);
        return take();
    case TouchRoute::Root:
        toolBar_->SetOpen(0);
        OnListenerPointer(event.x, event.y, event.kind);
        return take();
    case TouchRoute::Children:
        break;
    }
    return cGTContainer::DispatchPointer(event);
}

void COtdrRootContainer::Listener::OnPointer(int32_t x, int32_t y, int32_t kind)
{
    root_.OnListenerPointer(x, y, kind);
}

void COtdrRootContainer::ToggleMenus()
{
    AttachWindow(kRootPlane);
    // Toggled under the plane and before Relayout, which reads the flag for the trace's width.
    ToggleOtdrMenuShown();
    Relayout();
    DetachWindow(kRootPlane);
    RunAnalysisDisplayToggle();
    // The menu task already holds the menu manager's lock here.
    BeginWidgetDrawing();
    GetMenuManager().RedrawAll();
    EndWidgetDrawing();
}

void COtdrRootContainer::DragDivider(int32_t y)
{
    const int32_t mode = layoutMode_.load();
    int32_t steps = otdrRootDividerSteps.load();
    if (mode == 0 || mode == 2 || mode == 1) {
        // Layout 1 has the list as its divider edge, the other two the cursor panel, the same
        // choice as in IsNearDivider.
        const cGTComponent* edge = mode == 1 ? static_cast<const cGTComponent*>(normalList_.get()) : cursor_.get();
        const int32_t radius = mode == 1 ? kOtdrRootListRadius : kOtdrRootDividerRadius;
        const int32_t most = mode == 1 ? kOtdrRootMaxListSteps : kOtdrRootMaxSteps;
        // One event moves at most one step, and the threshold equals the step size: in layout 0
        // with the edge at 399, y 430 moves it to 429, and y must then pass 459 for the next step.
        if (y > edge->GetY() + radius) {
            steps = std::min(steps + 1, most);
        } else if (y < edge->GetY() - radius) {
            steps = std::max(steps - 1, 0);
        }
    } else if (steps == 0) {
        return;
    } else {
        // A layout without a divider drops the steps kept from another one.
        steps = 0;
    }
    otdrRootDividerSteps.store(steps);
    Relayout();
}

void COtdrRootContainer::OnListenerPointer(int32_t x, int32_t y, int32_t kind)
{
    if (trace_ == nullptr) {
        return;
    }
    if (kind == kRootPointerRelease) {
        // The exchange stands first so that every release clears the mark, also one outside the
        // header.
        if (otdrRootHeaderPressed.exchange(0) != 0 && kOtdrRootHeader.Contains(x, y)) {
            ToggleMenus();
        } else if (kOtdrRootMenuKeyArea.Contains(x, y) || kOtdrRootFunctionKeyArea.Contains(x, y)) {
            // The keys act as on every root.
            GetRootListener().OnPointer(x, y, kind);
        } else if (kOtdrRootUserKeyArea.Contains(x, y)) {
            RunQuickAction(Setting(DisplaySetting::UserKeyAssignment));
        } else {
            // A release away from the keys ends the divider drag.
            SetOtdrTouchActive(false);
        }
    } else if (kind == kRootPointerPress) {
        if (kOtdrRootHeader.Contains(x, y)) {
            otdrRootHeaderPressed.store(1);
        } else if (!::IsOtdrTouchActive()) {
            // A press outside the header counts only while a divider touch is active; otherwise
            // nothing changed and no redraw follows.
            return;
        } else {
            AttachWindow(kRootPlane);
            DragDivider(y);
            DetachWindow(kRootPlane);
        }
    } else {
        return;
    }
    RedrawAfterTouch();
}

void COtdrRootContainer::EndPanelTouch()
{
    // Cleared even when there is no trace panel to redraw.
    SetOtdrTouchActive(false);
    if (trace_ != nullptr) {
        RedrawAfterTouch();
    }
}

void COtdrRootContainer::RedrawAfterTouch()
{
    // The drawing happens with the root plane attached, and the window task is signalled after it
    // is released.
    AttachWindow(kRootPlane);
    OnMiscActionDone();
    trace_->RedrawIfRequested();
    DetachWindow(kRootPlane);
    ToolSignalWindowTask();
}

void COtdrRootContainer::RedrawChild(cGTComponent* child)
{
    // Skipping hidden panels lets a mask name panels that the layout does not show.
    if (child != nullptr && child->IsVisible() == 1) {
        child->Redraw();
    }
}

void COtdrRootContainer::RedrawParts(uint32_t parts)
{
    if (trace_ == nullptr) {
        Redraw();
        return;
    }
    if ((parts & kStatus) != 0) {
        RedrawChild(status_);
    }
    if ((parts & kLabels) != 0) {
        RedrawChild(fileName_.get());
        RedrawChild(registration_.get());
    }
    if ((parts & kMeasure) != 0) {
        RedrawChild(measure_.get());
        RedrawChild(wide_.get());
    }
    if ((parts & kTrace) != 0) {
        // kTrace marks the rows for redrawing and then draws; kTraceOnly draws without setting the
        // mark.
        trace_->SetWaveRedrawFlag(1);
    }
    if ((parts & (kTrace | kTraceOnly)) != 0) {
        trace_->Redraw();
    }
    if ((parts & kOverview) != 0) {
        RedrawChild(overview_.get());
        RedrawChild(scheduleGraph_.get());
    }
    if ((parts & kWide) != 0 && IsWideMeasurement()) {
        RedrawChild(wide_.get());
    }
    if ((parts & kCursor) != 0) {
        // The cursor panel is drawn before the lists and the section panel, which share its place,
        // so they end up on top.
        RedrawChild(cursor_.get());
    }
    if ((parts & kMarker) != 0) {
        RedrawChild(marker_.get());
    }
    if ((parts & kHorizontal) != 0) {
        RedrawChild(horizontal_.get());
    }
    if ((parts & kList) != 0) {
        RedrawChild(GetShownEventList());
    }
    if ((parts & kCurrentEvent) != 0) {
        RedrawChild(currentEvent_.get());
    }
    if ((parts & kSection) != 0) {
        RedrawChild(section_.get());
    }
}

void COtdrRootContainer::OnAcquisitionConditionChanged()
{
    RefreshAllTraceRows();
    RefreshWaveform();
    RedrawParts(kLabels | kMeasure | kMarker | kTraceOnly | kOverview | kStatus | kSection | kCursor);
}

void COtdrRootContainer::OnAcquisitionIndexedSettingChanged()
{
    RedrawParts(kMeasure | kMarker | kTrace | kOverview | kCursor | kHorizontal | kList | kCurrentEvent | kSection);
}

void COtdrRootContainer::OnBackscatterSettingChanged()
{
    RedrawParts(kTrace | kMarker | kList | kCurrentEvent | kSection);
}

void COtdrRootContainer::OnLossTechniqueChanged()
{
    RedrawParts(kStatus | kTraceOnly | kList | kCurrentEvent | kHorizontal);
    ApplyVisibility();
}

void COtdrRootContainer::OnAcquisitionStepSettingChanged()
{
    RedrawParts(kTraceOnly | kMarker | kOverview | kWide | kCursor | kHorizontal);
}

void COtdrRootContainer::OnScaleSettingChanged()
{
    if (trace_ != nullptr) {
        // The trace panel takes the new line and grid styles before it is drawn.
        trace_->ApplyLineStyle();
        trace_->ApplyGridStyle();
    }
    RedrawParts(kTrace);
}

void COtdrRootContainer::OnRangeSettingChanged()
{
    RedrawParts(kTraceOnly | kOverview);
}

void COtdrRootContainer::OnOverviewSettingChanged()
{
    // With the overview off the whole screen is redrawn; with it on, the trace is marked for later
    // and the overview alone is drawn now.
    if (Setting(DisplaySetting::OverviewShown) == 0) {
        Redraw();
        return;
    }
    RefreshAllTraceRows();
    RedrawParts(kOverview);
}

void COtdrRootContainer::OnTraceStyleChanged()
{
    RedrawParts(kTraceOnly);
}

void COtdrRootContainer::OnCursorSettingChanged()
{
    RedrawParts(kWide | kCursor | kMarker | kList | kCurrentEvent | kSection);
}

void COtdrRootContainer::OnUnitSettingChanged()
{
    RedrawParts(kTraceOnly | kWide | kCursor | kMarker | kHorizontal | kSection | kCurrentEvent | kList);
}

void COtdrRootContainer::OnColourSchemeChanged()
{
    // Colours are applied first so that the full redraw uses them.
    ApplyColours();
    RefreshAllTraceRows();
    Redraw();
}

void COtdrRootContainer::OnLanguageChanged()
{
    RedrawParts(kStatus | kMeasure | kLabels | kMarker | kCursor | kList | kCurrentEvent | kSection | kHorizontal);
}

void COtdrRootContainer::OnEventTableSettingChanged()
{
    // Columns and captions follow the settings, so they are set up before the tables are drawn.
    if (normalList_ != nullptr) {
        normalList_->SetUpColumns();
        mergeList_->SetUpColumns();
        currentEvent_->UpdateCaptions();
    }
    RedrawParts(kMeasure | kMarker | kTraceOnly | kCursor | kHorizontal | kSection | kList | kCurrentEvent);
}

void COtdrRootContainer::OnMiscActionDone()
{
    // Marked first, so that Redraw finds the mark set when it reaches the trace.
    RefreshAllTraceRows();
    Redraw();
}

void COtdrRootContainer::OnScaleInitialised()
{
    RedrawParts(kTrace | kOverview | kHorizontal);
}

void COtdrRootContainer::OnCursorChanged()
{
    const CGram* const settings = trace_ != nullptr ? trace_->GetSettingsContainer() : nullptr;
    IWaveformViewer* const viewer = settings != nullptr ? settings->GetCurrentWaveformViewer() : nullptr;
    // When the viewer must recompute, the mark set here is what the kTraceOnly draw below finds;
    // that bit alone does not set it.
    if (viewer != nullptr && viewer->IsRecomputeNeeded()) {
        RefreshAllTraceRows();
        RedrawParts(kHorizontal);
    }
    const int32_t mode = layoutMode_.load();
    uint32_t parts = kTraceOnly | kOverview | kWide;
    // In layouts 1, 5 and 8 a list or the section panel covers the cursor panel's place at 399,
    // and this mask does not draw them again, so drawing the cursor panel would paint over them.
    if (mode != 1 && mode != 5 && mode != 8) {
        parts |= kCursor;
    }
    if (Setting(DisplaySetting::MarkerDisplayWord) == 1 || Setting(DisplaySetting::MarkerSetting) == 1) {
        parts |= kMarker;
    }
    RedrawParts(parts);
}

void COtdrRootContainer::OnAllPanelsChanged()
{
    RedrawParts(kStatus | kTrace | kCursor | kMarker | kOverview | kMeasure | kHorizontal | kLabels);
}

void COtdrRootContainer::OnFreeMarkerChanged()
{
    RedrawParts(kTraceOnly | kMarker | kCurrentEvent);
    // RedrawParts does not draw the tool bar, so it is drawn here.
    RedrawChild(toolBar_.get());
}

void COtdrRootContainer::OnMarkerValueChanged()
{
    RedrawParts(kTraceOnly | kMarker);
}

void COtdrRootContainer::OnStatusMessage()
{
    RedrawParts(kStatus);
    RedrawLauncher(0);
}

void COtdrRootContainer::OnFarEndDetectionChanged()
{
    ResetListRows();
    RedrawParts(kStatus | kTrace | kOverview | kHorizontal | kWide | kCursor | kList);
}

void COtdrRootContainer::OnLabelChanged()
{
    RedrawParts(kLabels);
}

void COtdrRootContainer::OnTraceLoaded()
{
    RefreshAllTraceRows();
    RefreshWaveform();
    Redraw();
}

void COtdrRootContainer::OnTraceLoadedWithRange()
{
    if (trace_ != nullptr) {
        // Cleared before OnTraceLoaded draws, so the loaded trace appears without an old offset.
        trace_->ClearTraceLevelOffset(Setting(DisplaySetting::FileTraceSlot));
    }
    OnTraceLoaded();
}

void COtdrRootContainer::OnMarkerReset()
{
    if (marker_ != nullptr) {
        marker_->UpdateTexts();
    }
    RedrawParts(kMarker);
}

void COtdrRootContainer::OnTraceValueChanged()
{
    RedrawParts(kTrace | kOverview | kWide | kCursor);
}

void COtdrRootContainer::OnTraceRedrawRequest()
{
    RedrawParts(kTrace);
}

void COtdrRootContainer::OnSectionChanged()
{
    RedrawParts(kStatus | kSection | kTraceOnly);
}

void COtdrRootContainer::OnStatusBarChanged()
{
    RedrawParts(kStatus);
}

void COtdrRootContainer::OnWideMeasureSettingChanged()
{
    // With the wide panel off the other panels need their places back, so the whole screen is
    // redrawn, which runs Relayout.
    if (!IsWideMeasurement()) {
        Redraw();
        return;
    }
    RedrawParts(kWide | kCursor);
}

void COtdrRootContainer::OnTraceSelectionChanged()
{
    if (trace_ != nullptr) {
        trace_->ClearTraceLevelOffset(Setting(DisplaySetting::FileTraceSlot));
    }
    RedrawParts(kTrace | kOverview);
}

void COtdrRootContainer::OnDisplayValueChanged()
{
    const int32_t mode = layoutMode_.load();
    uint32_t parts = kTrace | kOverview | kHorizontal | kWide;
    if (mode != 1 && mode != 5 && mode != 8) {
        parts |= kCursor;
    }
    RedrawParts(parts);
}

void COtdrRootContainer::OnDisplayModeChanged()
{
    RedrawParts(kTrace | kOverview | kHorizontal | kWide | kCursor);
}

void COtdrRootContainer::OnFaultLocatorSettingChanged()
{
    const int32_t mode = layoutMode_.load();
    uint32_t parts = kTraceOnly | kWide | kOverview;
    if (mode != 1 && mode != 5 && mode != 8) {
        parts |= kCursor;
    }
    RedrawParts(parts);
}

void COtdrRootContainer::OnFileNameChanged()
{
    RedrawParts(kStatus | kLabels);
}

void COtdrRootContainer::OnPeriodicUpdate()
{
    if (status_ == nullptr) {
        Redraw();
        return;
    }
    status_->ToggleBlinkPhase();
    RedrawParts(kStatus);
    fileName_->ToggleBlink();
    RedrawChild(fileName_.get());
    RedrawChild(cursorBar_.get());
    RedrawLauncher(0);
}

void COtdrRootContainer::OnTraceStep(int32_t direction, int32_t traceSlot)
{
    if (trace_ == nullptr) {
        return;
    }
    // Keeps the division below from dividing by zero.
    const int32_t height = std::max(trace_->GetHeight(), 1);
    const int32_t coarse = Setting(DisplaySetting::KnobStep) != 0 ? 1 : 10;
    // The division comes first, so the step is a whole level per pixel line: a span of 30000 over
    // 304 lines gives 98, or 980 with the coarse factor of 10. A span below the height gives 0.
    const int32_t step = trace_->GetLevelSpan() / height * coarse;
    // Only direction 1 raises the offset; other values lower it.
    const int32_t offset = trace_->GetTraceLevelOffset(traceSlot) + (direction == 1 ? step : -step);
    // A refused offset leaves the picture as it is, so no redraw follows.
    if (trace_->SetTraceLevelOffsetChecked(offset, traceSlot)) {
        RedrawParts(kTrace);
    }
}

void COtdrRootContainer::OnAnalysisListChanged()
{
    if (trace_ != nullptr) {
        trace_->NormaliseTraceLevels();
    }
    OnScaleSettingChanged();
}

void COtdrRootContainer::OnWaveExpandChanged()
{
    // The panels shown are settled before Redraw, which places them again as well.
    ApplyVisibility();
    Redraw();
}
