/*
 * Draws the trace panel in two stages: Redraw merely notes a request, and RedrawIfRequested later
 * does the drawing under the trace-data lock and the display semaphore. SetViewType turns a view
 * type into the state that steers this drawing: the marker manager in use, its mode, the overlays
 * shown and the panel mode. The panel mode in turn decides how many trace slots there are and
 * which event drawer is used. The current viewer is fetched anew from the gram rather than kept
 * across changes. The marker managers and overlays exist only after BuildMarkerPanels, so the
 * methods that use them test for null first.
 */
#include "screens/otdr/trace/WaveManagementContainer.h"

#include "params/Gram.h"
#include "platform/status/UserLog.h"
#include "screens/display/OverlayCursor.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/display/ScreenServices.h"
#include "screens/panels/MarkerManager.h"
#include "screens/otdr/trace/MergeEventMarkerManager.h"
#include "screens/panels/EventSummaryContainer.h"
#include "screens/panels/MarkerInfomationOnWaveContainer.h"
#include "screens/panels/NormalEventMarkerManager.h"
#include "trace/model/TraceDataLock.h"
#include "trace/view/IWaveformViewer.h"

#include <atomic>

namespace {

// Entry i is the id of graphs_[i], and GetGraphById relies on that pairing. The gap from 105 to
// 108 is taken by the event drawers, the summary and the marker box, which are children of the
// same panel.
constexpr std::array<int32_t, CWaveManagementContainer::kGraphCount> kWaveGraphIds = {100, 101, 102, 103, 104,
                                                                                       109, 110, 111, 112, 113};
constexpr int32_t kWaveLineStyleSetting = 1;
// Line colours for trace positions 4 to 7, indexed by position minus 4. Positions 0 to 3 take
// theirs from Trace1 onwards, and a position above 7 would need a further entry here.
constexpr std::array<SchemeEntry, 4> kWaveFixedLineEntries = {
    SchemeEntry::MarkerLine, SchemeEntry::Outline, SchemeEntry::TraceExtraLine, SchemeEntry::MessageHighlight};
constexpr int32_t kWaveLogCategory = 41;
constexpr int32_t kWaveMenuStepped = 13;
constexpr int32_t kWaveMenuMultiCore = 7;
constexpr int32_t kWaveEventMarkersId = 105;
// The merged-trace drawer needs an id of its own to be a child of the panel.
constexpr int32_t kWaveMergeEventMarkersId = 106;
constexpr int32_t kWaveSummaryId = 107;
constexpr int32_t kWaveSummaryWidth = 240;
constexpr int32_t kWaveSummaryHeight = 85;
constexpr int32_t kWaveMarkerBoxId = 108;
constexpr int32_t kWaveMarkerBoxX = 399;
// The chart panel offers pointer and gesture events to its graph part only.
constexpr int32_t kWaveGraphPart = 2;
constexpr int32_t kWaveMarkerBoxWidth = 250;
constexpr int32_t kWaveMarkerBoxHeight = 150;
constexpr int32_t kWaveMergePanelMode = 4;
// Left undrawn while the full-draw switch is off.
constexpr std::array<int32_t, 3> kWaveFullDrawGraphs = {112, CWaveManagementContainer::kHighlightGraphId,
                                                        CWaveManagementContainer::kDifferenceGraphId};

// One switch for every panel object, on at the start. It is atomic, so it can be set from another
// task than the one that draws.
std::atomic<uint8_t>& WaveFullDrawSwitch()
{
    static std::atomic<uint8_t> on{1};
    return on;
}

} // namespace

