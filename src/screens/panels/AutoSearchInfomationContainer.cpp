/*
 * Lays out a file name line and a block of caption and value rows, and fills them from a label set
 * through a table that maps each row to a label item. CreateLabels builds the widgets once; until
 * then UpdateCaptions and UpdateValues do nothing. Redraw refreshes the values but neither
 * captions nor colours, so those need their own calls after CreateLabels. The two derived classes
 * supply a row table and otherwise share the base code.
 */
#include "screens/panels/AutoSearchInfomationContainer.h"

#include "params/TraceSelectors.h"
#include "platform/messages/MessageIds.h"
#include "screens/display/DisplayManager.h"

using namespace lumidoc::message_ids;

namespace {

constexpr CAutoSearchInfomationContainer::RowTable kNormalAutoSearchRows = {0, 1, 3, 5, 8, 10, 15, 17, 20, 21, 23, 24};
// Differs from the normal table in the last two rows, 10 and 11.
constexpr CAutoSearchInfomationContainer::RowTable kMergeAutoSearchRows = {0, 1, 3, 5, 8, 10, 15, 17, 20, 21, 193, 91};
constexpr int32_t kAutoSearchCountItem = 8;
constexpr int32_t kAutoSearchDurationItem = 9;
constexpr int32_t kAutoSearchFileNameItem = 25;
constexpr int32_t kAutoSearchRowHeight = 18;
// Caption, separator, value and a last narrow part, in the order of the item indices.
constexpr int32_t kAutoSearchPartWidths[4] = {136, 24, 80, 16};

struct AutoSearchPlace {
    int32_t x;
    int32_t y;
};
// Indexed by row number: six rows down the left, four down the right, then the last two side by
// side at y 149. Neighbours in a column are 18 apart, equal to the row height, so a change of that
// height has to be carried over here.
constexpr AutoSearchPlace kAutoSearchRowPlaces[CAutoSearchInfomationContainer::kRowCount] = {
    {25, 30}, {25, 48}, {25, 66}, {25, 84}, {25, 102}, {25, 120},
    {275, 30}, {275, 48}, {275, 66}, {275, 84}, {25, 149}, {275, 149},
};
struct AutoSearchTitlePlace {
    int32_t id;
    int32_t x;
    int32_t width;
};
constexpr AutoSearchTitlePlace kAutoSearchTitlePlaces[3] = {
    {CAutoSearchInfomationContainer::kTitleCaptionId, 5, 136},
    {CAutoSearchInfomationContainer::kTitleSeparatorId, 141, 24},
    {CAutoSearchInfomationContainer::kFileNameId, 165, 288},
};

} // namespace

CAutoSearchInfomationContainer::CAutoSearchInfomationContainer(int32_t id, int32_t x, int32_t y, int32_t width,
                                                               int32_t height, LabelSet* labels,
                                                               ColourScheme* scheme, cGTContainer* parent)
    : cGTContainer(id, x, y, width, height, parent), labels_(labels), scheme_(scheme)
{
}

CNormalAutoSearchInfomationContainer::CNormalAutoSearchInfomationContainer(int32_t id, int32_t x, int32_t y,
                                                                           int32_t width, int32_t height,
                                                                           LabelSet* labels, ColourScheme* scheme,
                                                                           cGTContainer* parent)
    : CAutoSearchInfomationContainer(id, x, y, width, height, labels, scheme, parent)
{
    // The member table is a copy, so UpdateValues can exchange the item of the averaging row
    // without touching the constant.
    SetRowTable(kNormalAutoSearchRows);
}

CMergeAutoSearchInfomationContainer::CMergeAutoSearchInfomationContainer(int32_t id, int32_t x, int32_t y,
                                                                         int32_t width, int32_t height,
                                                                         LabelSet* labels, ColourScheme* scheme,
                                                                         cGTContainer* parent)
    : CAutoSearchInfomationContainer(id, x, y, width, height, labels, scheme, parent)
{
    SetRowTable(kMergeAutoSearchRows);
}

// Gives null for an unknown id and also before CreateLabels has run, so callers have to test the
// result.
cGTTitleLabel* CAutoSearchInfomationContainer::GetTitleLabel(int32_t id) const
{
    return id >= 0 && id < static_cast<int32_t>(titles_.size()) ? titles_[static_cast<size_t>(id)].get() : nullptr;
}

cGTLumpLabelSet* CAutoSearchInfomationContainer::GetRow(int32_t row) const
{
    return row >= 0 && row < kRowCount ? rows_[static_cast<size_t>(row)].get() : nullptr;
}

void CAutoSearchInfomationContainer::CreateLabels(int32_t /*x*/, int32_t /*y*/, int32_t /*width*/,
                                                  int32_t /*height*/, cGTContainer* parent)
{
    // The first title stands for the whole set: titles and rows are built together here, which is
    // why the update methods test titles_[0] alone before they dereference a row.
    if (titles_[0] != nullptr) {
        return;
    }
    for (const AutoSearchTitlePlace& place : kAutoSearchTitlePlaces) {
        // The title id doubles as the array index, so the ids must stay within 0 to 2.
        titles_[static_cast<size_t>(place.id)] =
            std::make_unique<cGTTitleLabel>(place.id, place.x, 0, place.width, kAutoSearchRowHeight, parent);
    }
    for (int32_t row = 0; row < kRowCount; ++row) {
        const AutoSearchPlace& place = kAutoSearchRowPlaces[row];
        // Row ids run from 4 to 15 and so do not collide with the title ids 0 to 2.
        auto set = std::make_unique<cGTLumpLabelSet>(kFirstRowId + row, place.x, place.y, kAutoSearchPartWidths[0],
                                                     kAutoSearchRowHeight, parent);
        // Each part starts where the previous one ends: a row at x 25 puts its parts at 25, 161,
        // 185 and 265.
        int32_t partX = place.x;
        for (int32_t part = 0; part < cGTLumpLabelSet::kItemCount; ++part) {
            set->SetItemX(part, partX);
            set->SetItemWidth(part, kAutoSearchPartWidths[part]);
            partX += kAutoSearchPartWidths[part];
        }
        // Stands in until UpdateCaptions writes the spaced separator or clears it.
        set->SetItemText(1, ":");
        rows_[static_cast<size_t>(row)] = std::move(set);
    }
}

