#include "screens/panels/EventListContainer.h"

#include "gfx/PlaneWindowTable.h"
#include "params/areas/AnalysisFunction.h"
#include "widgets/core/WidgetRequests.h"
#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "platform/status/InstrumentStatus.h"
#include "screens/display/AreaFunctionRead.h"
#include "screens/display/DisplayManager.h"
#include "screens/display/RedrawingContainer.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/display/ScreenServices.h"
#include "screens/panels/EventListTouchSelectors.h"
#include "screens/panels/MergedTraceEntries.h"
#include "screens/panels/OtdrTouchActive.h"
#include "params/TraceSelectors.h"
#include "trace/markers/EventItem.h"
#include "trace/markers/IEventList.h"
#include "widgets/core/View.h"
#include "widgets/core/WidgetRect.h"

#include <array>
#include <utility>

namespace {

struct EventListKind {
    int32_t width;
    int32_t headerItem;
};
constexpr EventListKind kEventListKinds[CEventListContainer::kColumnKinds] = {
    {53, 51}, {88, 52}, {88, 55}, {88, 56}, {88, 57}, {70, 58}, {70, 59}, {80, 60}, {80, 191},
};
constexpr int32_t kEventListDistanceItems[] = {52, 53, 54};
constexpr int32_t kEventListMultiTraceFunction = 13;
constexpr int32_t kEventListTwoTraceMerge = 3;
constexpr int32_t kEventListTabWidth = 42;
constexpr int32_t kEventListAnchorWidth = 120;
constexpr int32_t kEventListReferenceIndex = 255;
// Columns that carry a judgement mark: the event number and the three tests.
constexpr int32_t kEventListNumberColumn = 0;
constexpr int32_t kEventListSpliceColumn = 2;
constexpr int32_t kEventListReturnLossColumn = 3;
constexpr int32_t kEventListViewColumn = 5;

// The list box's colour roles in their order with the scheme entries they
// take. ListSeparator and ListScrollBar are drawn by the list
// box in its own fixed colours.
using EventListColourSetter = void (cGTListBox::*)(GtColourRef);
struct EventListColourRole {
    SchemeEntry entry;
    EventListColourSetter setter;
};
constexpr EventListColourRole kEventListColourRoles[] = {
    {SchemeEntry::HeaderFill, &cGTListBox::SetHeaderFillColourRef},
    {SchemeEntry::Outline, &cGTListBox::SetOutlineColourRef},
    {SchemeEntry::ListKnob, &cGTListBox::SetKnobColourRef},
    {SchemeEntry::FailedItem, &cGTListBox::SetSecondTextColourRef},
    {SchemeEntry::ListFill, &cGTListBox::SetBackgroundColourRef},
    {SchemeEntry::Text, &cGTListBox::SetTextColourRef},
    {SchemeEntry::SelectedText, &cGTListBox::SetSelectedTextColourRef},
    {SchemeEntry::CurrentItem, &cGTListBox::SetSelectedFillColourRef},
};

// The editor's column ranges (list coordinates, inclusive).
struct EventListEditorRange {
    int32_t left;
    int32_t right;
    EventListEditor editor;
};
constexpr EventListEditorRange kEventListEditorRanges[] = {
    {51, 149, EventListEditor::Distance},
    {231, 319, EventListEditor::ReturnLoss},
    {471, 549, EventListEditor::EventType},
    {550, 629, EventListEditor::SectionIor},
};

// Holds the root plane's window: the display task draws the lists under it,
// so a touch changes what they show only in between.
class EventListWindowHold {
public:
    EventListWindowHold() { AttachWindow(kRootPlane); }
    ~EventListWindowHold() { DetachWindow(kRootPlane); }
    EventListWindowHold(const EventListWindowHold&) = delete;
    EventListWindowHold& operator=(const EventListWindowHold&) = delete;
};

GramFunctionKey EventListCurrentEventKey()
{
    const bool merged =
        GetDisplayManager().ReadSetting(DisplaySetting::TraceProcessingMode) == kEventListTwoTraceMerge;
    return GramFunctionKey{kAreaAnalysis,
                           merged ? AnalysisFunction::MergedCurrentEvent : AnalysisFunction::CurrentEventIndex, 0, 0};
}

bool EventListHasNote(const CEventItem* item)
{
    return item != nullptr && item->GetComment()[0] != '\0';
}

} // namespace

