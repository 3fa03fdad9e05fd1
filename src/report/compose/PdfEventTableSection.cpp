// The event table: two heading rows and one row per event, its columns
// switched and ordered by the column map, failed values marked in red.

#include "report/compose/PdfPageManager.h"

#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/TraceSelectors.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/values/SettingValueTexts.h"
#include "platform/messages/MessageCatalogue.h"
#include "platform/messages/MessageIds.h"
#include "platform/values/CodeTables.h"
#include "platform/values/ValueTextBuilder.h"
#include "platform/values/ValueTexts.h"
#include "report/compose/PdfReportText.h"
#include "report/compose/ReportAnalysisQueries.h"
#include "report/layout/Pdf10gListPanel.h"
#include "report/layout/Pdf10gPage.h"
#include "report/layout/Pdf10gText.h"
#include "trace/markers/IEventList.h"

#include <algorithm>

using namespace lumidoc::message_ids;

namespace {

using lumidoc::values::ValueTextBuilder;

constexpr int32_t kEventTablePages = 5;
constexpr int32_t kEventTableHeadingRows = 2;
constexpr int32_t kEventTableRed = 9;
constexpr int32_t kEventTableNumberMask = 0x100;
constexpr int32_t kEventTableReferenceNumber = 101;
constexpr int32_t kEventTableEndNumber = 0;

// Columns in the order of the column map.
enum EventTableColumn : int32_t {
    kEventColumnNumber,
    kEventColumnDistance,
    kEventColumnSection,
    kEventColumnSplice,
    kEventColumnReturn,
    kEventColumnCumulative,
    kEventColumnAttenuation,
    kEventColumnType,
    kEventColumnIor,
};
constexpr int32_t kEventTableHeadings[CPdfPageManager::kEventColumnCount] = {
    kMsgEventNoHeading, kMsgDistance, kMsgSectionKm,        kMsgSpliceLossDB,     kMsgReturnLossDB,
    kMsgCumulateLossDB, kMsgDbPerKm,  kMsgEventTypeHeading, kMsgSectionIorHeading};

// One row's texts and colours, in column order.
struct EventTableRow {
    char texts[CPdfPageManager::kEventColumnCount][CPdfPageManager::kCellTextSize] = {};
    int32_t colors[CPdfPageManager::kEventColumnCount] = {};
    int32_t iconCode = 0;
};

// The text, with "*" first and red when judged and failed (an empty text is
// never marked).
void SetEventTableValue(EventTableRow& row, int32_t column, const char* text, bool marked)
{
    ValueTextBuilder out(row.texts[column], CPdfPageManager::kCellTextSize);
    const bool mark = marked && text[0] != '\0';
    if (mark) {
        out.Append('*');
    }
    out.Append(text);
    row.colors[column] = mark ? kEventTableRed : CPdf10gComponent::kColorBlack;
}

using EventTableFormat = void (*)(int32_t, char*, size_t);

void FormatEventTableValue(EventTableRow& row, int32_t column, EventTableFormat format, int32_t value, bool marked)
{
    char text[CPdfPageManager::kCellTextSize] = {};
    format(value, text, sizeof text);
    SetEventTableValue(row, column, text, marked);
}

} // namespace

void CPdfPageManager::WriteEventTableSection(CGram* gram, CPdf10gPage* page, const PageComponentIndex& table,
                                             int32_t pageNumber, int32_t firstRow, float left, float bottom,
                                             float right, float top, int32_t rowCount)
{
    if (pageNumber < 1 || pageNumber > kEventTablePages || page == nullptr) {
        return;
    }
    auto* panel = FindComponent<CPdf10gListPanel>(page, table, PdfLayoutKey::kEventTable);
    if (panel == nullptr) {
        return;
    }
    if (rowCount != 0) {
        panel->SetRowCount(rowCount);
    }
    panel->SetColumnHeadings(columnCount_, kEventTableHeadingRows);
    panel->SetColumnCount(columnCount_, columnMap_[kEventColumnType]);
    panel->SetFrame(left, bottom, right, top);
    panel->SetBorder(CPdf10gComponent::kSideAll, true);
    panel->SetLineWidth(1.0F);
    panel->SetHeadingAlign(CPdf10gText::kAlignCentre, CPdf10gText::kAlignCentre);
    panel->SetBodyAlign(CPdf10gText::kAlignRight, CPdf10gText::kAlignCentre);
    panel->SetFontCode(GetPdfFontCode());
    panel->LayoutCells();
    FillEventTableRows(gram, *panel, firstRow, firstRow + rowCount);
    page->FitChild(panel);
}

