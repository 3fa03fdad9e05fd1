/*
 * Draws a marker over the trace panel. A draw pass fetches the colours, turns the marker's sample
 * indexes into columns and trace rows, writes the value rows, paints the symbols and ends with the
 * approximation lines. The steps share state: placing leaves position and visibility in the symbol
 * labels and the side in below_, and the symbol step reads these and hides the labels again. The
 * two derived managers supply the marker, which is not owned here, and the tables that map a row
 * to a marker point and a label item. BuildLabels has to run before the first draw, which does
 * nothing without labels.
 */
#include "screens/panels/MarkerManager.h"

#include "gfx/DisplaySurfaces.h"
#include "params/Gram.h"
#include "platform/messages/MessageIds.h"
#include "platform/values/MeasurementMath.h"
#include "platform/values/ValueConversions.h"
#include "screens/display/ScreenServices.h"
#include "screens/panels/ApproximationLineClip.h"
#include "trace/markers/EventListDistanceReference.h"
#include "trace/markers/IEventList.h"
#include "screens/display/DisplayManager.h"
#include "screens/display/OverlayCursor.h"
#include "screens/otdr/trace/WaveManagementContainer.h"
#include "trace/markers/IMarker.h"
#include "trace/model/IWaveform.h"
#include "trace/view/IWaveformViewer.h"
#include "trace/markers/StandardEventMarker.h"

#include <algorithm>

using namespace lumidoc::message_ids;

