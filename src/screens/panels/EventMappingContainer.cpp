/*
 * Shows a row of five event cells around the current item and lets the user drag or tap the row to
 * change that item. A redraw first lays out the cells from the map source, then draws cells, bars
 * and distances on an off-screen canvas, and last copies the canvas to the screen shifted by the
 * drag offset. Header, captions and bracket go straight to the screen plane and so stay still
 * while the row slides. Pointer events change the shared press state (cell, press x, offset,
 * refusal), which the layout reads to choose between the resting and the dragging form.
 * CreateCells must run before anything but the empty map can appear.
 */
#include "screens/panels/EventMappingContainer.h"

#include "gfx/DisplaySurfaces.h"
#include "gfx/PlaneWindowTable.h"
#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "params/areas/AnalysisFunction.h"
#include "platform/kernel/Kernel.h"
#include "platform/messages/MessageIds.h"
#include "platform/status/InstrumentStatus.h"
#include "screens/display/AreaFunctionRead.h"
#include "screens/display/DisplayManager.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/display/ScreenServices.h"
#include "screens/panels/EventListTouchSelectors.h"
#include "screens/panels/EventMapSource.h"
#include "screens/panels/EventMappingItem.h"
#include "screens/panels/EventMappingPictures.h"
#include "screens/tools/ToolPanelSupport.h"
#include "widgets/core/View.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/core/WidgetRect.h"
#include "widgets/core/WidgetRequests.h"

#include <cstring>

using namespace lumidoc::message_ids;

namespace {

constexpr uint32_t kRowBarFill = 0x1000F;
constexpr uint32_t kRowGuideLine = 0x10003;
constexpr int32_t kRowFont = 0;
constexpr int32_t kRowCellY = 30;
constexpr int32_t kRowMiddleX = 286;
constexpr int32_t kRowMiddleY = 16;
constexpr int32_t kRowSectionY = 25;
constexpr int32_t kRowSectionHeight = 16;
constexpr int32_t kRowBarY = 48;
constexpr int32_t kRowDistanceY = 100;
constexpr int32_t kRowFrameMs = 30;
constexpr int32_t kRowSnapStep = 8;
constexpr int32_t kRowTapStep = 32;
constexpr int32_t kRowTextBytes = 64;
constexpr int32_t kRowDistanceLabel = 72;
constexpr int32_t kRowSpliceLabel = 184;
constexpr int32_t kRowReturnLossLabel = 185;
constexpr int32_t kRowSectionLabel = 186;
constexpr int32_t kRowCellX[CEventMappingContainer::kCells] = {20, 160, 300, 440, 580};
constexpr int32_t kRowDistanceX[CEventMappingContainer::kCells] = {40, 180, 321, 460, 600};
// At rest the middle cell is enlarged and begins at 286, so section 1 ends there: 216 + 70 = 286.
// During a drag the middle cell is small and begins at 300, and section 1 has the full gap: 216 +
// 84 = 300. Cell and section positions must be changed together.
constexpr int32_t kRowSectionRestX[CEventMappingContainer::kSections] = {76, 216, 370, 496};
constexpr int32_t kRowSectionRestWidth[CEventMappingContainer::kSections] = {84, 70, 70, 84};
constexpr int32_t kRowSectionDragX[CEventMappingContainer::kSections] = {76, 216, 356, 496};
constexpr int32_t kRowSectionDragWidth = 84;
// The acquisition conditions of a running measurement: label item, y.
constexpr int32_t kRowConditionItems[] = {0, 1, 3};
constexpr int32_t kRowConditionY[] = {60, 80, 100};

struct RowGuide {
    int32_t message;
    int32_t y;
};
constexpr RowGuide kRowGuides[] = {{kMsgMeasureSetting, 98}, {kMsgMeasurementStartStop, 123}, {kMsgInvalid, 148}};

void EventMapDefaultSleep(int32_t milliseconds)
{
    OsDelay(milliseconds);
}
// The pause between animation frames, held in a pointer so that it can be replaced;
// SetEventMapFrameSleep turns null back into the default and keeps it callable.
EventMapFrameSleep eventMapFrameSleep = &EventMapDefaultSleep;

bool EventMapSearchRunning()
{
    return GetInstrumentStatus().IsEventSearchRunning();
}

// Caption, number part or unit of a label item into text.
void EventMapLabelText(LabelSet* labels, int32_t item, int32_t kind, char* text)
{
    // Emptied first, so that a null label set gives an empty string. The buffer behind text must
    // hold kRowTextBytes.
    text[0] = '\0';
    if (labels != nullptr) {
        GetLabelText(*labels, item, kind, text, kRowTextBytes);
    }
}

} // namespace

