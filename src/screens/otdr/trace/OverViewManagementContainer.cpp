/*
 * Draws a small chart of a waveform and turns a touch on it into a new left distance for the trace
 * view. Drawing takes two steps joined by the atomic redraw_ flag: Redraw raises it, and Refresh
 * consumes it and does the work. Refresh looks up the current overview first, FillValues then
 * converts its levels to rows in values_, and DrawMarks adds the lines and the zoom box over the
 * finished chart. values_ holds one entry more than the 120 columns; SampleInto stops at column
 * 119, so the last entry stays at no value.
 */
#include "screens/otdr/trace/OverViewManagementContainer.h"

#include "gfx/PlaneWindowTable.h"
#include "gfx/toolkit/GTTrendGraph.h"
#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/DisplayFunction.h"
#include "platform/status/InstrumentStatus.h"
#include "screens/display/AreaFunctionRead.h"
#include "screens/display/DisplayManager.h"
#include "screens/display/RedrawingContainer.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/display/ScreenServices.h"
#include "screens/otdr/trace/OtdrRootContainer.h"
#include "screens/otdr/trace/WaveManagementContainer.h"
#include "screens/tools/ToolPanelSupport.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformOverview.h"
#include "trace/view/IWaveformViewer.h"

#include <algorithm>

namespace {

constexpr int32_t kOverviewTopLevel = 70000;
constexpr int32_t kOverviewLevelPerRow = 777;
constexpr int32_t kOverviewNoLevel = -1;
constexpr int32_t kOverviewRightAligned = 2;
constexpr int32_t kOverviewRouteFunction = 13;
constexpr int32_t kOverviewDivisions = 8;
constexpr int32_t kOverviewGraphPart = 2;

// Null while there is no OTDR root; the route drawing then uses level offsets of 0.
CWaveManagementContainer* OverviewTracePanel()
{
    COtdrRootContainer* const root = GetDisplayManager().GetOtdrRoot();
    return root != nullptr ? root->GetTracePanel() : nullptr;
}

// Rows computed from real levels already lie within 0-90, so the cap can only act on the no-value
// result.
int32_t OverviewRowOf(int32_t level)
{
    return static_cast<int32_t>(std::min(OverviewLevelToRow(level), double{COverViewManagementContainer::kRows}));
}

} // namespace

// The no-value test must come first, because -1 would otherwise pass as a level at or below 0 and
// give row 90. The division is on integers and drops the fraction: level 35000 gives 35000 / 777 =
// 45, and level 1 gives 69999 / 777 = 90.
double OverviewLevelToRow(int32_t level)
{
    if (level == kOverviewNoLevel) {
        return kGtNoValue;
    }
    if (level >= kOverviewTopLevel) {
        return 0;
    }
    if (level <= 0) {
        return COverViewManagementContainer::kRows;
    }
    return (kOverviewTopLevel - level) / kOverviewLevelPerRow;
}

COverViewManagementContainer::COverViewManagementContainer(int32_t id, int32_t x, int32_t y, int32_t width,
                                                           int32_t height, LabelSet* labels, ColourScheme* scheme,
                                                           cGTContainer* parent)
    : cGTLineChartPanel(id, x, y, width, height, parent), labels_(labels), scheme_(scheme)
{
    values_.fill(kGtNoValue);
    SetPartMouseListener(this, kOverviewGraphPart);
}

GtColourRef COverViewManagementContainer::SchemeRef(SchemeEntry word) const
{
    return scheme_ != nullptr ? scheme_->GetColourRef(word) : nullptr;
}

uint32_t COverViewManagementContainer::SchemeWord(SchemeEntry word) const
{
    return scheme_ != nullptr ? scheme_->GetWord(word) : kGtColourBlack;
}

void COverViewManagementContainer::SetOverviewDefaults()
{
    SetXScaleShown(0);
    SetYScaleShown(0);
    SetYMaximum(kRows);
    SetYMinimum(0);
    SetXSpan(kColumns + 1);
    SetLineColour(SchemeRef(SchemeEntry::Trace1));
    SetFrameColourRef(SchemeRef(SchemeEntry::Outline));
    SetFillColourRef(SchemeRef(SchemeEntry::GraphFill));
    GetGraph()->SetFillColourRef(SchemeRef(SchemeEntry::GraphFill));
    Layout();
    CacheCurrentWaveformOverview();
}

// The pointer is borrowed from the settings container and looked up again on each drawing, so a
// change of the current overview is picked up. It becomes null when there is no container.
IWaveformOverview* COverViewManagementContainer::CacheCurrentWaveformOverview()
{
    const CGram* const gram = GetDisplayManager().GetSettingsContainer();
    overview_ = gram != nullptr ? gram->GetCurrentWaveformOverview() : nullptr;
    return overview_;
}