namespace {

constexpr uint32_t kMarkerHighlightWord = 0x1000f;
constexpr int32_t kMarkerSymbolSize = 16;
constexpr int32_t kMarkerAbove = 26;
constexpr int32_t kMarkerBelow = 10;
constexpr int32_t kMarkerLetterTop = 16;
constexpr int32_t kMarkerSplicePointMode = 1;
constexpr int32_t kMarkerTwoPointMode = 2;
constexpr int32_t kMarkerValueKind = 1;
constexpr int32_t kMarkerUnitKind = 3;
constexpr uint8_t kMarkerIconIndex = 215;
constexpr uint8_t kMarkerAlternateIconIndex = 0;
constexpr int32_t kMarkerEventModeRows = 5;
constexpr int32_t kMarkerEventRows = 4;
constexpr int32_t kMarkerTolerance = 500;
constexpr int32_t kMarkerLineStartPoint = 0;
constexpr int32_t kMarkerLineEventPoint = 3;
constexpr int32_t kMarkerLineEndPoint = 5;

// Message ids of the row texts per mode (0 = empty).
constexpr std::array<std::array<int32_t, kMarkerRows>, 3> kMarkerRowTexts = {{
    {kMsgPointFirst, kMsgPointSecond, kMsgPointThird, kMsgY2, kMsgY3, kMsgY1},
    {kMsgLetterLowerN, kMsgLetterE, kMsgLetterLowerF, kMsgLetterF, kMsgLetterN, 0},
    {kMsgPreset1, kMsgPreset2, 0, 0, 0, 0},
}};
// Indexed by the drawn mode, so MarkerMode has to stay within 0 to 2.
constexpr std::array<int32_t, 3> kMarkerSymbolWidths = {16, 8, 16};
// The items of a plain value row: caption, colon, value and unit. They stand end to end, 24 + 16 +
// 88 + 16 = 144 pixels, so a changed width means moving the offsets after it.
constexpr std::array<int32_t, 4> kMarkerItemOffsets = {0, 24, 40, 128};
constexpr std::array<int32_t, 4> kMarkerItemWidths = {24, 16, 88, 16};
// The A-B loss row has a wider caption and spans 148 + 16 = 164 pixels, 20 more than a plain row,
// and kLossRowGap exceeds kValueGap by the same 20. With a 144-pixel row 0 on a 640-pixel panel
// the loss row starts at 640 - 144 - 50 = 446 and ends at 610, where a plain row starting at 466
// ends too.
constexpr std::array<int32_t, 4> kMarkerLossItemOffsets = {0, 44, 76, 148};
constexpr std::array<int32_t, 4> kMarkerLossItemWidths = {44, 16, 88, 16};
constexpr int32_t kMarkerLossRow = 2;
constexpr int32_t kMarkerDistanceRow = 3;
constexpr int32_t kMarkerLossItem = 46;
constexpr int32_t kMarkerDistanceItem = 45;

// The point and item tables are read with the same row number and have to stay parallel: row 1 of
// the free marker shows point 3 with label item 40.
constexpr std::array<int32_t, kMarkerRows> kFreeMarkerPoints = {0, 3, 5, 4, 2, 1};
constexpr std::array<int32_t, kMarkerRows> kFreeMarkerItems = {39, 40, 41, 43, 44, 42};
// The last 0 in both event tables is filler: the event manager draws four or five rows, so its
// loops stop before row 5.
constexpr std::array<int32_t, kMarkerRows> kEventMarkerPoints = {0, 3, 5, 4, 2, 0};
constexpr std::array<int32_t, kMarkerRows> kEventMarkerItems = {61, 52, 62, 63, 64, 0};

// A ring of 16 x 16 palette pixels in one colouring.
std::array<uint8_t, kMarkerSymbolSize * kMarkerSymbolSize> MakeMarkerRing(uint8_t index)
{
    std::array<uint8_t, kMarkerSymbolSize * kMarkerSymbolSize> pixels{};
    for (int32_t y = 0; y < kMarkerSymbolSize; ++y) {
        for (int32_t x = 0; x < kMarkerSymbolSize; ++x) {
            // Coordinates are doubled so that the centre, which lies between pixels 7 and 8, needs
            // no fractions. The bounds 144 and 225 are 12 and 15 squared, a ring from 6 to 7.5
            // pixels in radius. On row 7, x = 1 gives 169 + 1 = 170 and is painted; x = 0 gives
            // 226 and x = 2 gives 122, and both stay transparent.
            const int32_t dx = 2 * x - 15;
            const int32_t dy = 2 * y - 15;
            const int32_t r2 = dx * dx + dy * dy;
            pixels[static_cast<size_t>(y * kMarkerSymbolSize + x)] =
                r2 >= 144 && r2 <= 225 ? index : kTransparentColour;
        }
    }
    return pixels;
}

void LayOutMarkerRow(cGTLumpLabelSet& row, int32_t x0, const std::array<int32_t, 4>& offsets = kMarkerItemOffsets,
                     const std::array<int32_t, 4>& widths = kMarkerItemWidths)
{
    for (size_t i = 0; i < offsets.size(); ++i) {
        row.SetItemX(static_cast<int32_t>(i), x0 + offsets[i]);
        row.SetItemWidth(static_cast<int32_t>(i), widths[i]);
    }
}

// Value (kind 1) and unit (kind 3) of a label item into items 2 and 3.
void FillMarkerRowValue(LabelSet& labels, int32_t item, cGTLumpLabelSet& row)
{
    // Both callers run SetLabelItemFromLayout on the item first; this step only reads the finished
    // texts out of the label set.
    char text[kGtTitleBytes] = {};
    GetLabelText(labels, item, kMarkerValueKind, text, sizeof text);
    row.SetItemText(2, text);
    GetLabelText(labels, item, kMarkerUnitKind, text, sizeof text);
    row.SetItemText(3, text);
}

} // namespace

// Both rings are made at the first call and kept in static storage, so the pointer stays valid and
// must not be freed. It leads to 256 palette bytes, row after row; MarkerSectionIcons.cpp reads
// them with the same row length of 16.
const uint8_t* MarkerPointIcon(bool alternate)
{
    static const auto kIcon = MakeMarkerRing(kMarkerIconIndex);
    static const auto kAlternate = MakeMarkerRing(kMarkerAlternateIconIndex);
    return alternate ? kAlternate.data() : kIcon.data();
}