int32_t EventListLineOfRow(std::span<const uint8_t> noteFlags, int32_t row)
{
    int32_t line = 0;
    for (int32_t k = 0; k < row && k < static_cast<int32_t>(noteFlags.size()); ++k) {
        line += noteFlags[static_cast<size_t>(k)] != 0 ? 2 : 1;
    }
    return line;
}

int32_t EventListRowOfLine(std::span<const uint8_t> noteFlags, int32_t line, bool* onNote)
{
    if (onNote != nullptr) {
        *onNote = false;
    }
    int32_t first = 0;
    for (size_t k = 0; k < noteFlags.size(); ++k) {
        const int32_t span = noteFlags[k] != 0 ? 2 : 1;
        if (line >= first && line < first + span) {
            if (onNote != nullptr) {
                *onNote = line != first;
            }
            return static_cast<int32_t>(k);
        }
        first += span;
    }
    return -1;
}

EventListView KeepEventListLineVisible(int32_t line, int32_t span, int32_t top, int32_t lines, int32_t visible)
{
    if (line < top) {
        top = line;
    } else if (line + span - 1 > top + visible - 1) {
        top = line + span - visible;
    } else if (top != 0 && lines < top + visible) {
        top = lines - visible;
    }
    top = top > lines - 1 ? lines - 1 : top;
    top = top < 0 ? 0 : top;
    return EventListView{top, line - top};
}

int32_t EventListScrollTopLine(int32_t y, int32_t lineHeight, int32_t height, int32_t lines, int32_t visible)
{
    const int32_t rowsTop = lineHeight * 2 + 1;
    const int32_t area = height - lineHeight * 2;
    const int32_t last = lines - visible;
    if (last <= 0 || area <= 0 || y <= rowsTop) {
        return 0;
    }
    const int64_t steps = static_cast<int64_t>(last) + 1;
    const int64_t top = static_cast<int64_t>(y - rowsTop) * steps / area;
    return top > last ? last : static_cast<int32_t>(top);
}

EventListEditor EventListEditorAt(int32_t x, bool multiTrace, int32_t eventType)
{
    for (const EventListEditorRange& range : kEventListEditorRanges) {
        if (x < range.left || x > range.right) {
            continue;
        }
        if (range.editor == EventListEditor::EventType) {
            return eventType == 6 || eventType == 7 ? EventListEditor::FixedEventType : EventListEditor::EventType;
        }
        return multiTrace ? EventListEditor::None : range.editor;
    }
    return EventListEditor::None;
}

CEventListContainer::CEventListContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                         LabelSet* labels, ColourScheme* scheme, cGTContainer* parent)
    : cGTListBox(id, x, y, width, height, parent), labels_(labels), scheme_(scheme),
      distanceHeaderItem_(kEventListDistanceItems[0])
{
    SetColumnCount(kColumns);
    SetHeaderLines(kHeaderLines);
    SetRowHeight(kLineHeight);
    SelectRow(-1);
    SetUpColumns();
    SetMouseListener(this);
}

bool CEventListContainer::IsColumnShown(int32_t kind) const
{
    const int32_t fixState = GetDisplayManager().ReadSetting(DisplaySetting::EventFixState);
    switch (kind) {
    case 7:
        return fixState != 1;
    case 8:
        return fixState != 0;
    default:
        return kind >= 0 && kind < kColumnKinds;
    }
}

void CEventListContainer::SetDistanceHeader(int32_t unit)
{
    distanceHeaderItem_ = unit == 1 || unit == 2 ? kEventListDistanceItems[unit] : kEventListDistanceItems[0];
}

int32_t CEventListContainer::HeaderItemOfKind(int32_t kind) const
{
    return kind == 1 ? distanceHeaderItem_ : kEventListKinds[kind].headerItem;
}

void CEventListContainer::SetUpColumns()
{
    int32_t column = 0;
    for (int32_t kind = 0; kind < kColumnKinds; ++kind) {
        if (IsColumnShown(kind)) {
            SetColumnWidth(column++, kEventListKinds[kind].width);
        }
    }
    SetDistanceHeader(GetDisplayManager().ReadSetting(DisplaySetting::DistanceUnit));
    column = 0;
    for (int32_t kind = 0; kind < kColumnKinds && column < kColumns; ++kind) {
        if (!IsColumnShown(kind)) {
            continue;
        }
        char caption[kCellBytes] = {};
        if (labels_ != nullptr) {
            GetLabelText(*labels_, HeaderItemOfKind(kind), kLabelCaption, caption, sizeof caption);
        }
        SetHeaderText(column++, caption);
    }
    for (; column < kColumns; ++column) {
        SetHeaderText(column, "");
    }
}