CWaveManagementContainer::CWaveManagementContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                                   LabelSet* labels, ColourScheme* scheme, cGTContainer* parent)
    : cGTLineChartPanel(id, x, y, width, height, parent), labels_(labels), scheme_(scheme),
      reader_(&ReadTracePanelSettingFromGram)
{
    for (size_t i = 0; i < graphs_.size(); ++i) {
        graphs_[i] = std::make_unique<CDivideTrendGraph>(kWaveGraphIds[i], 0, 0, width, height, this);
    }
    // Graph 100 becomes the panel's own graph, which cGTPanel::Redraw paints in RedrawChildren.
    SetGraph(graphs_[0].get());
    // Graph 100 paints the background and the grid; every other graph (the
    // other trace positions, the reference segment, the difference trace)
    // lies over it and paints its lines only, never a background that would
    // hide the traces drawn before it.
    for (size_t i = 1; i < graphs_.size(); ++i) {
        graphs_[i]->SetGridShown(0, 0);
    }
    // No column holds a value until the traces are first worked out.
    for (auto& row : rows_) {
        row.fill(kTracePanelNoValue);
    }
    highlight_.fill(kTracePanelNoValue);
    // Graph 100 spans the panel with its origin at the top left, y down, so
    // the toolkit hands the handlers panel coordinates.
    SetPartMouseListener(this, kWaveGraphPart);
    SetPartTouchListener(this, kWaveGraphPart);
}

CWaveManagementContainer::~CWaveManagementContainer() = default;

// Builds the marker managers and the overlays once; a second call returns at once. The parts come
// into being together, which is why other methods test just freeManager_ or normalEvents_ to know
// that the whole set exists.
void CWaveManagementContainer::BuildMarkerPanels()
{
    if (freeManager_ != nullptr) {
        return;
    }
    freeManager_ = std::make_unique<CStandardFreeMarkerManager>(this, labels_, scheme_);
    eventManager_ = std::make_unique<CStandardEventMarkerManager>(this, labels_, scheme_);
    freeManager_->BuildLabels();
    eventManager_->BuildLabels();
    freeManager_->SetDrawingEnabled(0);
    eventManager_->SetDrawingEnabled(0);
    const int32_t height = GetHeight();
    normalEvents_ = std::make_unique<CNormalEventMarkerManager>(kWaveEventMarkersId, 0, 0, GetWidth(), height,
                                                                labels_, scheme_, this);
    mergeEvents_ = std::make_unique<CMergeEventMarkerManager>(kWaveMergeEventMarkersId, 0, 0, GetWidth(), height,
                                                              labels_, scheme_, this);
    // Sits on the panel's bottom edge: in a panel 400 high it starts at y 315.
    eventSummary_ = std::make_unique<CEventSummaryContainer>(kWaveSummaryId, 1, height - kWaveSummaryHeight,
                                                             kWaveSummaryWidth, kWaveSummaryHeight, labels_, scheme_,
                                                             this);
    eventSummary_->BuildRows();
    markerBox_ = std::make_unique<CMarkerInfomationOnWaveContainer>(
        kWaveMarkerBoxId, kWaveMarkerBoxX, 1, kWaveMarkerBoxWidth, kWaveMarkerBoxHeight, labels_, scheme_, this);
    markerBox_->BuildLabels(0, 0, kWaveMarkerBoxWidth, kWaveMarkerBoxHeight, markerBox_.get());
    markerBox_->ApplyColours();
    // A view type set before the overlays existed left its show state in eventMarkerShow_ and
    // panelMode_; this applies it now.
    ApplyEventOverlayShow();
}

void CWaveManagementContainer::ApplyEventOverlayShow()
{
    if (normalEvents_ == nullptr) {
        return;
    }
    // Only the drawer of the sub-view in use is shown.
    const bool markers = eventMarkerShow_ != TraceOverlayShow::Hidden;
    const bool merged = panelMode_ == kWaveMergePanelMode;
    normalEvents_->SetVisible(markers && !merged ? 1 : 0);
    mergeEvents_->SetVisible(markers && merged ? 1 : 0);
    // Stricter than the test for the markers: a state that is neither Hidden nor Shown gives event
    // markers without the summary.
    eventSummary_->SetVisible(eventMarkerShow_ == TraceOverlayShow::Shown ? 1 : 0);
}

// Gives null until BuildMarkerPanels has run, so callers must check the result.
CMarkerManager* CWaveManagementContainer::GetMarkerManager() const
{
    if (markerManager_ == TraceManagerChoice::Free) {
        return freeManager_.get();
    }
    return eventManager_.get();
}

void CWaveManagementContainer::SelectMarkerManager(int32_t subView)
{
    markerManager_ = subView == 0 ? TraceManagerChoice::Free : TraceManagerChoice::Event;
    if (CMarkerManager* manager = GetMarkerManager()) {
        // The chosen manager takes over the mode in force. The other one needs no change to stay
        // off the screen, as RedrawIfRequested draws the selected manager alone.
        manager->SetDrawingEnabled(markerManagerMode_);
        if (markerManager_ == TraceManagerChoice::Event && markerManagerMode_ != 0) {
            eventManager_->BindCurrentEventMarker();
        }
    }
}