// Trace row 26 still gives a symbol at y = 0 above the trace; row 25 would give -1, so the symbol
// goes to 35 with the flag set. MarkerStemRows undoes this sum, so both have to use the same two
// distances.
MarkerSymbolPlace PlaceMarkerSymbol(int32_t traceRow)
{
    if (traceRow - kMarkerAbove < 0) {
        return {traceRow + kMarkerBelow, 1};
    }
    return {traceRow - kMarkerAbove, 0};
}

// Recovers the trace row from the symbol's y. For trace row 100 the icon is at 74 and the stem
// runs from its lower edge, 90, to 100; for trace row 20 the icon is at 30 and the stem runs from
// 20 to 30.
void MarkerStemRows(int32_t y, uint8_t below, int32_t& from, int32_t& to)
{
    if (below != 0) {
        from = y - kMarkerBelow;
        to = y;
    } else {
        from = y + kMarkerSymbolSize;
        to = y + kMarkerAbove;
    }
}

// The result indexes three-entry tables, so negative values are folded to 0 as well. The two-point
// flag is tested first and wins over the stored mode.
int32_t EffectiveMarkerMode(int32_t mode, uint8_t twoPoint)
{
    if (twoPoint != 0) {
        return kMarkerTwoPointMode;
    }
    return mode >= 0 && mode <= kMarkerTwoPointMode ? mode : 0;
}

CMarkerManager::CMarkerManager(CWaveManagementContainer* panel, LabelSet* labels, ColourScheme* scheme)
    : panel_(panel), labels_(labels), scheme_(scheme)
{
}

int32_t CMarkerManager::MarkerMode() const
{
    return EffectiveMarkerMode(panel_ != nullptr ? panel_->ReadSetting(TracePanelSetting::MarkerMode) : 0, twoPoint_);
}

// Gives -1 while no table is set and for a row outside 0 to 5.
int32_t CMarkerManager::GetPointOfRow(int32_t row) const
{
    return pointTable_ != nullptr && row >= 0 && row < kMarkerRows ? (*pointTable_)[static_cast<size_t>(row)] : -1;
}

bool CMarkerManager::IsHighlighted(int32_t row) const
{
    return row >= 0 && row < kMarkerRows && highlights_[static_cast<size_t>(row)] != 0;
}

// Clearing comes first, so at most one row is highlighted afterwards, and a row outside 0 to 5
// switches them all off.
void CMarkerManager::SetHighlight(int32_t row, uint8_t value)
{
    highlights_.fill(0);
    if (row >= 0 && row < kMarkerRows) {
        highlights_[static_cast<size_t>(row)] = value;
    }
    if (value == 1) {
        ArmOverlayCursorHighlight();
    }
}

cGTTitleLabel* CMarkerManager::GetSymbol(int32_t row) const
{
    return row >= 0 && row < kMarkerRows ? symbols_[static_cast<size_t>(row)].get() : nullptr;
}

cGTLumpLabelSet* CMarkerManager::GetRow(int32_t row) const
{
    return row >= 0 && row < kMarkerRows ? rows_[static_cast<size_t>(row)].get() : nullptr;
}

// The side found when the symbol was last placed. A point that has since left the view keeps its
// old value, so the flag means something only for a symbol that PlaceSymbols has just made
// visible.
uint8_t CMarkerManager::IsSymbolBelow(int32_t row) const
{
    return row >= 0 && row < kMarkerRows ? below_[static_cast<size_t>(row)] : 0;
}

