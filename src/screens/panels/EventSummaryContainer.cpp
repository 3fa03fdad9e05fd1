/*
 * Judges the trace's fault events and total loss and shows the verdict as a title and a frame
 * colour around three rows of caption, separator, value and unit. BuildRows has to run before rows
 * can appear; until then GetRow returns null and the colour and text updates leave the rows alone.
 * Redraw does the full refresh itself, in a fixed order: default colours, texts from the label
 * set, judgement, frame lines, child rows, title. The panel supplies the settings behind
 * visibility, kind of measurement and loss test, and they are read again at each redraw rather
 * than cached.
 */
#include "screens/panels/EventSummaryContainer.h"

#include "params/Gram.h"
#include "platform/messages/MessageIds.h"
#include "screens/otdr/trace/WaveManagementContainer.h"
#include "trace/markers/IEventList.h"

#include <cstddef>

using namespace lumidoc::message_ids;

namespace {

constexpr int32_t kSummaryRowX = 1;
constexpr int32_t kSummaryFirstRowY = 21;
constexpr int32_t kSummaryRowHeight = 20;
constexpr int32_t kSummaryCaptionWidth = 128;
constexpr int32_t kSummaryValueWidth = 64;
constexpr int32_t kSummaryTitleLine = 17;
constexpr int32_t kSummaryTitleY = 9;
constexpr int32_t kSummaryFont = 0;
constexpr int32_t kSummaryAlignCentre = 1;
constexpr int32_t kSummaryAlignRight = 2;
// These indices select rows in both kSummaryItems and rows_, so they have to follow any change in
// the order of kSummaryItems.
constexpr int32_t kSummaryTotalLossRow = 1;
constexpr int32_t kSummaryReturnLossRow = 2;
// Fault events, total loss, total return loss.
constexpr std::array<int32_t, kEventSummaryRows> kSummaryItems = {153, 24, 23};
// Offsets are added to kSummaryRowX, which puts the four items at x 1, 129, 145 and 209.
constexpr std::array<int32_t, cGTLumpLabelSet::kItemCount> kSummaryItemOffsets = {0, 128, 144, 208};
// The unit's width is 0 here because BuildRows works it out for each row.
constexpr std::array<int32_t, cGTLumpLabelSet::kItemCount> kSummaryItemWidths = {128, 16, 64, 0};

} // namespace

// Starts from a pass and lets each failure overwrite part of it. Fault events alone leave the loss
// value in its normal colour: (2, false) gives FailText, PanelText and kMsgFail, while (0, true)
// gives FailText for both colours. A zero or negative count means no faults.
EventSummaryJudgement JudgeEventSummary(int32_t faultEvents, bool totalLossFails)
{
    EventSummaryJudgement judgement{SchemeEntry::PassText, SchemeEntry::PanelText, kMsgPass};
    if (faultEvents > 0) {
        judgement.frameEntry = SchemeEntry::FailText;
    }
    if (totalLossFails) {
        judgement.frameEntry = SchemeEntry::FailText;
        judgement.lossEntry = SchemeEntry::FailText;
    }
    if (faultEvents > 0 || totalLossFails) {
        judgement.titleMessage = kMsgFail;
    }
    return judgement;
}

CEventSummaryContainer::CEventSummaryContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                               LabelSet* labels, ColourScheme* scheme, CWaveManagementContainer* panel)
    : cGTContainer(id, x, y, width, height, panel), labels_(labels), scheme_(scheme), panel_(panel)
{
}

// Null for an index outside the rows, and also for a valid index before BuildRows. The container
// keeps ownership of the row.
cGTLumpLabelSet* CEventSummaryContainer::GetRow(int32_t row) const
{
    return row >= 0 && row < kEventSummaryRows ? rows_[static_cast<size_t>(row)].get() : nullptr;
}

void CEventSummaryContainer::BuildRows()
{
    // The first row stands for the whole set, so a repeated call keeps the existing rows and the
    // pointers GetRow has handed out.
    if (rows_[0] != nullptr) {
        return;
    }
    for (int32_t row = 0; row < kEventSummaryRows; ++row) {
        // The row tops come out at y 21, 41 and 61, under the title line at y 17.
        auto set = std::make_unique<cGTLumpLabelSet>(row, kSummaryRowX, kSummaryFirstRowY + kSummaryRowHeight * row,
                                                     kSummaryCaptionWidth, kSummaryRowHeight, this);
        for (int32_t part = 0; part < cGTLumpLabelSet::kItemCount; ++part) {
            const size_t i = static_cast<size_t>(part);
            set->SetItemX(part, kSummaryRowX + kSummaryItemOffsets[i]);
            set->SetItemWidth(part, kSummaryItemWidths[i]);
        }
        // The unit column is sized from the item's own layout value; a value of 2 would give a
        // width of 16.
        set->SetItemWidth(3, 8 * GetLabelLayoutValue(kSummaryItems[static_cast<size_t>(row)]));
        set->SetItemHorizontalAlignment(3, kSummaryAlignRight);
        set->SetItemText(1, " : ");
        rows_[static_cast<size_t>(row)] = std::move(set);
    }
}

