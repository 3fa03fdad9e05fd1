/*
 * Lays out a panel of section measurements as rows of four items: caption, separator, value and
 * unit. BuildRows must run first, since the text and colour methods do nothing to the rows before
 * it. SetCaptionTexts fills the captions and ApplyColours the colours, while values and units are
 * read from the label set on each visible redraw. The dividing lines are drawn last, over the
 * labels.
 */
#include "screens/otdr/trace/SectionInfomationContainer.h"

#include "platform/values/ValueTexts.h"
#include "screens/display/DisplayManager.h"

namespace {

struct SectionRowPlace {
    int32_t entry;    // label-layout entry
    int32_t x;        // of the set and its caption
    int32_t captionWidth;
    int32_t valueX;
};
// The position in this table is the row number, and UpdateValues reaches one row through
// kLossPerLengthRow, so a new order must keep that constant in step. The caption always ends at
// 142, where the separator starts: 6 + 136 and 38 + 104 both give it.
constexpr std::array<SectionRowPlace, CSectionInfomationContainer::kRowCount> kSectionRows = {{
    {86, 6, 136, 174},  // Base Level
    {84, 6, 136, 158},  // StartDistance
    {85, 6, 136, 158},  // End Distance
    {87, 38, 104, 158}, // Distance
    {88, 38, 104, 174}, // Loss
    {90, 38, 104, 174}, // loss per length
    {89, 38, 104, 174}, // Return Loss
}};
constexpr int32_t kSectionRowHeight = 25;
constexpr int32_t kSectionSetWidth = 104;
constexpr int32_t kSectionGapX = 142;
constexpr int32_t kSectionGapWidth = 16;
constexpr int32_t kSectionValueWidth = 96;
constexpr int32_t kSectionUnitX = 254;
constexpr int32_t kSectionUnitWidth = 48;
constexpr int32_t kSectionRightAligned = 2;
constexpr int32_t kSectionCentred = 1;
constexpr int32_t kSectionSideId = 7;

} // namespace

CSectionInfomationContainer::CSectionInfomationContainer(int32_t id, int32_t x, int32_t y, int32_t width,
                                                         int32_t height, LabelSet* labels, ColourScheme* scheme,
                                                         cGTContainer* parent)
    : cGTContainer(id, x, y, width, height, parent), labels_(labels), scheme_(scheme)
{
    SetFrameShown(1);
}

GtColourRef CSectionInfomationContainer::SchemeRef(SchemeEntry word) const
{
    return scheme_ != nullptr ? scheme_->GetColourRef(word) : nullptr;
}

cGTLumpLabelSet* CSectionInfomationContainer::GetRow(int32_t row) const
{
    return row >= 0 && row < kRowCount ? rows_[static_cast<size_t>(row)].get() : nullptr;
}

// Builds the rows and the side label once. The other methods take a non-null rows_[0] as proof
// that all rows and side_ exist, so these must be created together.
void CSectionInfomationContainer::BuildRows(cGTContainer* parent)
{
    if (rows_[0] != nullptr) {
        return;
    }
    for (int32_t row = 0; row < kRowCount; ++row) {
        const SectionRowPlace& place = kSectionRows[static_cast<size_t>(row)];
        // Rows are 25 high and start at y 1, so row 1 begins at 26 and row 3 at 76. The lines in
        // Redraw are fixed to these places and have to move with the row height.
        auto set = std::make_unique<cGTLumpLabelSet>(row, place.x, 1 + kSectionRowHeight * row, kSectionSetWidth,
                                                     kSectionRowHeight, parent);
        // Both arrays are indexed by item, so the item count of the label set must not exceed
        // four.
        const std::array<int32_t, 4> xs = {place.x, kSectionGapX, place.valueX, kSectionUnitX};
        const std::array<int32_t, 4> widths = {place.captionWidth, kSectionGapWidth, kSectionValueWidth,
                                               kSectionUnitWidth};
        for (int32_t item = 0; item < cGTLumpLabelSet::kItemCount; ++item) {
            set->SetItemX(item, xs[static_cast<size_t>(item)]);
            set->SetItemWidth(item, widths[static_cast<size_t>(item)]);
        }
        set->SetItemHorizontalAlignment(3, kSectionRightAligned);
        rows_[static_cast<size_t>(row)] = std::move(set);
    }
    side_ = std::make_unique<cGTTitleLabel>(kSectionSideId, 1, 88, 32, 75, parent);
    side_->SetHorizontalAlignment(kSectionCentred);
    side_->SetText("S-E");
}

