#pragma once
// The status bar across the top of the root screens (800 x 22). Its fields
// and icons come with the status bar's own screen; here it stands with its
// place and its colours (fill word 11, outline word 12).

#include "gfx/toolkit/GTContainer.h"
#include "screens/display/ColourScheme.h"

class CStatusContainer : public cGTContainer {
public:
    static constexpr int32_t kId = 2;
    static constexpr int32_t kHeight = 22;

    CStatusContainer(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent)
        : cGTContainer(id, x, y, width, height, parent)
    {
    }
    void ApplyColours(const ColourScheme& scheme);
    // Offers a screen-coordinate event to the bar's own listener (never to
    // its children): inside the bar or while it holds the pointer, and in a
    // hot zone hanging below the middle of the bar (70 x 50 pixels, centred
    // 30 pixels left of the middle).
    int32_t DispatchPointer(GtPointerEvent& event) override;
};