// Puts blanks before the text until its decimal point stands in column 6, so that values drawn
// below each other line up. "12.345" has its point at 2 and gets 4 blanks, "1.5" gets 5. A text
// without a point, or with its point at column 6 or later, is copied unchanged.
void AlignDecimalPoint(const char* text, char* out, size_t size)
{
    constexpr int32_t kPointColumn = 6;
    char aligned[kRowTextBytes * 2] = {};
    const char* point = std::strchr(text, '.');
    int32_t blanks = point != nullptr ? kPointColumn - static_cast<int32_t>(point - text) : 0;
    blanks = blanks < 0 ? 0 : blanks;
    std::memset(aligned, ' ', static_cast<size_t>(blanks));
    CopyGtText(text, aligned + blanks, static_cast<int32_t>(sizeof aligned) - blanks);
    CopyGtText(aligned, out, static_cast<int32_t>(size));
}

void SetEventMapFrameSleep(EventMapFrameSleep sleep)
{
    eventMapFrameSleep = sleep != nullptr ? sleep : &EventMapDefaultSleep;
}

CEventMappingContainer::CEventMappingContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                               LabelSet* labels, ColourScheme* scheme, cGTContainer* parent)
    : cGTContainer(id, x, y, width, height, parent), labels_(labels), scheme_(scheme)
{
    SetMouseListener(this);
    SetFrameShown(1);
}

CEventMappingContainer::~CEventMappingContainer() = default;

// Builds the canvas, cells and section labels once; a further call returns at the canvas test. The
// other methods take a non-null canvas as the sign that the cells and labels exist too, so they
// must be created together.
void CEventMappingContainer::CreateCells()
{
    if (canvas_ != nullptr) {
        return;
    }
    // The canvas has no parent and its own spare plane, at 0, 0 and in this container's size. Cell
    // positions on it are therefore the same as pointer positions in this container, which Press
    // relies on.
    canvas_ = std::make_unique<cGTContainer>(0, 0, 0, GetWidth(), GetHeight(), nullptr);
    canvas_->SetPlaneId(GetSparePlaneId());
    // Without a fill, the transparent colour laid down by DrawCanvas remains between the cells,
    // and the page shows through there after the keyed copy.
    canvas_->SetFillColour(kGtColourNone);
    for (int32_t k = 0; k < kCells; ++k) {
        cells_[static_cast<size_t>(k)] = std::make_unique<CEventMappingItem>(
            k + 1, kRowCellX[k], kRowCellY, kEventMapSmallCell, kEventMapSmallCell, labels_, scheme_, canvas_.get());
    }
    for (int32_t k = 0; k < kSections; ++k) {
        auto label = std::make_unique<cGTTitleLabel>(kCells + 1 + k, kRowSectionRestX[k], kRowSectionY,
                                                     kRowSectionRestWidth[k], kRowSectionHeight, canvas_.get());
        label->SetHorizontalAlignment(1);
        label->SetFillColour(kGtColourNone);
        sections_[static_cast<size_t>(k)] = std::move(label);
    }
    ResetCells();
}

CEventMappingItem* CEventMappingContainer::GetCell(int32_t k) const
{
    return k >= 0 && k < kCells ? cells_[static_cast<size_t>(k)].get() : nullptr;
}

cGTTitleLabel* CEventMappingContainer::GetSectionLabel(int32_t k) const
{
    return k >= 0 && k < kSections ? sections_[static_cast<size_t>(k)].get() : nullptr;
}

uint32_t CEventMappingContainer::SchemeWord(SchemeEntry word) const
{
    return scheme_ != nullptr ? scheme_->GetWord(word) : kGtColourBlack;
}

void CEventMappingContainer::ApplyColours()
{
    if (scheme_ == nullptr) {
        return;
    }
    SetFillColourRef(scheme_->GetColourRef(SchemeEntry::PageFill));
    SetFrameColourRef(scheme_->GetColourRef(SchemeEntry::Outline));
    for (const auto& cell : cells_) {
        if (cell != nullptr) {
            cell->ApplyColours();
        }
    }
    for (const auto& label : sections_) {
        if (label != nullptr) {
            label->SetTextColourRef(scheme_->GetColourRef(SchemeEntry::Text));
            label->SetFillColour(kGtColourNone);
        }
    }
}

