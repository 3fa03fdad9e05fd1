/*
 * Draws one grid cell from states that setters have stored beforehand. Redraw paints in layers:
 * the judgement bar, the label with the number, the two corner triangles and last the focus frame.
 * The label follows the size of the cell. Colours come from the scheme given to ApplyColours,
 * whose pointer is kept for later redraws.
 */
#include "screens/otdr/multifiber/MultiFiberListCellContainer.h"

#include "screens/display/ColourScheme.h"

namespace {

constexpr uint32_t kCellFirstMarkColour = 0x10004;
constexpr uint32_t kCellSecondMarkColour = 0x10014;
constexpr int32_t kCellMarkLines = 16;

uint32_t CellSchemeWord(const ColourScheme* scheme, SchemeEntry entry)
{
    // Without a scheme each colour falls back to transparent, so a cell can be drawn before
    // ApplyColours.
    return scheme != nullptr ? scheme->GetWord(entry) : kGtColourNone;
}

} // namespace

CMultiFiberListCellContainer::CMultiFiberListCellContainer(int32_t id, int32_t x, int32_t y, int32_t width,
                                                           int32_t height, cGTContainer* parent)
    : CStatusSwitcherContainer(id, x, y, width, height, parent), label_(1, 0, 0, kLabelWidth, height, this)
{
    SetFrameShown(0);
    label_.SetFrameShown(1);
    label_.SetHorizontalAlignment(1);
    label_.SetVerticalAlignment(1);
    label_.SetWidth(width);
    SetFillColour(kGtColourNone);
}

// The argument is ignored. The label's fill is cleared too, so a call after ApplyColours removes
// LabelFill until ApplyColours runs again.
void CMultiFiberListCellContainer::SetFillColour(uint32_t)
{
    cGTComponent::SetFillColourRef(nullptr);
    cGTComponent::SetFillColour(kGtColourNone);
    label_.SetFillColour(kGtColourNone);
}

void CMultiFiberListCellContainer::SetFillColourRef(GtColourRef)
{
    SetFillColour(kGtColourNone);
}

cGTComponent* CMultiFiberListCellContainer::SetWidth(int32_t width)
{
    label_.SetWidth(width);
    return cGTComponent::SetWidth(width);
}

cGTComponent* CMultiFiberListCellContainer::SetHeight(int32_t height)
{
    label_.SetHeight(height);
    return cGTComponent::SetHeight(height);
}

void CMultiFiberListCellContainer::ApplyColours(const ColourScheme* scheme)
{
    scheme_ = scheme;
    SetFrameColour(CellSchemeWord(scheme, SchemeEntry::ValueOutline));
    label_.SetFrameColour(CellSchemeWord(scheme, SchemeEntry::ValueOutline));
    label_.SetFillColour(CellSchemeWord(scheme, SchemeEntry::LabelFill));
}

void CMultiFiberListCellContainer::SetNumberText(const char* text)
{
    label_.SetText(text);
}

uint32_t CMultiFiberListCellContainer::BarColour(uint8_t state)
{
    switch (state) {
    case kStateNoJudgement:
        return 143;
    case kStatePass:
        return 141;
    case kStateFail:
        return 203;
    case kStateOther:
        return 207;
    default:
        return kGtColourNone;
    }
}

int32_t CMultiFiberListCellContainer::BarWidth() const
{
    if (percent_ <= 0) {
        return 0;
    }
    // Integer division rounds down: 66 percent of 50 pixels gives 33, and 1 percent gives 0, so no
    // bar. A share above 100 is held at 100 to keep the bar within the cell.
    return GetWidth() * (percent_ > 100 ? 100 : percent_) / 100;
}

uint32_t CMultiFiberListCellContainer::TextColour() const
{
    // A set switch wins over the chosen flag and needs no scheme.
    if (GetSwitch() != 0) {
        return kGtColourBlack;
    }
    return CellSchemeWord(scheme_, chosen_ ? SchemeEntry::ChosenFiberText : SchemeEntry::FiberText);
}

void CMultiFiberListCellContainer::Redraw()
{
    if (IsVisible() != 1) {
        return;
    }
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    if (const int32_t bar = BarWidth(); bar > 0 && judgement_ != kStateNone) {
        FillRectIn(0, 0, bar, height - 1, BarColour(judgement_), 0);
    }
    label_.SetTextColour(TextColour());
    label_.Redraw();
    if (firstMark_ != kStateNone) {
        for (int32_t i = 0; i < kCellMarkLines; ++i) {
            // The lines shrink from x 2 to 17 at y 2 to a single point at y 17, which makes a
            // solid triangle in the upper left corner.
            DrawLineIn(2, 2 + i, 17 - i, 2 + i, kCellFirstMarkColour, kGtSolidStyle, kGtSolidPattern, 0);
        }
    }
    if (secondMark_ != kStateNone) {
        for (int32_t i = 0; i < kCellMarkLines; ++i) {
            // The same triangle turned to the lower right corner: the longest line is at height -
            // 3, the last point at height - 18.
            DrawLineIn(width + i - 18, height - i - 3, width - 3, height - i - 3, kCellSecondMarkColour,
                       kGtSolidStyle, kGtSolidPattern, 0);
        }
    }
    if (selected_ != 0) {
        DrawRectIn(2, 2, width - 5, height - 5, CellSchemeWord(scheme_, SchemeEntry::FocusHighlight), kGtSolidStyle, 0);
    }
}