double COverViewManagementContainer::GetValue(int32_t column) const
{
    return column >= 0 && column <= kColumns ? values_[static_cast<size_t>(column)] : kGtNoValue;
}

// Puts the overview's column 0 at column first of the chart and adds offset to its levels. Columns
// past the copied count are set to no value, which also erases whatever an earlier call left
// there.
void COverViewManagementContainer::SampleInto(IWaveformOverview& overview, int32_t first, int32_t offset)
{
    std::array<int32_t, kColumns> levels{};
    int32_t copied = 0;
    // A failed computation counts as zero copied columns, so the levels array is not used.
    if (!overview.ComputeColumns(levels.data(), kColumns, &copied)) {
        copied = 0;
    }
    for (int32_t column = first; column < kColumns; ++column) {
        const int32_t i = column - first;
        const int32_t level = i < copied ? levels[static_cast<size_t>(i)] : kOverviewNoLevel;
        // The marker is passed on without the offset. With an offset of 500 it would turn into
        // level 499 and be drawn at row 89.
        values_[static_cast<size_t>(column)] =
            OverviewLevelToRow(level == kOverviewNoLevel ? level : level + offset);
    }
}

// Lays the traces of the route into values_ one after another. A false result can leave values_
// partly filled, so the caller has to clear it before drawing anything else.
bool COverViewManagementContainer::FillRouteValues()
{
    const CGram* const gram = GetDisplayManager().GetSettingsContainer();
    if (gram == nullptr) {
        return false;
    }
    const CWaveManagementContainer* const trace = OverviewTracePanel();
    const int32_t count = ReadToolSetting(kAreaAcquisition, AcquisitionFunction::StepCount, 0, true);
    int32_t next = 0;
    for (int32_t n = 0; n < count && next < kColumns; ++n) {
        IWaveformViewer* const viewer = gram->GetWaveformViewerAt(n);
        const IWaveform* const waveform = viewer != nullptr ? viewer->GetWaveform() : nullptr;
        IWaveformOverview* const overview = viewer != nullptr ? viewer->GetWaveformOverview() : nullptr;
        if (waveform == nullptr || !waveform->HasData() || overview == nullptr) {
            return false;
        }
        const int32_t end = overview->GetLastDataColumn();
        if (end < 0) {
            return false;
        }
        // SampleInto writes through to column 119, so a later trace replaces what the earlier ones
        // left from its start column onwards.
        SampleInto(*overview, next, trace != nullptr ? trace->GetTraceLevelOffset(n) : 0);
        next = std::min(end, kColumns - 1);
    }
    return true;
}

// The joined route is tried only in function 13 with the route setting at 1 and no averaging
// running. In other cases, or when a route trace has no data, the chart shows the cached overview
// alone, so CacheCurrentWaveformOverview has to run first.
void COverViewManagementContainer::FillValues()
{
    values_.fill(kGtNoValue);
    const bool route = ReadToolMenuFunction() == kOverviewRouteFunction &&
                       ReadToolSetting(kAreaAcquisition, AcquisitionFunction::Route) == 1 &&
                       !GetInstrumentStatus().IsAveragingRunning();
    IWaveformOverview* const inUse = overview_;
    if (route && FillRouteValues()) {
        overview_ = inUse;
        return;
    }
    overview_ = inUse;
    // Clears the columns a failed route attempt may have written; without a cached overview the
    // chart then stays empty.
    values_.fill(kGtNoValue);
    if (overview_ != nullptr) {
        SampleInto(*overview_, 0, 0);
    }
}

void COverViewManagementContainer::Redraw()
{
    if (IsVisible() != 1) {
        return;
    }
    SetLineColour(SchemeRef(SchemeEntry::Trace1));
    if (GetDisplayManager().ReadSetting(DisplaySetting::OverviewShown) != 0) {
        DrawRectIn(0, 0, GetWidth(), GetHeight(), SchemeWord(SchemeEntry::Outline), kGtSolidStyle, 0);
        redraw_.store(1);
    } else {
        redraw_.store(0);
    }
}

// While the panel is not visible its area is cleared and the request flag is left alone, so a
// pending drawing survives until the panel shows again.
void COverViewManagementContainer::Refresh()
{
    if (IsVisible() != 1) {
        ClearRectIn(0, 0, GetWidth() - 1, GetHeight() - 1);
        return;
    }
    // The exchange reads and clears the flag in one step, so a request raised during the drawing
    // is kept for the next call. The request is used up even when the overview setting is off.
    if (redraw_.exchange(0) == 0 || GetDisplayManager().ReadSetting(DisplaySetting::OverviewShown) == 0) {
        return;
    }
    CacheCurrentWaveformOverview();
    FillValues();
    SetData(values_.data(), kColumns + 1);
    // The qualified call is needed because this class's own Redraw only draws the outline and
    // raises the request. Marks and outline follow so that the chart does not cover them.
    cGTPanel::Redraw();
    DrawMarks();
    DrawRectIn(0, 0, GetWidth(), GetHeight(), SchemeWord(SchemeEntry::Outline), kGtSolidStyle, 0);
}

