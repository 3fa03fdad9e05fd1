/*
 * Formats two label items into a framed box on the overlay plane. Draw asks the display manager
 * for the root, layout and menu function on each call, so the box stores only its flag and
 * colours. It sets the distance item's kind before DrawOverlayInfoItem reads the text from the
 * shared label set, and ShowsLevel decides whether the level joins it. New colours or a new flag
 * take effect at the next Draw.
 */
#include "screens/display/OverlayInfoBox.h"

#include "gfx/DrawingWindow.h"
#include "gfx/PlaneWindowTable.h"
#include "gfx/toolkit/GTComponent.h"
#include "params/areas/AnalysisFunction.h"
#include "screens/display/DisplayManager.h"
#include "screens/display/ScreenPlanes.h"

#include <cstdio>

namespace {

constexpr int32_t kOverlayInfoDistanceItem = 28;
constexpr int32_t kOverlayInfoLevelItem = 29;
// Analysis functions of the distance item: the cursor distance in the plain
// and in the alternate layouts.
constexpr int32_t kOverlayInfoTraceMenu = 1;
constexpr int32_t kOverlayInfoMultiFiberMenu = 7;
constexpr int32_t kOverlayInfoMultiTraceMenu = 13;
constexpr int32_t kOverlayInfoScheduleMenu = 14;
constexpr int32_t kOverlayInfoWideLayout = 8;
constexpr int32_t kOverlayInfoFont = 0;

bool IsOverlayInfoLayout(int32_t layoutMode)
{
    return layoutMode == 1 || layoutMode == 5 || layoutMode == kOverlayInfoWideLayout;
}

// The item's number part followed by its unit tail.
void DrawOverlayInfoItem(cWMWindow& window, LabelSet& labels, int32_t item, int32_t x, int32_t y, uint8_t colour)
{
    // Both buffers start as empty strings, so snprintf has terminated input even if a lookup
    // writes nothing.
    char number[LabelItem::kValueTextSize] = {};
    char unit[LabelItem::kValueTextSize] = {};
    GetLabelText(labels, item, kLabelValueWithoutUnit, number, sizeof number);
    GetLabelText(labels, item, kLabelUnit, unit, sizeof unit);
    // Two texts of at most kValueTextSize - 1 characters and one terminator fit without
    // truncation.
    char text[2 * LabelItem::kValueTextSize];
    std::snprintf(text, sizeof text, "%s%s", number, unit);
    window.DrawText(x, y, text, colour, kTransparentColour, kOverlayInfoFont);
}

} // namespace

OverlayInfoBox::OverlayInfoBox(CDisplayManager& manager) : manager_(manager), labels_(manager.GetLabelSet()) {}

void OverlayInfoBox::SetColours(uint8_t text, uint8_t fill, uint8_t frame)
{
    textColour_ = text;
    fillColour_ = fill;
    frameColour_ = frame;
}

bool OverlayInfoBox::ShowsLevel(int32_t menuFunction, int32_t layoutMode) const
{
    // These two menu functions show the level whatever the setting or layout, so they are tested
    // before the setting is read.
    if (menuFunction == kOverlayInfoMultiTraceMenu || menuFunction == kOverlayInfoScheduleMenu) {
        return true;
    }
    if (manager_.ReadSetting(DisplaySetting::CursorLevelShown) != 1) {
        return false;
    }
    // With the setting at 1, menu function 1 shows the level in layouts 1 and 5 but not in 8,
    // while function 7 shows it in all three.
    return (menuFunction == kOverlayInfoTraceMenu && layoutMode != kOverlayInfoWideLayout) ||
           menuFunction == kOverlayInfoMultiFiberMenu;
}

void OverlayInfoBox::Draw(int32_t x, int32_t y)
{
    const COtdrRootContainer* const root = manager_.GetOtdrRoot();
    // The null test must stay ahead of GetLayoutMode, which is called through the root.
    if (enabled_ == 0 || root == nullptr || !IsOverlayInfoLayout(root->GetLayoutMode())) {
        return;
    }
    const int32_t layoutMode = root->GetLayoutMode();
    const int32_t menuFunction = manager_.ReadSetting(DisplaySetting::MenuFunction);
    // Other menu functions leave the item with the kind it already has. The change is made in the
    // manager's label set, not in a private copy.
    if (menuFunction == kOverlayInfoTraceMenu) {
        SetLabelItemKind(labels_, kOverlayInfoDistanceItem,
                         root->IsAlternateLayout() != 0 ? AnalysisFunction::AlternateCursorDistance
                                                        : AnalysisFunction::CursorDistance);
    }
    AttachWindow(kOverlayPlane);
    // Without a window the drawing is skipped, but the detach below still runs and keeps the pair
    // balanced.
    if (cWMWindow* const window = LookupWindow(kOverlayPlane)) {
        // The corners are inclusive: x 100 gives columns 100 to 309, which is 210 wide.
        window->FillRect(x, y, x + kWidth - 1, y + kHeight - 1, fillColour_);
        window->DrawRect(x, y, x + kWidth - 1, y + kHeight - 1, frameColour_, 0);
        // Centres the text vertically: a font height of 16 leaves 12 rows, so the text starts 6
        // below y.
        const int32_t textTop = y + (kHeight - GetFontHeight(kOverlayInfoFont)) / 2;
        DrawOverlayInfoItem(*window, labels_, kOverlayInfoDistanceItem, x, textTop, textColour_);
        if (ShowsLevel(menuFunction, layoutMode)) {
            DrawOverlayInfoItem(*window, labels_, kOverlayInfoLevelItem, x + kLevelOffset, textTop, textColour_);
        }
    }
    DetachWindow(kOverlayPlane);
}

OverlayInfoBox& GetOverlayInfoBox()
{
    // Built on the first call and bound by reference to the display manager, which must outlive
    // it.
    static OverlayInfoBox box(GetDisplayManager());
    return box;
}
