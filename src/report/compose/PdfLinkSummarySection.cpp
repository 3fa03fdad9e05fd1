// The link summary: seven lines that sum up the measured link, with the
// overall verdict.

#include "trace/markers/IEventList.h"
#include "platform/messages/MessageIds.h"
#include "report/compose/PdfPageManager.h"

#include "params/Gram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/values/SettingValueTexts.h"
#include "platform/values/ValueConversions.h"
#include "platform/values/ValueTextBuilder.h"
#include "report/compose/PdfReportText.h"
#include "report/compose/ReportAnalysisQueries.h"
#include "report/layout/Pdf10gListPanel.h"
#include "report/layout/Pdf10gPage.h"
#include "report/layout/Pdf10gText.h"
#include "trace/model/IWaveform.h"

#include <algorithm>
#include <string_view>

using namespace lumidoc::message_ids;

namespace {

using lumidoc::values::ValueTextBuilder;

constexpr int32_t kLinkRows = 7;
constexpr int32_t kLinkLabels[kLinkRows] = {kMsgLinkDistance, kMsgTotalLoss, kMsgTotalRl, kMsgNumberOfEvent,
                                            kMsgFaultEvent, kMsgJudgement, kMsgMeasuredDate};
constexpr int32_t kLinkRowLoss = 1;
constexpr int32_t kLinkRowFaults = 4;
constexpr int32_t kLinkRowVerdict = 5;
constexpr int32_t kLinkRowDate = 6;
constexpr int32_t kLinkFailedColor = 9; // red
constexpr int32_t kLinkUnitLength = 2;  // "km", "mi", "kf"
constexpr auto kNoLoss = static_cast<int32_t>(lumidoc::values::kNoFixedPointValue);


// What the summary reads of the Analysis area.
struct LinkValues {
    int32_t events = 0;
    int32_t lastDistance = -1;
    int32_t totalReturnLoss = -1;
    // The file's events the table could not list.
    int32_t unlisted = 0;
    // The table's cumulative loss at the end, where the total loss is the
    // end-to-end loss the file holds (else kNoLoss).
    int32_t endCumulative = kNoLoss;
    // The search found no fibre end: no end distance, total loss or return
    // loss to show.
    bool endNotFound = false;
};

LinkValues ReadLinkValues(CGram* gram, CAnalysisBaseGram& analysis)
{
    LinkValues values;
    if (IsReportMultiTraceView(gram)) {
        // The merged list of the set: the last position and the trace it lies on.
        MergedEventPositions positions;
        GetReportAnalysisQueries().ListMergedEventPositions(analysis, positions);
        values.events = std::min(positions.count, MergedEventPositions::kCapacity);
        if (values.events > 0) {
            const ScopedReportTrace onLastTrace(positions.traces[values.events - 1]);
            values.lastDistance = analysis.GetEventMarkerM2(positions.events[values.events - 1]);
            values.totalReturnLoss = analysis.GetFunction75();
        }
        return values;
    }
    values.events = analysis.GetAutoSearchEventCount();
    if (values.events > 0) {
        // The link ends at the end of the fibre: the event the file marks as
        // its end, else the last event.
        const IEventList* list = gram != nullptr ? gram->GetCurrentEventList() : nullptr;
        const int32_t end = list != nullptr ? list->GetEndEventNumber() : values.events - 1;
        values.lastDistance = analysis.GetEventMarkerM2(end >= 0 ? end : values.events - 1);
        if (list != nullptr && list->HoldsStoredTotalLoss()) {
            values.endCumulative = analysis.GetEventCumulativeLoss(end >= 0 ? end : values.events - 1);
        }
        // The placeholder end is the table's only event.
        values.endNotFound = list != nullptr && list->IsEndNotFound() && values.events == 1;
    }
    if (const IEventList* list = gram != nullptr ? gram->GetCurrentEventList() : nullptr) {
        values.unlisted = list->GetUnlistedEventCount();
    }
    values.totalReturnLoss = analysis.GetFunction75();
    return values;
}

// A return loss summed from the trace (not the file's own) takes the trace's
// backscatter coefficient: where the file's is none a fibre has, the one
// taken instead.
void AppendReplacedBackscatter(CGram* gram, ValueTextBuilder& text)
{
    const IWaveform* trace = gram != nullptr ? gram->GetCurrentWaveform() : nullptr;
    const IEventList* list = gram != nullptr ? gram->GetCurrentEventList() : nullptr;
    if (trace == nullptr || trace->GetFileBackscatterCoefficient() == 0 ||
        (list != nullptr && list->HoldsStoredReturnLoss())) {
        return;
    }
    // The trace holds it at a 1 us pulse, 30 dB above its level at 1 ns.
    constexpr double kOneMicrosecondOverOneNanosecond = 30.0;
    text.Append(" (backscatter ")
        .AppendFixed(trace->GetBackscatterCoefficient() / 1000.0 - kOneMicrosecondOverOneNanosecond, 1)
        .Append(" dB used, the file's ")
        .AppendFixed(trace->GetFileBackscatterCoefficient() / 1000.0, 1)
        .Append(" dB is implausible)");
}

} // namespace

