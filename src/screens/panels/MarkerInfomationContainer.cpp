/*
 * Lays out a top box with two caption and value rows and two section boxes side by side, and fills
 * them from the shared label set. BuildLabels creates the boxes first, then the labels inside
 * them; the other updating methods return early, or change only the container itself, while the
 * boxes are missing. Labels are owned by one flat array, and the caption, value and unit arrays
 * are plain pointers into it, indexed by row or entry. SetHeight decides how many section rows
 * fit. Redraw refreshes captions and values, draws the children and then puts the section icons on
 * top.
 */
#include "screens/panels/MarkerInfomationContainer.h"

#include "params/GramAreaId.h"
#include "params/areas/MenuFunction.h"
#include "params/areas/MiscFunction.h"
#include "screens/display/AreaFunctionRead.h"
#include "screens/display/DisplayManager.h"
#include "screens/display/SchemedRootContainer.h"
#include "screens/panels/MarkerSectionIcons.h"

#include <cstddef>

namespace {

constexpr uint32_t kInfoBoxFillWord = 0x10001;
constexpr uint32_t kInfoBoxFrameWord = 0x10002;
constexpr int32_t kInfoRightAligned = 2;
constexpr int32_t kInfoTopRowHeight = 30;
constexpr int32_t kInfoSectionRowHeight = 28;
constexpr int32_t kInfoSectionRows = 3;
constexpr int32_t kInfoCurrentEventLayout = 2;
constexpr int32_t kInfoIconInsetX = 9;
constexpr int32_t kInfoIconInsetY = 4;
constexpr int32_t kInfoSpliceCaptionItem = 16;
constexpr int32_t kInfoReturnCaptionItem = 18;
constexpr int32_t kInfoReflectionCaptionItem = 19;

// One row of a section box, with valueX relative to the x0 given to BuildLabels. The y values are
// 1, 29 and 57, a step of kInfoSectionRowHeight, and the visibility test in SetHeight depends on
// that spacing.
struct InfoSectionRow {
    int32_t y;
    int32_t valueX;
    int32_t valueWidth;
};
// Loss, distance, loss per distance unit.
constexpr std::array<InfoSectionRow, kInfoSectionRows> kInfoSectionRowPlaces = {{{1, 56, 64}, {29, 40, 80}, {57, 56, 64}}};
constexpr int32_t kInfoSectionUnitX = 120;
constexpr int32_t kInfoSectionUnitWidth = 48;
// The entries of the section rows: e3, e2, e4 on the left, e6, e5, e7 on the right.
constexpr std::array<std::array<int32_t, kInfoSectionRows>, 2> kInfoSectionEntries = {{{3, 2, 4}, {6, 5, 7}}};

// A setting of the display manager's container; 0 without one.
int32_t ReadMarkerInfoSetting(int32_t area, uint16_t function)
{
    const CGram* gram = GetDisplayManager().GetSettingsContainer();
    return gram != nullptr ? ReadGramAreaFunction(*gram, area, function, 0, false) : 0;
}

// Any non-zero mode selects the reflection item. UpdateTexts and UpdateValueTexts both ask here,
// which keeps the second row's caption and value in step.
bool IsReflectionLevelShown() { return ReadMarkerInfoSetting(kAreaMisc, MiscFunction::ReturnLossMode) != 0; }

} // namespace

CMarkerInfomationContainer::CMarkerInfomationContainer(int32_t id, int32_t x, int32_t y, int32_t width,
                                                       int32_t height, LabelSet* labels, ColourScheme* scheme,
                                                       cGTContainer* parent)
    : cGTContainer(id, x, y, width, height, parent), labels_(labels), scheme_(scheme)
{
}

cGTContainer* CMarkerInfomationContainer::GetBox(int32_t n) const
{
    return n >= 0 && n < 3 ? boxes_[static_cast<size_t>(n)].get() : nullptr;
}

// Null for an entry out of range and for a valid one before BuildLabels; the same holds for the
// unit labels and captions. Callers must not delete the result.
cGTTitleLabel* CMarkerInfomationContainer::GetValueLabel(int32_t entry) const
{
    return entry >= 0 && entry < kMarkerInformationEntries ? values_[static_cast<size_t>(entry)] : nullptr;
}

cGTTitleLabel* CMarkerInfomationContainer::GetUnitLabel(int32_t entry) const
{
    return entry >= 0 && entry < kMarkerInformationEntries ? units_[static_cast<size_t>(entry)] : nullptr;
}

cGTTitleLabel* CMarkerInfomationContainer::GetCaption(int32_t n) const
{
    return n >= 0 && n < 2 ? captions_[static_cast<size_t>(n)] : nullptr;
}

