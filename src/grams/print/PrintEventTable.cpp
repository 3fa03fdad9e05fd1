// The event table of a print job: the row table built from the current event
// list and its pages of 25 rows, drawn on the print plane.

#include "grams/print/PrintPrintGram.h"

#include "gfx/StartUpScreen.h"
#include "gfx/toolkit/GTContainer.h"
#include "params/Gram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/values/SettingValueTexts.h"
#include "platform/messages/MessageIds.h"
#include "platform/values/ValueTexts.h"
#include "trace/markers/EventItem.h"
#include "trace/markers/IEventList.h"
#include "gfx/DisplaySurfaces.h"
#include "gfx/DrawingWindow.h"

#include <array>

using namespace lumidoc::message_ids;

namespace {

constexpr int32_t kPrintTableLeft = 4;
constexpr int32_t kPrintTableRowHeight = 16;
constexpr int32_t kPrintTableTopWithHeadings = 34;
constexpr int32_t kPrintTableColumnCount = 8;
constexpr uint8_t kPrintTablePageWhite = 215;
constexpr int32_t kPrintTableTextFont = 0;
constexpr size_t kPrintTableCommentBytes = 64;
// Stands for the reference event in a row's event field, where the list's own events count from 0;
// the drawing methods pass it on to the analysis gram unchanged.
constexpr int32_t kPrintTableStartItem = -1;

// The first eight widths of the event list's columns.
constexpr std::array<int32_t, kPrintTableColumnCount> kPrintTableColumnWidths = {53, 88, 88, 88, 88, 70, 70, 80};

// Headings; the distance heading follows the distance unit.
constexpr std::array<int32_t, kPrintTableColumnCount> kPrintTableHeadings = {
    kMsgEventNoHeading, kMsgDistanceKm, kMsgSpliceLossDB,     kMsgReturnLossDB,
    kMsgCumulateLossDB, kMsgDbPerKm,    kMsgEventTypeHeading, kMsgSectionIorHeading};
constexpr std::array<int32_t, 3> kPrintTableDistanceHeadings = {kMsgDistanceKm, kMsgDistanceMi, kMsgDistanceKf};

using TableValueFormat = void (*)(int32_t value, char* buffer, size_t size);

// A null item, a null comment and an empty comment all count as none, so that no blank line is
// given a row.
bool PrintRowHasComment(const IEventItem* item)
{
    return item != nullptr && item->GetComment() != nullptr && item->GetComment()[0] != '\0';
}

// The page's drawing surface: a root the size of the print plane.
class PrintTablePage : public cGTContainer {
public:
    PrintTablePage() : cGTContainer(0, 0, 0, kScreenWidth, kScreenHeight, nullptr) { SetPlaneId(GetPrintPlaneId()); }
};

} // namespace

// Flattens the event list so that paging needs only a row index: each event row is directly
// followed by its comment row, if it has one. A reference event with a comment, event 0 without
// and event 1 with one give five rows: -1 event, -1 comment, 0 event, 1 event, 1 comment. This has
// to run before CountTablePages and DrawTablePage, which rely on rowCount_ and rows_.
void CPrintPrintGram::BuildRowTable()
{
    rowCount_ = 0;
    IEventList* list = GetOwner() != nullptr ? GetOwner()->GetCurrentEventList() : nullptr;
    if (list == nullptr) {
        return;
    }
    auto add = [this](int32_t event, int16_t kind) {
        // Rows beyond the capacity are dropped, which keeps rowCount_ a valid bound for reading
        // rows_.
        if (rowCount_ < kRowTableCapacity) {
            rows_[static_cast<size_t>(rowCount_++)] = PrintRow{event, kind};
        }
    };
    if (list->HasReferenceEvent()) {
        add(kPrintTableStartItem, kEventRow);
        if (PrintRowHasComment(list->GetReferenceItem())) {
            add(kPrintTableStartItem, kCommentRow);
        }
    }
    const int32_t count = list->GetEventCount();
    for (int32_t i = 0; i < count; ++i) {
        add(i, kEventRow);
        const CEventItem* item = list->GetEvent(i);
        if (item == nullptr) {
            break;
        }
        if (PrintRowHasComment(item)) {
            add(i, kCommentRow);
        }
    }
}

// Rounds up to whole pages: with 25 rows a page, 25 rows give 49 / 25 = 1 page, 26 give 50 / 25 =
// 2, and none give 0. Rows beyond kMaxTablePages pages are not printed.
int32_t CPrintPrintGram::CountTablePages()
{
    IEventList* list = GetOwner() != nullptr ? GetOwner()->GetCurrentEventList() : nullptr;
    if (GetFunction0() == 0 || list == nullptr || !list->IsAnalysed()) {
        return 0;
    }
    return std::min((rowCount_ + kRowsPerPage - 1) / kRowsPerPage, kMaxTablePages);
}

