/*
 * Lets the base cluster paint first and then draws a small triangle from horizontal lines into the
 * band above the panel. The mark has to come second, so that the cluster's own painting cannot
 * cover it.
 */
#include "widgets/controls/HideIconCluster.h"

#include "gfx/DisplaySurfaces.h"
#include "gfx/DrawingWindow.h"
#include "widgets/core/WidgetDisplay.h"

namespace {

// The mark in the caption band (the 40 rows above the panel): 11 rows high,
// its tip at (left + 18, band top + 19), in palette colour 0.
constexpr int32_t kHideMarkBand = 40;
constexpr int32_t kHideMarkLeft = 13;
constexpr int32_t kHideMarkTop = 14;
constexpr int32_t kHideMarkBottom = 24;
constexpr int32_t kHideMarkHalfRows = 6;

} // namespace

THideIconCluster::THideIconCluster(ClusterDescriptor* descriptor) : TCluster2(descriptor) {}

void THideIconCluster::Draw()
{
    TCluster2::Draw();
    DrawHideMark();
}

void THideIconCluster::DrawFocused()
{
    TCluster2::DrawFocused();
    DrawHideMark();
}

void THideIconCluster::DrawHideMark()
{
    WidgetRect rect{};
    cWMWindow* const window = WidgetPlaneWindow();
    if (window == nullptr || GetScreenRect(&rect, nullptr) == 0) {
        return;
    }
    const int32_t left = rect.left + kHideMarkLeft;
    const int32_t band = rect.top - kHideMarkBand;
    // Two lines per pass close in from the upper and lower edge, each reaching one pixel further
    // right. At i = 0 they lie in band rows 14 and 24; at i = 5 both fall on row 19, which forms
    // the tip.
    for (int32_t i = 0; i < kHideMarkHalfRows; ++i) {
        window->DrawLine(left, band + kHideMarkTop + i, left + i, band + kHideMarkTop + i, kPaletteBlack, 0);
        window->DrawLine(left, band + kHideMarkBottom - i, left + i, band + kHideMarkBottom - i, kPaletteBlack, 0);
    }
}