// ownedCount_ serves as the new label's id and as its slot in owned_, so ids follow creation
// order. BuildLabels makes 20 calls, 8 for the top box and 12 for the sections, and
// kMarkerInformationLabels has to cover any label added there. The raw pointer stays valid as long
// as owned_ keeps the label.
cGTTitleLabel* CMarkerInfomationContainer::AddLabel(cGTContainer& box, int32_t x, int32_t y, int32_t width,
                                                    int32_t height, bool right)
{
    auto label = std::make_unique<cGTTitleLabel>(ownedCount_, x, y, width, height, &box);
    if (right) {
        label->SetHorizontalAlignment(kInfoRightAligned);
    }
    cGTTitleLabel* raw = label.get();
    owned_[static_cast<size_t>(ownedCount_)] = std::move(label);
    ++ownedCount_;
    return raw;
}

void CMarkerInfomationContainer::BuildLabels(int32_t x0, int32_t y0, int32_t width, int32_t height,
                                             cGTContainer* parent)
{
    // A second run would append to owned_ again, so the first box marks the labels as built.
    if (boxes_[0] != nullptr) {
        return;
    }
    cGTContainer* owner = parent != nullptr ? parent : this;
    // Neighbouring boxes overlap by one pixel so that their frames share a line. The top box
    // covers y 0 to 60 and the sections start at 60; with a width of 240 the left box covers x 0
    // to 120 and the right one starts at 120.
    boxes_[0] = std::make_unique<cGTContainer>(0, 0, 0, width, kTopHeight, owner);
    boxes_[1] = std::make_unique<cGTContainer>(1, 0, kSectionTop, width / 2 + 1, height - kSectionTop, owner);
    boxes_[2] = std::make_unique<cGTContainer>(2, width / 2, kSectionTop, width - width / 2, height - kSectionTop,
                                               owner);
    for (const auto& box : boxes_) {
        box->SetFrameShown(1);
        box->SetFillColour(kInfoBoxFillWord);
        box->SetFrameColour(kInfoBoxFrameWord);
    }
    for (size_t row = 0; row < 2; ++row) {
        const int32_t y = y0 + kInfoTopRowHeight * static_cast<int32_t>(row);
        captions_[row] = AddLabel(*boxes_[0], x0 + 5, y, 128, kInfoTopRowHeight, false);
        gaps_[row] = AddLabel(*boxes_[0], x0 + 128, y, 16, kInfoTopRowHeight, false);
        values_[row] = AddLabel(*boxes_[0], x0 + 144, y, 64, kInfoTopRowHeight, true);
        units_[row] = AddLabel(*boxes_[0], x0 + 224, y, 16, kInfoTopRowHeight, false);
    }
    for (size_t side = 0; side < 2; ++side) {
        cGTContainer& box = *boxes_[side + 1];
        for (size_t row = 0; row < kInfoSectionRows; ++row) {
            const InfoSectionRow& place = kInfoSectionRowPlaces[row];
            // The table maps screen position to entry number. The middle row of the left box is
            // entry 2 and that of the right box is entry 5, so values_ is not filled in entry
            // order.
            const size_t entry = static_cast<size_t>(kInfoSectionEntries[side][row]);
            values_[entry] = AddLabel(box, x0 + place.valueX, place.y, place.valueWidth, kInfoSectionRowHeight, false);
            units_[entry] = AddLabel(box, x0 + kInfoSectionUnitX, place.y, kInfoSectionUnitWidth,
                                     kInfoSectionRowHeight, true);
        }
    }
    // Only values and units are filled here; the captions stay unset until UpdateTexts runs.
    UpdateValueTexts();
}

// Replaces the fixed colour words from BuildLabels with scheme references. Boxes and labels get no
// fill of their own, which leaves the panel's fill as the only background set here.
void CMarkerInfomationContainer::ApplyColours()
{
    if (scheme_ == nullptr || boxes_[0] == nullptr) {
        return;
    }
    SetFillColourRef(scheme_->GetColourRef(SchemeEntry::InfoPanelFill));
    for (const auto& box : boxes_) {
        box->SetFillColour(kGtColourNone);
        box->SetFrameColourRef(scheme_->GetColourRef(SchemeEntry::Outline));
    }
    for (int32_t n = 0; n < ownedCount_; ++n) {
        owned_[static_cast<size_t>(n)]->SetTextColourRef(scheme_->GetColourRef(SchemeEntry::Text));
        owned_[static_cast<size_t>(n)]->SetFillColour(kGtColourNone);
    }
}

