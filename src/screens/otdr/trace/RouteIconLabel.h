#pragma once
// The route picture of the fault-locator screen: one of five 168 x 110
// pictures chosen by the route index, drawn at (5, 0) over the icon's fill
// and outline. Display task only.

#include "gfx/toolkit/GTComponent.h"
#include "params/values/LabelSet.h"
#include "screens/display/ColourScheme.h"

#include <cstdint>

struct RouteImageEntry {
    int32_t width;
    int32_t height;
    const uint8_t* image;
    int32_t number;
};
inline constexpr int32_t kRouteImageCount = 5;
// Entry n of the route pictures (held within 0-4).
const RouteImageEntry& GetRouteImage(int32_t n);

class CRouteIconLabel : public cGTComponent {
public:
    CRouteIconLabel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, LabelSet* labels,
                    ColourScheme* scheme, cGTContainer* parent);

    void SetRouteIndex(uint16_t index) { route_ = index; }
    uint16_t GetRouteIndex() const { return route_; }
    void Redraw() override;

private:
    LabelSet* labels_;
    ColourScheme* scheme_;
    uint16_t route_ = 0;
};