// Needs a non-null scheme_, which ApplyColours and Redraw test before they call it.
GtColourRef CEventSummaryContainer::SchemeRef(SchemeEntry entry) const { return scheme_->GetColourRef(entry); }

void CEventSummaryContainer::ApplyColours()
{
    if (scheme_ == nullptr) {
        return;
    }
    for (const auto& row : rows_) {
        if (row != nullptr) {
            row->SetAllItemsTextColourRef(SchemeRef(SchemeEntry::PanelText));
        }
    }
}

void CEventSummaryContainer::UpdateTexts()
{
    if (labels_ == nullptr || rows_[0] == nullptr) {
        return;
    }
    // Without a panel the measurement is treated as not stepped, so the return loss row is filled
    // in.
    const bool multiTrace = panel_ != nullptr && panel_->IsSteppedMeasurement();
    for (int32_t row = 0; row < kEventSummaryRows; ++row) {
        cGTLumpLabelSet& set = *rows_[static_cast<size_t>(row)];
        const int32_t item = kSummaryItems[static_cast<size_t>(row)];
        char text[64];
        GetLabelText(*labels_, item, kLabelCaption, text, sizeof text);
        set.SetItemText(0, text);
        // A stepped measurement shows no total return loss. The caption stays, and value and unit
        // are overwritten with empty text so that figures from an earlier measurement do not
        // linger.
        const bool empty = multiTrace && row == kSummaryReturnLossRow;
        GetLabelText(*labels_, item, kLabelValueWithoutUnit, text, sizeof text);
        set.SetItemText(2, empty ? "" : text);
        GetLabelText(*labels_, item, kLabelUnit, text, sizeof text);
        set.SetItemText(3, empty ? "" : text);
    }
}

// A missing panel counts as switched off, so a true result also tells Redraw that panel_ can be
// dereferenced.
bool CEventSummaryContainer::IsShownBySettings() const
{
    return panel_ != nullptr && panel_->ReadSetting(TracePanelSetting::FaultEventDetection) != 0 &&
           panel_->ReadSetting(TracePanelSetting::EventSummary) != 0;
}

bool CEventSummaryContainer::IsTotalLossFailed() const
{
    if (panel_ == nullptr) {
        return false;
    }
    if (panel_->IsSteppedMeasurement()) {
        // The comparison is strict: with a threshold of 300, a loss of 300 passes and 301 fails.
        return panel_->ReadSetting(TracePanelSetting::TotalLossThreshold) <
               panel_->ReadSetting(TracePanelSetting::TotalLoss);
    }
    // With no settings container or no current event list there is nothing to test, and the loss
    // counts as passed.
    CGram* gram = panel_->GetSettingsContainer();
    IEventList* table = gram != nullptr ? gram->GetCurrentEventList() : nullptr;
    return table != nullptr && table->IsTotalLossFailed(panel_->ReadSetting(TracePanelSetting::TotalLossOrigin));
}

void CEventSummaryContainer::Redraw()
{
    if (IsVisible() == 0 || scheme_ == nullptr || !IsShownBySettings()) {
        return;
    }
    // This must come before the loss value is coloured below, because it sets all items back to
    // PanelText. That reset is also what clears the fail colour once the loss passes again.
    ApplyColours();
    UpdateTexts();
    const EventSummaryJudgement judgement =
        JudgeEventSummary(panel_->ReadSetting(TracePanelSetting::FaultEventCount), IsTotalLossFailed());
    if (rows_[kSummaryTotalLossRow] != nullptr) {
        rows_[kSummaryTotalLossRow]->SetItemTextColourRef(2, SchemeRef(judgement.lossEntry));
    }
    const uint32_t frame = scheme_->GetWord(judgement.frameEntry);
    const int32_t width = GetWidth();
    // The frame drawn here is a top line at the title line's height and a right line from there
    // down; the left and bottom edges get none.
    DrawLineIn(0, kSummaryTitleLine, width, kSummaryTitleLine, frame, 0, 0, 0);
    DrawLineIn(width, kSummaryTitleLine, width, GetHeight(), frame, 0, 0, 0);
    cGTContainer::Redraw();
    DrawMessageTextIn(width / 2, kSummaryTitleY, judgement.titleMessage, kSummaryAlignCentre, kSummaryAlignCentre,
                      frame, scheme_->GetWord(SchemeEntry::GraphFill), kSummaryFont, 0);
}
