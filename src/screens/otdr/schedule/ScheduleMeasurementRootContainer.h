#pragma once
// The schedule-measurement screen's result series: up to four series of one
// value per measurement (a wavelength and a display item each), the time
// window and value range shown, the cursor and the names of the trace files
// stored for each measurement.
//
// The series table is one per process. The display task appends results
// (AddResult) and the file task's schedule CSV reader restores them
// (ResetSeries, SetValue, SetPointCount, UpdateRanges); one mutex guards the
// table, taken by every writer and reader.

#include "platform/os/Os.h"
#include "screens/display/ColourScheme.h"
#include "screens/display/SchemedRootContainer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

class CGram;
class cGTTrendGraph;
class CMeasureContainer;
class COverViewManagementContainer;
class CScheduleConditionContainer;
class CStatusContainer;

// Loads a stored trace file (full path, short name, file type); installed by
// the application's start-up, 0 on success.
using ScheduleTraceLoader = int32_t (*)(CGram* settings, const char* path, const char* name, uint16_t type);
void SetScheduleTraceLoader(ScheduleTraceLoader loader);

class CScheduleMeasurementRootContainer : public CSchemedRootContainer {
public:
    static constexpr int32_t kTraceRows = 4;
    static constexpr int32_t kMaxMeasurements = 1440;
    static constexpr int32_t kSeriesWords = kMaxMeasurements + 3;
    static constexpr int32_t kNoValue = static_cast<int32_t>(0xEFFFFFFF);
    static constexpr int32_t kMinSpan = 10;
    static constexpr size_t kFolderTextSize = 256;
    static constexpr size_t kPathSize = 512;
    static constexpr uint16_t kSorFileType = 1;

    static constexpr int32_t kMeasureId = 10;
    static constexpr int32_t kConditionId = 60;
    static constexpr int32_t kFirstGraphId = 101;
    static constexpr int32_t kOverviewId = 12;
    // The main graphs' points: wider windows are drawn as maximum/minimum
    // pairs of groups.
    static constexpr int32_t kGraphPoints = 1300;
    // Touch states, process-wide.
    static constexpr int32_t kTouchIdle = 0;
    static constexpr int32_t kTouchTimeScroll = 1;
    static constexpr int32_t kTouchValueScroll = 2;
    static constexpr int32_t kTouchCursorDrag = 3;
    static constexpr int32_t kTouchPinch = 4;
    static constexpr int32_t kTouchTap = 5;

    CScheduleMeasurementRootContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                      LabelSet* labels, ColourScheme* scheme, cGTContainer* parent);
    ~CScheduleMeasurementRootContainer() override;

    // The settings container the series are parameterised from (the display
    // task's copy); null leaves the defaults (capacity 1440, no series used).
    void SetSettings(CGram* settings) { settings_ = settings; }

    // Empties the series and re-parameterises them from the Schedule and
    // Acquisition areas.
    void ResetSeries();
    // Stores the values of the measurement just made; returns the new count.
    int32_t AddResult();
    // Value of measurement m of a series; a series outside 0-3 or an index
    // outside the capacity is refused.
    void SetValue(int32_t series, int32_t m, int32_t value);
    int32_t GetValue(int32_t series, int32_t m) const;
    // Count = n (refused outside 0..capacity), span = RoundUpSpan(n).
    void SetPointCount(int32_t n);
    int32_t GetPointCount() const;
    // Recomputes every series' extremes from its values.
    void UpdateRanges();
    void GetRange(int32_t series, int32_t& minimum, int32_t& maximum) const;

    static int32_t RoundUpSpan(int32_t n);
    void FitAll();
    void AutoRange();
    void ZoomLevelRange(int32_t step);
    void ZoomTimeSpan(int32_t step);
    void MoveCursor(int32_t steps);

    // The trace file of measurement `cursor` for wavelength slot `slot`;
    // false when the name does not fit. `shortName` may be null.
    bool MakeResultFileName(int32_t slot, char* fullName, size_t fullSize, char* shortName, size_t shortSize,
                            bool mediaForm) const;
    void LoadCursorTrace();
    void LoadResultTraces();

    // The screen's text lines: "Cursor" with the cursor's measurement time,
    // the shown series' value at the cursor ("****dB" for none, empty past
    // the count), "End Time" with the schedule's end while it runs.
    void FormatCursorText(char* text, size_t size) const;
    void FormatCursorValueText(char* text, size_t size) const;
    void FormatEndTimeText(char* text, size_t size) const;
    // Status bar, measurement panel, condition panel, the four graphs (104
    // down to 101) and the overview panel, then the series are reset.
    void BuildChildren();
    // The graphs from the series, the children, the title, the text lines,
    // the time to the next start, scroll bars, time and range labels, the
    // cursor and the touch keys.
    void Redraw() override;
    // The status bar's blink phase, then the whole screen.
    void OnPeriodicUpdate() override;

    // Touch on the screen (press, move, release) and two-finger gestures
    // (2 move, 3 end); screen coordinates.
    void OnPointer(int32_t x, int32_t y, int32_t kind);
    void OnGesture(int32_t kind, int32_t x, int32_t y, int32_t x2, int32_t y2, int32_t x3, int32_t y3);
    static int32_t GetTouchState();
    // Back to idle with no remembered points.
    static void ResetTouchState();

    // The graph of a series (0-3); null before BuildChildren.
    cGTTrendGraph* GetGraph(int32_t series) const;
    // The x count and grid step the last redraw gave the graphs.
    int32_t GetGraphXCount() const { return graphXCount_; }
    int32_t GetGraphStep() const { return graphStep_; }
    // The screen column of a measurement index in graph 101.
    int32_t IndexToColumn(int32_t index) const;
    // The vertical scroll bar's thumb (top, height); false when the series'
    // extremes are equal.
    bool GetValueThumb(int32_t& top, int32_t& height) const;

    // The medium and folder the shown results came from (cut to fit on a
    // character boundary); empty after a reset.
    void SetFolderText(const char* text);
    void CopyFolderText(char* buffer, size_t size) const;
    // Keeps the four wavelength slot codes the results belong to.
    void LatchScheduleWavelengths(const uint16_t (&codes)[kTraceRows]);
    uint16_t GetLatchedWavelength(int32_t slot) const;

    // The series shown (the Schedule area's shown-series index, 0-3).
    int32_t GetShownSeries() const { return ShownSeries(); }
    // Copies one series' stored values (up to size) with its extremes under
    // the table's lock; returns the stored count, 0 for a series outside 0-3.
    int32_t CopySeries(int32_t series, int32_t* values, int32_t size, int32_t& maximum, int32_t& minimum) const;
    int32_t GetCapacity() const;
    int32_t GetFirst() const;
    int32_t GetSpan() const;
    int32_t GetCursor() const;
    int32_t GetTop() const;
    int32_t GetBottom() const;
    void SetCursor(int32_t cursor);
    void SetWindow(int32_t first, int32_t span);

