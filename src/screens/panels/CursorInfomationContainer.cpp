#include "screens/panels/CursorInfomationContainer.h"

#include "screens/display/DisplayManager.h"
#include "screens/panels/OtdrTouchActive.h"

#include <cstdio>
#include <utility>

namespace {

constexpr int32_t kCursorDistanceItem = 28;
constexpr int32_t kCursorLevelItem = 29;
constexpr int32_t kCursorAveragedProcessing = 4;
constexpr int32_t kCursorWideLayout = 8;
constexpr int32_t kCursorRightAligned = 2;
constexpr int32_t kCursorCentred = 1;

struct CursorLabelPlace {
    int32_t id;
    int32_t x;
    int32_t width;
};
constexpr CursorLabelPlace kCursorLabelPlaces[] = {
    {CCursorInfomationContainer::kCaptionId, 5, 128},
    {CCursorInfomationContainer::kSeparatorId, 128, 16},
    {CCursorInfomationContainer::kValueId, 144, 96},
    {CCursorInfomationContainer::kSecondValueId, 240, 78},
};

// The number part and unit tail of a label item, joined.
void ReadCursorItemText(LabelSet& labels, int32_t item, char* text, size_t size)
{
    char number[kGtTitleBytes] = {};
    char unit[kGtTitleBytes] = {};
    GetLabelText(labels, item, kLabelValueWithoutUnit, number, sizeof number);
    GetLabelText(labels, item, kLabelUnit, unit, sizeof unit);
    std::snprintf(text, size, "%s%s", number, unit);
}

} // namespace

CCursorInfomationContainer::CCursorInfomationContainer(int32_t id, int32_t x, int32_t y, int32_t width,
                                                       int32_t height, LabelSet* labels, ColourScheme* scheme,
                                                       cGTContainer* parent)
    : cGTContainer(id, x, y, width, height, parent), labels_(labels), scheme_(scheme)
{
    SetFrameShown(1);
}

cGTTitleLabel* CCursorInfomationContainer::GetLabel(int32_t id) const
{
    return id >= 0 && id < static_cast<int32_t>(labelItems_.size()) ? labelItems_[static_cast<size_t>(id)].get()
                                                                    : nullptr;
}

void CCursorInfomationContainer::CreateLabels(int32_t a, int32_t /*y*/, int32_t /*width*/, int32_t /*height*/,
                                              cGTContainer* parent)
{
    if (labelItems_[0] != nullptr) {
        return;
    }
    for (const CursorLabelPlace& place : kCursorLabelPlaces) {
        auto label = std::make_unique<cGTTitleLabel>(place.id, a + place.x, 0, place.width, GetHeight(), parent);
        label->SetVerticalAlignment(kCursorCentred);
        if (place.id == kValueId) {
            label->SetHorizontalAlignment(kCursorRightAligned);
        }
        labelItems_[static_cast<size_t>(place.id)] = std::move(label);
    }
}

void CCursorInfomationContainer::ApplyColours()
{
    if (scheme_ == nullptr) {
        return;
    }
    SetFillColourRef(scheme_->GetColourRef(SchemeEntry::InfoPanelFill));
    SetFrameColourRef(scheme_->GetColourRef(SchemeEntry::Outline));
    for (const auto& label : labelItems_) {
        if (label == nullptr) {
            continue;
        }
        label->SetFillColourRef(nullptr);
        label->SetFillColour(kGtColourNone);
        const bool value = label->GetId() == kValueId || label->GetId() == kSecondValueId;
        label->SetTextColourRef(scheme_->GetColourRef(value ? SchemeEntry::ValueText : SchemeEntry::Text));
    }
}

void CCursorInfomationContainer::UpdateCaptions()
{
    if (labels_ == nullptr || labelItems_[0] == nullptr) {
        return;
    }
    char caption[kGtTitleBytes] = {};
    GetLabelText(*labels_, kCursorDistanceItem, kLabelCaption, caption, sizeof caption);
    labelItems_[kCaptionId]->SetText(caption);
    labelItems_[kSeparatorId]->SetText(" : ");
}

void CCursorInfomationContainer::UpdateValues()
{
    if (labels_ == nullptr || labelItems_[0] == nullptr) {
        return;
    }
    const CDisplayManager& manager = GetDisplayManager();
    const int32_t function = manager.ReadSetting(DisplaySetting::MenuFunction);
    const COtdrRootContainer* otdr = manager.GetOtdrRoot();
    const int32_t layout = otdr != nullptr ? otdr->GetLayoutMode() : 0;
    if (function == 1) {
        SetLabelItemKind(*labels_, kCursorDistanceItem, otdr != nullptr && otdr->IsAlternateLayout() == 1 ? 4 : 3);
    }
    char text[kGtTitleBytes] = {};
    ReadCursorItemText(*labels_, kCursorDistanceItem, text, sizeof text);
    labelItems_[kValueId]->SetText(text);
    const bool levelShown = manager.ReadSetting(DisplaySetting::CursorLevelShown) == 1 &&
                            ((function == 1 && layout != kCursorWideLayout) || function == 7);
    cGTTitleLabel& second = *labelItems_[kSecondValueId];
    if (levelShown || function == 13 || function == 14) {
        ReadCursorItemText(*labels_, kCursorLevelItem, text, sizeof text);
        second.SetText(text);
        second.SetVisible(1);
    } else {
        second.SetVisible(0);
    }
}

void CCursorInfomationContainer::DrawHandle()
{
    const int32_t w = GetWidth();
    uint32_t c = scheme_ != nullptr ? scheme_->GetWord(SchemeEntry::Handle) : kGtColourWhite;
    uint32_t d = scheme_ != nullptr ? scheme_->GetWord(SchemeEntry::HandleEdge) : kGtColourDarkGrey;
    if (IsOtdrTouchActive()) {
        std::swap(c, d);
    }
    auto line = [this](int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) {
        DrawLineIn(x0, y0, x1, y1, colour, kGtSolidStyle, kGtSolidPattern, 0);
    };
    line(0, 0, w - 2, 0, c);
    line(0, 2, w - 2, 2, c);
    for (int32_t i = 0; i <= 10; ++i) {
        line(w - 42 + i, i + 1, w - 2, i + 1, c);
    }
    line(0, 1, w - 41, 1, d);
    line(w - 40, 2, w - 32, 10, d);
    line(w - 32, 10, w - 2, 10, d);
    for (const int32_t y : {2, 5, 8}) {
        line(w - 30, y, w - 7, y, kGtColourBlack);
    }
}

void CCursorInfomationContainer::Redraw()
{
    if (IsVisible() != 1) {
        return;
    }
    UpdateValues();
    ApplyColours();
    cGTContainer::Redraw();
    const CDisplayManager& manager = GetDisplayManager();
    const COtdrRootContainer* otdr = manager.GetOtdrRoot();
    const int32_t layout = otdr != nullptr ? otdr->GetLayoutMode() : 0;
    if (handleShown_ == 1 && manager.ReadSetting(DisplaySetting::TraceProcessingMode) != kCursorAveragedProcessing &&
        (layout == 0 || layout == 1)) {
        DrawHandle();
    }
}
