/*
 * Shows marker values as an overlay on the trace, dropping the groups that have no value and
 * closing up the rest. Twenty labels fall into four groups: splice loss, return loss and two
 * sections of three rows. Redraw depends on its order: UpdateValueTexts decides which groups are
 * shown, LayOutRows stacks those and sets the height, and DrawSectionIcons uses the resulting
 * positions. MarkerInformationItem, which maps an entry to its label item, also serves the marker
 * information panel and holds no state.
 */
#include "screens/panels/MarkerInfomationOnWaveContainer.h"

#include "screens/display/DisplayManager.h"
#include "screens/display/SchemedRootContainer.h"
#include "screens/otdr/trace/WaveManagementContainer.h"
#include "screens/panels/MarkerManager.h"
#include "screens/panels/MarkerSectionIcons.h"
#include "trace/markers/IMarker.h"
#include "trace/view/IWaveformViewer.h"

#include <cstddef>

namespace {

// Row places, entry labels and group rows below describe the same 20 labels from different sides,
// so a change to one table has to be carried through the others.
constexpr int32_t kOnWaveFont = 7;
constexpr int32_t kOnWaveRightAligned = 2;
constexpr int32_t kOnWaveFaultLocator = 9;
constexpr int32_t kOnWaveRightGap = 251;
constexpr int32_t kOnWaveCaptionLabel = 0;
constexpr int32_t kOnWaveGroups = 4;
constexpr int32_t kOnWaveSectionRows = 3;

// A label's place before LayOutRows moves it. The row number keeps its meaning afterwards, because
// ShowGroup and LayOutRows use it to find a group's labels.
struct OnWaveLabelPlace {
    int32_t row;
    int32_t x;
    int32_t width;
    bool right;
};

// Rows 0-1: caption, gap, value, unit; rows 2-7: value, unit.
constexpr std::array<OnWaveLabelPlace, kMarkerInformationLabels> kOnWaveLabels = {{
    {0, 5, 128, true}, {0, 128, 16, false}, {0, 128, 64, true}, {0, 224, 16, false},
    {1, 5, 128, true}, {1, 128, 16, false}, {1, 128, 64, true}, {1, 224, 16, false},
    {2, 142, 64, false}, {2, 208, 32, true}, {3, 128, 80, false}, {3, 208, 32, true},
    {4, 142, 64, false}, {4, 208, 32, true}, {5, 142, 64, false}, {5, 208, 32, true},
    {6, 128, 80, false}, {6, 208, 32, true}, {7, 142, 64, false}, {7, 208, 32, true},
}};
// The value label of entries e0-e7 (the unit label follows it).
constexpr std::array<int32_t, kMarkerInformationEntries> kOnWaveEntryLabels = {2, 6, 10, 8, 12, 16, 14, 18};
// The first row of each group: splice loss, return loss, sections 1 and 2.
constexpr std::array<int32_t, kOnWaveGroups> kOnWaveGroupFirstRow = {0, 1, 2, 5};
// Section groups hang on their distance entry: e2, e5.
constexpr int32_t kOnWaveSpliceGroup = 0;
constexpr int32_t kOnWaveReturnGroup = 1;
constexpr int32_t kOnWaveSectionGroup = 2;

// Both tables are indexed by entry, e0 to e7, and give label item numbers.
constexpr std::array<int32_t, kMarkerInformationEntries> kMarkerEntryItems = {16, 18, 45, 46, 47, 48, 49, 50};
constexpr std::array<int32_t, kMarkerInformationEntries> kCurrentEventEntryItems = {55, 56, 65, 66, 67, 68, 69, 70};
constexpr int32_t kReflectionLevelItem = 19;

// Rows 0 and 1 are groups of their own, rows 2 to 4 form group 2 and rows 5 to 7 group 3.
int32_t OnWaveGroupOfRow(int32_t row)
{
    return row < kOnWaveSectionGroup ? row : (row < 5 ? kOnWaveSectionGroup : kOnWaveSectionGroup + 1);
}

} // namespace

// The current event takes precedence over the reflection setting: entry 1 gives 56 for the current
// event, otherwise 19 with reflection level on and 18 with it off. An entry out of range gives -1,
// which is not a label item.
int32_t MarkerInformationItem(int32_t entry, bool reflectionLevel, bool currentEvent)
{
    if (entry < 0 || entry >= kMarkerInformationEntries) {
        return -1;
    }
    if (currentEvent) {
        return kCurrentEventEntryItems[static_cast<size_t>(entry)];
    }
    if (entry == 1 && reflectionLevel) {
        return kReflectionLevelItem;
    }
    return kMarkerEntryItems[static_cast<size_t>(entry)];
}

