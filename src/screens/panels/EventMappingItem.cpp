#include "screens/panels/EventMappingItem.h"

#include "screens/display/DisplayManager.h"
#include "screens/panels/EventMapSource.h"
#include "screens/panels/EventMappingPictures.h"

namespace {

constexpr int32_t kEventCellOutlinedScheme = 3;

} // namespace

int32_t EventMapIconKindOfType(int32_t type, int32_t splitterMeasurement)
{
    switch (type) {
    case 5:
    case 7:
        return splitterMeasurement == 0 ? 7 : 6;
    case 6:
        return 2;
    default:
        return type >= 0 && type <= 4 ? type + 1 : -1;
    }
}

CEventMappingItem::CEventMappingItem(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                     LabelSet* /*labels*/, ColourScheme* scheme, cGTContainer* parent)
    : cGTContainer(id, x, y, width, height, parent), scheme_(scheme)
{
}

void CEventMappingItem::SetIconKindFromType(int32_t type)
{
    const int32_t kind = EventMapIconKindOfType(type, GetEventMapSource().SplitterMeasurement());
    if (kind >= 0) {
        iconKind_ = kind;
    }
}

void CEventMappingItem::ApplyColours()
{
    if (scheme_ != nullptr) {
        SetFrameColourRef(scheme_->GetColourRef(SchemeEntry::Outline));
    }
}

void CEventMappingItem::Redraw()
{
    if (IsVisible() != 1) {
        return;
    }
    ApplyColours();
    const int32_t size = GetWidth() == kEventMapLargeCell ? kEventMapLargeCell : kEventMapSmallCell;
    const bool outlined = GetDisplayManager().ReadSetting(DisplaySetting::ColourSchemeIndex) == kEventCellOutlinedScheme;
    EventMapJudgement judgement = EventMapJudgement::Off;
    if (GetDisplayManager().ReadSetting(DisplaySetting::FaultEventDetection) == 1) {
        judgement = failed_ != 0 ? EventMapJudgement::Failed : EventMapJudgement::Passed;
    }
    PutImageIn(0, 0, size, size, GetEventMapPictogram(iconKind_, size, outlined));
    PutImageIn(0, 0, size, size, GetEventMapCellFrame(judgement, size, outlined));
}