// The labels are built once; a later call returns at the first check. The symbol texts are
// therefore those of the mode in force at that first call, while DrawValueRows looks the row
// captions up again on each pass.
void CMarkerManager::BuildLabels()
{
    if (symbols_[0] != nullptr) {
        return;
    }
    const int32_t mode = MarkerMode();
    for (int32_t n = 0; n < kMarkerRows; ++n) {
        auto symbol =
            std::make_unique<cGTTitleLabel>(labelIdBase_ + n, 0, 0, kMarkerSymbolSize, kMarkerSymbolSize, panel_);
        char text[kGtTitleBytes] = {};
        const int32_t message = kMarkerRowTexts[static_cast<size_t>(mode)][static_cast<size_t>(n)];
        if (message != 0) {
            GetMessageTextById(message, text, sizeof text);
        }
        symbol->SetText(text);
        // Hidden until PlaceSymbols finds a place for it, since x and y are still 0.
        symbol->SetVisible(0);
        // The rows take the six ids after the symbols: symbol 1 of the free manager has id 1 and
        // its row 1 + 6 = 7, in the event manager 13 and 19. The x is provisional, as
        // DrawValueRows moves the row towards the right edge.
        auto row = std::make_unique<cGTLumpLabelSet>(labelIdBase_ + n + kMarkerRows, kRowX, 1 + kRowHeight * n, 8, kRowHeight,
                                                     panel_);
        LayOutMarkerRow(*row, kRowX);
        row->SetItemText(1, ":");
        symbols_[static_cast<size_t>(n)] = std::move(symbol);
        rows_[static_cast<size_t>(n)] = std::move(row);
    }
}

// PlaceSymbols has to come before DrawSymbols, which uses up the positions it sets. The checks
// here also serve the steps below, which use panel_ and the labels without testing them again.
void CMarkerManager::Draw()
{
    if (mode_ == 0 || symbols_[0] == nullptr || panel_ == nullptr) {
        return;
    }
    ApplyColours();
    PlaceSymbols();
    DrawValueRows();
    DrawSymbols();
    DrawApproximationLines();
}

// Without a scheme the labels keep their colours and the two line colours stay null, which
// DrawLines turns into kGtColourNone.
void CMarkerManager::ApplyColours()
{
    if (scheme_ == nullptr) {
        return;
    }
    for (int32_t n = 0; n < kMarkerRows; ++n) {
        symbols_[static_cast<size_t>(n)]->SetFillColourRef(scheme_->GetColourRef(SchemeEntry::GraphFill));
        rows_[static_cast<size_t>(n)]->SetAllItemsColourScheme(scheme_->GetColourRef(SchemeEntry::GraphFill));
        rows_[static_cast<size_t>(n)]->SetAllItemsTextColourRef(scheme_->GetColourRef(SchemeEntry::PanelText));
    }
    approximationColour_ = scheme_->GetColourRef(SchemeEntry::ApproximationLine);
    toleranceColour_ = scheme_->GetColourRef(SchemeEntry::ToleranceLine);
}

// The viewer turns a sample index into a column and the panel turns the column into a trace row.
// Hiding the symbol first means that each early exit leaves it undrawn: point not set, no trace
// data, no column with status 1, or no trace value there.
void CMarkerManager::PlaceSymbols()
{
    IWaveformViewer* viewer = panel_->GetWaveformViewer();
    IWaveform* trace = viewer != nullptr ? viewer->GetWaveform() : nullptr;
    for (int32_t n = 0; n < pointCount_; ++n) {
        cGTTitleLabel& symbol = *symbols_[static_cast<size_t>(n)];
        symbol.SetVisible(0);
        const int32_t point = GetPointOfRow(n);
        if (marker_ == nullptr || !marker_->IsMarkerPointSet(point) || trace == nullptr || !trace->HasData()) {
            continue;
        }
        int32_t where = 0;
        const int32_t column = viewer->FindColumnOfPoint(marker_->GetMarkerPoint(point), where);
        if (where != 1 || column < 0) {
            continue;
        }
        // This x is the point's own column, not the icon's left edge; DrawSymbols needs it for the
        // lines and does the centring itself.
        symbol.SetX(column);
        const int32_t traceRow = panel_->GetTraceValueAtPixel(column);
        if (traceRow == -1) {
            continue;
        }
        const MarkerSymbolPlace place = PlaceMarkerSymbol(traceRow);
        below_[static_cast<size_t>(n)] = place.below;
        symbol.SetY(place.y);
        symbol.SetVisible(1);
    }
}