// One byte drives both drawing and two-point mode, so 0 switches the two off together. It is
// stored even without a manager, and SelectMarkerManager applies it later.
void CWaveManagementContainer::SetCurrentMarkerMode(uint8_t mode)
{
    markerManagerMode_ = mode;
    if (CMarkerManager* manager = GetMarkerManager()) {
        manager->SetDrawingEnabled(mode);
        manager->SetTwoPointMode(mode);
    }
}

// Acts on the shared overlay cursor. Switching off also clears the highlights of the current
// manager's markers; switching on does not bring them back.
void CWaveManagementContainer::SetMarkersVisible(uint8_t on)
{
    OverlayCursor& cursor = GetOverlayCursor();
    cursor.SetEnabled(on);
    cursor.SetHeld(on);
    if (on == 0) {
        if (CMarkerManager* manager = GetMarkerManager()) {
            manager->SetAllHighlights(0);
        }
    }
}

bool CWaveManagementContainer::IsCursorActive() const { return GetOverlayCursor().IsActive(); }

cGTComponent* CWaveManagementContainer::SetWidth(int32_t width)
{
    cGTLineChartPanel::SetWidth(width);
    for (auto& graph : graphs_) {
        graph->SetWidth(width);
    }
    return this;
}

cGTComponent* CWaveManagementContainer::SetHeight(int32_t height)
{
    cGTLineChartPanel::SetHeight(height);
    for (auto& graph : graphs_) {
        graph->SetHeight(height);
    }
    // The drawers stretch with the panel, while the summary keeps its height and moves to stay on
    // the bottom edge.
    if (normalEvents_ != nullptr) {
        normalEvents_->SetHeight(height);
        mergeEvents_->SetHeight(height);
        eventSummary_->SetY(height - kWaveSummaryHeight);
    }
    return this;
}

int32_t CWaveManagementContainer::GetPlaneId() { return kRootPlane; }

CDivideTrendGraph* CWaveManagementContainer::GetGraphById(int32_t id)
{
    for (size_t i = 0; i < graphs_.size(); ++i) {
        if (kWaveGraphIds[i] == id) {
            return graphs_[i].get();
        }
    }
    return nullptr;
}

// ResetPanel and ApplyLineStyle use the result without a null check, so the positions they pass
// must map to ids listed in kWaveGraphIds.
CDivideTrendGraph* CWaveManagementContainer::GetTraceGraph(int32_t position)
{
    return GetGraphById(TraceGraphIdOfPosition(position));
}

GtColourRef CWaveManagementContainer::SchemeRef(SchemeEntry n) const
{
    return scheme_ != nullptr ? scheme_->GetColourRef(n) : nullptr;
}

// Reads the colour word at the time of the call, whereas SchemeRef hands out the reference itself.
// Without a scheme it gives kGtColourNone.
uint32_t CWaveManagementContainer::SchemeWord(SchemeEntry n) const
{
    const GtColourRef reference = SchemeRef(n);
    return reference != nullptr ? *reference : kGtColourNone;
}

// Brings the panel back to its starting state from the current size, scheme and settings: plot
// ranges, colours, grid, line style and viewer, with interval marks, marker drawing, level offsets
// and overflow flags cleared.
void CWaveManagementContainer::ResetPanel()
{
    SetXScaleShown(0);
    SetYScaleShown(0);
    for (int32_t p = 0; p < kTracePanelPositions; ++p) {
        CDivideTrendGraph* graph = GetTraceGraph(p);
        SetUpGraph(*graph);
        graph->SetLineColour(p < 4 ? SchemeRef(SchemeEntryAfter(SchemeEntry::Trace1, p))
                                   : SchemeRef(kWaveFixedLineEntries[static_cast<size_t>(p - 4)]));
        if (p < 4) {
            graph->SetFillColourRef(SchemeRef(SchemeEntry::GraphFill));
            graph->SetFrameColourRef(SchemeRef(SchemeEntry::Outline));
        }
    }
    intervalMarks_ = 0;
    ApplyGridStyle();
    ApplyLineStyle();
    RefreshWaveform();
    if (freeManager_ != nullptr) {
        freeManager_->SetDrawingEnabled(0);
        eventManager_->SetDrawingEnabled(0);
        markerManagerMode_ = 0;
    }
    ClearAllTraceLevelOffsets();
    overflow_ = 0;
}

