#pragma once
// The trace area of the OTDR screens: up to four traces (eight with the
// fixed traces beside them) plotted as pixel rows over a grid by ten divided
// trend graphs, with the level and distance scales, the side strips of
// clipped marks and the splice-loss list. The panel is never drawn as part of
// the container tree: `Redraw` only asks for a drawing and the display task
// draws it with `RedrawIfRequested` inside the display semaphore. Display
// task only; every buffer is fixed.

#include "gfx/toolkit/DivideTrendGraph.h"
#include "gfx/toolkit/GTLineChartPanel.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"
#include "screens/otdr/trace/TraceRowMapping.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

class CGram;
class CMarkerManager;
class CStandardFreeMarkerManager;
class CStandardEventMarkerManager;
class CNormalEventMarkerManager;
class CMergeEventMarkerManager;
class CEventSummaryContainer;
class CMarkerInfomationOnWaveContainer;
class CNormalWaveformManager;
class IWaveform;
class IWaveformViewer;

// The settings the panel reads on every drawing.
enum class TracePanelSetting : int32_t {
    TopLevel,          // Display function 18, 1/1000 dB
    LevelDivision,     // Display function 19, 1/1000 dB per division
    LeftDistance,      // Display function 14
    RightDistance,     // Display function 16
    LineStyle,         // Display function 8
    GridStyle,         // Display function 22
    LossDigits,        // Display function 21
    ScaleLabels,       // Display function 42
    MenuFunction,      // Menu function 21
    TraceProcessing,   // Analysis function 56
    CurrentEvent,      // Analysis function 44
    CurrentEventType,  // Analysis function 107 of the current event
    CurrentEventLoss,  // Analysis function 103 of the current event
    AcquisitionSetting, // ACQuire:SETTing
    CurrentTrace,      // the current trace slot
    FixedTraces,       // the Analysis area's fixed-trace switch
    StepFlag,          // the Acquisition area's step flag (function 96)
    MarkerMode,        // Menu function 28
    MarkerInformation, // Display function 28
    IconColouring,     // Display function 32, the screen colour scheme
    HorizontalCursorOff, // Display function 9: 1 hides the horizontal cursor line
    PointMarkerLine,   // Display function 25
    WaveExpand,        // Display function 44
    ApproximationLines, // Display function 24
    DistanceDigits,    // Display function 20
    DistanceUnit,      // Analysis function 78
    AcquisitionOffset, // Acquisition function 32
    SampleStep,        // Acquisition function 55
    GroupIndex,        // Acquisition function 40
    StepCount,         // Acquisition function 105
    RealTimeLive,      // 1 while a real-time measurement runs with the live switch on
    DifferenceTrace,   // the Analysis area's difference switch
    AuxiliaryLines,    // the Analysis area's auxiliary-line switch
    SchedulePoint0,    // the Schedule area's points 0-3 (sample index, -1 none)
    SchedulePoint1,
    SchedulePoint2,
    SchedulePoint3,
    WavelengthChoice0, // the Acquisition area's wavelength choices 0-3 (nm)
    WavelengthChoice1,
    WavelengthChoice2,
    WavelengthChoice3,
    SectionBoundary0,  // the column where step 0-2 ends and the next begins (-1 none)
    SectionBoundary1,
    SectionBoundary2,
    MultiWavelengthTest, // Acquisition function 106
    LevelShift,        // the Analysis area's level-shift switch
    FaultEventDetection, // Analysis function 40
    EventSummary,      // Display function 39
    FaultEventCount,   // Analysis function 94
    TotalLoss,         // Analysis function 76, 1/1000 dB
    TotalLossThreshold, // Analysis function 151, 1/1000 dB
    TotalLossOrigin,   // Analysis function 93
    MergedCurrentEvent, // Analysis function 79
    ReflectionLevel,   // Misc function 28
    DistanceDivision,  // Display function 17
    ScheduleState,     // Schedule function 18
    EventKind,         // the Analysis area's event kind
    EventEditSwitch,   // the OTDR screen's event-edit switch
    Count,
};
using TracePanelSettingReader = int32_t (*)(const CGram* gram, TracePanelSetting setting);
// The reader over the container's area grams.
int32_t ReadTracePanelSettingFromGram(const CGram* gram, TracePanelSetting setting);