// Draws one slice of the row table and writes it as a picture just as tall as its content. With 30
// rows, page 1 covers rows 25 to 29; y then ends at 5 * 16 = 80 without headings, or 34 + 80 = 114
// with them.
void CPrintPrintGram::DrawTablePage(int32_t page, bool headings)
{
    if (printWindow_ == nullptr) {
        return;
    }
    // The plane still holds the panel or the page drawn before, so it is wiped first.
    printWindow_->FillRect(0, 0, kScreenWidth - 1, kScreenHeight - 1, kPrintTablePageWhite);
    if (headings) {
        CAnalysisBaseGram* analysis = GetOwner() != nullptr ? GetOwner()->GetAnalysisGram() : nullptr;
        const uint16_t unit = analysis != nullptr ? analysis->GetDistanceUnit() : 0;
        PrintTablePage surface;
        int32_t left = kPrintTableLeft;
        for (int32_t column = 0; column < kPrintTableColumnCount; ++column) {
            const int32_t width = kPrintTableColumnWidths[static_cast<size_t>(column)];
            // Column 1 is the distance; a unit outside the three known ones falls back to the
            // kilometre heading of the general table.
            const int32_t message = column == 1 && unit < kPrintTableDistanceHeadings.size()
                                        ? kPrintTableDistanceHeadings[unit]
                                        : kPrintTableHeadings[static_cast<size_t>(column)];
            // The text position is the middle of the column: 4 + 53 / 2 = 30 for the first and 57
            // + 44 = 101 for the second.
            surface.DrawMessageTextInPlain(left + width / 2, 0, message, 1, kGtColourBlack, kGtColourNone,
                                           kPrintTableTextFont);
            left += width;
        }
    }
    const int32_t top = headings ? kPrintTableTopWithHeadings : 0;
    const int32_t first = page * kRowsPerPage;
    const int32_t end = std::min(first + kRowsPerPage, rowCount_);
    int32_t y = top;
    for (int32_t n = first; n < end; ++n, y += kPrintTableRowHeight) {
        const PrintRow& row = rows_[static_cast<size_t>(n)];
        if (row.kind == kCommentRow) {
            DrawCommentRow(row.event, y);
        } else {
            DrawEventRow(row.event, y);
        }
    }
    // After the loop y lies just below the last row, so it serves as the picture's height.
    WritePlanePicture(y, false);
}

void CPrintPrintGram::DrawEventRow(int32_t event, int32_t y)
{
    CAnalysisBaseGram* analysis = GetOwner() != nullptr ? GetOwner()->GetAnalysisGram() : nullptr;
    if (analysis == nullptr) {
        return;
    }
    // Values, formats, widths and headings are matched by position alone, so a column added or
    // moved in one of the arrays has to change in all of them.
    const std::array<int32_t, kPrintTableColumnCount> values = {
        analysis->GetFunction101(event),    analysis->GetEventMarkerM2(event),     analysis->GetEventLoss(event),
        analysis->GetEventReturnLoss(event), analysis->GetEventCumulativeLoss(event), analysis->GetEventUnitLoss(event),
        analysis->GetEventType(event),      analysis->GetFunction108(event),
    };
    static constexpr std::array<TableValueFormat, kPrintTableColumnCount> kFormats = {
        &FormatEventNumberMarked,          &FormatDistanceFixed, &FormatSignedFixed, &FormatLimitFixed,
        &FormatSignedFixed,                &FormatSignedFixed,   &lumidoc::values::FormatIconEscape,
        &lumidoc::values::FormatFiveDecimals,
    };
    PrintTablePage surface;
    int32_t right = kPrintTableLeft;
    for (size_t column = 0; column < values.size(); ++column) {
        // The width is added before drawing because the text position is the column's right edge:
        // 57 for the first column, 145 for the second.
        right += kPrintTableColumnWidths[column];
        char text[64] = {};
        kFormats[column](values[column], text, sizeof text);
        surface.DrawTextInPlain(right, y, text, 2, kGtColourBlack, kGtColourNone, kPrintTableTextFont);
    }
}

void CPrintPrintGram::DrawCommentRow(int32_t event, int32_t y)
{
    CAnalysisBaseGram* analysis = GetOwner() != nullptr ? GetOwner()->GetAnalysisGram() : nullptr;
    if (analysis == nullptr) {
        return;
    }
    // Zeroed beforehand, so the text is empty if the query writes nothing. The comment starts at
    // the table's left edge and is not tied to the column widths.
    char comment[kPrintTableCommentBytes] = {};
    analysis->QueryFunction109(event, comment);
    PrintTablePage surface;
    surface.DrawTextInPlain(kPrintTableLeft, y, comment, 0, kGtColourBlack, kGtColourNone, kPrintTableTextFont);
}