bool CEventMappingContainer::HasMapItems() const
{
    return GetEventMapSource().HasMapItems();
}

// Hides the whole row and clears its marks, the state before the first layout and whenever there
// is nothing to show. It tolerates cells that have not been created.
void CEventMappingContainer::ResetCells()
{
    for (const auto& cell : cells_) {
        if (cell != nullptr) {
            cell->SetCurrent(0);
            cell->SetFailed(0);
            cell->SetVisible(0);
        }
    }
    for (const auto& label : sections_) {
        if (label != nullptr) {
            label->SetVisible(0);
        }
    }
}

// The stored setting can lie outside the present map, for example after the number of items has
// dropped, so it is clamped at each read.
int32_t CEventMappingContainer::CurrentIndex() const
{
    return ClampEventMapIndex(GetEventMapSource(),
                              GetDisplayManager().ReadSetting(DisplaySetting::CurrentEventIndex));
}

// Unlike HasMapItems, this also accepts a trace that has a reference point but no events.
bool CEventMappingContainer::RowHasItems() const
{
    const IEventMapSource& source = GetEventMapSource();
    return source.IsAnalysed() && (source.ItemCount() > 0 || source.HasReference());
}

// Cell k shows item c - 2 + k, so the current item c sits in the middle cell. With c = 4 and 6
// items the cells stand for 2, 3, 4, 5 and 6; item 6 does not exist and the last cell is hidden.
// At the start of the trace the cells on the left are hidden in the same way.
void CEventMappingContainer::LayOutCells()
{
    IEventMapSource& source = GetEventMapSource();
    const int32_t count = source.ItemCount();
    if (canvas_ == nullptr || !HasMapItems() || !source.IsAnalysed() || count == 0) {
        ResetCells();
        return;
    }
    const int32_t c = CurrentIndex();
    // Both conditions are needed: a press that has not moved keeps the resting form. During the
    // animations in Release the press is still set, so the row keeps its dragging form until
    // ClearPointer.
    const bool dragging = pressedCell_.load() >= 0 && dragOffset_.load() != 0;
    CEventMappingItem& middle = *cells_[kMiddleCell];
    for (int32_t k = 0; k < kCells; ++k) {
        cells_[static_cast<size_t>(k)]->SetCurrent(0);
        cells_[static_cast<size_t>(k)]->SetVisible(1);
    }
    // While the row moves, the middle cell is as small as the others and stands in the even 140
    // pixel spacing, so no cell is singled out in passing.
    if (dragging) {
        middle.SetX(kRowCellX[kMiddleCell])->SetY(kRowCellY);
        middle.SetWidth(kEventMapSmallCell)->SetHeight(kEventMapSmallCell);
    } else {
        middle.SetCurrent(1);
        middle.SetX(kRowMiddleX)->SetY(kRowMiddleY);
        middle.SetWidth(kEventMapLargeCell)->SetHeight(kEventMapLargeCell);
    }
    if (count == c + 2) {
        cells_[4]->SetVisible(0);
    }
    if (count == c + 1) {
        cells_[3]->SetVisible(0);
        cells_[4]->SetVisible(0);
    }
    // With c = 0 the first cell would be item -2, which does not exist. The second cell, item -1,
    // stays visible as the reference point or the start of the trace.
    if (c == 0) {
        cells_[0]->SetVisible(0);
    }
    if (c == -1) {
        cells_[0]->SetVisible(0);
        cells_[1]->SetVisible(0);
    }
    const bool reference = source.HasReference();
    for (int32_t k = 0; k < kCells; ++k) {
        CEventMappingItem& cell = *cells_[static_cast<size_t>(k)];
        const int32_t j = c - 2 + k;
        // A cell past the last item keeps its old icon and map index, so these may be used only
        // after checking that the cell is visible.
        if (j > count - 1) {
            cell.SetVisible(0);
            continue;
        }
        if (j < 0) {
            cell.SetIconKind(0);
        } else if (j == count - 1) {
            cell.SetIconKind(1);
        } else {
            cell.SetIconKindFromType(source.ItemType(j));
        }
        if (cell.IsVisible() == 1) {
            // Item -1 is judged only when the table has a reference point; the plain trace start
            // is shown as not failed.
            cell.SetFailed(j >= -1 && (j >= 0 || reference) && source.IsItemFailed(j) ? 1 : 0);
        }
        cell.SetMapIndex(j < 0 && !reference ? CEventMappingItem::kTraceStart : j);
    }
    LayOutSections(c);
}