CMarkerInfomationOnWaveContainer::CMarkerInfomationOnWaveContainer(int32_t id, int32_t x, int32_t y, int32_t width,
                                                                   int32_t height, LabelSet* labels,
                                                                   ColourScheme* scheme,
                                                                   CWaveManagementContainer* panel)
    : cGTContainer(id, x, y, width, height, panel), labels_(labels), scheme_(scheme), panel_(panel)
{
}

cGTTitleLabel* CMarkerInfomationOnWaveContainer::GetLabel(int32_t n) const
{
    return n >= 0 && n < kMarkerInformationLabels ? labels20_[static_cast<size_t>(n)].get() : nullptr;
}

void CMarkerInfomationOnWaveContainer::BuildLabels(int32_t x0, int32_t y0, int32_t /*width*/, int32_t /*height*/,
                                                   cGTContainer* parent)
{
    // All labels are created in one pass, so the first one tells whether the set exists; the other
    // methods rely on the same test.
    if (labels20_[0] != nullptr) {
        return;
    }
    // The labels are attached to the given parent, or to this container without one, but labels20_
    // owns them in either case.
    cGTContainer* owner = parent != nullptr ? parent : this;
    for (size_t n = 0; n < kOnWaveLabels.size(); ++n) {
        const OnWaveLabelPlace& place = kOnWaveLabels[n];
        auto label = std::make_unique<cGTTitleLabel>(static_cast<int32_t>(n), x0 + place.x, y0 + kRowHeight * place.row,
                                                     place.width, kRowHeight, owner);
        label->SetFont(kOnWaveFont);
        if (place.right) {
            label->SetHorizontalAlignment(kOnWaveRightAligned);
        }
        labels20_[n] = std::move(label);
    }
}

void CMarkerInfomationOnWaveContainer::ApplyColours()
{
    if (scheme_ == nullptr) {
        return;
    }
    // The container and its labels get no fill, so the trace stays visible behind the text.
    SetFillColour(kGtColourNone);
    for (const auto& label : labels20_) {
        if (label != nullptr) {
            label->SetTextColourRef(scheme_->GetColourRef(SchemeEntry::PanelText));
            label->SetFillColour(kGtColourNone);
        }
    }
}

// Labels 0 and 1 are the caption and gap of row 0, labels 4 and 5 those of row 1. The section rows
// have no caption and are marked by icons instead.
void CMarkerInfomationOnWaveContainer::SetCaptions(const char* splice, const char* spliceGap, const char* ret,
                                                   const char* retGap)
{
    if (labels20_[0] == nullptr) {
        return;
    }
    labels20_[0]->SetText(splice);
    labels20_[1]->SetText(spliceGap);
    labels20_[4]->SetText(ret);
    labels20_[5]->SetText(retGap);
}

void CMarkerInfomationOnWaveContainer::ShowGroup(int32_t group, bool shown)
{
    if (group < 0 || group >= kOnWaveGroups || labels20_[0] == nullptr) {
        return;
    }
    // The state is kept per group as well as on the labels, so that layout and icons can ask about
    // a group without looking at its labels.
    shown_[static_cast<size_t>(group)] = shown ? 1 : 0;
    for (size_t n = 0; n < kOnWaveLabels.size(); ++n) {
        if (OnWaveGroupOfRow(kOnWaveLabels[n].row) == group) {
            labels20_[n]->SetVisible(shown ? 1 : 0);
        }
    }
}

void CMarkerInfomationOnWaveContainer::UpdateValueTexts()
{
    if (labels_ == nullptr || labels20_[0] == nullptr) {
        return;
    }
    const bool reflection = panel_ != nullptr && panel_->ReadSetting(TracePanelSetting::ReflectionLevel) != 0;
    std::array<bool, kMarkerInformationEntries> present{};
    for (int32_t entry = 0; entry < kMarkerInformationEntries; ++entry) {
        const int32_t item = MarkerInformationItem(entry, reflection, false);
        SetLabelItemFromLayout(*labels_, item, 0);
        char text[64];
        GetLabelText(*labels_, item, kLabelValueWithoutUnit, text, sizeof text);
        // The table gives the value label, and the unit is the next one. Entry 2 goes to labels 10
        // and 11, entry 3 to 8 and 9, because the loss row stands above the distance row.
        const size_t value = static_cast<size_t>(kOnWaveEntryLabels[static_cast<size_t>(entry)]);
        labels20_[value]->SetText(text);
        // Has to be noted before the unit is read, since the same buffer is reused.
        present[static_cast<size_t>(entry)] = text[0] != '\0';
        GetLabelText(*labels_, item, kLabelUnit, text, sizeof text);
        labels20_[value + 1]->SetText(text);
    }
    ShowGroup(kOnWaveSpliceGroup, present[0]);
    ShowGroup(kOnWaveReturnGroup, present[1]);
    // A section is shown or hidden as a whole by its distance, entry 2 or 5. If that text is
    // empty, its loss rows disappear too, even when they have text.
    ShowGroup(kOnWaveSectionGroup, present[2]);
    ShowGroup(kOnWaveSectionGroup + 1, present[5]);
}