// Sets the plot ranges to the panel's size, so that values are in panel pixels. A panel 700 wide
// gets x from 1 to 700 with a span of 701.
void CWaveManagementContainer::SetUpGraph(CDivideTrendGraph& graph)
{
    graph.SetXSpan(static_cast<uint32_t>(GetWidth() + 1));
    graph.SetXMaximum(GetWidth());
    graph.SetXMinimum(1);
    graph.SetGridDivisions(8);
    graph.SetYMaximum(GetHeight());
    graph.SetYMinimum(0);
}

void CWaveManagementContainer::ApplyGridStyle()
{
    const int32_t style = ReadSetting(TracePanelSetting::GridStyle);
    CDivideTrendGraph* graph = graphs_[0].get();
    // Styles 0 and 1 both switch the grid off, but style 0 also gives it the graph's fill colour.
    // Graph 100 alone is set, since the other graphs lie over it without a grid.
    if (style == 0 || style == 1) {
        graph->SetGridShown(0, 0);
    } else {
        graph->SetGridShown(1, 0);
    }
    SetGridColourRef(SchemeRef(style == 0 ? SchemeEntry::GraphFill : SchemeEntry::TraceGrid));
}

int32_t CWaveManagementContainer::LineStyleValue() const
{
    return ReadSetting(TracePanelSetting::LineStyle) == kWaveLineStyleSetting ? 0 : 3;
}

void CWaveManagementContainer::ApplyLineStyle()
{
    const int32_t style = LineStyleValue();
    // The line style applies to positions 0 to 3; the other graphs keep their plot style.
    for (int32_t p = 0; p < 4; ++p) {
        GetTraceGraph(p)->SetPlotStyle(style);
    }
}

// Leaves the drawing to RedrawIfRequested, so several requests in a row cost one drawing. A
// request made while the panel is hidden is dropped.
void CWaveManagementContainer::Redraw()
{
    if (IsVisible() != 0) {
        redrawPending_ = 1;
    }
}

// Drops a pending request without drawing. The semaphore is taken and given back at the end of the
// block.
void CWaveManagementContainer::ConsumeRedrawRequest()
{
    if (redrawPending_ != 0) {
        redrawPending_ = 0;
        const DisplaySemaphoreHold hold;
    }
}

void CWaveManagementContainer::SetFullDrawSwitch(uint8_t on) { WaveFullDrawSwitch().store(on); }

uint8_t CWaveManagementContainer::GetFullDrawSwitch() { return WaveFullDrawSwitch().load(); }

void CWaveManagementContainer::DrawGraphIfVisible(int32_t id)
{
    CDivideTrendGraph* graph = GetGraphById(id);
    if (graph != nullptr && graph->IsVisible() != 0) {
        graph->Redraw();
    }
}

