// The schedule screen's children and its drawing: graphs from the series
// table, the title, the text lines, scroll bars, labels and the cursor.

#include "screens/otdr/schedule/ScheduleMeasurementRootContainer.h"
#include "screens/otdr/schedule/ScheduleSeriesTable.h"

#include "gfx/toolkit/GTTrendGraph.h"
#include "params/Gram.h"
#include "params/areas/ScheduleBaseGram.h"
#include "platform/messages/MessageCatalogue.h"
#include "platform/status/InstrumentStatus.h"
#include "screens/display/ColourScheme.h"
#include "screens/display/StatusContainer.h"
#include "screens/otdr/trace/OtdrRootContainer.h"
#include "screens/otdr/trace/OverViewManagementContainer.h"
#include "screens/otdr/schedule/ScheduleConditionContainer.h"
#include "screens/otdr/schedule/ScheduleSeriesDecimation.h"
#include "screens/panels/MeasureContainer.h"
#include "screens/tools/ToolPanelSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Turns the shared series table into the visible screen. BuildChildren creates the child panels
// and four stacked graphs once, and Redraw then runs every pass: it reduces the series into each
// graph's buffer, lets the base class redraw the container, and paints title, text lines, scroll
// bars, labels and cursor on top. What is drawn from the table is first read or formatted under
// its mutex, and the painting follows with the lock released. The same graph rectangle serves for
// drawing, for column and index conversion and for hit tests.
constexpr int32_t kScheduleGraphX = 10;
constexpr int32_t kScheduleGraphY = 55;
constexpr int32_t kScheduleGraphWidth = 650;
constexpr int32_t kScheduleGraphHeight = 340;
constexpr uint32_t kScheduleBarColour = 0x10010;
constexpr uint32_t kScheduleThumbColour = 0x1000E;
constexpr uint32_t kScheduleBusyOverviewColour = 0x10009;
// The name is drawn whole only if caption and name together stay below this width; a longer one is
// shortened to end at kScheduleTitleRight.
constexpr int32_t kScheduleTitleWidthLimit = 464;
constexpr int32_t kScheduleTitleRight = 494;
constexpr int32_t kScheduleEllipsisImage = 20013;

// The broken-down time counts years from 1900 and months from 0, so year 125 and month 0 print as
// 2025/01.
void FormatScheduleTimeLabel(char* text, size_t size, const lumidoc::os::BrokenDownTime& time)
{
    std::snprintf(text, size, "%4d/%02d/%02d %02d:%02d:%02d", time.year + 1900, time.month + 1, time.day, time.hour,
                  time.minute, time.second);
}

} // namespace

CScheduleMeasurementRootContainer::CScheduleMeasurementRootContainer(int32_t id, int32_t x, int32_t y, int32_t width,
                                                                     int32_t height, LabelSet* labels,
                                                                     ColourScheme* scheme, cGTContainer* parent)
    : CSchemedRootContainer(id, x, y, width, height, labels, scheme, parent), pointer_(*this), gesture_(*this)
{
    // The listeners are members holding a reference to this container, so they live exactly as
    // long as the object they forward to.
    SetMouseListener(&pointer_);
    SetTouchListener(&gesture_);
}

// Defined here and not in the header because the unique_ptr members need the complete child types
// to destroy them.
CScheduleMeasurementRootContainer::~CScheduleMeasurementRootContainer() = default;

uint32_t CScheduleMeasurementRootContainer::SchemeWord(SchemeEntry entry) const
{
    return ToolSchemeWord(GetColourScheme(), entry);
}