// Stacks the shown groups from y 1 without gaps and fits the height to them. With only the first
// section and splice loss shown, the section takes three rows, splice loss follows at 1 + 3 *
// kRowHeight, and the height becomes 4 * kRowHeight. UpdateValueTexts must run first, as it sets
// which groups count.
void CMarkerInfomationOnWaveContainer::LayOutRows()
{
    if (labels20_[0] == nullptr) {
        return;
    }
    // Sections first, then splice loss and return loss.
    constexpr std::array<int32_t, kOnWaveGroups> kOrder = {kOnWaveSectionGroup, kOnWaveSectionGroup + 1,
                                                           kOnWaveSpliceGroup, kOnWaveReturnGroup};
    int32_t y = 1;
    for (const int32_t group : kOrder) {
        if (!IsGroupShown(group)) {
            continue;
        }
        const int32_t rows = group >= kOnWaveSectionGroup ? kOnWaveSectionRows : 1;
        const int32_t first = kOnWaveGroupFirstRow[static_cast<size_t>(group)];
        for (size_t n = 0; n < kOnWaveLabels.size(); ++n) {
            const int32_t row = kOnWaveLabels[n].row;
            // Picks the labels of this group by their table row, so value and unit of one row get
            // the same y.
            if (row >= first && row < first + rows) {
                labels20_[n]->SetY(y + kRowHeight * (row - first));
            }
        }
        y += kRowHeight * rows;
    }
    // With no group shown the height becomes 1 instead of 0.
    SetHeight(y > 1 ? y - 1 : 1);
}

void CMarkerInfomationOnWaveContainer::AlignRight()
{
    if (cGTContainer* parent = GetParent()) {
        // Keeps a fixed distance from the parent's right edge: a parent 640 wide puts x at 389.
        // Without a parent the position is left alone.
        SetX(parent->GetWidth() - kOnWaveRightGap);
    }
}

// Drawing needs the expanded wave view, a menu function other than the fault locator, no alternate
// layout, a visible container and at least one marker point set. A missing panel, viewer or marker
// counts as a no, whereas a missing root container does not block drawing.
bool CMarkerInfomationOnWaveContainer::IsDrawable() const
{
    if (panel_ == nullptr || panel_->ReadSetting(TracePanelSetting::WaveExpand) == 0 ||
        panel_->ReadSetting(TracePanelSetting::MenuFunction) == kOnWaveFaultLocator) {
        return false;
    }
    const COtdrRootContainer* root = GetDisplayManager().GetOtdrRoot();
    if ((root != nullptr && root->IsAlternateLayout() == 1) || IsVisible() == 0) {
        return false;
    }
    IWaveformViewer* viewer = panel_->GetWaveformViewer();
    IMarker* marker = viewer != nullptr ? viewer->GetMarker() : nullptr;
    if (marker == nullptr) {
        return false;
    }
    for (int32_t point = 0; point < IMarker::kPointKinds; ++point) {
        if (marker->IsMarkerPointSet(point)) {
            return true;
        }
    }
    return false;
}

void CMarkerInfomationOnWaveContainer::Redraw()
{
    // A true result also means that panel_ is not null, but the labels may still be missing, so
    // the steps below test for them.
    if (!IsDrawable()) {
        return;
    }
    AlignRight();
    SetCaptions("SL", "", "RL", "");
    UpdateValueTexts();
    LayOutRows();
    cGTContainer::Redraw();
    DrawSectionIcons();
}

void CMarkerInfomationOnWaveContainer::DrawSectionIcons()
{
    // LayOutRows leaves a height of 1 when no group is shown, and that ends the drawing here.
    if (GetHeight() <= kMarkerSectionIconHeight || labels20_[0] == nullptr || panel_ == nullptr) {
        return;
    }
    const cGTTitleLabel& caption = *labels20_[kOnWaveCaptionLabel];
    // The icon's right edge lines up with that of the splice loss caption, which is right-aligned
    // too.
    const int32_t x = caption.GetX() + caption.GetWidth() - kMarkerSectionIconWidth;
    const int32_t mode = panel_->ReadSetting(TracePanelSetting::MarkerMode);
    const bool alternate = CMarkerManager::UsesAlternateIcons(panel_->ReadSetting(TracePanelSetting::IconColouring));
    for (int32_t section = 0; section < 2; ++section) {
        if (!IsGroupShown(kOnWaveSectionGroup + section)) {
            continue;
        }
        // The section's loss row.
        const size_t loss = static_cast<size_t>(kOnWaveEntryLabels[static_cast<size_t>(3 + 3 * section)]);
        PutImageIn(x, labels20_[loss]->GetY(), kMarkerSectionIconWidth, kMarkerSectionIconHeight,
                   MarkerSectionIcon(mode, section, alternate));
    }
}