// A line of the schedule-measurement list: the point's image and its level
// (1/1000 dB) with the loss digits (0, 1, other).
void FormatScheduleLevelLine(int32_t image, int32_t level, int32_t digits, char* text, size_t size);

// The touch state of the trace panels, one set for the whole program; every
// field is none (-1 or 0) between gestures. Changed only while the root
// plane's window is held.
struct TracePanelTouchState {
    int32_t dragX = -1; // moves with a decided drag
    int32_t dragY = -1;
    int32_t pressX = -1; // the first press, for the tap test at release
    int32_t pressY = -1;
    int32_t dragKind = 0; // bit 0 horizontal, bit 1 vertical
    uint8_t dragging = 0; // TrackDrag took the press
    uint8_t cursorDrag = 0;
    int32_t marker = -1;
    int32_t event = -1;
    int32_t boundary = -1;
    uint8_t knobSaved = 0; // Display function 6 was saved at the drag's start
    uint16_t savedKnob = 0;
    // The pinch: centre, finger distances at the start, the level at the
    // centre row, direction (1 horizontal, 2 vertical), bounds and factors.
    uint8_t pinching = 0;
    int32_t pinchX = -1;
    int32_t pinchY = -1;
    int32_t pinchWidth = 0;
    int32_t pinchHeight = 0;
    int32_t pinchLevel = 0;
    int32_t pinchDirection = 0;
    double horizontalLow = 0.0;
    double horizontalHigh = 0.0;
    double verticalLow = 0.0;
    double verticalHigh = 0.0;
    double horizontalFactor = 1.0;
    double verticalFactor = 1.0;
};

// The drag kind of a move from the drag point: more than 10 pixels one way
// decides it, more than 5 the other way as well makes it both (3).
int32_t ClassifyTraceDrag(int32_t dx, int32_t dy);
// A double tap's level per division (1/1000 dB): one entry down the coarse
// zoom table; 200 and below stay.
int32_t ZoomInLevelDivision(int32_t value);
// The level per division at the end of a vertical pinch from c = the scale
// times the factor: below 1 one entry under the largest fine-table entry
// below c (200 at least), else the first entry above c (7500 at most).
int32_t PinchLevelDivision(int32_t c, double factor);
// The pinch factor of a finger distance change over the panel extent,
// clamped to 0.2-5.0 and then to the bounds.
double PinchFactor(int32_t now, int32_t start, int32_t extent, double low, double high);

class CWaveManagementContainer : public cGTLineChartPanel, public cGTMouseListener, public cGTTouchListener {
public:
    static constexpr int32_t kGraphCount = 10;
    static constexpr int32_t kHighlightGraphId = 104;
    static constexpr int32_t kDifferenceGraphId = 113;
    static constexpr int32_t kOverflowLeft = 1;
    static constexpr int32_t kOverflowRight = 2;
    static constexpr int32_t kLeftStripWidth = 9;
    static constexpr int32_t kRightStripWidth = 20;

    CWaveManagementContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                             ColourScheme* scheme, cGTContainer* parent);

    // Where the settings and traces come from (the display-kind container).
    void SetSettingsContainer(CGram* gram) { gram_ = gram; }
    CGram* GetSettingsContainer() const { return gram_; }
    void SetSettingReader(TracePanelSettingReader reader) { reader_ = reader; }
    int32_t ReadSetting(TracePanelSetting setting) const { return reader_(gram_, setting); }

    cGTComponent* SetWidth(int32_t width) override;
    cGTComponent* SetHeight(int32_t height) override;
    int32_t GetPlaneId() override;

    ~CWaveManagementContainer() override;

    // The free and event marker managers with their labels, the event-marker
    // overlays, the event summary and the marker values on the trace.
    void BuildMarkerPanels();
    CNormalEventMarkerManager* GetNormalEventMarkers() const { return normalEvents_.get(); }
    CMergeEventMarkerManager* GetMergeEventMarkers() const { return mergeEvents_.get(); }
    CEventSummaryContainer* GetEventSummary() const { return eventSummary_.get(); }
    CMarkerInfomationOnWaveContainer* GetMarkerInformationBox() const { return markerBox_.get(); }
    CMarkerManager* GetMarkerManager() const;
    CStandardFreeMarkerManager* GetFreeMarkerManager() const { return freeManager_.get(); }
    CStandardEventMarkerManager* GetEventMarkerManager() const { return eventManager_.get(); }
    // Sub-view 0 the free manager, other the event manager (with the current
    // event's marker); the chosen one draws.
    void SelectMarkerManager(int32_t subView);
    // The current manager's mode byte and two-point flag (1 draws the A-B
    // marker whatever Menu function 28 says).
    void SetCurrentMarkerMode(uint8_t mode);
    // The overlay cursor's shown and hold flags; 0 also clears the current
    // manager's highlights.
    void SetMarkersVisible(uint8_t on);
    bool IsCursorActive() const;

    void ResetPanel();
    void ApplyGridStyle();
    void ApplyLineStyle();
    void SetWaveRedrawFlag(uint8_t flag) { recompute_ = flag; }
    uint8_t GetWaveRedrawFlag() const { return recompute_; }
    // Only asks for a drawing while the panel is visible.
    void Redraw() override;
    bool IsRedrawPending() const { return redrawPending_ != 0; }
    void RedrawIfRequested();
    void ConsumeRedrawRequest();
    void RefreshWaveform();
    IWaveformViewer* GetWaveformViewer() const { return viewer_; }

    void SetViewType(int32_t type);
    uint16_t GetViewType() const { return viewType_; }
    int32_t GetPanelMode() const;
    void SetPanelModeWord(int32_t mode) { panelMode_ = mode; }
    uint8_t AreMarkerLinesEnabled() const { return markerLines_; }
    uint8_t GetIntervalMarksByte() const { return intervalMarks_; }
    TraceOverlayShow GetEventMarkerShow() const { return eventMarkerShow_; }
    TraceManagerChoice GetCurrentMarkerManager() const { return markerManager_; }
    uint8_t GetMarkerManagerMode() const { return markerManagerMode_; }
    int32_t GetTraceSlotCount() const;
    // The stepped measurement (the multi-trace view of a measured set):
    // instrument function 13 with the step flag on.
    bool IsSteppedMeasurement() const;
    // Drawing position to slot for the count given (see BuildTraceOrder).
    int32_t BuildTraceOrder(int32_t n);
    CDivideTrendGraph* GetTraceGraph(int32_t position);
    CDivideTrendGraph* GetGraphById(int32_t id);
    IWaveformViewer* GetTraceViewer(int32_t slot) const;

    // 8 x the level per division (1/1000 dB).
    int32_t GetLevelSpan() const;
    TraceLevelAxis GetLevelAxis() const;
    double LevelToRow(int32_t level, int32_t offset) const;
    int32_t GetTraceValueAtPixel(int32_t column) const;
    const TraceRowBuffer& GetCachedRow(int32_t position) const;
    void NoteClipping(int32_t x, int32_t width);
    uint32_t GetOverflowWord() const { return overflow_; }

    int32_t GetTraceLevelOffset(int32_t slot) const;
    bool SetTraceLevelOffset(int32_t offset, int32_t slot);
    bool ClearTraceLevelOffset(int32_t slot);
    void ClearAllTraceLevelOffsets();
    bool SetTraceLevelOffsetChecked(int32_t offset, int32_t slot);
    void NormaliseTraceLevels();

    void DrawTraces();
    void BindTraceGraphs();
    // Graph 104: the top trace from the left edge to the reference column.
    void DrawReferenceSegment();
    // Graph 113: the current trace less its fixed trace; hidden when it
    // draws nothing.
    void DrawDifferenceTrace();
    // Joins the step traces of the stepped measurement and levels them.
    void AlignTraces();
    void DrawIntervalMarks();
    void DrawScheduleTraceList();
    void DrawPointMarkerLine();
    // The three lines at each section boundary of the stepped measurement.
    void DrawSectionBoundaries();
    void DrawLevelScale();
    void DrawDistanceScale();
    void DrawSpliceLossList();
    // The reference point's column with its kind: 1 inside the panel, 2
    // before its left edge, 3 beyond its right edge; -1 with kind 0 when the
    // current event list has no reference or no marker.
    int32_t GetReferenceColumn(int32_t& kind) const;
    void DrawReferenceMark();
    // The cursor lines at the viewer's cursor column; column -1 clears them
    // and hides the overlay cursor.
    void DrawCursor();
    // The lines "wavelength:loss" of the splice-loss list and the loss at the
    // longest minus the loss at the shortest wavelength; -1 when the list is
    // not shown (view type 1 with a current event of type 4 only).
    struct SpliceLossLine {
        char text[40];
    };
    int32_t BuildSpliceLossList(std::array<SpliceLossLine, 4>& lines, int32_t& delta);

    // The process-wide switch that leaves graphs 112, 104 and 113 undrawn
    // while a change is first shown.
    static void SetFullDrawSwitch(uint8_t on);
    static uint8_t GetFullDrawSwitch();

    // ---- Touch (the task that routes touch input) ----
    // Press, move (any kind but 4) and release (4) in panel coordinates.
    void OnPointer(int32_t x, int32_t y, int32_t kind) override;
    // Kinds 2 and 3 carry the two fingers in (x2, y2) and (x3, y3), kind 4
    // (a double tap) its point in (x, y).
    void OnGesture(int32_t kind, int32_t x, int32_t y, int32_t word, int32_t x2, int32_t y2, int32_t x3,
                   int32_t y3) override;
    // 2 a pinch in progress, 3 its end, 4 a double tap; others ignored.
    void OnTouchGesture(int32_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // The column itself, or the nearer column with a data point when it has
    // none and both sides have one (the left on a tie); never negative.
    int32_t SnapColumnToTrace(int32_t column) const;
    static const TracePanelTouchState& GetTouchState();
    // The preview row of a drawing position while a pinch is shown.
    const TraceRowBuffer& GetPreviewRow(int32_t position) const;

private:
    // What a touch handler leaves for after the root plane is given back.
    struct TouchFollowUp {
        int32_t event = -1;        // Analysis function 44 to send
        uint8_t otdrRedraw = 0;    // the OTDR root's redraw after a touch
        uint8_t restoreKnob = 0;   // Display function 6 back to savedKnob
        uint16_t savedKnob = 0;
        uint8_t startKnob = 0;     // save Display function 6, set it to 1
    };
    static TracePanelTouchState& Touch();
    bool StepCursorByTouch(int32_t x, int32_t y);
    bool DragSectionBoundary(int32_t x);
    // Boundary i (0-2) to the column, kept between its neighbours; its step
    // trace's join point follows.
    void MoveSectionBoundary(int32_t i, int32_t column);
    void PassCursorOverBoundary(CNormalWaveformManager& steps, int32_t oldColumn, int32_t newColumn);
    // The column, moved to the nearer column that shows a point of the
    // viewer's trace when it shows none itself.
    int32_t SnapColumnInViewer(const IWaveformViewer* viewer, int32_t column) const;
    bool DragCursor(int32_t x, TouchFollowUp& after);
    bool PickMarker(int32_t x, int32_t y);
    bool PickEvent(int32_t x, int32_t y, TouchFollowUp& after);
    void TrackDrag(int32_t x, int32_t y, TouchFollowUp& after);
    void ReleasePointer(int32_t x, int32_t y, TouchFollowUp& after);
    void ShowCursorAfterTouch(TouchFollowUp& after);
    void ZoomAtPoint(int32_t x, int32_t y);
    void PreviewPinch(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    bool StartPinch(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void BuildPinchPreview();
    void DrawPinchGuides(int32_t distance);
    void ApplyPinch();
    void FinishTouch(const TouchFollowUp& after);
    // The cursor column written through the current viewer of both containers.
    void SetCursorColumnInBoth(int32_t column);
    // An area function run on the analysis task's container, then on the
    // display container with the overlay plane attached.
    void RunInBothContainers(int32_t area, uint16_t function, int32_t value, bool wide);
    void RedrawNow();
    // The trace graphs over the container drawing, then the frame.
    void RedrawChildren();
    int32_t CursorColumn() const;
    int32_t LevelAtRow(int32_t y) const;
    // Sets the viewers' top level so that the level sits at row y.
    void KeepLevelAtRow(int32_t level, int32_t y);

    IWaveform* GetSlotWaveform(int32_t slot) const;
    bool FetchTraceColumns(int32_t position, IWaveformViewer& viewer);
    // Rows of the column levels fetched last, into the target row.
    void ComputeTraceRows(TraceRowBuffer& target, IWaveformViewer& viewer, int32_t offset);
    // The drawing position of a slot in this redraw; -1 when not drawn.
    int32_t FindPositionOfSlot(int32_t slot) const;
    int32_t LineStyleValue() const;
    void ApplyTraceColours(int32_t position, int32_t slot, int32_t n);
    // The line and auxiliary entries of a slot among several traces; none
    // leaves the trace without a colour.
    void ChooseTraceColours(int32_t position, int32_t slot, std::optional<SchemeEntry>& line,
                            std::optional<SchemeEntry>& aux) const;
    void SetUpGraph(CDivideTrendGraph& graph);
    // Column of the section boundary after a step slot: 0 before slot 0,
    // the last column after the last step.
    int32_t SectionBoundaryOf(int32_t slot) const;
    void DrawMarkAt(int32_t column, const char* text, int32_t bottom);
    // The icon of a point with its line to the trace at that column.
    void DrawPointIcon(int32_t column);
    void DrawGraphIfVisible(int32_t id);
    void FillOverflowStrips();
    void ApplyEventOverlayShow();
    GtColourRef SchemeRef(SchemeEntry n) const;
    uint32_t SchemeWord(SchemeEntry n) const;

    LabelSet* labels_;
    ColourScheme* scheme_;
    CGram* gram_ = nullptr;
    TracePanelSettingReader reader_;
    std::array<std::unique_ptr<CDivideTrendGraph>, kGraphCount> graphs_;
    IWaveformViewer* viewer_ = nullptr;
    std::array<TraceRowBuffer, kTracePanelPositions> rows_{};
    std::array<TraceRowBuffer, kTracePanelPositions> preview_{};
    TraceRowBuffer highlight_{};
    std::array<int32_t, kTracePanelColumns> columnLevels_{};
    std::array<int32_t, 2 * kTracePanelPositions> order_{};
    int32_t orderCount_ = 0;
    std::array<int32_t, 2 * kTracePanelPositions> positionSlots_{};
    uint8_t redrawPending_ = 0;
    uint8_t recompute_ = 1;
    uint8_t markerVisible_ = 1;
    uint8_t intervalMarks_ = 0;
    uint8_t markerLines_ = 0;
    uint8_t markerManagerMode_ = 0;
    std::unique_ptr<CStandardFreeMarkerManager> freeManager_;
    std::unique_ptr<CStandardEventMarkerManager> eventManager_;
    std::unique_ptr<CNormalEventMarkerManager> normalEvents_;
    std::unique_ptr<CMergeEventMarkerManager> mergeEvents_;
    std::unique_ptr<CEventSummaryContainer> eventSummary_;
    std::unique_ptr<CMarkerInfomationOnWaveContainer> markerBox_;
    TraceRowBuffer differenceRow_{};
    std::array<int32_t, kTracePanelColumns> fixedLevels_{};
    TraceOverlayShow eventMarkerShow_ = TraceOverlayShow::Hidden;
    TraceManagerChoice markerManager_ = TraceManagerChoice::Free;
    int32_t panelMode_ = 0;
    uint32_t overflow_ = 0;
    uint16_t viewType_ = 0;
};
