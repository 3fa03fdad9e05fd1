/*
 * Lays out a fixed table of captioned rows, each a label set with caption, separator, value and
 * unit items. The constructor sets all positions and colours; Redraw only fetches the caption
 * texts again before the base class draws. Two of the rows have an extra title between separator
 * and value, which pushes their value and unit to the right.
 */
#include "screens/otdr/status/ReroutingPreviewContainer.h"

namespace {

// Indexed by row; each entry supplies the row's caption and also the layout value that sizes its
// unit item.
constexpr int32_t kReroutingRowLabelItems[CReroutingPreviewContainer::kRowCount] = {171, 172, 0, 1, 3, 173};
constexpr int32_t kReroutingRowX = 10;
constexpr int32_t kReroutingRowTop = 4;
constexpr int32_t kReroutingRowPitch = 17;
constexpr int32_t kReroutingRowWidth = 112;
constexpr int32_t kReroutingRowHeight = 17;
constexpr int32_t kReroutingSeparatorX = 122;
constexpr int32_t kReroutingSeparatorWidth = 16;
constexpr int32_t kReroutingValueX = 138;
// The plain value position plus the title width: 138 + 40 = 178.
constexpr int32_t kReroutingTitledValueX = 178;
constexpr int32_t kReroutingValueWidth = 64;
constexpr int32_t kReroutingTitleWidth = 40;
constexpr int32_t kReroutingTitleIds[2] = {7, 8};
constexpr int32_t kReroutingTitledRows[2] = {3, 4};
constexpr int32_t kReroutingUnitPixelsPerChar = 8;
constexpr int32_t kReroutingRightAligned = 2;

} // namespace

CReroutingPreviewContainer::CReroutingPreviewContainer(int32_t id, int32_t x, int32_t y, int32_t width,
                                                       int32_t height, LabelSet* labels, ColourScheme* scheme,
                                                       cGTContainer* parent)
    : cGTContainer(id, x, y, width, height, parent), labels_(labels)
{
    // Without a scheme the items get a null colour reference.
    const GtColourRef text = scheme != nullptr ? scheme->GetColourRef(SchemeEntry::Text) : nullptr;
    for (int32_t row = 0; row < kRowCount; ++row) {
        // Pitch equals row height, so rows touch without overlapping: row 0 starts at 4, row 5 at
        // 4 + 5 x 17 = 89.
        const int32_t rowY = kReroutingRowTop + row * kReroutingRowPitch;
        auto set = std::make_unique<cGTLumpLabelSet>(row, kReroutingRowX, rowY, kReroutingRowWidth,
                                                     kReroutingRowHeight, this);
        const bool titled = row == kReroutingTitledRows[0] || row == kReroutingTitledRows[1];
        const int32_t valueX = titled ? kReroutingTitledValueX : kReroutingValueX;
        set->SetItemX(kCaptionItem, kReroutingRowX);
        set->SetItemWidth(kCaptionItem, kReroutingRowWidth);
        set->SetItemX(kSeparatorItem, kReroutingSeparatorX);
        set->SetItemWidth(kSeparatorItem, kReroutingSeparatorWidth);
        set->SetItemText(kSeparatorItem, " : ");
        set->SetItemX(kValueItem, valueX);
        set->SetItemWidth(kValueItem, kReroutingValueWidth);
        // The unit begins where the value ends, at 202 in a plain row and 242 in a titled one.
        set->SetItemX(kUnitItem, valueX + kReroutingValueWidth);
        // The width grows by 8 pixels per unit of the layout value, so a value of 3 gives 24
        // pixels.
        set->SetItemWidth(kUnitItem,
                          kReroutingUnitPixelsPerChar * GetLabelLayoutValue(kReroutingRowLabelItems[row]));
        set->SetItemHorizontalAlignment(kUnitItem, kReroutingRightAligned);
        set->SetAllItemsTextColourRef(text);
        rows_[static_cast<size_t>(row)] = std::move(set);
    }
    for (size_t i = 0; i < titles_.size(); ++i) {
        // The same row formula places the titles at y 55 and 72, level with rows 3 and 4.
        titles_[i] = std::make_unique<cGTTitleLabel>(kReroutingTitleIds[i], kReroutingValueX,
                                                     kReroutingRowTop + kReroutingTitledRows[i] * kReroutingRowPitch,
                                                     kReroutingTitleWidth, kReroutingRowHeight, this);
        titles_[i]->SetTextColourRef(text);
    }
}

int32_t CReroutingPreviewContainer::GetRowLabelItem(int32_t row)
{
    // An index outside the table gives -1 rather than a label item.
    return row >= 0 && row < kRowCount ? kReroutingRowLabelItems[row] : -1;
}

cGTLumpLabelSet* CReroutingPreviewContainer::GetRow(int32_t row) const
{
    return row >= 0 && row < kRowCount ? rows_[static_cast<size_t>(row)].get() : nullptr;
}

void CReroutingPreviewContainer::Redraw()
{
    if (IsVisible() != 1) {
        return;
    }
    // Without a label set the rows keep the captions they already have. The rows themselves need
    // no check, as the constructor fills every slot.
    if (labels_ != nullptr) {
        for (int32_t row = 0; row < kRowCount; ++row) {
            char caption[kGtTitleBytes] = {};
            GetLabelText(*labels_, kReroutingRowLabelItems[row], kLabelCaption, caption, sizeof caption);
            rows_[static_cast<size_t>(row)]->SetItemText(kCaptionItem, caption);
        }
    }
    cGTContainer::Redraw();
}