// Section k lies between cells k and k + 1 and takes its text from the item at its right end, c -
// 1 + k. With c = 4 the labels belong to items 3, 4, 5 and 6. A label is shown only when both
// neighbouring cells are visible, so LayOutCells must have set them first.
void CEventMappingContainer::LayOutSections(int32_t c)
{
    const bool items = RowHasItems();
    const bool dragging = pressedCell_.load() >= 0 && dragOffset_.load() != 0;
    IEventMapSource& source = GetEventMapSource();
    for (int32_t k = 0; k < kSections; ++k) {
        cGTTitleLabel& label = *sections_[static_cast<size_t>(k)];
        const bool shown = items && cells_[static_cast<size_t>(k)]->IsVisible() == 1 &&
                           cells_[static_cast<size_t>(k + 1)]->IsVisible() == 1;
        label.SetVisible(shown ? 1 : 0);
        if (!items) {
            continue;
        }
        label.SetX(dragging ? kRowSectionDragX[k] : kRowSectionRestX[k]);
        label.SetWidth(dragging ? kRowSectionDragWidth : kRowSectionRestWidth[k]);
        const int32_t i = c - 1 + k;
        // No section ends at the reference point or the trace start, so there is no value to read.
        if (i < 0) {
            continue;
        }
        source.SelectItemLabels(labels_, i);
        char number[kRowTextBytes];
        char unit[kRowTextBytes];
        EventMapLabelText(labels_, kRowSectionLabel, kLabelValueWithoutUnit, number);
        EventMapLabelText(labels_, kRowSectionLabel, kLabelUnit, unit);
        char text[kRowTextBytes] = {};
        size_t used = 0;
        // Keeps the first five characters that are not blanks, to fit the narrow gap, and then
        // drops a point left at the end. "12.3456" becomes "12.34", and "1234.56" becomes "1234."
        // and then "1234". The digits are cut, not rounded.
        for (const char* p = number; *p != '\0' && used < 5; ++p) {
            if (*p != ' ') {
                text[used++] = *p;
            }
        }
        if (used > 0 && text[used - 1] == '.') {
            text[--used] = '\0';
        }
        CopyGtText(unit, text + used, static_cast<int32_t>(sizeof text - used));
        label.SetText(text);
    }
    // Ends the trace selection left by the last SelectItemLabels; otherwise later reads would
    // still see that item's trace.
    source.EndItemLabels();
}

// Changes only the phase; the next redraw of the measuring box turns it into a colour.
void CEventMappingContainer::ToggleBlink()
{
    if (GetDisplayManager().GetStatusMode() == 1) {
        blinkPhase_.store(blinkPhase_.load() == 0 ? 1 : 0);
    }
}

// The order matters: the bars and details read the positions and map indexes set by LayOutCells,
// DrawCanvas clears the canvas before bars and distances are added to it, and the copy comes last
// so that it takes them along.
void CEventMappingContainer::Redraw()
{
    if (IsVisible() != 1) {
        return;
    }
    LayOutCells();
    ApplyColours();
    cGTContainer::Redraw();
    DrawCanvas();
    if (!HasMapItems() && !EventMapSearchRunning()) {
        DrawEmptyMap();
    }
    DrawHeaderAndBars();
    DrawDetails();
    CopyCanvas();
}

void CEventMappingContainer::DrawCanvas()
{
    if (canvas_ == nullptr) {
        return;
    }
    if (cWMWindow* canvas = LookupWindow(canvas_->GetPlaneId())) {
        // Clears what the previous frame left. Without it, cells that have been hidden or resized
        // would still be copied to the screen.
        canvas->FillRect(0, 0, GetWidth() - 1, GetHeight() - 1, kTransparentColour);
    }
    canvas_->Redraw();
}

