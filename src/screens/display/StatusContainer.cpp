#include "screens/display/StatusContainer.h"

namespace {

constexpr int32_t kStatusClockX = 2;
constexpr int32_t kStatusClockWidth = 136;
constexpr int32_t kStatusMessageX = 210;
constexpr int32_t kStatusNoticeX = 410;
constexpr int32_t kStatusCentredWidth = 120;
constexpr int32_t kStatusPowerX = 750;
constexpr int32_t kStatusPowerWidth = 40;
constexpr int32_t kStatusCentred = 1;
constexpr int32_t kStatusTransparentFill = -1;
constexpr int32_t kStatusOwnFill = -2; // the label keeps its fill

} // namespace

std::atomic<uint8_t> CStatusContainer::externalActivity_{0};

CStatusContainer::CStatusContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                   LabelSet* labels, ColourScheme* scheme, cGTContainer* parent)
    : cGTContainer(id, x, y, width, height, parent), labels_(labels), scheme_(scheme)
{
    externalActivity_.store(0);
}

void CStatusContainer::CreateLabels(int32_t /*x*/, int32_t top, int32_t /*width*/, int32_t height,
                                    cGTContainer* parent)
{
    if (labelItems_[0] != nullptr) {
        return;
    }
    struct Place {
        int32_t id;
        int32_t x;
        int32_t width;
        int32_t alignment;
    };
    constexpr Place kPlaces[] = {
        {kClockLabelId, kStatusClockX, kStatusClockWidth, 0},
        {kMessageLabelId, kStatusMessageX, kStatusCentredWidth, kStatusCentred},
        {kNoticeLabelId, kStatusNoticeX, kStatusCentredWidth, kStatusCentred},
        {kPowerLabelId, kStatusPowerX, kStatusPowerWidth, kStatusCentred},
    };
    for (size_t i = 0; i < labelItems_.size(); ++i) {
        const Place& place = kPlaces[i];
        labelItems_[i] = std::make_unique<cGTTitleLabel>(place.id, place.x, top, place.width, height - 1, parent);
        labelItems_[i]->SetHorizontalAlignment(place.alignment);
        labelItems_[i]->SetVerticalAlignment(kStatusCentred);
    }
}

cGTTitleLabel* CStatusContainer::GetLabel(int32_t labelId) const
{
    constexpr int32_t kIds[] = {kClockLabelId, kMessageLabelId, kNoticeLabelId, kPowerLabelId};
    for (size_t i = 0; i < labelItems_.size(); ++i) {
        if (kIds[i] == labelId) {
            return labelItems_[i].get();
        }
    }
    return nullptr;
}

void CStatusContainer::ApplyColours()
{
    if (scheme_ == nullptr) {
        return;
    }
    const ColourScheme& scheme = *scheme_;
    SetFillColourRef(scheme.GetColourRef(kSchemeStatusFillWord));
    SetFrameColourRef(scheme.GetColourRef(kSchemeStatusOutlineWord));
    struct Colours {
        int32_t labelId;
        int32_t fillWord; // kStatusTransparentFill, kStatusOwnFill or a scheme word
    };
    constexpr Colours kColours[] = {
        {kClockLabelId, kStatusOwnFill},
        {kMessageLabelId, kSchemeStatusOutlineWord},
        {kNoticeLabelId, kStatusTransparentFill},
        {kPowerLabelId, kSchemeStatusFillWord},
    };
    for (const Colours& colours : kColours) {
        cGTTitleLabel* label = GetLabel(colours.labelId);
        if (label == nullptr) {
            continue;
        }
        label->SetTextColourRef(scheme.GetColourRef(kSchemeTextWord));
        if (colours.fillWord >= 0) {
            label->SetFillColourRef(scheme.GetColourRef(colours.fillWord));
        } else if (colours.fillWord == kStatusTransparentFill) {
            label->SetFillColourRef(nullptr);
            label->SetFillColour(kGtColourNone);
        }
    }
}

int32_t CStatusContainer::DispatchPointer(GtPointerEvent& event)
{
    if (IsVisible() != 1 && IsPointerHeld() != 1) {
        return 0;
    }
    const bool inside = (IsVisible() == 1 && ContainsScreenPoint(event.x, event.y)) || IsPointerHeld() == 1;
    const int32_t c = GetWidth() / 2 - 30;
    const bool hotZone =
        IsVisible() == 1 && event.x > c - 35 && event.x < c + 35 && event.y > 0 && event.y < 50;
    if (!inside && !hotZone) {
        return 0;
    }
    int32_t x = event.x;
    int32_t y = event.y;
    ToLocalPoint(x, y);
    const int32_t result = NotifyMouseListener(x, y, event.kind);
    if (result == 1 && event.result != nullptr) {
        *event.result = this;
    }
    return result;
}