// May be called before the labels exist, but then colours the panel alone; labels created later
// need another call.
void CAutoSearchInfomationContainer::ApplyColours()
{
    if (scheme_ == nullptr) {
        return;
    }
    const GtColourRef fill = scheme_->GetColourRef(SchemeEntry::RootFill);
    const GtColourRef text = scheme_->GetColourRef(SchemeEntry::Text);
    SetFillColourRef(fill);
    for (const auto& title : titles_) {
        if (title != nullptr) {
            title->SetFillColourRef(fill);
            title->SetTextColourRef(text);
        }
    }
    for (const auto& row : rows_) {
        if (row != nullptr) {
            row->SetAllItemsColourScheme(fill);
            row->SetAllItemsTextColourRef(text);
        }
    }
}

void CAutoSearchInfomationContainer::UpdateCaptions()
{
    if (labels_ == nullptr || titles_[0] == nullptr) {
        return;
    }
    char caption[kGtTitleBytes] = {};
    // A negative result means no text was obtained; the buffer is emptied so that the caption and
    // its separator both stay blank.
    if (GetMessageTextById(kMsgFileName, caption, static_cast<int32_t>(sizeof caption)) < 0) {
        caption[0] = '\0';
    }
    titles_[kTitleCaptionId]->SetText(caption);
    // The separator depends on the caption, so a missing caption does not leave a lone colon.
    titles_[kTitleSeparatorId]->SetText(caption[0] != '\0' ? " : " : "");
    for (int32_t row = 0; row < kRowCount; ++row) {
        // Uses the row table as it stands now, so row 4 gets the caption of the item last chosen
        // by UpdateValues.
        GetLabelText(*labels_, rowTable_[static_cast<size_t>(row)], kLabelCaption, caption, sizeof caption);
        rows_[static_cast<size_t>(row)]->SetItemText(0, caption);
        rows_[static_cast<size_t>(row)]->SetItemText(1, caption[0] != '\0' ? " : " : "");
    }
}

// Does not check its row, the label set or the widgets; the caller must have done so, as
// UpdateValues does.
void CAutoSearchInfomationContainer::SetRowValue(int32_t row)
{
    char text[kGtTitleBytes] = {};
    GetLabelText(*labels_, rowTable_[static_cast<size_t>(row)], kLabelValue, text, sizeof text);
    rows_[static_cast<size_t>(row)]->SetItemText(2, text);
}

void CAutoSearchInfomationContainer::UpdateValues()
{
    if (labels_ == nullptr || titles_[0] == nullptr) {
        return;
    }
    const CDisplayManager& manager = GetDisplayManager();
    const int32_t averaging = manager.ReadSetting(DisplaySetting::AveragingUnit);
    // Unit 1 selects item 8 and unit 2 item 9. With another unit the table keeps its present item.
    // The change stays in the member table and is visible through GetRowTable.
    if (averaging == 1 || averaging == 2) {
        rowTable_[kAveragingRow] = averaging == 1 ? kAutoSearchCountItem : kAutoSearchDurationItem;
    }
    cGTLumpLabelSet& averagingRow = *rows_[kAveragingRow];
    if (averaging != 0) {
        // The caption is written again here because the item behind this row may have changed
        // since UpdateCaptions ran.
        char caption[kGtTitleBytes] = {};
        GetLabelText(*labels_, rowTable_[kAveragingRow], kLabelCaption, caption, sizeof caption);
        averagingRow.SetItemText(0, caption);
        SetRowValue(kAveragingRow);
    } else {
        // With unit 0 the row has no caption or value to show, so texts from an earlier unit are
        // cleared.
        averagingRow.SetItemText(0, "");
        averagingRow.SetItemText(2, "");
    }
    char name[kGtTitleBytes] = {};
    GetLabelText(*labels_, kAutoSearchFileNameItem, kLabelTextValue, name, sizeof name);
    titles_[kFileNameId]->SetText(name);
    for (int32_t row = 0; row < kRowCount; ++row) {
        // Already handled above; running it through the loop would refill the value that unit 0
        // has just blanked.
        if (row == kAveragingRow) {
            continue;
        }
        if (row == kTotalReflectanceRow && manager.ReadSetting(DisplaySetting::MultiTraceView) == 1) {
            // The override lasts until the end of this block, so SetRowValue has to be called
            // inside it. The index counts from zero: with four traces it is 3. The other rows are
            // read without the override.
            const ScopedTraceOverride lastTrace(manager.ReadSetting(DisplaySetting::TraceCount) - 1);
            SetRowValue(row);
        } else {
            SetRowValue(row);
        }
    }
}

void CAutoSearchInfomationContainer::Redraw()
{
    // A hidden panel skips the label reads too, so its texts stay old until the next visible
    // redraw.
    if (IsVisible() != 1) {
        return;
    }
    UpdateValues();
    cGTContainer::Redraw();
}
