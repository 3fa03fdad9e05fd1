// The trace panel's marks over the traces: the interval start, end and point,
// the schedule-measurement list of levels, the point-marker line and the
// section boundaries of the stepped measurement.

#include "screens/otdr/trace/WaveManagementContainer.h"

#include "gfx/toolkit/GTLabel.h"
#include "params/Gram.h"
#include "screens/panels/MarkerManager.h"
#include "trace/markers/IMarker.h"
#include "trace/markers/IntervalAnalysisMarker.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"

#include <algorithm>
#include <cstdio>

namespace {

// Each drawing method tests its own setting or flag first and returns when its mark is off. Data
// points become columns through the viewer's FindColumnOfPoint, and a mark is drawn on the traces
// only when that reports 1. Icons and schedule images also need the trace's row at the column, and
// share one rule for standing above or below it. The section boundaries are the exception, as they
// come as columns already.
constexpr int32_t kMarksFont = 0;
constexpr int32_t kMarksAlignStart = 0;
constexpr int32_t kMarksAlignCentre = 1;
constexpr int32_t kMarksAlignEnd = 2;
constexpr int32_t kMarksLineTop = 20;
constexpr int32_t kMarksIconSize = 16;
constexpr int32_t kMarksIconAbove = 26;
constexpr int32_t kMarksIconGap = 10;
constexpr int32_t kMarksMenuSchedule = 14;
constexpr int32_t kMarksListInset = 10;
constexpr int32_t kMarksListTop = 10;
constexpr int32_t kMarksListWithMarkers = 100;
constexpr int32_t kMarksListExpanded = 150;
constexpr int32_t kMarksListStep = 20;
constexpr uint32_t kMarksBoundaryEdgeWord = 0x1000F;
constexpr uint32_t kMarksBoundaryWord = 0x10011;
constexpr int32_t kMarksBoundaries = 3;
constexpr std::array<int32_t, 4> kMarksScheduleImages = {20039, 20041, 20043, 20044};
constexpr std::array<int32_t, 6> kMarksListMarkerPoints = {0, 3, 5, 1, 4, 2};
constexpr std::array<int32_t, 3> kMarksExpandedPoints = {0, 4, 5};

// Icon or text top and the line towards the trace row r: above when it fits.
void PlaceWaveMarkBesideTrace(int32_t row, int32_t height, int32_t& top, int32_t& from, int32_t& to)
{
    top = row - kMarksIconGap - height;
    from = row - kMarksIconGap;
    to = row;
    if (top < 0) {
        top = row + kMarksIconGap;
        from = row;
        to = row + kMarksIconGap;
    }
}

} // namespace

// The three formats fill the same eight characters after the colon's spaces for levels under 100
// dB, so the lines of a list keep their columns. Level 12346 gives 12.346, 12.3 or 12.35. The
// width 4 is a minimum, so a five-digit image number is written whole. Text beyond the buffer size
// is cut off.
void FormatScheduleLevelLine(int32_t image, int32_t level, int32_t digits, char* text, size_t size)
{
    const char* format = "@@%4d@@ :   %6.3fdB";
    if (digits == 0) {
        format = "@@%4d@@ :   %4.1f  dB";
    } else if (digits == 1) {
        format = "@@%4d@@ :   %5.2f dB";
    }
    std::snprintf(text, size, format, image, level / 1000.0);
}

void CWaveManagementContainer::DrawMarkAt(int32_t column, const char* text, int32_t bottom)
{
    const uint32_t colour = SchemeWord(SchemeEntry::TraceMarks);
    DrawTextIn(column, 0, text, kMarksAlignCentre, kMarksAlignStart, colour, kGtColourNone, kMarksFont);
    // The line starts at row 20 to leave the top of the panel to the letter.
    DrawLineIn(column, kMarksLineTop, column, bottom, colour, 0, 0, 0);
}

void CWaveManagementContainer::DrawPointIcon(int32_t column)
{
    const int32_t row = GetTraceValueAtPixel(column);
    // A negative row means the trace shows nothing at this column, so there is nothing for the
    // icon to point at.
    if (row < 0) {
        return;
    }
    int32_t top = 0;
    int32_t from = 0;
    int32_t to = 0;
    PlaceWaveMarkBesideTrace(row, kMarksIconSize, top, from, to);
    const bool alternate = CMarkerManager::UsesAlternateIcons(ReadSetting(TracePanelSetting::IconColouring));
    PutImageIn(column - kMarksIconSize / 2, top, kMarksIconSize, kMarksIconSize, MarkerPointIcon(alternate));
    DrawLineIn(column, from, column, to, SchemeWord(SchemeEntry::PanelText), 0, 0, 0);
    // The icon is centred, so near an edge part of it lies outside: column 3 starts at -5. Its
    // extent is passed on for the panel's overflow word.
    NoteClipping(column - kMarksIconSize / 2, kMarksIconSize);
}

void CWaveManagementContainer::DrawIntervalMarks()
{
    CIntervalAnalysisMarker* interval = gram_ != nullptr ? gram_->GetCurrentIntervalMarker() : nullptr;
    if (intervalMarks_ == 0 || interval == nullptr || viewer_ == nullptr) {
        return;
    }
    const int32_t ends[2] = {interval->GetStart(), interval->GetEnd()};
    const char* const texts[2] = {" S ", " E "};
    for (int32_t i = 0; i < 2; ++i) {
        int32_t where = 0;
        // An unset end is negative and skips the lookup; where then keeps its 0 and the mark is
        // left out. It is declared inside the loop so that the start's result can't carry over to
        // the end.
        const int32_t column = ends[i] >= 0 ? viewer_->FindColumnOfPoint(ends[i], where) : -1;
        if (where == 1) {
            DrawMarkAt(column, texts[i], GetHeight());
        }
    }
    if (interval->HasOrigin()) {
        int32_t where = 0;
        const int32_t column = viewer_->FindColumnOfPoint(interval->GetOrigin(), where);
        if (where == 1) {
            DrawPointIcon(column);
        }
    }
}

