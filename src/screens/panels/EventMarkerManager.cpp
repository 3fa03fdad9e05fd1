/*
 * Draws a pointer image and a label for each placed event, plus one for the start point. Each
 * visible redraw runs in two passes: the derived class's layout fills the records, then the
 * drawing pass reads them. Records are indexed by marker number, while order_ lists those numbers
 * in drawing order. Redraw does not clear the old placement, so a layout must begin with
 * ClearMarkers, or markers from the previous pass pile up.
 */
#include "screens/panels/EventMarkerManager.h"

#include "gfx/toolkit/GTLabel.h"
#include "screens/otdr/trace/WaveManagementContainer.h"
#include "trace/markers/IEventList.h"
#include "trace/view/IWaveformViewer.h"

#include <cstdio>

namespace {

constexpr int32_t kEventMarkerBottomBand = 25;
constexpr int32_t kEventMarkerLabelAbove = 25;
constexpr int32_t kEventMarkerLabelBelow = 9;
constexpr int32_t kEventMarkerStartRoom = 36;
constexpr int32_t kEventMarkerFont = 0;
constexpr int32_t kEventMarkerAlignTop = 0;
constexpr int32_t kEventMarkerAlignBottom = 2;
constexpr int32_t kEventMarkerAlignLeft = 0;
constexpr int32_t kEventMarkerOnColumn = 1;

// The text that draws a registered image.
void FormatEventMarkerImage(int32_t image, char* text, size_t size) { std::snprintf(text, size, "@@%d@@", image); }

} // namespace

EventMarkerPlace PlaceEventMarkerDrawing(int32_t x, int32_t y, int32_t height, int32_t labelWidth, int32_t half)
{
    EventMarkerPlace place{};
    // The label is centred on the trace point and moved one pixel right: width 7 at x = 100 gives
    // 100 - 3 + 1 = 98.
    place.labelX = x - labelWidth / 2 + 1;
    place.pointerX = x - half;
    place.pointerY = y;
    // With height 200, y = 190 is over 175, so the label goes to 165 and the pointer points up. At
    // exactly 175 the marker still hangs below, with its label at 184.
    if (y > height - kEventMarkerBottomBand) {
        place.labelY = y - kEventMarkerLabelAbove;
        place.image = kEventMarkerUpImage;
        place.pointerAlign = kEventMarkerAlignBottom;
    } else {
        place.labelY = y + kEventMarkerLabelBelow;
        place.image = kEventMarkerDownImage;
        place.pointerAlign = kEventMarkerAlignTop;
    }
    return place;
}

SchemeEntry EventMarkerColourEntry(const char* label, uint8_t current)
{
    // A null label counts as not failed. The star is tested first so that it overrides the current
    // flag.
    if (label != nullptr && label[0] == '*') {
        return SchemeEntry::FailedItem;
    }
    return current == 1 ? SchemeEntry::CurrentItem : SchemeEntry::PanelText;
}

bool StartMarkerFits(int32_t traceRow, int32_t height)
{
    // A row of -1 means there is no trace value at that column. The 36-pixel limit is stricter
    // than the 25-pixel band above, so a start marker that fits gets the downward pointer.
    return traceRow != -1 && traceRow <= height - kEventMarkerStartRoom;
}

CEventMarkerManager::CEventMarkerManager(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                         LabelSet* labels, ColourScheme* scheme, CWaveManagementContainer* panel)
    : cGTComponent(id, x, y, width, height, panel), labels_(labels), scheme_(scheme), panel_(panel)
{
}

void CEventMarkerManager::Redraw()
{
    if (IsVisible() == 0) {
        return;
    }
    // The layout must come first, since drawing only reads what it recorded.
    LayOutEventMarkers();
    DrawEventMarkers();
}

const EventMarkerRecord& CEventMarkerManager::GetMarkerRecord(int32_t n) const
{
    // A static empty record gives callers a valid reference for numbers out of range.
    static const EventMarkerRecord kNoMarker{};
    return n >= 0 && n < kEventMarkerRecords ? markers_[static_cast<size_t>(n)] : kNoMarker;
}

int32_t CEventMarkerManager::GetPlacedMarker(int32_t k) const
{
    return k >= 0 && k < placedCount_ ? order_[static_cast<size_t>(k)] : -1;
}