// Runs its work once: a second call returns at the status bar check, so it neither rebuilds the
// children nor empties the stored results again.
void CScheduleMeasurementRootContainer::BuildChildren()
{
    if (statusBar_ != nullptr) {
        return;
    }
    LabelSet* labels = GetLabelSet();
    ColourScheme* scheme = GetColourScheme();
    statusBar_ = BuildStatusBar();
    measure_ = std::make_unique<CMeasureContainer>(kMeasureId, 4, 429, 320, 150, labels, scheme, this);
    measure_->SetFrameShown(1);
    measure_->CreateLabels(4, 1, 320, 180, measure_.get());
    condition_ = std::make_unique<CScheduleConditionContainer>(kConditionId, 323, 429, 347, 150, labels, scheme, this);
    condition_->SetFrameShown(1);
    // All four graphs share one rectangle. They are made from 104 down to 101, so a non-null
    // graphs_[0] means that all four exist, which Redraw and the touch code rely on.
    for (int32_t series = kTraceRows - 1; series >= 0; --series) {
        auto& graph = graphs_[static_cast<size_t>(series)];
        graph = std::make_unique<cGTTrendGraph>(kFirstGraphId + series, kScheduleGraphX, kScheduleGraphY,
                                                kScheduleGraphWidth, kScheduleGraphHeight, this);
        // Only graph 104 carries the frame and, given a scheme, the background fill. The other
        // three stay unfilled so that they do not cover each other's lines.
        graph->SetFrameShown(series == kTraceRows - 1 ? 1 : 0);
        graph->SetFillColour(kGtColourNone);
        graph->SetXRangeMode(1);
        graph->SetGridDivisions(4);
        if (scheme != nullptr) {
            graph->SetLineColour(scheme->GetColourRef(SchemeEntryAfter(SchemeEntry::Trace1, series)));
            if (series == kTraceRows - 1) {
                graph->SetFillColourRef(scheme->GetColourRef(SchemeEntry::GraphFill));
                graph->SetFrameColourRef(scheme->GetColourRef(SchemeEntry::Outline));
                graph->SetAuxColour(scheme->GetColourRef(SchemeEntry::GraphAux));
            }
        }
    }
    overview_ = std::make_unique<COverViewManagementContainer>(kOverviewId, 680, 489, 120, 91, labels, scheme, this);
    // This empties the process-wide table, not just this screen's view, and takes its parameters
    // from settings_, so SetSettings has to be called before BuildChildren.
    ResetSeries();
}

cGTTrendGraph* CScheduleMeasurementRootContainer::GetGraph(int32_t series) const
{
    return series >= 0 && series < kTraceRows ? graphs_[static_cast<size_t>(series)].get() : nullptr;
}

// Takes the table's lock itself, so callers release theirs first. With first 0 and span 10, index
// 4 gives 10 + 4 * 650 / 9 = 298. An index outside the window gives a column outside the graph,
// which DrawCursor tests for.
int32_t CScheduleMeasurementRootContainer::IndexToColumn(int32_t index) const
{
    const std::lock_guard lock(Table().mutex);
    const SeriesTable& table = Table();
    return kScheduleGraphX + (index - table.first) * kScheduleGraphWidth / std::max(table.span - 1, 1);
}

// Does not lock: the caller must hold the table's mutex. It rounds to the nearest point, so with
// first 0 and span 10 column 298 gives 288 / 72.2 + 0.5 = 4.49, index 4. The result is limited by
// the capacity and not by the count, so the cursor can stand on a measurement not made yet.
int32_t CScheduleMeasurementRootContainer::ColumnToIndex(int32_t x) const
{
    const SeriesTable& table = Table();
    const double pixelsPerPoint = static_cast<double>(kScheduleGraphWidth) / std::max(table.span - 1, 1);
    const int32_t index = static_cast<int32_t>((x - kScheduleGraphX) / pixelsPerPoint + 0.5) + table.first;
    return std::clamp(index, 0, table.capacity - 1);
}

// The right and bottom edges are exclusive: columns 10 to 659 and rows 55 to 394 count as inside.
bool CScheduleMeasurementRootContainer::InsideGraph(int32_t x, int32_t y) const
{
    return x >= kScheduleGraphX && x < kScheduleGraphX + kScheduleGraphWidth && y >= kScheduleGraphY &&
           y < kScheduleGraphY + kScheduleGraphHeight;
}