void CWaveManagementContainer::DrawScheduleTraceList()
{
    if (ReadSetting(TracePanelSetting::MenuFunction) != kMarksMenuSchedule || viewer_ == nullptr) {
        return;
    }
    IWaveform* trace = viewer_->GetWaveform();
    IMarker* marker = viewer_->GetMarker();
    // Gives false without a marker, so callers need no null test of their own.
    auto anySet = [marker](const auto& points) {
        for (const int32_t point : points) {
            if (marker != nullptr && marker->IsMarkerPointSet(point)) {
                return true;
            }
        }
        return false;
    };
    const int32_t x = GetWidth() - kMarksListInset;
    int32_t y = kMarksListTop;
    // The list starts lower when marker values may occupy the corner: at 100 with any marker point
    // set, at 150 in the expanded view with point 3 and one of 0, 4 or 5 set, else at 10. With
    // marker information on, the expanded view is not considered, even when no point is set.
    if (ReadSetting(TracePanelSetting::MarkerInformation) == 1) {
        if (anySet(kMarksListMarkerPoints)) {
            y = kMarksListWithMarkers;
        }
    } else if (ReadSetting(TracePanelSetting::WaveExpand) == 1 && marker != nullptr && marker->IsMarkerPointSet(3) &&
               anySet(kMarksExpandedPoints)) {
        y = kMarksListExpanded;
    }
    const uint32_t colour = SchemeWord(SchemeEntry::PanelText);
    const int32_t digits = ReadSetting(TracePanelSetting::LossDigits);
    for (int32_t i = 0; i < static_cast<int32_t>(kMarksScheduleImages.size()); ++i) {
        // Adding i to the first setting relies on SchedulePoint0 to SchedulePoint3 staying
        // consecutive in the enum.
        const int32_t point = ReadSetting(static_cast<TracePanelSetting>(
            static_cast<int32_t>(TracePanelSetting::SchedulePoint0) + i));
        // The point is a sample index and may be unset or beyond the current trace's data, so it
        // is checked before GetDataPoint. A skipped point takes no line and the later ones move
        // up.
        if (point < 0 || trace == nullptr || !trace->HasData() || point >= trace->GetDataPointCount()) {
            continue;
        }
        const int32_t image = kMarksScheduleImages[static_cast<size_t>(i)];
        char text[48] = {};
        FormatScheduleLevelLine(image, trace->GetDataPoint(point), digits, text, sizeof text);
        DrawTextIn(x, y, text, kMarksAlignEnd, kMarksAlignStart, colour, kGtColourNone, kMarksFont);
        // Advances before the visibility test below, so a point scrolled out of the view keeps its
        // line in the list and only loses its image on the trace.
        y += kMarksListStep;
        int32_t where = 0;
        const int32_t column = viewer_->FindColumnOfPoint(point, where);
        const int32_t row = where == 1 ? GetTraceValueAtPixel(column) : -1;
        if (row < 0) {
            continue;
        }
        std::snprintf(text, sizeof text, "@@%4d@@", image);
        int32_t w = 0;
        int32_t h = 0;
        // The image's size is measured because the text is drawn from its left edge: half the
        // width centres it on the column, and the height decides whether it fits above the trace.
        MeasureTextExtent(text, kMarksFont, &w, &h);
        int32_t top = 0;
        int32_t from = 0;
        int32_t to = 0;
        PlaceWaveMarkBesideTrace(row, h, top, from, to);
        DrawTextIn(column - w / 2, top, text, kMarksAlignStart, kMarksAlignStart, colour, kGtColourNone, kMarksFont);
        DrawLineIn(column, from, column, to, colour, 0, 0, 0);
    }
}

void CWaveManagementContainer::DrawPointMarkerLine()
{
    if (ReadSetting(TracePanelSetting::PointMarkerLine) == 0 || viewer_ == nullptr) {
        return;
    }
    int32_t where = 0;
    // The line follows the cursor's data point rather than a stored column, so it is found anew
    // for the view in use.
    const int32_t column = viewer_->FindColumnOfPoint(viewer_->GetCursorPoint(), where);
    if (where == 1 && column >= 0 && column < GetWidth()) {
        DrawLineIn(column, 1, column, GetHeight() - 1, SchemeWord(SchemeEntry::PointLine), 0, 0, 0);
    }
}

void CWaveManagementContainer::DrawSectionBoundaries()
{
    if (!IsSteppedMeasurement()) {
        return;
    }
    // There is one boundary fewer than steps, at most three: 3 steps give boundaries 0 and 1, and
    // a count of 0 or 1 leaves the loop unentered.
    const int32_t count = std::min(ReadSetting(TracePanelSetting::StepCount) - 1, kMarksBoundaries);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t a = SectionBoundaryOf(i);
        // Skips a boundary that is unset (-1) or outside the panel, without ending the loop, since
        // later ones may still be visible.
        if (a < 0 || a >= GetWidth()) {
            continue;
        }
        // Each boundary is three pixels wide, the middle column in one colour between two edge
        // columns in another.
        DrawLineIn(a - 1, 0, a - 1, GetHeight() - 1, kMarksBoundaryEdgeWord, 0, 0, 0);
        DrawLineIn(a, 0, a, GetHeight() - 1, kMarksBoundaryWord, 0, 0, 0);
        DrawLineIn(a + 1, 0, a + 1, GetHeight() - 1, kMarksBoundaryEdgeWord, 0, 0, 0);
    }
}