void CEventMarkerManager::ClearMarkers()
{
    placedCount_ = 0;
    // Positions, labels and placed flags stay in the records. With a count of zero the drawing
    // pass no longer reaches them.
    for (EventMarkerRecord& record : markers_) {
        record.current = 0;
    }
    startShown_ = 0;
}

bool CEventMarkerManager::AddPlacedMarker(int32_t n, int32_t x, int32_t y, const char* label, uint8_t current)
{
    // The count is tested apart from n because the same n may be added twice. Both entries then
    // share one record and draw its latest values.
    if (n < 0 || n >= kEventMarkerRecords || placedCount_ >= kEventMarkerRecords) {
        return false;
    }
    EventMarkerRecord& record = markers_[static_cast<size_t>(n)];
    record.x = x;
    record.y = y;
    CopyGtText(label, record.label, kEventMarkerLabelSize);
    record.current = current;
    order_[static_cast<size_t>(placedCount_)] = n;
    ++placedCount_;
    return true;
}

void CEventMarkerManager::SetPlacedFlag(int32_t n, bool placed)
{
    if (n >= 0 && n < kEventMarkerRecords) {
        markers_[static_cast<size_t>(n)].placed = placed ? 1 : 0;
    }
}

void CEventMarkerManager::PlaceStartMarker(IEventList* table, IWaveformViewer* viewer)
{
    // Clearing the flag first means each early return leaves the start marker hidden.
    startShown_ = 0;
    if (table == nullptr || viewer == nullptr || panel_ == nullptr || !table->HasStartPoint()) {
        return;
    }
    int32_t where = 0;
    const int32_t column = viewer->FindColumnOfPoint(table->GetStartPoint(), where);
    if (where != kEventMarkerOnColumn) {
        return;
    }
    // The column is stored before the fit is known, so startX_ and startY_ belong together only
    // while startShown_ is 1.
    startX_ = column;
    const int32_t row = panel_->GetTraceValueAtPixel(column);
    if (!StartMarkerFits(row, GetHeight())) {
        return;
    }
    startY_ = row;
    CopyGtText("S", startText_, sizeof startText_);
    startShown_ = 1;
}

void CEventMarkerManager::DrawPointerWithLabel(int32_t x, int32_t y, const char* label, uint32_t colour, int32_t half)
{
    int32_t width = 0;
    int32_t height = 0;
    // The label's width is needed before placing, to centre it, and again below to report its span
    // to the panel.
    MeasureTextExtent(label, kEventMarkerFont, &width, &height);
    const EventMarkerPlace place = PlaceEventMarkerDrawing(x, y, GetHeight(), width, half);
    char pointer[16];
    FormatEventMarkerImage(place.image, pointer, sizeof pointer);
    DrawTextIn(place.pointerX, place.pointerY, pointer, kEventMarkerAlignLeft, place.pointerAlign, colour,
               kGtColourNone, kEventMarkerFont);
    DrawTextIn(place.labelX, place.labelY, label, kEventMarkerAlignLeft, kEventMarkerAlignTop, colour, kGtColourNone,
               kEventMarkerFont);
    if (panel_ != nullptr) {
        panel_->NoteClipping(place.labelX, width);
    }
}

void CEventMarkerManager::DrawEventMarkers()
{
    if (scheme_ == nullptr) {
        return;
    }
    char pointer[16];
    FormatEventMarkerImage(kEventMarkerDownImage, pointer, sizeof pointer);
    int32_t pointerWidth = 0;
    int32_t pointerHeight = 0;
    MeasureTextExtent(pointer, kEventMarkerFont, &pointerWidth, &pointerHeight);
    // The downward image is measured once and its half width serves the upward image too, so both
    // need the same width to point at the trace. A width of 13 gives 6.
    const int32_t half = (pointerWidth - 1) / 2;
    // The start marker is drawn first, so event markers that overlap it come out on top.
    if (startShown_ != 0) {
        DrawPointerWithLabel(startX_, startY_, startText_, scheme_->GetWord(EventMarkerColourEntry(startText_, 0)),
                             half);
    }
    for (int32_t k = 0; k < placedCount_; ++k) {
        const EventMarkerRecord& record = markers_[static_cast<size_t>(order_[static_cast<size_t>(k)])];
        DrawPointerWithLabel(record.x, record.y, record.label,
                             scheme_->GetWord(EventMarkerColourEntry(record.label, record.current)), half);
    }
}