// The values are left out only when the marker information setting is off and the plain trace view
// is showing; in other views the setting has no effect.
void CMarkerManager::DrawValueRows()
{
    const int32_t mode = MarkerMode();
    if (panel_->ReadSetting(TracePanelSetting::MarkerInformation) == 0 && GetDisplayManager().IsPlainTraceView()) {
        return;
    }
    for (int32_t n = 0; n < pointCount_; ++n) {
        if (marker_ == nullptr || !marker_->IsMarkerPointSet(GetPointOfRow(n)) || labels_ == nullptr ||
            labelItems_ == nullptr) {
            continue;
        }
        cGTLumpLabelSet& row = *rows_[static_cast<size_t>(n)];
        const int32_t item = (*labelItems_)[static_cast<size_t>(n)];
        SetLabelItemFromLayout(*labels_, item, eventIndex_);
        LayOutMarkerRow(row, MarkerValueRowX(panel_->GetWidth(), row.GetTotalWidth(), kValueGap));
        char text[kGtTitleBytes] = {};
        const int32_t message = kMarkerRowTexts[static_cast<size_t>(mode)][static_cast<size_t>(n)];
        if (message != 0) {
            GetMessageTextById(message, text, sizeof text);
        }
        row.SetItemText(0, text);
        FillMarkerRowValue(*labels_, item, row);
        row.Redraw();
    }
    // Row 0 supplies the width below because row 2 may still have had the wider loss layout when
    // the loop measured it.
    if (twoPoint_ == 0) {
        // Rows 2 and 3 back to the plain layout after the A-B rows.
        const int32_t x0 = MarkerValueRowX(panel_->GetWidth(), rows_[0]->GetTotalWidth(), kValueGap);
        cGTLumpLabelSet& loss = *rows_[kMarkerLossRow];
        LayOutMarkerRow(loss, x0);
        // DrawTwoPointRows empties the caption and the colon of this row; the loop above restores
        // the caption but not the colon.
        rows_[kMarkerDistanceRow]->SetItemText(1, ":");
        if (marker_ != nullptr && marker_->IsMarkerPointSet(GetPointOfRow(kMarkerLossRow))) {
            loss.Redraw();
        }
        if (marker_ != nullptr && marker_->IsMarkerPointSet(GetPointOfRow(kMarkerDistanceRow))) {
            rows_[kMarkerDistanceRow]->Redraw();
        }
        return;
    }
    DrawTwoPointRows();
}

void CMarkerManager::DrawTwoPointRows()
{
    // Rows 0 and 1 stand for A and B, so unless both points are set there is no section to measure
    // and neither row is drawn.
    if (marker_ == nullptr || labels_ == nullptr || !marker_->IsMarkerPointSet(GetPointOfRow(0)) ||
        !marker_->IsMarkerPointSet(GetPointOfRow(1))) {
        return;
    }
    const int32_t width = panel_->GetWidth();
    cGTLumpLabelSet& loss = *rows_[kMarkerLossRow];
    cGTLumpLabelSet& distance = *rows_[kMarkerDistanceRow];
    // Measured from row 0, since the loss row's own width changes with this layout and its start
    // could shift from one pass to the next.
    LayOutMarkerRow(loss, MarkerValueRowX(width, rows_[0]->GetTotalWidth(), kLossRowGap), kMarkerLossItemOffsets,
                    kMarkerLossItemWidths);
    LayOutMarkerRow(distance, MarkerValueRowX(width, distance.GetTotalWidth(), kValueGap));
    char text[kGtTitleBytes] = {};
    GetMessageTextById(kMsgMarkerLoss, text, sizeof text);
    loss.SetItemText(0, text);
    SetLabelItemFromLayout(*labels_, kMarkerLossItem, 0);
    FillMarkerRowValue(*labels_, kMarkerLossItem, loss);
    loss.Redraw();
    distance.SetItemText(0, "");
    distance.SetItemText(1, "");
    SetLabelItemFromLayout(*labels_, kMarkerDistanceItem, 0);
    FillMarkerRowValue(*labels_, kMarkerDistanceItem, distance);
    distance.Redraw();
}

