#include "screens/display/StatusContainer.h"

void CStatusContainer::ApplyColours(const ColourScheme& scheme)
{
    SetFillColourRef(scheme.GetColourRef(kSchemeStatusFillWord));
    SetFrameColourRef(scheme.GetColourRef(kSchemeStatusOutlineWord));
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