// Holds the lock throughout, so that all four graphs show the same window and value range even
// while another task appends results.
void CScheduleMeasurementRootContainer::SetUpGraphs()
{
    const SeriesTable& table = Table();
    const std::lock_guard lock(table.mutex);
    graphXCount_ = std::min(table.span, kGraphPoints);
    if (table.span <= 10) {
        graphStep_ = 2;
    } else {
        // A grid step above 10 is rounded up to a multiple of ten: span 1440 gives 144 and then
        // 150, while span 95 keeps 9.
        graphStep_ = table.span / 10;
        if (graphStep_ > 10) {
            graphStep_ = (graphStep_ + 9) / 10 * 10;
        }
    }
    const int32_t stored = std::min(table.count, table.capacity);
    for (int32_t series = 0; series < kTraceRows; ++series) {
        cGTTrendGraph* graph = graphs_[static_cast<size_t>(series)].get();
        double* data = graphData_[static_cast<size_t>(series)].data();
        // A series of kind 0 is unused and gets no points. For the others the stored count bounds
        // what is read, so window positions past the last result are not taken as values. The
        // buffer is a member, so the pointer given to the graph stays valid after this call.
        const int32_t points = KindOf(series) == 0 ? 0
                                                   : DecimateScheduleSeries(table.words[series] + kWordValues,
                                                                            table.first, table.span, stored,
                                                                            kGraphPoints, data);
        graph->SetData(data, static_cast<uint32_t>(points));
        graph->SetXSpan(static_cast<uint32_t>(graphXCount_));
        graph->SetXStep(graphStep_);
        graph->SetYMaximum(table.top);
        graph->SetYMinimum(table.bottom);
    }
}

// Draws the caption first and measures it, since the room left for the name depends on its width.
// Without a stored result at the cursor, or when the name does not fit its buffer, only the
// caption appears.
void CScheduleMeasurementRootContainer::DrawTitle()
{
    char caption[48];
    std::snprintf(caption, sizeof caption, "%s : ", "File Name");
    DrawTextInPlain(30, 30, caption, 0, SchemeWord(SchemeEntry::Text), kGtColourNone, 0);
    int32_t titleWidth = 0;
    int32_t titleHeight = 0;
    MeasureTextExtent(caption, 0, &titleWidth, &titleHeight);
    char local[kPathSize];
    {
        // The name is built by the Locked variant because the mutex is already held here, which
        // keeps the cursor check and the name consistent. Conversion, measuring and drawing wait
        // until the lock is released.
        const SeriesTable& table = Table();
        const std::lock_guard lock(table.mutex);
        if (table.cursor >= table.count ||
            !MakeResultFileNameLocked(table.titleSeries, local, sizeof local, nullptr, 0, false)) {
            return;
        }
    }
    // Allows three output bytes for each byte of the local name, as the converted text can be
    // longer.
    char name[kPathSize * 3];
    lumidoc::messages::ConvertDisplayText(local, name, sizeof name);
    int32_t nameWidth = 0;
    MeasureTextExtent(name, 0, &nameWidth, &titleHeight);
    // With a caption 100 wide, a name narrower than 464 - 100 = 364 is drawn whole.
    if (nameWidth < kScheduleTitleWidthLimit - titleWidth) {
        DrawTextInPlain(30 + titleWidth, 30, name, 0, SchemeWord(SchemeEntry::Text), kGtColourNone, 0);
        return;
    }
    // Too wide: the end of the name, clipped on the left behind a mark.
    char marked[16];
    std::snprintf(marked, sizeof marked, "@@%d@@", kScheduleEllipsisImage);
    DrawTextInPlain(titleWidth + 52, 30, marked, 2, SchemeWord(SchemeEntry::Text), kGtColourNone, 0);
    const char* tail = name;
    // Shortens the front and measures the rest again until it fits between the mark and the right
    // edge; with a caption 100 wide that leaves 494 - 154 = 340. The end of the string also stops
    // the loop.
    while (*tail != '\0' && nameWidth > kScheduleTitleRight - (titleWidth + 54)) {
        ++tail;
        MeasureTextExtent(tail, 0, &nameWidth, &titleHeight);
    }
    DrawTextInPlain(kScheduleTitleRight, 30, tail, 2, SchemeWord(SchemeEntry::Text), kGtColourNone, 0);
}