// Draws one of two pictures: the blinking measuring box with the acquisition conditions while
// status mode is 1 and the trace is not analysed, or the guidance for starting a measurement. The
// guidance is left out while a check or averaging runs and when the trace is analysed but has no
// items.
void CEventMappingContainer::DrawEmptyMap()
{
    const IEventMapSource& source = GetEventMapSource();
    const uint32_t ink = SchemeWord(SchemeEntry::Text);
    if (GetDisplayManager().GetStatusMode() == 1 && !source.IsAnalysed()) {
        const SchemeEntry fill = blinkPhase_.load() == 1 ? SchemeEntry::Trace1 : SchemeEntry::PageFill;
        FillRectIn(130, 40, 204, 93, SchemeWord(fill), 0);
        DrawRectIn(130, 40, 204, 93, SchemeWord(SchemeEntry::MessageHighlight), kGtSolidStyle, 0);
        PutImageIn(140, 50, kEventMapMeasuringWidth, kEventMapMeasuringHeight, GetEventMapMeasuringPicture());
        for (size_t r = 0; r < std::size(kRowConditionItems); ++r) {
            char caption[kRowTextBytes];
            char value[kRowTextBytes];
            char unit[kRowTextBytes];
            EventMapLabelText(labels_, kRowConditionItems[r], kLabelCaption, caption);
            EventMapLabelText(labels_, kRowConditionItems[r], kLabelValue, value);
            EventMapLabelText(labels_, kRowConditionItems[r], kLabelUnit, unit);
            char line[kRowTextBytes * 3] = ": ";
            CopyGtText(value, line + 2, static_cast<int32_t>(sizeof line) - 2);
            const size_t used = std::strlen(line);
            CopyGtText(unit, line + used, static_cast<int32_t>(sizeof line - used));
            DrawTextIn(350, kRowConditionY[r], caption, 0, 0, ink, kGtColourNone, kRowFont);
            DrawTextIn(470, kRowConditionY[r], line, 0, 0, ink, kGtColourNone, kRowFont);
        }
        DrawMessageTextInPlain(180, 150, kMsgStopMeasurementGuide, 0, ink, kGtColourNone, kRowFont);
        return;
    }
    // Outside the measuring box the phase rests at 1, the highlighted fill, from which the next
    // blinking starts.
    blinkPhase_.store(1);
    const CInstrumentStatus& status = GetInstrumentStatus();
    if (status.IsAveragingRunning() || status.IsFiberInUseCheckRunning() || status.IsPlugCheckRunning() ||
        status.IsAutoRangeRunning() || source.IsAnalysed()) {
        return;
    }
    PutImageIn(140, 5, kEventMapGuidanceWidth, kEventMapGuidanceHeight, GetEventMapGuidancePicture());
    const auto line = [this](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        DrawLineIn(x0, y0, x1, y1, kRowGuideLine, kGtSolidStyle, kGtSolidPattern, 0);
    };
    line(342, 119, 355, 106);
    line(355, 106, 440, 106);
    line(347, 131, 440, 131);
    line(338, 131, 363, 156);
    line(363, 156, 440, 156);
    for (const RowGuide& guide : kRowGuides) {
        DrawMessageTextInPlain(445, guide.y, guide.message, 0, ink, kGtColourNone, kRowFont);
    }
}

// Draws on the canvas, so the bar slides with the cells. The fill starts one row below the outline
// and is two rows lower, which leaves the outline visible above and below it. The callers pass to
// - from as width.
void CEventMappingContainer::DrawBar(int32_t from, int32_t to, int32_t width)
{
    canvas_->DrawRectIn(from, kRowBarY, to - from, 20, SchemeWord(SchemeEntry::Outline), kGtSolidStyle, 0);
    canvas_->FillRectIn(from, kRowBarY + 1, width, 18, kRowBarFill, 0);
}

void CEventMappingContainer::DrawHeaderAndBars()
{
    if (!HasMapItems() || canvas_ == nullptr) {
        return;
    }
    if (GetDisplayManager().GetStatusMode() != 1) {
        char value[kRowTextBytes];
        char unit[kRowTextBytes];
        EventMapLabelText(labels_, 0, kLabelValue, value);
        EventMapLabelText(labels_, 0, kLabelUnit, unit);
        char text[kRowTextBytes * 2];
        CopyGtText(value, text, static_cast<int32_t>(sizeof text));
        const size_t used = std::strlen(text);
        CopyGtText(unit, text + used, static_cast<int32_t>(sizeof text - used));
        DrawTextIn(10, 5, text, 0, 0, SchemeWord(SchemeEntry::ValueText), kGtColourNone, kRowFont);
    }
    if (!RowHasItems()) {
        return;
    }
    // The bars run from the right edge of one cell to the left edge of the next, taken from the
    // cells themselves, so they fit both the small and the enlarged middle cell.
    for (int32_t k = 1; k < kCells; ++k) {
        const CEventMappingItem& left = *cells_[static_cast<size_t>(k - 1)];
        const CEventMappingItem& right = *cells_[static_cast<size_t>(k)];
        if (left.IsVisible() == 1 && right.IsVisible() == 1) {
            const int32_t r = left.GetX() + left.GetWidth();
            DrawBar(r, right.GetX(), right.GetX() - r);
        }
    }
    // A bar to the left border shows that the trace goes on before the first cell, and one to the
    // right border that more items follow. With c = 4 and 8 items the cells hold 2 to 6, and both
    // bars are drawn.
    const CEventMappingItem& first = *cells_[0];
    if (first.IsVisible() == 1 && first.GetMapIndex() >= 0) {
        DrawBar(1, first.GetX(), first.GetX() - 1);
    }
    const CEventMappingItem& last = *cells_[kCells - 1];
    if (last.IsVisible() == 1 && last.GetMapIndex() != GetEventMapSource().ItemCount() - 1) {
        const int32_t b = last.GetX() + last.GetWidth();
        DrawBar(b, GetWidth() - 2, GetWidth() - 3 - b + 1);
    }
}