void CEventListContainer::ApplyColours()
{
    if (scheme_ == nullptr) {
        return;
    }
    SetFillColourRef(scheme_->GetColourRef(SchemeEntry::ListFill));
    for (const EventListColourRole& role : kEventListColourRoles) {
        (this->*role.setter)(scheme_->GetColourRef(role.entry));
    }
}

void CEventListContainer::ClearRows()
{
    ResetRows();
    SetFirstRowHidden(0);
}

void CEventListContainer::ScrollToTop()
{
    // The list box takes a top line only below its line count.
    const int32_t lines = GetTotalItemCount();
    if (lines == 0) {
        SetTotalItemCount(1);
    }
    SetTopRow(0);
    SetTotalItemCount(lines);
}

void CEventListContainer::ReadCell(int32_t item, int32_t index, char* text, size_t size) const
{
    text[0] = '\0';
    if (labels_ == nullptr) {
        return;
    }
    SetLabelItemFromLayout(*labels_, item, index < 0 ? kEventListReferenceIndex : index);
    GetLabelText(*labels_, item, kLabelValueWithoutUnit, text, size);
}

void CEventListContainer::MarkJudgement(int32_t item, bool spliceFailed, bool returnLossFailed, bool viewFailed)
{
    SetCellFlag(item, kEventListNumberColumn, spliceFailed || returnLossFailed || viewFailed ? 0 : 1);
    SetCellFlag(item, kEventListSpliceColumn, spliceFailed ? 0 : 1);
    SetCellFlag(item, kEventListReturnLossColumn, returnLossFailed ? 0 : 1);
    SetCellFlag(item, kEventListViewColumn, viewFailed ? 0 : 1);
}

void CEventListContainer::MarkNothing(int32_t item) { MarkJudgement(item, false, false, false); }

void CEventListContainer::ApplyView(const EventListView& view)
{
    SetTopRow(view.top);
    SelectRow(view.currentRow >= 0 && view.currentRow < GetVisibleRowCount() ? view.currentRow : -1);
}

bool CEventListContainer::IsMultiTraceEventView()
{
    const CDisplayManager& manager = GetDisplayManager();
    return manager.ReadSetting(DisplaySetting::MenuFunction) == kEventListMultiTraceFunction &&
           manager.ReadSetting(DisplaySetting::MultiTraceView) == 1;
}

void CEventListContainer::Redraw()
{
    if (IsVisible() != 1) {
        return;
    }
    ClearRows();
    SetUpColumns();
    FillRows();
    cGTListBox::Redraw();
    if (tabMark_ != 0) {
        DrawTabMark();
    }
}

void CEventListContainer::DrawTabMark()
{
    const int32_t w = GetWidth();
    uint32_t a = scheme_ != nullptr ? scheme_->GetWord(SchemeEntry::Handle) : kGtColourWhite;
    uint32_t b = scheme_ != nullptr ? scheme_->GetWord(SchemeEntry::HandleEdge) : kGtColourBlack;
    if (IsOtdrTouchActive()) {
        std::swap(a, b);
    }
    const auto line = [this](int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) {
        DrawLineIn(x0, y0, x1, y1, colour, kGtSolidStyle, kGtSolidPattern, 0);
    };
    line(0, 0, w - 2, 0, a);
    line(0, 2, w - 2, 2, a);
    for (int32_t i = 0; i <= 10; ++i) {
        line(w - kEventListTabWidth + i, i + 1, w - 2, i + 1, a);
    }
    line(0, 1, w - 41, 1, b);
    line(w - 40, 2, w - 32, 10, b);
    line(w - 32, 10, w - 2, 10, b);
    for (const int32_t y : {2, 5, 8}) {
        line(w - 30, y, w - 7, y, kGtColourBlack);
    }
}

void CEventListContainer::OnPointer(int32_t x, int32_t y, int32_t kind)
{
    const CInstrumentStatus& status = GetInstrumentStatus();
    if (status.IsAveragingRunning() || status.IsRealtimeRunning()) {
        return;
    }
    const int32_t width = GetWidth();
    const bool inStrip = width - kEventListTabWidth < x && x < width;
    if (kind == kRootPointerPress) {
        if (inStrip) {
            ScrollFromStrip(y);
        }
        return;
    }
    if (kind != kRootPointerRelease || inStrip || (0 < y && y < kHeaderHeight)) {
        return;
    }
    SelectTappedEvent(x, y);
}