void CPdfPageManager::WriteLinkSummarySection(CGram* gram, CPdf10gPage* page, const PageComponentIndex& table,
                                              float left, float bottom, float right, float top, int32_t rowCount)
{
    auto* title = FindComponent<CPdf10gText>(page, table, PdfLayoutKey::kLinkSummaryTitle);
    if (title != nullptr) {
        PlaceSectionTitle(*page, *title, kMsgLinkSummary, left, right, top);
        if (title->IsVisible()) {
            SetPlaced(PdfLayoutKey::kLinkSummaryTitle, true);
        }
    }
    auto* panel = FindComponent<CPdf10gListPanel>(page, table, PdfLayoutKey::kLinkSummary);
    if (panel == nullptr) {
        return;
    }
    panel->SetFrame(left, bottom, right, top);
    if (rowCount != 0) {
        panel->SetRowCount(rowCount);
    }
    PrepareSectionPanel(*panel);

    char labels[kLinkRows][kCellTextSize] = {};
    for (int32_t row = 0; row < kLinkRows; ++row) {
        GetPdfMessageText(kLinkLabels[row], labels[row], kCellTextSize);
    }
    AppendColonToLabels(labels[0], kCellTextSize, kLinkRows);

    char values[kLinkRows][kCellTextSize] = {};
    bool failedRows[kLinkRows] = {};
    CAnalysisBaseGram* analysis = gram != nullptr ? gram->GetAnalysisGram() : nullptr;
    const LinkValues link = analysis != nullptr ? ReadLinkValues(gram, *analysis) : LinkValues{};
    if (link.events > 0) {
        const bool judged = analysis->GetFailEventDetection() != 0;
        const int32_t totalLoss = analysis->GetTotalLoss();
        const int32_t threshold = analysis->GetFetLossThreshold();

        // Without a found end the values measured to it read "----".
        char text[kCellTextSize] = {};
        if (link.endNotFound) {
            ValueTextBuilder(values[0], kCellTextSize).Append(kReportNoValue);
        } else {
            FormatDistanceWithUnit(link.lastDistance, text, sizeof text);
            InsertSpaceBeforeTail(text, sizeof text, text, kLinkUnitLength);
            ValueTextBuilder(values[0], kCellTextSize).Append(SkipLeadingSpaces(text));
            text[0] = '\0';
            FormatDbFixed(totalLoss, text, sizeof text);
        }
        ValueTextBuilder loss(values[kLinkRowLoss], kCellTextSize);
        if (text[0] == '\0') {
            loss.Append(kReportNoValue);
        } else {
            failedRows[kLinkRowLoss] = judged && threshold < totalLoss;
            if (failedRows[kLinkRowLoss]) {
                loss.Append('*');
            }
            loss.AppendFixed(static_cast<double>(totalLoss) / 1000.0, 3).Append(" dB");
            // The file's end-to-end loss where the table's cumulative loss
            // at the end (the events' and sections' losses) differs from it.
            if (link.endCumulative != kNoLoss && link.endCumulative != totalLoss) {
                loss.Append(" (file end-to-end)");
            }
        }

        text[0] = '\0';
        if (!link.endNotFound) {
            FormatLimitFixed(link.totalReturnLoss, text, sizeof text);
        }
        ValueTextBuilder returnLoss(values[2], kCellTextSize);
        if (text[0] == '\0') {
            returnLoss.Append(kReportNoValue);
        } else {
            // The fixed-point text pads with blanks on both sides.
            std::string_view value(SkipLeadingSpaces(text));
            value = value.substr(0, value.find_last_not_of(' ') + 1);
            returnLoss.Append(value).Append(" dB");
            AppendReplacedBackscatter(gram, returnLoss);
        }

        ValueTextBuilder count(values[3], kCellTextSize);
        count.AppendInt(link.events);
        if (link.unlisted > 0) {
            count.Append(" (").AppendInt(link.unlisted).Append(" more in the file, not listed)");
        }

        ValueTextBuilder faults(values[kLinkRowFaults], kCellTextSize);
        ValueTextBuilder verdict(values[kLinkRowVerdict], kCellTextSize);
        if (judged) {
            const int32_t failed = analysis->GetFailedEventCount();
            failedRows[kLinkRowFaults] = failed != 0;
            if (failed != 0) {
                faults.Append('*');
            }
            faults.AppendInt(failed);
            const bool passed = IsLinkJudgementPass(gram);
            failedRows[kLinkRowVerdict] = !passed;
            verdict.Append(passed ? "PASS" : "FAIL");
        } else {
            faults.Append(kReportNoValue);
            verdict.Append(kReportNoValue);
        }
    } else {
        // No events (or no event table at all, where function 77 reads -1).
        for (int32_t row = 0; row < kLinkRowDate; ++row) {
            ValueTextBuilder(values[row], kCellTextSize).Append(kReportNoValue);
        }
    }
    IWaveform* trace = gram != nullptr ? gram->GetCurrentWaveform() : nullptr;
    if (trace != nullptr) {
        FormatReportDate(gram, trace->GetDateTime(), values[kLinkRowDate], kCellTextSize);
    }

    WriteLabelValueRows(*panel, labels, values, kLinkRows);
    for (int32_t row = 0; row < kLinkRows; ++row) {
        const int32_t color = failedRows[row] ? kLinkFailedColor : CPdf10gComponent::kColorBlack;
        panel->SetCellTextColor(row, 0, color);
        panel->SetCellTextColor(row, 1, color);
    }

    page->FitChild(panel);
    if (panel->IsVisible()) {
        SetPlaced(PdfLayoutKey::kLinkSummary, true);
    } else if (title != nullptr) {
        title->SetVisible(false);
    }
}