// Maps the shown range onto the bar, with the series' maximum at the top. For extremes 20000 and 0
// and a window of 15000 to 5000, top is 55 + 339 * 5000 / 20000 = 139 and height is 169. The
// 64-bit arithmetic keeps the products from overflowing. On false the outputs are left untouched.
bool CScheduleMeasurementRootContainer::GetValueThumb(int32_t& top, int32_t& height) const
{
    const SeriesTable& table = Table();
    const std::lock_guard lock(table.mutex);
    const int32_t* words = table.words[ShownSeries()];
    const int64_t range = static_cast<int64_t>(words[kWordMaximum]) - words[kWordMinimum];
    if (range <= 0) {
        return false;
    }
    top = kScheduleGraphY + static_cast<int32_t>((kScheduleGraphHeight - 1) *
                                                 (static_cast<int64_t>(words[kWordMaximum]) - table.top) / range);
    height = std::max(static_cast<int32_t>((kScheduleGraphHeight - 1) *
                                           (static_cast<int64_t>(table.top) - table.bottom) / range),
                      1);
    return true;
}

void CScheduleMeasurementRootContainer::DrawScrollBars()
{
    int32_t first = 0;
    int32_t span = 0;
    int32_t capacity = 1;
    {
        const std::lock_guard lock(Table().mutex);
        first = Table().first;
        span = Table().span;
        capacity = std::max(Table().capacity, 1);
    }
    const int32_t barY = kScheduleGraphY - 8;
    FillRectIn(kScheduleGraphX, barY, kScheduleGraphWidth, 7, kScheduleBarColour, 0);
    // The thumb covers the window's share of the capacity, not of the count. First 720 and span
    // 360 of 1440 give x 10 + 324 and width 162; the lower limit of 1 keeps a very short window
    // visible.
    FillRectIn(kScheduleGraphX + (kScheduleGraphWidth - 1) * first / capacity, barY,
               std::max((kScheduleGraphWidth - 1) * span / capacity, 1), 7, kScheduleThumbColour, 0);
    const int32_t barX = kScheduleGraphX + kScheduleGraphWidth;
    FillRectIn(barX, kScheduleGraphY, 7, kScheduleGraphHeight, kScheduleBarColour, 0);
    int32_t top = 0;
    int32_t height = 0;
    if (GetValueThumb(top, height)) {
        FillRectIn(barX, top, 7, height, kScheduleThumbColour, 0);
    }
}

// Copies the window and range under the lock, then formats and draws without it. The right label
// is the time of the last position in the window, first + span - 1, even if that measurement has
// not been made yet.
void CScheduleMeasurementRootContainer::DrawTimeAndRangeLabels()
{
    int32_t first = 0;
    int32_t span = 0;
    int32_t top = 0;
    int32_t bottom = 0;
    {
        const std::lock_guard lock(Table().mutex);
        first = Table().first;
        span = Table().span;
        top = Table().top;
        bottom = Table().bottom;
    }
    char text[48];
    const int32_t labelY = kScheduleGraphY + kScheduleGraphHeight + 2;
    FormatScheduleTimeLabel(text, sizeof text, MeasurementTime(first));
    DrawTextInPlain(kScheduleGraphX + 2, labelY, text, 0, SchemeWord(SchemeEntry::ScaleText), kGtColourNone, 5);
    FormatScheduleTimeLabel(text, sizeof text, MeasurementTime(first + span - 1));
    DrawTextInPlain(kScheduleGraphX + kScheduleGraphWidth - 2, labelY, text, 2, SchemeWord(SchemeEntry::ScaleText),
                    kGtColourNone, 5);
    // Table values are thousandths of a dB, so 20000 prints as 20.000dB.
    std::snprintf(text, sizeof text, "%2.03fdB", top / 1000.0);
    DrawTextInPlain(kScheduleGraphX + 2, kScheduleGraphY + 2, text, 0, SchemeWord(SchemeEntry::Text), kGtColourNone, 0);
    std::snprintf(text, sizeof text, "%2.03fdB", bottom / 1000.0);
    DrawTextInPlain(kScheduleGraphX + 2, kScheduleGraphY + kScheduleGraphHeight - 18, text, 0,
                    SchemeWord(SchemeEntry::Text), kGtColourNone, 0);
}