void CWaveManagementContainer::RedrawIfRequested()
{
    if (redrawPending_ == 0) {
        return;
    }
    // Cleared before the drawing starts, so that a request made meanwhile stays set and leads to
    // another pass.
    redrawPending_ = 0;
    // The drawing reads the live traces and attaches planes: the trace-data
    // lock comes before the display (acquisition) semaphore, as the
    // acquisition task takes them.
    const std::lock_guard traceData(GetTraceDataLock());
    const DisplaySemaphoreHold hold;
    UserLogTrace(kWaveLogCategory, 49);
    // Fetched under the lock, so the steps below work with the viewer that is current now.
    RefreshWaveform();
    ClearLayerWindow(kOverlayPlane, 0, 0, 799, 469);
    UserLogTrace(kWaveLogCategory, 65);
    DrawTraces();
    UserLogTrace(kWaveLogCategory, 66);
    BindTraceGraphs();
    UserLogTrace(kWaveLogCategory, 67);
    DrawReferenceSegment();
    DrawDifferenceTrace();
    UserLogTrace(kWaveLogCategory, 68);
    if (GetFullDrawSwitch() == 0) {
        // Not even as children of the panel.
        for (const int32_t id : kWaveFullDrawGraphs) {
            GetGraphById(id)->SetVisible(0);
        }
    }
    // From here on the order is the stacking order: the graphs first, then scales, markers and
    // cursor over them.
    RedrawChildren();
    // Kept set until the traces are drawn, because this flag asks for the rows to be worked out
    // again; a boundary drag sets it before its redraw.
    recompute_ = 0;
    UserLogTrace(kWaveLogCategory, 50);
    DrawLevelScale();
    UserLogTrace(kWaveLogCategory, 51);
    DrawDistanceScale();
    UserLogTrace(kWaveLogCategory, 52);
    DrawIntervalMarks();
    if (CMarkerManager* manager = GetMarkerManager()) {
        manager->Draw();
    }
    DrawScheduleTraceList();
    DrawReferenceMark();
    DrawCursor();
    DrawPointMarkerLine();
    if (normalEvents_ != nullptr) {
        // Makes the same choice as ApplyEventOverlayShow: mode 4 can come from panelMode_ alone,
        // as GetPanelMode derives just 0 or 1 by itself.
        if (GetPanelMode() == kWaveMergePanelMode) {
            mergeEvents_->Redraw();
        } else {
            normalEvents_->Redraw();
        }
        eventSummary_->Redraw();
        markerBox_->Redraw();
    }
    // Comes after the drawing that may have run over the panel's sides and set the overflow flags.
    FillOverflowStrips();
    DrawSpliceLossList();
    DrawSectionBoundaries();
}

// Paints graph 100 first, since its background would cover traces drawn earlier. If it is hidden,
// the trace graphs listed in this block are skipped too, while the three below still follow their
// own visibility.
void CWaveManagementContainer::RedrawChildren()
{
    if (graphs_[0]->IsVisible() != 0) {
        cGTPanel::Redraw();
        UserLogTrace(kWaveLogCategory, 69);
        DrawGraphIfVisible(101);
        UserLogTrace(kWaveLogCategory, 70);
        DrawGraphIfVisible(102);
        UserLogTrace(kWaveLogCategory, 71);
        DrawGraphIfVisible(103);
        DrawGraphIfVisible(109);
        DrawGraphIfVisible(110);
        DrawGraphIfVisible(111);
    }
    DrawGraphIfVisible(kWaveFullDrawGraphs[0]);
    UserLogTrace(kWaveLogCategory, 72);
    DrawGraphIfVisible(kHighlightGraphId);
    DrawGraphIfVisible(kDifferenceGraphId);
    // The frame is drawn again last, so that lines reaching the edge do not break it.
    DrawRectIn(0, 0, GetWidth(), GetHeight(), graphs_[0]->GetFrameColour(), 0, 0);
}

// Repaints the strips beside the panel with the root fill. They lie outside the panel, so the
// parent has to paint them. Each flag is cleared even without a parent, and the work is done once
// per overflow.
void CWaveManagementContainer::FillOverflowStrips()
{
    cGTContainer* parent = GetParent();
    if ((overflow_ & kOverflowLeft) != 0) {
        overflow_ &= ~static_cast<uint32_t>(kOverflowLeft);
        if (parent != nullptr) {
            parent->FillRectIn(0, GetY(), kLeftStripWidth, GetHeight(), SchemeWord(SchemeEntry::RootFill), 0);
        }
    }
    if ((overflow_ & kOverflowRight) != 0) {
        overflow_ &= ~static_cast<uint32_t>(kOverflowRight);
        if (parent != nullptr) {
            parent->FillRectIn(GetX() + GetWidth(), GetY(), kRightStripWidth, GetHeight(),
                               SchemeWord(SchemeEntry::RootFill), 0);
        }
    }
}

// Records that something x to x + width wide leaves the panel. In a panel 700 wide, x 670 with
// width 30 ends at 700 and still fits, while x 680 ends at 710 and sets the right flag. The flags
// add up until FillOverflowStrips or ResetPanel clears them.
void CWaveManagementContainer::NoteClipping(int32_t x, int32_t width)
{
    if (x < 0) {
        overflow_ |= kOverflowLeft;
    }
    // Added in 64 bits, so that a large x cannot overflow and miss the test.
    if (static_cast<int64_t>(x) + width > GetWidth()) {
        overflow_ |= kOverflowRight;
    }
}