void CPdfPageManager::FillEventTableRows(CGram* gram, CPdf10gListPanel& panel, int32_t firstRow, int32_t endRow)
{
    CAnalysisBaseGram* analysis = gram != nullptr ? gram->GetAnalysisGram() : nullptr;
    const uint16_t unit = ReadSetting(analysis, &CAnalysisBaseGram::GetDistanceUnit);
    const lumidoc::values::DistanceUnit* unitText = lumidoc::values::FindDistanceUnit(unit);

    // Headings: the message up to its first line feed in row 1, the rest in
    // row 2; distances carry their unit in row 2.
    for (int32_t i = 0; i < kEventColumnCount; ++i) {
        const int32_t position = columnMap_[i];
        if (position < 0) {
            continue;
        }
        char message[lumidoc::messages::kMessageTextSize] = {};
        if (lumidoc::messages::GetMessageText(kEventTableHeadings[i], message, 1) < 0) {
            message[0] = '\0';
        }
        const char* rest = SplitNextLine(message);
        char first[kCellTextSize] = {};
        char second[kCellTextSize] = {};
        ConvertTextForPdf(message, first, sizeof first);
        if (i == kEventColumnDistance || i == kEventColumnSection) {
            ValueTextBuilder(second, sizeof second)
                .Append('(')
                .Append(unitText != nullptr ? unitText->text : "")
                .Append(')');
        } else if (rest != nullptr) {
            ConvertTextForPdf(rest, second, sizeof second);
        }
        panel.SetColumnHeadingText(first, sizeof first, position);
        panel.SetColumnHeadingText(second, sizeof second, position + columnCount_);
    }
    if (analysis == nullptr) {
        return;
    }

    IReportAnalysisQueries& queries = GetReportAnalysisQueries();
    const bool multiTrace = IsReportMultiTraceView(gram);
    MergedEventPositions positions;
    if (multiTrace) {
        queries.ListMergedEventPositions(*analysis, positions);
    }
    const int32_t pairs = std::clamp(positions.count, 0, MergedEventPositions::kCapacity);
    IEventList* events = gram->GetCurrentEventList();
    const bool hasReference = events != nullptr && events->HasReferenceEvent();
    const bool judged = analysis->GetFailEventDetection() != 0;
    // Without a found end the end row shows no distance and no loss measured to it.
    const bool endNotFound = !multiTrace && events != nullptr && events->IsEndNotFound();

    for (int32_t a = firstRow, r = 0; a < endRow; ++a, ++r) {
        int32_t number = analysis->GetFunction101(a) & ~kEventTableNumberMask;
        const bool merged = multiTrace && a >= 0 && a < pairs;
        int32_t index = a;
        int32_t distance = 0;
        int32_t previousDistance = 0;
        {
            const ScopedReportTrace onTrace(merged ? positions.traces[a] : kNoTraceOverride);
            if (merged) {
                number = a + 1;
                index = positions.events[a];
                if (number == pairs) {
                    number = kEventTableEndNumber;
                }
            }
            distance = analysis->GetEventMarkerM2(index);
        }
        const bool firstListed = hasReference ? number == kEventTableReferenceNumber : number == 1;
        if (!firstListed) {
            if (merged && a > 0) {
                const ScopedReportTrace onPrevious(positions.traces[a - 1]);
                previousDistance = analysis->GetEventMarkerM2(positions.events[a - 1]);
            } else {
                previousDistance = analysis->GetEventMarkerM2(a - 1);
            }
        }

        EventTableRow row;
        const bool failedSplice = queries.IsEventFailedByThresholds(*analysis, a, multiTrace);
        const bool failedReturn = queries.IsEventFailed(*analysis, a, multiTrace);
        const bool failedAttenuation = queries.IsEventFailedInView(*analysis, a, multiTrace);
        {
            const ScopedReportTrace onTrace(merged ? positions.traces[a] : kNoTraceOverride);
            char text[kCellTextSize] = {};
            if (number == kEventTableReferenceNumber) {
                ValueTextBuilder(text, sizeof text).Append('R');
            } else if (number == kEventTableEndNumber) {
                ValueTextBuilder(text, sizeof text).Append('E');
            } else {
                ValueTextBuilder(text, sizeof text).AppendInt(number);
            }
            SetEventTableValue(row, kEventColumnNumber, text,
                               judged && (failedSplice || failedReturn || failedAttenuation));
            FormatEventTableValue(row, kEventColumnDistance, &FormatDistanceFixed, distance, false);
            if (firstListed) {
                SetEventTableValue(row, kEventColumnSection, "", false);
            } else {
                FormatEventTableValue(row, kEventColumnSection, &FormatDistanceFixed, distance - previousDistance,
                                      false);
            }
            FormatEventTableValue(row, kEventColumnSplice, &FormatSignedFixed, analysis->GetEventLoss(index),
                                  judged && failedSplice);
            FormatEventTableValue(row, kEventColumnReturn, &FormatLimitFixed, analysis->GetEventReturnLoss(index),
                                  judged && failedReturn);
            FormatEventTableValue(row, kEventColumnCumulative, &FormatSignedFixed,
                                  analysis->GetEventCumulativeLoss(index), false);
            FormatEventTableValue(row, kEventColumnAttenuation, &FormatSignedFixed,
                                  analysis->GetEventUnitLoss(index), judged && failedAttenuation);
            char name[kCellTextSize] = {};
            row.iconCode = GetEventTypeName(analysis->GetEventType(index), name, sizeof name);
            FormatEventTableValue(row, kEventColumnIor, &lumidoc::values::FormatFiveDecimals,
                                  analysis->GetFunction108(index), false);
            if (endNotFound && number == kEventTableEndNumber) {
                for (const int32_t column : {kEventColumnDistance, kEventColumnSection, kEventColumnCumulative,
                                             kEventColumnAttenuation}) {
                    SetEventTableValue(row, column, kReportNoValue, false);
                }
            }
        }

        for (int32_t i = 0; i < kEventColumnCount; ++i) {
            const int32_t position = columnMap_[i];
            if (position < 0) {
                continue;
            }
            if (i == kEventColumnType) {
                panel.SetIconType(r, position, row.iconCode);
                continue;
            }
            panel.SetCellText(r, position, row.texts[i], kCellTextSize);
            panel.SetCellTextColor(r, position, row.colors[i]);
            if (i == kEventColumnNumber) {
                panel.SetCellAlign(r, position, CPdf10gText::kAlignCentre, CPdf10gText::kAlignCentre);
            }
        }
    }
    TraceOverride = kNoTraceOverride;
}
