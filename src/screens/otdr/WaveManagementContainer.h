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
#include "screens/otdr/TraceRowMapping.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

class CGram;
class CMarkerManager;
class CStandardFreeMarkerManager;
class CStandardEventMarkerManager;
class CNormalEventMarkerManager;
class CMergeEventMarkerManager;
class CEventSummaryContainer;
class CMarkerInfomationOnWaveContainer;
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
    StepFlag,          // the Acquisition area's step flag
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
    SectionBoundary0,  // the Analysis area's section boundary columns 0-2 (-1 none)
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
    MultiTraceSwitch,  // Acquisition function 96
    MergedCurrentEvent, // Analysis function 79
    ReflectionLevel,   // Misc function 28
    Count,
};
using TracePanelSettingReader = int32_t (*)(const CGram* gram, TracePanelSetting setting);
// The reader over the container's area grams.
int32_t ReadTracePanelSettingFromGram(const CGram* gram, TracePanelSetting setting);

// A line of the schedule-measurement list: the point's image and its level
// (1/1000 dB) with the loss digits (0, 1, other).
void FormatScheduleLevelLine(int32_t image, int32_t level, int32_t digits, char* text, size_t size);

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
    // The multi-trace view: instrument function 13 with the multi-trace
    // switch on.
    bool IsMultiTraceView() const;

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

private:
    IWaveform* GetSlotWaveform(int32_t slot) const;
    bool FetchTraceColumns(int32_t position, IWaveformViewer& viewer);
    // Rows of the column levels fetched last, into the target row.
    void ComputeTraceRows(TraceRowBuffer& target, IWaveformViewer& viewer, int32_t offset);
    // The drawing position of a slot in this redraw; -1 when not drawn.
    int32_t FindPositionOfSlot(int32_t slot) const;
    int32_t LineStyleValue() const;
    void ApplyTraceColours(int32_t position, int32_t slot, int32_t n);
    // The line and auxiliary entries of a slot among several traces.
    void ChooseTraceColours(int32_t position, int32_t slot, int32_t& line, int32_t& aux) const;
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
    GtColourRef SchemeRef(int32_t n) const;
    uint32_t SchemeWord(int32_t n) const;

    LabelSet* labels_;
    ColourScheme* scheme_;
    CGram* gram_ = nullptr;
    TracePanelSettingReader reader_;
    std::array<std::unique_ptr<CDivideTrendGraph>, kGraphCount> graphs_;
    IWaveformViewer* viewer_ = nullptr;
    std::array<TraceRowBuffer, kTracePanelPositions> rows_{};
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