// Works only on symbols that PlaceSymbols made visible and hides each one after drawing. This
// keeps a second call, or a later rise in the point count, from painting a symbol at an x already
// moved by the centring.
void CMarkerManager::DrawSymbols()
{
    const int32_t mode = MarkerMode();
    const int32_t width = kMarkerSymbolWidths[static_cast<size_t>(mode)];
    const uint32_t textWord = scheme_ != nullptr ? scheme_->GetWord(SchemeEntry::PanelText) : kGtColourNone;
    const bool alternate = UsesAlternateIcons(panel_->ReadSetting(TracePanelSetting::IconColouring));
    for (int32_t n = 0; n < kMarkerRows; ++n) {
        symbols_[static_cast<size_t>(n)]->SetWidth(width);
    }
    for (int32_t n = 0; n < pointCount_; ++n) {
        cGTTitleLabel& symbol = *symbols_[static_cast<size_t>(n)];
        if (symbol.IsVisible() == 0) {
            continue;
        }
        const int32_t x = symbol.GetX();
        const int32_t y = symbol.GetY();
        if (mode == kMarkerSplicePointMode) {
            // Mode 1 draws a vertical line from row 16 to the panel's height with the letter above
            // it. For column 100 the 8-pixel letter starts at 100 - 4 = 96.
            panel_->DrawLineIn(x, kMarkerLetterTop, x, panel_->GetHeight(), textWord, 0, 0, 0);
            symbol.SetX(x - width / 2);
            symbol.SetY(1);
            symbol.Redraw();
        } else {
            // The highlight line goes first so that the icon and stem are painted over it.
            if (IsHighlighted(n)) {
                panel_->DrawLineIn(x, 0, x, panel_->GetHeight(), kMarkerHighlightWord, 0, 0, 0);
            }
            symbol.SetX(x - kMarkerSymbolSize / 2);
            panel_->PutImageIn(x - kMarkerSymbolSize / 2, y, kMarkerSymbolSize, kMarkerSymbolSize,
                               MarkerPointIcon(alternate));
            int32_t from = 0;
            int32_t to = 0;
            MarkerStemRows(y, below_[static_cast<size_t>(n)], from, to);
            panel_->DrawLineIn(x, from, x, to, textWord, 0, 0, 0);
        }
        symbol.SetVisible(0);
        panel_->NoteClipping(x, kMarkerSymbolSize);
    }
}

// Side 0 is the left line and side 1 the right. A side without a drawable line is skipped and the
// other is still drawn.
void CMarkerManager::DrawLines(int32_t levelOffset, GtColourRef colour)
{
    const uint32_t word = colour != nullptr ? *colour : kGtColourNone;
    for (int32_t side = 0; side < 2; ++side) {
        std::array<int32_t, 4> points{};
        if (GetApproximationLine(side, levelOffset, points)) {
            panel_->DrawLineIn(points[0], points[1], points[2], points[3], word, 0, 0, 0);
        }
    }
}

// The panel's byte has to be exactly 1. The tolerance lines depend on the same two conditions, as
// they are drawn from here.
void CMarkerManager::DrawApproximationLines()
{
    if (panel_->AreMarkerLinesEnabled() != 1 || panel_->ReadSetting(TracePanelSetting::ApproximationLines) == 0) {
        return;
    }
    DrawLines(0, approximationColour_);
    DrawToleranceLines();
}

// Either condition is enough. Both lines go through GetApproximationLine again with a shifted
// level, so each is clipped on its own rather than copied from the main line.
void CMarkerManager::DrawToleranceLines()
{
    if (!ScreenIsMonitorStateOn() && !ScreenIsFactoryModel()) {
        return;
    }
    DrawLines(kMarkerTolerance, toleranceColour_);
    DrawLines(-kMarkerTolerance, toleranceColour_);
}