// Without a label set the captions become empty but the separators are still written. The caption
// given here to the loss per length row lasts until UpdateValues replaces it.
void CSectionInfomationContainer::SetCaptionTexts()
{
    if (rows_[0] == nullptr) {
        return;
    }
    for (int32_t row = 0; row < kRowCount; ++row) {
        char caption[kGtTitleBytes] = {};
        if (labels_ != nullptr) {
            GetLabelText(*labels_, kSectionRows[static_cast<size_t>(row)].entry, kLabelCaption, caption,
                         sizeof caption);
        }
        rows_[static_cast<size_t>(row)]->SetItemText(0, caption);
        rows_[static_cast<size_t>(row)]->SetItemText(1, " : ");
    }
    side_->SetText("S-E");
}

void CSectionInfomationContainer::ApplyColours()
{
    SetFillColourRef(SchemeRef(SchemeEntry::InfoPanelFill));
    SetFrameColourRef(SchemeRef(SchemeEntry::Outline));
    // The reference is kept, not the colour itself, so Redraw reads the scheme's current word
    // through it.
    line_ = SchemeRef(SchemeEntry::Outline);
    if (rows_[0] == nullptr) {
        return;
    }
    for (const auto& row : rows_) {
        row->SetAllItemsColourScheme(SchemeRef(SchemeEntry::InfoPanelFill));
        row->SetAllItemsTextColourRef(SchemeRef(SchemeEntry::Text));
    }
    side_->SetFillColourRef(SchemeRef(SchemeEntry::InfoPanelFill));
    side_->SetTextColourRef(SchemeRef(SchemeEntry::Text));
}

// Copies value and unit text for each row; without a label set they keep their former contents.
void CSectionInfomationContainer::UpdateValues()
{
    if (rows_[0] == nullptr) {
        return;
    }
    for (int32_t row = 0; row < kRowCount && labels_ != nullptr; ++row) {
        const int32_t entry = kSectionRows[static_cast<size_t>(row)].entry;
        char text[kGtTitleBytes] = {};
        GetLabelText(*labels_, entry, kLabelValueWithoutUnit, text, sizeof text);
        rows_[static_cast<size_t>(row)]->SetItemText(2, text);
        GetLabelText(*labels_, entry, kLabelUnit, text, sizeof text);
        rows_[static_cast<size_t>(row)]->SetItemText(3, text);
    }
    // The caption of this row names the unit itself, so it is set again on every update to follow
    // the distance unit setting.
    const int32_t unit = GetDisplayManager().ReadSetting(DisplaySetting::DistanceUnit);
    rows_[kLossPerLengthRow]->SetItemText(0, lumidoc::values::GetLossPerDistanceUnitText(unit));
}

// Values are updated before the base class draws, so the labels show current readings.
void CSectionInfomationContainer::Redraw()
{
    if (IsVisible() != 1) {
        return;
    }
    UpdateValues();
    cGTContainer::Redraw();
    const uint32_t colour = line_ != nullptr ? *line_ : kGtColourBlack;
    const int32_t right = GetWidth() - 1;
    // The lines at y 26 and 75 divide the base level, the two distances that bound the section,
    // and the results. The vertical line at x 32 sets the side label apart from the result rows,
    // which start at x 38. Drawn before the labels, the lines could be covered by their fills.
    DrawLineIn(0, 26, right, 26, colour, kGtSolidStyle, kGtSolidPattern, 0);
    DrawLineIn(0, 75, right, 75, colour, kGtSolidStyle, kGtSolidPattern, 0);
    DrawLineIn(32, 75, 32, GetHeight() - 1, colour, kGtSolidStyle, kGtSolidPattern, 0);
}