void CEventMappingContainer::DrawDetails()
{
    if (!HasMapItems() || GetDisplayManager().GetStatusMode() != 0 || canvas_ == nullptr) {
        return;
    }
    IEventMapSource& source = GetEventMapSource();
    const uint32_t ink = SchemeWord(SchemeEntry::Text);
    char text[kRowTextBytes];
    for (int32_t k = 0; k < kCells; ++k) {
        const CEventMappingItem& cell = *cells_[static_cast<size_t>(k)];
        if (cell.IsVisible() != 1 || cell.GetMapIndex() == CEventMappingItem::kTraceStart) {
            continue;
        }
        source.SelectItemLabels(labels_, cell.GetMapIndex());
        EventMapLabelText(labels_, kRowDistanceLabel, kLabelValue, text);
        int32_t width = 0;
        int32_t height = 0;
        MeasureTextExtent(text, kRowFont, &width, &height);
        // kRowDistanceX holds centres, so half the measured width is taken off. The text goes on
        // the canvas and moves with its cell.
        canvas_->DrawTextIn(kRowDistanceX[k] - width / 2, kRowDistanceY, text, 0, 0, ink, kGtColourNone, kRowFont);
    }
    // The splice and return loss of the middle item are drawn on the screen plane and do not
    // slide.
    const CEventMappingItem& middle = *cells_[kMiddleCell];
    source.SelectItemLabels(labels_, middle.GetMapIndex());
    for (const auto& [item, y] : {std::pair{kRowSpliceLabel, 130}, std::pair{kRowReturnLossLabel, 146}}) {
        EventMapLabelText(labels_, item, kLabelCaption, text);
        DrawTextIn(210, y, text, 0, 0, ink, kGtColourNone, kRowFont);
        EventMapLabelText(labels_, item, kLabelValueWithoutUnit, text);
        char aligned[kRowTextBytes];
        AlignDecimalPoint(text, aligned, sizeof aligned);
        DrawTextIn(320, y, aligned, 0, 0, ink, kGtColourNone, kRowFont);
        EventMapLabelText(labels_, item, kLabelUnit, text);
        DrawTextIn(420, y, text, 0, 0, ink, kGtColourNone, kRowFont);
    }
    source.EndItemLabels();
    const uint32_t bracket = SchemeWord(SchemeEntry::Outline);
    const int32_t l = middle.GetX() - 10;
    const int32_t r = middle.GetX() + middle.GetWidth() + 10;
    // Mirrors x = 195 about the centre of the middle cell, so that both arms of the bracket are
    // equally long. For a cell 84 wide at 286, l is 276 and r is 380, which gives 380 + 276 - 195
    // = 461.
    const int32_t far = r + l - 195;
    const int32_t bottom = GetHeight() - 5;
    for (const std::array<int32_t, 4>& s : {std::array<int32_t, 4>{l, 115, l, 120}, {l, 120, 195, 120},
                                            {195, 120, 195, bottom}, {r, 115, r, 120}, {r, 120, far, 120},
                                            {far, 120, far, bottom}}) {
        DrawLineIn(s[0], s[1], s[2], s[3], bracket, kGtSolidStyle, kGtSolidPattern, 0);
    }
}