// Without an event list, distances count from position 0, and a negative reference is raised to 0.
// GetPointDistance and ColumnOfDistance both use this value, so a distance turned back into a
// column starts from the same origin.
int32_t CMarkerManager::ReferencePosition() const
{
    CGram* gram = panel_->GetSettingsContainer();
    IEventList* list = gram != nullptr ? gram->GetCurrentEventList() : nullptr;
    if (list == nullptr) {
        return 0;
    }
    const CEventListDistanceReference reference(list);
    return std::max(lumidoc::values::GetDistanceReferencePosition(
                        &reference, panel_->ReadSetting(TracePanelSetting::AcquisitionOffset),
                        panel_->ReadSetting(TracePanelSetting::SampleStep)),
                    0);
}

// Goes from sample index to position and from there to a distance from the reference. An unset
// point becomes index -1, so one test catches unset points and negative indexes alike.
int32_t CMarkerManager::GetPointDistance(int32_t point) const
{
    const int32_t index = marker_ != nullptr && marker_->IsMarkerPointSet(point) ? marker_->GetMarkerPoint(point) : -1;
    if (index < 0) {
        return -1;
    }
    const int32_t position = lumidoc::values::SampleIndexToPosition(
        panel_->ReadSetting(TracePanelSetting::AcquisitionOffset), panel_->ReadSetting(TracePanelSetting::SampleStep),
        index);
    if (position < 0) {
        return -1;
    }
    return lumidoc::values::PositionSpanToDistanceRounded(
        position, ReferencePosition(), panel_->ReadSetting(TracePanelSetting::GroupIndex),
        panel_->ReadSetting(TracePanelSetting::DistanceUnit), panel_->ReadSetting(TracePanelSetting::DistanceDigits));
}

// The way back from GetPointDistance: distance to position, to sample index, to column, with the
// same settings. The viewer's status is dropped; a missing viewer or a negative index gives -1.
int32_t CMarkerManager::ColumnOfDistance(double distance) const
{
    IWaveformViewer* viewer = panel_->GetWaveformViewer();
    const int32_t position = lumidoc::values::DistanceToPosition(distance, ReferencePosition(),
                                                                 panel_->ReadSetting(TracePanelSetting::GroupIndex),
                                                                 panel_->ReadSetting(TracePanelSetting::DistanceUnit));
    const int32_t index = lumidoc::values::PositionToSampleIndex(
        panel_->ReadSetting(TracePanelSetting::AcquisitionOffset), panel_->ReadSetting(TracePanelSetting::SampleStep),
        position);
    int32_t where = 0;
    return viewer != nullptr && index >= 0 ? viewer->FindColumnOfPoint(index, where) : -1;
}

// Gathers both ends of the line as distance, level, column and status and leaves the clipping to
// ClipApproximationLine. The left line runs from point 0 to point 3, the right one from point 3 to
// point 5. DrawLines uses the points only when the result is true.
bool CMarkerManager::GetApproximationLine(int32_t side, int32_t levelOffset, std::array<int32_t, 4>& points) const
{
    IWaveformViewer* viewer = panel_->GetWaveformViewer();
    if (marker_ == nullptr || viewer == nullptr) {
        return false;
    }
    const int32_t method = marker_->GetApproximationMethod();
    int32_t i0 = -1;
    int32_t i1 = -1;
    double l0 = 0;
    double l1 = 0;
    const bool line = side == 0 ? marker_->GetLeftLine(method, i0, l0, i1, l1)
                                : marker_->GetRightLine(method, i0, l0, i1, l1);
    if (!line) {
        return false;
    }
    const int32_t digits = panel_->ReadSetting(TracePanelSetting::LossDigits);
    // Adding the current trace's own offset keeps the line on a trace that is drawn shifted. With
    // a trace offset of 200 and a tolerance of 500, an end at 12 dB becomes 12000 + 200 + 500 =
    // 12700.
    const int32_t offset =
        panel_->GetTraceLevelOffset(panel_->ReadSetting(TracePanelSetting::CurrentTrace)) + levelOffset;
    ApproximationLineEnd first;
    ApproximationLineEnd second;
    first.distance = GetPointDistance(side == 0 ? kMarkerLineStartPoint : kMarkerLineEventPoint);
    second.distance = GetPointDistance(side == 0 ? kMarkerLineEventPoint : kMarkerLineEndPoint);
    first.level = lumidoc::values::ToMilliRounded(l0, digits) + offset;
    second.level = lumidoc::values::ToMilliRounded(l1, digits) + offset;
    first.column = viewer->FindColumnOfPoint(i0, first.status);
    second.column = viewer->FindColumnOfPoint(i1, second.status);
    ApproximationView view;
    view.top = panel_->ReadSetting(TracePanelSetting::TopLevel);
    view.span = panel_->GetLevelSpan();
    view.width = panel_->GetWidth();
    view.height = panel_->GetHeight();
    view.leftDistance = panel_->ReadSetting(TracePanelSetting::LeftDistance);
    view.rightDistance = panel_->ReadSetting(TracePanelSetting::RightDistance);
    // The lambda captures nothing; the manager reaches it through the context argument, which is
    // the this pointer passed to ClipApproximationLine below.
    const ApproximationColumnLookup lookup = [](const void* context, double distance) {
        return static_cast<const CMarkerManager*>(context)->ColumnOfDistance(distance);
    };
    return ClipApproximationLine(view, first, second, lookup, this, points);
}

