#pragma once
// Helpers of the paint-procedure tests: blocks of colour put on the sheet
// (the background plane the picture parts are cut from).

#include "support/widgets/WidgetTestSupport.h"
#include "widgets/core/WidgetRect.h"

#include <cstdint>
#include <vector>

namespace lumidoc::widgets::test {

inline cWMWindow* SheetPlane()
{
    return GetWidgetPlaneWindow(GetBackgroundPlaneId());
}

// Fills a block of the sheet with one colour.
inline void PutSheetBlock(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t colour)
{
    const std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), colour);
    ASSERT_NE(SheetPlane(), nullptr);
    SheetPlane()->PutImage(x, y, width, height, pixels.data(), 1);
}

// The palette index of a scheme colour.
inline uint8_t SchemeColour(WidgetSchemeColour colour)
{
    return static_cast<uint8_t>(GetSchemeColor(colour));
}

} // namespace lumidoc::widgets::test