private:
    // Words of a series: 0 wavelength and kind, then maximum, minimum, values.
    static constexpr int32_t kWordMaximum = 1;
    static constexpr int32_t kWordMinimum = 2;
    static constexpr int32_t kWordValues = 3;
    // The default range of kinds 1-3 and 5 (losses that may be negative)
    // and of the others.
    static constexpr int32_t kWideRangeMaximum = 20000;
    static constexpr int32_t kNarrowRangeMaximum = 500;

    // The result table (ScheduleSeriesTable.h), one per process.
    struct SeriesTable;
    static SeriesTable& Table();

    int32_t ShownSeries() const;
    int32_t KindOf(int32_t series) const;
    uint16_t WavelengthOf(int32_t series) const;
    int32_t IntervalMinutes() const;
    int32_t MeasuredValueOfKind(int32_t kind) const;
    void LoadSlotTrace(int32_t slot) const;
    // Local time of measurement n.
    lumidoc::os::BrokenDownTime MeasurementTime(int32_t n) const;
    void UpdateRangesLocked();
    void ZoomLevelRangeLocked(int32_t step);
    bool MakeResultFileNameLocked(int32_t slot, char* fullName, size_t fullSize, char* shortName, size_t shortSize,
                                  bool mediaForm) const;

    class PointerListener : public cGTMouseListener {
    public:
        explicit PointerListener(CScheduleMeasurementRootContainer& root) : root_(root) {}
        void OnPointer(int32_t x, int32_t y, int32_t kind) override { root_.OnPointer(x, y, kind); }

    private:
        CScheduleMeasurementRootContainer& root_;
    };
    class GestureListener : public cGTTouchListener {
    public:
        explicit GestureListener(CScheduleMeasurementRootContainer& root) : root_(root) {}
        void OnGesture(int32_t kind, int32_t x, int32_t y, int32_t, int32_t x2, int32_t y2, int32_t x3,
                       int32_t y3) override
        {
            root_.OnGesture(kind, x, y, x2, y2, x3, y3);
        }

    private:
        CScheduleMeasurementRootContainer& root_;
    };

    void SetUpGraphs();
    void DrawTitle();
    void DrawScrollBars();
    void DrawTimeAndRangeLabels();
    void DrawCursor();
    uint32_t SchemeWord(SchemeEntry entry) const;
    bool InsideGraph(int32_t x, int32_t y) const;
    // The measurement index under a screen column of graph 101.
    int32_t ColumnToIndex(int32_t x) const;
    bool TouchBlocked() const;
    void MoveTouch(int32_t x, int32_t y);
    void ScrollValues(int32_t dy);
    void PinchTo(int32_t x2, int32_t y2, int32_t x3, int32_t y3);
    void RedrawHeld();

    CGram* settings_ = nullptr;
    PointerListener pointer_;
    GestureListener gesture_;
    CStatusContainer* statusBar_ = nullptr;
    std::unique_ptr<CMeasureContainer> measure_;
    std::unique_ptr<CScheduleConditionContainer> condition_;
    std::array<std::unique_ptr<cGTTrendGraph>, kTraceRows> graphs_;
    std::unique_ptr<COverViewManagementContainer> overview_;
    std::array<std::array<double, kGraphPoints>, kTraceRows> graphData_{};
    int32_t graphXCount_ = 0;
    int32_t graphStep_ = 2;
};