// Copies the canvas shifted by the drag offset, leaving out pixels of the transparent colour. With
// an offset of 30 the canvas column 0 lands at x + 30, and the width is cut so that the copy ends
// before the right frame column. With -30 the copy starts at canvas column 31 and lands at x + 1,
// next to the left frame column.
void CEventMappingContainer::CopyCanvas()
{
    if (canvas_ == nullptr) {
        return;
    }
    cWMWindow* screen = LookupWindow(GetPlaneId());
    const cWMWindow* canvas = LookupWindow(canvas_->GetPlaneId());
    if (screen == nullptr || canvas == nullptr) {
        return;
    }
    const int32_t f = dragOffset_.load();
    const int32_t x = GetAbsoluteX();
    const int32_t y = GetAbsoluteY();
    if (f >= 0) {
        screen->CopyFromWindowKeyedBy(canvas, 0, 0, GetWidth() - f - 1, GetHeight(), x + f, y, kTransparentColour);
    } else {
        screen->CopyFromWindowKeyedBy(canvas, 1 - f, 0, GetWidth() + f, GetHeight(), x + 1, y, kTransparentColour);
    }
}

// Draws one complete frame outside the regular redraw. The window is attached only for the
// drawing, so it is not held while an animation sleeps between frames. The window task is
// signalled after the window has been given back.
void CEventMappingContainer::DrawFrame()
{
    AttachWindow(GetPlaneId());
    Redraw();
    DetachWindow(GetPlaneId());
    ToolSignalWindowTask();
}

// Blocks the caller until the offset is exactly target, as the last step is shortened: from 20 to
// 0 in steps of 8 it goes 12, 4, 0. The step must be positive, or the loop does not end.
void CEventMappingContainer::Animate(int32_t target, int32_t step)
{
    while (dragOffset_.load() != target) {
        const int32_t f = dragOffset_.load();
        const int32_t next = f < target ? (f + step > target ? target : f + step) : (f - step < target ? target : f - step);
        dragOffset_.store(next);
        DrawFrame();
        eventMapFrameSleep(kRowFrameMs);
    }
}

// A release ends the gesture, and another kind continues it when a cell is held or else starts it.
// The closing DrawFrame shows the state that the handler left behind.
void CEventMappingContainer::OnPointer(int32_t x, int32_t y, int32_t kind)
{
    if (canvas_ == nullptr || !HasMapItems() || EventMapSearchRunning()) {
        return;
    }
    if (kind == 4) {
        Release();
    } else if (pressedCell_.load() >= 0) {
        Move(x);
    } else {
        Press(x, y);
    }
    DrawFrame();
}

// Ends a drag or a tap. A drag beyond kCommitDistance slides on to the neighbouring item, a
// shorter one slides back, and a release without an offset counts as a tap on the pressed cell.
void CEventMappingContainer::Release()
{
    const int32_t c = CurrentIndex();
    const int32_t f = dragOffset_.load();
    const int32_t pressed = pressedCell_.load();
    if (f != 0) {
        if (f <= -kCommitDistance) {
            Animate(-kCellPitch, kRowSnapStep);
            // After sliding a full pitch, the neighbour stands where the middle cell belongs.
            // Clearing the offset and changing the index together therefore shows the same
            // picture, with the new item in the middle.
            dragOffset_.store(0);
            Commit(c + 1);
        } else if (f >= kCommitDistance) {
            Animate(kCellPitch, kRowSnapStep);
            dragOffset_.store(0);
            Commit(c - 1);
        } else {
            Animate(0, kRowSnapStep);
        }
    } else if (pressed >= 0 && dragRefused_.load() == 0 && cells_[static_cast<size_t>(pressed)]->IsVisible() == 1) {
        // Moves the press position along with the row, so that pressX_ follows the tapped spot.
        // The loops below stop once it reaches or passes kTapTarget, by at most 31 pixels with
        // steps of 32.
        const auto slide = [this](int32_t step) {
            DrawFrame();
            dragOffset_.store(dragOffset_.load() + step);
            pressX_.store(pressX_.load() + step);
            eventMapFrameSleep(kRowFrameMs);
        };
        if (pressX_.load() > kTapTarget) {
            while (pressX_.load() > kTapTarget) {
                slide(-kRowTapStep);
            }
        } else {
            while (pressX_.load() < kTapTarget) {
                slide(kRowTapStep);
            }
        }
        if (pressed == kMiddleCell) {
            OpenTypeSelector();
        }
        const int32_t index = cells_[static_cast<size_t>(pressed)]->GetMapIndex();
        // The trace-start cell stands for the lowest item.
        Commit(index == CEventMappingItem::kTraceStart ? LowestEventMapIndex(GetEventMapSource())
                                                        : index + c - cells_[kMiddleCell]->GetMapIndex());
    }
    ClearPointer();
    dragRefused_.store(0);
}