void CEventListContainer::ScrollFromStrip(int32_t y)
{
    int32_t top = 0;
    int32_t selected = 0;
    {
        const EventListWindowHold hold;
        top = EventListScrollTopLine(y, GetRowHeight(), GetHeight(), GetTotalItemCount(), GetVisibleRowCount());
        SetTopRow(top);
        selected = GetSelectedRow() < 0 ? 0 : GetSelectedRow();
    }
    SetGramInt(EventListCurrentEventKey(), selected + top);
}

void CEventListContainer::SelectTappedEvent(int32_t x, int32_t y)
{
    CGram* gram = GetDisplayManager().GetSettingsContainer();
    IEventList* table = gram != nullptr ? gram->GetCurrentEventList() : nullptr;
    if (table == nullptr) {
        return;
    }
    const bool multiTrace = IsMultiTraceEventView();
    int32_t count = multiTrace ? ScreenCountMergedEventPositions() : table->GetEventCount();
    count = count > IEventList::kMaxEvents ? IEventList::kMaxEvents : count;
    if (count <= 0) {
        return;
    }
    // The rows as the fill lays them out: reference row, then every event,
    // each with its note line.
    MergedTraceEntries entries{};
    const int32_t traces = GetDisplayManager().ReadSetting(DisplaySetting::TraceCount);
    const int32_t merged = multiTrace ? CollectMergedTraceEntries(*gram, traces, entries) : 0;
    const int32_t leading = table->HasReferenceEvent() ? 1 : 0;
    std::array<uint8_t, kEventListMaxRows> flags{};
    if (leading != 0) {
        flags[0] = EventListHasNote(table->GetReferenceItem()) ? 1 : 0;
    }
    for (int32_t e = 0; e < count; ++e) {
        const CEventItem* item = nullptr;
        if (!multiTrace) {
            item = table->GetEvent(e);
        } else if (e < merged) {
            const ScopedTraceOverride selector(entries[static_cast<size_t>(e)].trace);
            item = gram->GetCurrentEventItem(entries[static_cast<size_t>(e)].event);
        }
        flags[static_cast<size_t>(e + leading)] = EventListHasNote(item) ? 1 : 0;
    }
    int32_t target = 0;
    int32_t row = -1;
    {
        const EventListWindowHold hold;
        target = GetTopRow() + (y - kHeaderHeight) / kLineHeight;
        row = EventListRowOfLine(std::span<const uint8_t>(flags.data(), static_cast<size_t>(count + leading)), target,
                                 nullptr);
        if (row >= 0) {
            SelectRow(target - GetTopRow() < GetVisibleRowCount() ? target - GetTopRow() : -1);
        }
    }
    const int32_t n = row >= 0 ? row - leading : kEventListNoEvent;
    if (n == kEventListNoEvent || n >= count) {
        return;
    }
    SetGramInt(EventListCurrentEventKey(), n);
    const int32_t type = ReadGramAreaFunction(*gram, kAreaAnalysis, AnalysisFunction::EventType,
                                              static_cast<uint16_t>(n < 0 ? kEventListReferenceIndex : n), false);
    OpenEditor(EventListEditorAt(x, multiTrace, type), x, y);
}

void CEventListContainer::OpenEditor(EventListEditor editor, int32_t x, int32_t y) const
{
    const EventListTouchSelectors& selectors = GetEventListTouchSelectors();
    TView* view = nullptr;
    switch (editor) {
    case EventListEditor::Distance:
        view = selectors.distance;
        break;
    case EventListEditor::ReturnLoss:
        view = selectors.returnLoss;
        break;
    case EventListEditor::EventType:
        view = selectors.eventType;
        break;
    case EventListEditor::FixedEventType:
        view = selectors.fixedEventType;
        break;
    case EventListEditor::SectionIor:
        view = selectors.sectionIor;
        break;
    case EventListEditor::None:
        break;
    }
    if (view == nullptr) {
        return;
    }
    const int32_t left = GetAbsoluteX() + x;
    const int32_t top = GetAbsoluteY() + y;
    view->SetRect(PackPoint(left, top), PackPoint(left + kEventListAnchorWidth, top + 1));
    view->Open(0);
}
