/*
 * Shows the measured values of the currently selected event as rows of caption, separator, value
 * and unit. CreateLabels builds the rows once, and the caption and value updates return early
 * until it has. Redraw loads the values for the event index in the display settings, so a new
 * selection appears at the next redraw, while captions and colours change only through their own
 * calls. SetHeight decides which rows are visible.
 */
#include "screens/panels/CurrentEventInfomationContainer.h"

#include "screens/display/DisplayManager.h"

namespace {

// Label items by row. Row 3 takes its value and unit from item 58, but its caption from the table
// below.
constexpr int32_t kCurrentEventItems[CCurrentEventInfomationContainer::kRowCount] = {71, 72, 73, 58, 74, 75};
constexpr int32_t kCurrentEventLossRow = 3;
constexpr const char* kCurrentEventLossCaptions[] = {"dB/km", "dB/mi", "dB/kf"};
// Each part begins where the one before ends: 1 + 96 = 97, 97 + 8 = 105, 105 + 96 = 201. Positions
// and widths have to be changed together.
constexpr int32_t kCurrentEventPartX[4] = {1, 97, 105, 201};
constexpr int32_t kCurrentEventPartWidth[4] = {96, 8, 96, 40};
constexpr int32_t kCurrentEventRightAligned = 2;

} // namespace

CCurrentEventInfomationContainer::CCurrentEventInfomationContainer(int32_t id, int32_t x, int32_t y, int32_t width,
                                                                   int32_t height, LabelSet* labels,
                                                                   ColourScheme* scheme, cGTContainer* parent)
    : cGTContainer(id, x, y, width, height, parent), labels_(labels), scheme_(scheme)
{
}

// Returns -1 for a row out of range, so the result must be tested before it is used as a label
// item.
int32_t CCurrentEventInfomationContainer::GetRowLabelItem(int32_t row)
{
    return row >= 0 && row < kRowCount ? kCurrentEventItems[row] : -1;
}

cGTLumpLabelSet* CCurrentEventInfomationContainer::GetRow(int32_t row) const
{
    return row >= 0 && row < kRowCount ? rows_[static_cast<size_t>(row)].get() : nullptr;
}

void CCurrentEventInfomationContainer::CreateLabels(int32_t /*x*/, int32_t /*y*/, int32_t /*width*/,
                                                    int32_t /*height*/, cGTContainer* parent)
{
    // Rows are created together, so the first one tells whether the set exists; a second call
    // changes nothing.
    if (rows_[0] != nullptr) {
        return;
    }
    for (int32_t row = 0; row < kRowCount; ++row) {
        // Rows are stacked without gaps, starting one pixel in from the top and the left.
        auto set = std::make_unique<cGTLumpLabelSet>(row, 1, 1 + kRowHeight * row, kCurrentEventPartWidth[0],
                                                     kRowHeight, parent);
        for (int32_t part = 0; part < cGTLumpLabelSet::kItemCount; ++part) {
            set->SetItemX(part, kCurrentEventPartX[part]);
            set->SetItemWidth(part, kCurrentEventPartWidth[part]);
        }
        set->SetItemHorizontalAlignment(3, kCurrentEventRightAligned);
        rows_[static_cast<size_t>(row)] = std::move(set);
    }
}

void CCurrentEventInfomationContainer::ApplyColours()
{
    if (scheme_ == nullptr) {
        return;
    }
    SetFillColourRef(scheme_->GetColourRef(SchemeEntry::InfoPanelFill));
    SetFrameColourRef(scheme_->GetColourRef(SchemeEntry::Outline));
    // The test of rows_[0] ends the loop at once when there are no rows yet; the panel's own fill
    // and frame are set regardless.
    for (int32_t row = 0; row < kRowCount && rows_[0] != nullptr; ++row) {
        cGTLumpLabelSet& set = *rows_[static_cast<size_t>(row)];
        set.SetAllItemsColourScheme(scheme_->GetColourRef(SchemeEntry::InfoPanelFill));
        // The first two rows get the current-item colour to stand out from the rest.
        set.SetAllItemsTextColourRef(scheme_->GetColourRef(row < 2 ? SchemeEntry::CurrentItem : SchemeEntry::Text));
    }
}

void CCurrentEventInfomationContainer::UpdateCaptions()
{
    if (labels_ == nullptr || rows_[0] == nullptr) {
        return;
    }
    const int32_t unit = GetDisplayManager().ReadSetting(DisplaySetting::DistanceUnit);
    for (int32_t row = 0; row < kRowCount; ++row) {
        cGTLumpLabelSet& set = *rows_[static_cast<size_t>(row)];
        if (row == kCurrentEventLossRow) {
            // The distance unit picks the caption: 2 gives dB/kf, and a value outside 0 to 2 falls
            // back to dB/km.
            set.SetItemText(0, kCurrentEventLossCaptions[unit >= 0 && unit <= 2 ? unit : 0]);
        } else {
            char caption[kGtTitleBytes] = {};
            GetLabelText(*labels_, kCurrentEventItems[row], kLabelCaption, caption, sizeof caption);
            set.SetItemText(0, caption);
        }
        set.SetItemText(1, " : ");
    }
}

void CCurrentEventInfomationContainer::UpdateValues()
{
    if (labels_ == nullptr || rows_[0] == nullptr) {
        return;
    }
    const int32_t event = GetDisplayManager().ReadSetting(DisplaySetting::CurrentEventIndex);
    for (int32_t row = 0; row < kRowCount; ++row) {
        cGTLumpLabelSet& set = *rows_[static_cast<size_t>(row)];
        // Must come before the two reads below: it sets the item for the current event, and the
        // text is then taken from the same label set.
        SetLabelItemFromLayout(*labels_, kCurrentEventItems[row], event);
        char text[kGtTitleBytes] = {};
        // Value and unit are fetched separately because they go to different parts, the unit being
        // right-aligned in its own.
        GetLabelText(*labels_, kCurrentEventItems[row], kLabelValueWithoutUnit, text, sizeof text);
        set.SetItemText(2, text);
        GetLabelText(*labels_, kCurrentEventItems[row], kLabelUnit, text, sizeof text);
        set.SetItemText(3, text);
    }
}

cGTComponent* CCurrentEventInfomationContainer::SetHeight(int32_t height)
{
    cGTContainer::SetHeight(height);
    for (const auto& row : rows_) {
        if (row != nullptr) {
            // A row is shown while its bottom stays clear of the panel's last pixel line. One at y
            // 19 with height 18 ends at 37: it is visible at panel height 39 but hidden at 38.
            // Rows created after this call are not tested until the height is set again.
            row->SetVisible(row->GetY() + row->GetHeight() < height - 1 ? 1 : 0);
        }
    }
    return this;
}

void CCurrentEventInfomationContainer::Redraw()
{
    if (IsVisible() != 1) {
        return;
    }
    // Values go in before the base class draws; the other way round the screen would lag one
    // redraw behind.
    UpdateValues();
    cGTContainer::Redraw();
}