void CEventMappingContainer::Move(int32_t x)
{
    const IEventMapSource& source = GetEventMapSource();
    const int32_t c = CurrentIndex();
    int32_t offset = x - pressX_.load();
    // Dragging right at the lowest item or left at the last one is refused, as there is no
    // neighbour to bring in. The refusal outlives the next Press, so a release straight after it
    // is not taken as a tap.
    if ((offset > 0 && c <= LowestEventMapIndex(source)) || (offset < 0 && c >= source.ItemCount() - 1)) {
        ClearPointer();
        dragRefused_.store(1);
        return;
    }
    // After more than one pitch the neighbour becomes current and the press position moves by the
    // same pitch. The row then continues without a jump: an offset of -kCellPitch - 5 becomes -5
    // with item c + 1 in the middle. One call steps by one item at most.
    if (offset < -kCellPitch) {
        offset += kCellPitch;
        pressX_.store(pressX_.load() - kCellPitch);
        StepIndex(c + 1);
    } else if (offset > kCellPitch) {
        offset -= kCellPitch;
        pressX_.store(pressX_.load() + kCellPitch);
        StepIndex(c - 1);
    }
    dragOffset_.store(offset);
    dragRefused_.store(0);
}

// Finds the cell under the point; its right and bottom edges lie outside it. Visibility is not
// tested here, so a hidden cell can start a drag, while Release ignores a tap on it. A point
// beside the cells leaves the state as it was.
void CEventMappingContainer::Press(int32_t x, int32_t y)
{
    for (int32_t k = 0; k < kCells; ++k) {
        const CEventMappingItem& cell = *cells_[static_cast<size_t>(k)];
        if (x >= cell.GetX() && x < cell.GetX() + cell.GetWidth() && y >= cell.GetY() &&
            y < cell.GetY() + cell.GetHeight()) {
            pressedCell_.store(k);
            pressX_.store(x);
            dragOffset_.store(0);
            return;
        }
    }
}

void CEventMappingContainer::ClearPointer()
{
    pressedCell_.store(-1);
    pressX_.store(0);
    dragOffset_.store(0);
}

void CEventMappingContainer::OpenTypeSelector() const
{
    const CGram* gram = GetDisplayManager().GetSettingsContainer();
    const int32_t value =
            gram != nullptr ? ReadGramAreaFunction(*gram, kAreaAnalysis, AnalysisFunction::EditedEventType, 0, false)
                            : 0;
    const EventListTouchSelectors& selectors = GetEventListTouchSelectors();
    // Types 6 and 7 have their own editor; other values, and the 0 used without a container, open
    // the general one.
    TView* view = value == 6 || value == 7 ? selectors.fixedEventType : selectors.eventType;
    if (view == nullptr) {
        return;
    }
    const int32_t centre = GetAbsoluteX() + GetWidth() / 2;
    const int32_t top = GetAbsoluteY() + 60;
    // The editor is placed relative to this container, from 40 to 160 pixels right of its centre
    // and 60 below its top.
    view->SetRect(PackPoint(centre + 40, top), PackPoint(centre + 160, top + 1));
    view->Open(0);
}

// Used while a drag is still going on: sets the clamped index in the display's container, if there
// is one, and then in the instrument's settings, but leaves the analysis container alone.
void CEventMappingContainer::StepIndex(int32_t v) const
{
    const int32_t index = ClampEventMapIndex(GetEventMapSource(), v);
    if (CGram* display = GetDisplayManager().GetSettingsContainer()) {
        RunGramAreaFunction(*display, kAreaAnalysis, AnalysisFunction::CurrentEventIndex, index, true);
    }
    SetGramInt(GramFunctionKey{kAreaAnalysis, AnalysisFunction::CurrentEventIndex, 0, 0}, index);
}

// The final choice at the end of a gesture: the analysis container gets the index first, then
// StepIndex passes it on to the display and the settings. Clamping lets Release pass c + 1 or c -
// 1 without checking the ends.
void CEventMappingContainer::Commit(int32_t v) const
{
    const int32_t index = ClampEventMapIndex(GetEventMapSource(), v);
    const ScreenServices& services = GetScreenServices();
    if (CGram* analysis = services.analysisContainer != nullptr ? services.analysisContainer() : nullptr) {
        RunGramAreaFunction(*analysis, kAreaAnalysis, AnalysisFunction::CurrentEventIndex, index, true);
    }
    StepIndex(index);
}