// The marker is bound once, here. If the viewer gets another marker later, BindFreeMarker has to
// be called again, as the inherited Draw does not do it.
CStandardFreeMarkerManager::CStandardFreeMarkerManager(CWaveManagementContainer* panel, LabelSet* labels,
                                                       ColourScheme* scheme)
    : CMarkerManager(panel, labels, scheme)
{
    SetPointTable(&kFreeMarkerPoints);
    SetLabelItemTable(&kFreeMarkerItems);
    SetPointCount(kMarkerRows);
    BindFreeMarker(panel);
}

// Takes the viewer from the panel passed in, while drawing goes on using panel_. Without a panel
// or viewer the marker becomes null, and then no symbol, value or line is drawn.
void CStandardFreeMarkerManager::BindFreeMarker(CWaveManagementContainer* panel)
{
    IWaveformViewer* viewer = panel != nullptr ? panel->GetWaveformViewer() : nullptr;
    SetMarker(viewer != nullptr ? viewer->GetMarker() : nullptr);
}

CStandardEventMarkerManager::CStandardEventMarkerManager(CWaveManagementContainer* panel, LabelSet* labels,
                                                         ColourScheme* scheme)
    : CMarkerManager(panel, labels, scheme)
{
    // Keeps these ids clear of the free manager's 0 to 11. The base constructor builds no labels,
    // so setting the base here is early enough.
    labelIdBase_ = 2 * kMarkerRows;
    SetPointTable(&kEventMarkerPoints);
    SetLabelItemTable(&kEventMarkerItems);
    SetPointCount(kMarkerEventRows);
    BindCurrentEventMarker();
}

// A failed lookup leaves the former marker bound, so a caller has to heed the result; Draw does
// and paints nothing then.
bool CStandardEventMarkerManager::BindCurrentEventMarker()
{
    CGram* gram = panel_ != nullptr ? panel_->GetSettingsContainer() : nullptr;
    CStandardEventMarker* marker = gram != nullptr ? gram->GetCurrentAnalysisEventMarker() : nullptr;
    if (marker == nullptr) {
        return false;
    }
    SetMarker(marker);
    return true;
}

// Looks the marker up again on each pass, so that the drawing follows the current event. The row
// count depends on the stored mode alone, without the two-point flag.
void CStandardEventMarkerManager::Draw()
{
    const int32_t mode = panel_ != nullptr ? panel_->ReadSetting(TracePanelSetting::MarkerMode) : 0;
    SetPointCount(mode == kMarkerSplicePointMode ? kMarkerEventModeRows : kMarkerEventRows);
    const int32_t event = panel_ != nullptr ? panel_->ReadSetting(TracePanelSetting::CurrentEvent) : 0;
    if (!BindCurrentEventMarker()) {
        return;
    }
    // Has to precede the base draw, where DrawValueRows hands the index to SetLabelItemFromLayout.
    SetEventIndex(event);
    CMarkerManager::Draw();
}