// Must run again whenever the gram's current viewer may have changed, as viewer_ is a plain
// pointer to it. Without a gram it becomes null. The free marker is bound after that, so it meets
// the new viewer.
void CWaveManagementContainer::RefreshWaveform()
{
    viewer_ = gram_ != nullptr ? gram_->GetCurrentWaveformViewer() : nullptr;
    if (freeManager_ != nullptr) {
        freeManager_->BindFreeMarker(this);
    }
}

// Looks up the state for a view type and spreads it over the panel's members, the marker manager
// and the overlays.
void CWaveManagementContainer::SetViewType(int32_t type)
{
    viewType_ = static_cast<uint16_t>(type);
    const TraceViewTypeState state = LookUpTraceViewType(type);
    eventMarkerShow_ = state.eventMarkers;
    // Unchanged keeps the manager already in use. EventOfCurrent is stored as Event, and its
    // difference shows below, where the current event's marker is bound.
    if (state.manager != TraceManagerChoice::Unchanged) {
        markerManager_ = state.manager == TraceManagerChoice::Free ? TraceManagerChoice::Free
                                                                   : TraceManagerChoice::Event;
    }
    markerManagerMode_ = state.mode;
    if (CMarkerManager* manager = GetMarkerManager()) {
        manager->SetDrawingEnabled(state.mode);
        if (state.manager == TraceManagerChoice::EventOfCurrent) {
            eventManager_->BindCurrentEventMarker();
        }
    }
    markerLines_ = state.markerByte;
    intervalMarks_ = state.intervalByte;
    // Has to be set before ApplyEventOverlayShow, which picks the merged or the normal drawer by
    // it.
    panelMode_ = state.panelMode;
    ApplyEventOverlayShow();
    RefreshWaveform();
    // Level offsets survive a change of view just in Menu function 13 with a type other than 0.
    if (ReadSetting(TracePanelSetting::MenuFunction) != kWaveMenuStepped || type == 0) {
        ClearAllTraceLevelOffsets();
    }
    if (viewer_ != nullptr) {
        viewer_->SetRecomputeNeeded(1);
    }
}

bool CWaveManagementContainer::IsSteppedMeasurement() const
{
    return ReadSetting(TracePanelSetting::MenuFunction) == kWaveMenuStepped &&
           ReadSetting(TracePanelSetting::StepFlag) == 1;
}

// A mode set by the view type wins, then the stepped measurement, then the settings that show
// several traces at shifted levels.
int32_t CWaveManagementContainer::GetPanelMode() const
{
    if (panelMode_ != 0) {
        return panelMode_;
    }
    if (IsSteppedMeasurement()) {
        return 1;
    }
    const bool levelled = ReadSetting(TracePanelSetting::AcquisitionSetting) == 3 ||
                          ReadSetting(TracePanelSetting::MultiWavelengthTest) == 1 ||
                          ReadSetting(TracePanelSetting::MenuFunction) == kWaveMenuMultiCore ||
                          ReadSetting(TracePanelSetting::FixedTraces) == 1;
    // With one of those settings on, view type 0 and types above 2 give mode 1, type 1 does so if
    // LevelShift is 1, and type 2 gives 0.
    if (levelled && (viewType_ == 0 || viewType_ > 2 ||
                     (viewType_ == 1 && ReadSetting(TracePanelSetting::LevelShift) == 1))) {
        return 1;
    }
    return 0;
}

int32_t CWaveManagementContainer::GetTraceSlotCount() const
{
    switch (GetPanelMode()) {
    case 2:
    case 4: return 2;
    case 3: return 3;
    // Modes 0 and 1 end here: four slots, or eight with fixed traces, which matches the line
    // colours set for positions 0 to 7.
    default: return ReadSetting(TracePanelSetting::FixedTraces) == 1 ? 8 : 4;
    }
}

int32_t CWaveManagementContainer::BuildTraceOrder(int32_t n)
{
    // The leading :: picks the free function; without it the name would find this method. The
    // order and its count are stored together and must be used as a pair.
    orderCount_ = ::BuildTraceOrder(n, ReadSetting(TracePanelSetting::CurrentTrace), IsSteppedMeasurement(), order_);
    return orderCount_;
}