// Shrinks the panel from the bottom up. At height 120 the sections are 60 high and show two rows;
// all three need a height of at least 145. Before BuildLabels only the container's own height
// changes.
cGTComponent* CMarkerInfomationContainer::SetHeight(int32_t height)
{
    cGTContainer::SetHeight(height);
    if (boxes_[0] == nullptr) {
        return this;
    }
    const bool low = height <= kSectionTop;
    boxes_[0]->SetHeight(low ? height : kTopHeight);
    // A section never goes below height 1. At a panel height of 40, the top box takes all 40 and
    // the sections drop to 1, which also keeps DrawSectionIcons from drawing.
    const int32_t section = low ? 1 : height - kSectionTop;
    boxes_[1]->SetHeight(section);
    boxes_[2]->SetHeight(section);
    for (size_t side = 0; side < 2; ++side) {
        for (size_t row = 0; row < kInfoSectionRows; ++row) {
            // Row n needs room down to its lower edge plus one pixel for the frame, which makes
            // the limits 29, 57 and 85.
            const int32_t shown = section >= kInfoSectionRowHeight * static_cast<int32_t>(row + 1) + 1 ? 1 : 0;
            const size_t entry = static_cast<size_t>(kInfoSectionEntries[side][row]);
            values_[entry]->SetVisible(shown);
            units_[entry]->SetVisible(shown);
        }
    }
    return this;
}

void CMarkerInfomationContainer::UpdateTexts()
{
    if (labels_ == nullptr || boxes_[0] == nullptr) {
        return;
    }
    const bool reflection = IsReflectionLevelShown();
    char text[64];
    GetLabelText(*labels_, kInfoSpliceCaptionItem, kLabelCaption, text, sizeof text);
    captions_[0]->SetText(text);
    // The second row carries either the return or the reflection caption, matching the item that
    // MarkerInformationItem picks for entry 1 of the marker values.
    GetLabelText(*labels_, reflection ? kInfoReflectionCaptionItem : kInfoReturnCaptionItem, kLabelCaption, text,
                 sizeof text);
    captions_[1]->SetText(text);
    gaps_[0]->SetText("");
    gaps_[1]->SetText("");
}

void CMarkerInfomationContainer::UpdateValueTexts()
{
    if (labels_ == nullptr || boxes_[0] == nullptr) {
        return;
    }
    CDisplayManager& manager = GetDisplayManager();
    const bool reflection = IsReflectionLevelShown();
    const COtdrRootContainer* root = manager.GetOtdrRoot();
    const bool currentEvent = root != nullptr && root->GetLayoutMode() == kInfoCurrentEventLayout;
    // Only the current event layout reads an event index; marker values use index 0.
    const int32_t sub = currentEvent ? manager.ReadSetting(DisplaySetting::CurrentEventIndex) : 0;
    for (int32_t entry = 0; entry < kMarkerInformationEntries; ++entry) {
        const int32_t item = MarkerInformationItem(entry, reflection, currentEvent);
        // The item is set from the layout before its text is read below; in the other order the
        // labels would show the previous value.
        SetLabelItemFromLayout(*labels_, item, sub);
        char text[64];
        GetLabelText(*labels_, item, kLabelValueWithoutUnit, text, sizeof text);
        values_[static_cast<size_t>(entry)]->SetText(text);
        GetLabelText(*labels_, item, kLabelUnit, text, sizeof text);
        units_[static_cast<size_t>(entry)]->SetText(text);
    }
}

void CMarkerInfomationContainer::Redraw()
{
    if (IsVisible() == 0) {
        return;
    }
    // Texts are renewed before the children are drawn, and the icons come last because the box
    // drawing would otherwise cover them.
    UpdateTexts();
    UpdateValueTexts();
    cGTContainer::Redraw();
    DrawSectionIcons();
}

void CMarkerInfomationContainer::DrawSectionIcons()
{
    // The left box speaks for both sections, since SetHeight gives them the same height. An icon
    // needs a box taller than itself.
    if (boxes_[0] == nullptr || boxes_[1]->GetHeight() <= kMarkerSectionIconHeight) {
        return;
    }
    CDisplayManager& manager = GetDisplayManager();
    const int32_t scheme = manager.ReadSetting(DisplaySetting::ColourSchemeIndex);
    // Scheme indices 1 to 3 use the alternate icon set; 0 and anything above 3 use the normal one.
    const bool alternate = scheme >= 1 && scheme <= 3;
    const int32_t mode = ReadMarkerInfoSetting(kAreaMenu, MenuFunction::MarkerMode);
    for (int32_t section = 0; section < 2; ++section) {
        const cGTContainer& box = *boxes_[static_cast<size_t>(section + 1)];
        PutImageIn(box.GetX() + kInfoIconInsetX, box.GetY() + kInfoIconInsetY, kMarkerSectionIconWidth,
                   kMarkerSectionIconHeight, MarkerSectionIcon(mode, section, alternate));
    }
}