void COverViewManagementContainer::DrawMarks()
{
    if (overview_ == nullptr) {
        return;
    }
    const uint32_t range = SchemeWord(SchemeEntry::RangeLine);
    const int32_t left = overview_->GetFirstDataColumn();
    const int32_t right = overview_->GetLastDataColumn();
    if (left > 0) {
        DrawLineIn(left, 0, left, kRows, range, kGtSolidStyle, kGtSolidPattern, 0);
    }
    if (right < kColumns - 1) {
        DrawLineIn(right, 0, right, kRows, range, kGtSolidStyle, kGtSolidPattern, 0);
    }
    const CGram* const gram = GetDisplayManager().GetSettingsContainer();
    IWaveformViewer* const viewer = gram != nullptr ? gram->GetCurrentWaveformViewer() : nullptr;
    const IWaveform* const waveform = viewer != nullptr ? viewer->GetWaveform() : nullptr;
    const int32_t marker = overview_->GetCursorColumn();
    if (waveform != nullptr && waveform->HasData() && marker >= 0 && marker <= kColumns) {
        DrawLineIn(marker, 0, marker, kRows, SchemeWord(SchemeEntry::MarkerLine), kGtSolidStyle, kGtSolidPattern, 0);
    }
    const bool shift = GetDisplayManager().ReadSetting(DisplaySetting::ShiftSetting) == 1;
    // A box starting left of the chart is cut at column 0 and is at least one column wide: start
    // -5 and end 30 give left 0 and width 31.
    const int32_t zoomLeft = std::max(overview_->GetZoomBoxStartColumn(), 0);
    const int32_t zoomWidth = std::max(overview_->GetZoomBoxEndColumn() - zoomLeft + 1, 1);
    const int32_t top = OverviewRowOf(ReadToolSetting(kAreaDisplay, DisplayFunction::UpperLevel, 0, true));
    // Multiplying before dividing keeps the precision, and the added 1 keeps the box visible for
    // small divisions. A division of 5000 gives 40000 / 777 = 51, so 52 rows.
    const int32_t rows =
        ReadToolSetting(kAreaDisplay, DisplayFunction::LevelDivision) * kOverviewDivisions / kOverviewLevelPerRow + 1;
    DrawRectIn(zoomLeft, top, zoomWidth, rows, SchemeWord(shift ? SchemeEntry::ShiftWindow : SchemeEntry::ZoomWindow),
               kGtSolidStyle, 0);
    if (shift) {
        DrawTextInPlain(GetWidth() - 1, 0, "Shift", kOverviewRightAligned, SchemeWord(SchemeEntry::ShiftWindow),
                        SchemeWord(SchemeEntry::GraphFill), 0);
    }
}

// Takes the touched x as a fraction of the panel width and makes the same fraction of the trace
// length the new left distance. Both the analysis and the display container get the value, each
// only if present. Releases are ignored.
void COverViewManagementContainer::OnPointer(int32_t x, int32_t /*y*/, int32_t kind)
{
    if (kind == kRootPointerRelease) {
        return;
    }
    const int32_t length = GetDisplayManager().ReadSetting(DisplaySetting::TraceLength);
    // The product is formed in 64 bits because length times x can exceed 32, and the width is held
    // at 1 or more to avoid dividing by zero. A length of 100000 touched at x 30 of 120 gives
    // 25000.
    const int32_t left = static_cast<int32_t>(int64_t{length} * x / std::max(GetWidth(), 1));
    const ScreenServices& services = GetScreenServices();
    if (CGram* const analysis = services.analysisContainer != nullptr ? services.analysisContainer() : nullptr) {
        RunGramAreaFunction(*analysis, kAreaDisplay, DisplayFunction::LeftDistance, left, true);
    }
    if (CGram* const display = GetDisplayManager().GetSettingsContainer()) {
        RunGramAreaFunction(*display, kAreaDisplay, DisplayFunction::LeftDistance, left, true);
    }
    AttachWindow(kRootPlane);
    // Refresh draws nothing without a pending request, so one is raised here to show the moved
    // window at once.
    redraw_.store(1);
    Refresh();
    DetachWindow(kRootPlane);
    ToolSignalWindowTask();
}