void CScheduleMeasurementRootContainer::DrawCursor()
{
    int32_t cursor = 0;
    int32_t count = 0;
    int32_t value = kNoValue;
    int32_t top = 0;
    int32_t bottom = 0;
    {
        const std::lock_guard lock(Table().mutex);
        const SeriesTable& table = Table();
        cursor = table.cursor;
        count = table.count;
        top = table.top;
        bottom = table.bottom;
        // Both limits matter: the count keeps unfilled entries from being shown, and the array
        // size bounds the index.
        if (cursor < count && cursor < kMaxMeasurements) {
            value = table.words[ShownSeries()][kWordValues + cursor];
        }
    }
    // IndexToColumn locks the table itself, so it is called only after the block above has
    // released the mutex.
    const int32_t x = IndexToColumn(cursor);
    if (x < kScheduleGraphX || x >= kScheduleGraphX + kScheduleGraphWidth) {
        return;
    }
    const uint32_t colour = SchemeWord(SchemeEntry::MarkerLine);
    DrawLineIn(x, kScheduleGraphY, x, kScheduleGraphY + kScheduleGraphHeight - 1, colour, kGtSolidStyle,
               kGtSolidPattern, 0);
    // The vertical line is already drawn, so a position without a value still shows where the
    // cursor is. Equal top and bottom must stop here because their difference is the divisor
    // below.
    if (cursor >= count || value == kNoValue || top == bottom) {
        return;
    }
    // For top 20000, bottom 0 and value 5000 the row is 55 + 15000 * 339 / 20000 = 309. A value
    // outside the shown range is held at the graph's upper or lower edge.
    const int64_t offset = static_cast<int64_t>(top) - value;
    const int32_t row = std::clamp(
        kScheduleGraphY + static_cast<int32_t>(offset * (kScheduleGraphHeight - 1) / (static_cast<int64_t>(top) - bottom)),
        kScheduleGraphY, kScheduleGraphY + kScheduleGraphHeight - 1);
    DrawLineIn(kScheduleGraphX, row, kScheduleGraphX + kScheduleGraphWidth - 1, row, colour, kGtSolidStyle,
               kGtSolidPattern, 0);
}

void CScheduleMeasurementRootContainer::Redraw()
{
    const CInstrumentStatus& status = GetInstrumentStatus();
    if (graphs_[0] != nullptr) {
        SetUpGraphs();
        if (overview_ != nullptr) {
            overview_->SetFillColour(status.IsScheduleMeasurement() && status.IsAveragingRunning()
                                         ? kScheduleBusyOverviewColour
                                         : SchemeWord(SchemeEntry::GraphFill));
        }
    }
    // The graphs have their new data and range by now, and everything painted after this call lies
    // over the children.
    cGTContainer::Redraw();
    const uint32_t textColour = SchemeWord(SchemeEntry::Text);
    char text[96];
    if (graphs_[0] != nullptr) {
        DrawTitle();
    }
    FormatCursorText(text, sizeof text);
    DrawTextInPlain(10, 405, text, 0, textColour, kGtColourNone, 0);
    FormatCursorValueText(text, sizeof text);
    DrawTextInPlain(240, 405, text, 0, SchemeWord(SchemeEntryAfter(SchemeEntry::Trace1, ShownSeries())), kGtColourNone,
                    0);
    FormatEndTimeText(text, sizeof text);
    DrawTextInPlain(660, 405, text, 2, textColour, kGtColourNone, 0);
    CScheduleBaseGram* schedule = settings_ != nullptr ? settings_->GetScheduleGram() : nullptr;
    // -1 stands for no remaining time to show. The restart text appears only between measurements,
    // when the schedule runs but averaging does not.
    const int32_t remaining = schedule != nullptr ? schedule->GetScheduleRemain() : -1;
    if (status.IsScheduleMeasurement() && !status.IsAveragingRunning() && remaining != -1) {
        FormatScheduleRestartText(remaining, text, sizeof text);
        DrawTextInPlain(660, 30, text, 2, textColour, kGtColourNone, 0);
    }
    // Before BuildChildren the text lines above are still drawn, but the bars, labels, cursor and
    // touch keys are left out.
    if (graphs_[0] == nullptr) {
        return;
    }
    DrawScrollBars();
    DrawTimeAndRangeLabels();
    DrawCursor();
    DrawToolTouchKeys(*this, true);
}

void CScheduleMeasurementRootContainer::OnPeriodicUpdate()
{
    if (statusBar_ != nullptr) {
        // The phase changes before the redraw so that the new one shows in the same pass.
        statusBar_->ToggleBlinkPhase();
    }
    Redraw();
}
