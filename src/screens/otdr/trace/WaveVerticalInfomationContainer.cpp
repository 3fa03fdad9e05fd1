/*
 * Shows one text value with a ruler icon to its left and a selector mark on top, and opens a
 * selector when a pointer is released on the value. BuildScaleLabel has to come first: Redraw and
 * OnPointer return at once while scale_ is null. Redraw refills the label, lets the base container
 * draw and then paints the icon and the mark. The icon, mark, hit-test and opening helpers are
 * free functions that keep no panel state.
 */
#include "screens/otdr/trace/WaveVerticalInfomationContainer.h"

#include "screens/display/RedrawingContainer.h"
#include "screens/otdr/trace/ScaleTouchSelectors.h"
#include "widgets/core/View.h"
#include "widgets/core/WidgetRect.h"

#include <array>

namespace {

constexpr int32_t kVerticalScaleX = 40;
constexpr int32_t kVerticalScaleWidth = 104;
constexpr int32_t kVerticalScaleItem = 35;
constexpr int32_t kScaleCentred = 1;
constexpr int32_t kSelectorWidening = 20;

using ScaleIcon = std::array<uint8_t, kScaleIconWidth * kScaleIconHeight>;

// A ruler: a bar along one side with ticks; vertical for the level icon.
ScaleIcon MakeScaleIcon(bool vertical)
{
    ScaleIcon icon{};
    for (int32_t y = 0; y < kScaleIconHeight; ++y) {
        for (int32_t x = 0; x < kScaleIconWidth; ++x) {
            const bool bar = vertical ? (x >= 14 && x <= 15) : (y >= 7 && y <= 8);
            // Vertical ticks fall on rows 1, 5, 9 and 13 and are ten pixels long; horizontal ones
            // fall on columns 3, 9, 15, 21 and 27 and are eight pixels high.
            const bool tick = vertical ? (y % 4 == 1 && x >= 10 && x <= 19) : (x % 6 == 3 && y >= 4 && y <= 11);
            icon[static_cast<size_t>(y * kScaleIconWidth + x)] = bar || tick ? 215 : 0;
        }
    }
    return icon;
}

} // namespace

const uint8_t* GetLevelScaleIcon()
{
    // Built on the first call and kept until the program ends, so the returned pointer stays valid
    // and callers must not free it.
    static const ScaleIcon icon = MakeScaleIcon(true);
    return icon.data();
}

const uint8_t* GetDistanceScaleIcon()
{
    static const ScaleIcon icon = MakeScaleIcon(false);
    return icon.data();
}

// The label's own position is used as a panel position, so the label has to be a direct child of
// the panel it is marked on.
void DrawSelectorMark(cGTComponent& panel, const cGTComponent& label, uint32_t colour)
{
    const int32_t l = label.GetX();
    const int32_t t = label.GetY();
    // Right and bottom are the last pixels that belong to the label, hence the - 1.
    const int32_t r = l + label.GetWidth() - 1;
    const int32_t b = t + label.GetHeight() - 1;
    const int32_t mid = (t + b) / 2;
    // The end works out as r - 3, so the underline stops three pixels short of the right edge.
    panel.DrawLineIn(l + 4, b - 4, l + 4 + (r - l - 7), b - 4, colour, kGtSolidStyle, kGtSolidPattern, 0);
    // Each pass draws two rows that close in on the middle: i = 0 gives single points at mid - 7
    // and mid + 7, and i = 7 draws the row mid twice, from r - 8 to r - 1, as the tip.
    for (int32_t i = 0; i < 8; ++i) {
        panel.DrawLineIn(r - 8, mid + i - 7, r - 8 + i, mid + i - 7, colour, kGtSolidStyle, kGtSolidPattern, 0);
        panel.DrawLineIn(r - 8, mid - i + 7, r - 8 + i, mid - i + 7, colour, kGtSolidStyle, kGtSolidPattern, 0);
    }
}

bool IsStrictlyInsideLabel(const cGTComponent& label, int32_t x, int32_t y)
{
    const int32_t left = label.GetX();
    const int32_t top = label.GetY();
    // With a label at 40 that is 104 wide, x is accepted from 41 to 142.
    return left < x && x < left + label.GetWidth() - 1 && top < y && y < top + label.GetHeight() - 1;
}

void OpenSelectorAtLabel(TView* selector, const cGTComponent& label)
{
    if (selector == nullptr) {
        return;
    }
    const int32_t left = label.GetAbsoluteX();
    const int32_t top = label.GetAbsoluteY();
    // The rectangle is built from absolute coordinates, unlike the hit test, which uses panel
    // ones. Its bottom is top + 1, so the label's height plays no part.
    selector->SetRect(PackPoint(left, top), PackPoint(left + label.GetWidth() + kSelectorWidening, top + 1));
    selector->Open(0);
}

CWaveVerticalInfomationContainer::CWaveVerticalInfomationContainer(int32_t id, int32_t x, int32_t y, int32_t width,
                                                                   int32_t height, LabelSet* labels,
                                                                   ColourScheme* scheme, cGTContainer* parent)
    : cGTContainer(id, x, y, width, height, parent), labels_(labels), scheme_(scheme)
{
    SetMouseListener(this);
}

void CWaveVerticalInfomationContainer::BuildScaleLabel(int32_t /*x*/, int32_t y, int32_t /*width*/, int32_t height,
                                                       cGTContainer* parent)
{
    // A repeated call keeps the first label and ignores the new y, height and parent.
    if (scale_ != nullptr) {
        return;
    }
    scale_ = std::make_unique<cGTTitleLabel>(0, kVerticalScaleX, y, kVerticalScaleWidth, height, parent);
    scale_->SetHorizontalAlignment(kScaleCentred);
}

void CWaveVerticalInfomationContainer::Redraw()
{
    if (IsVisible() != 1 || scale_ == nullptr) {
        return;
    }
    scale_->SetTextColourRef(scheme_ != nullptr ? scheme_->GetColourRef(SchemeEntry::Text) : nullptr);
    scale_->SetFillColourRef(nullptr);
    scale_->SetFillColour(kGtColourNone);
    // Zeroed so that the label is set to an empty text when there is no label set.
    char text[kGtTitleBytes] = {};
    if (labels_ != nullptr) {
        GetLabelText(*labels_, kVerticalScaleItem, kLabelValue, text, sizeof text);
    }
    scale_->SetText(text);
    // The base draws first; the icon and the mark follow so that its painting cannot cover them.
    cGTContainer::Redraw();
    // The label starts at 40, so the icon starts at 8. It is centred on the label's height: a
    // label 20 high puts it 2 rows below the label's top.
    PutImageIn(scale_->GetX() - kScaleIconWidth, scale_->GetY() + (scale_->GetHeight() - kScaleIconHeight) / 2,
               kScaleIconWidth, kScaleIconHeight, GetLevelScaleIcon());
    DrawSelectorMark(*this, *scale_, scheme_ != nullptr ? scheme_->GetWord(SchemeEntry::Outline) : kGtColourBlack);
}

void CWaveVerticalInfomationContainer::OnPointer(int32_t x, int32_t y, int32_t kind)
{
    // The null test must stay ahead of the hit test, which dereferences the label.
    if (kind != kRootPointerRelease || scale_ == nullptr || !IsStrictlyInsideLabel(*scale_, x, y)) {
        return;
    }
    OpenSelectorAtLabel(GetScaleTouchSelectors().levelScale, *scale_);
}
