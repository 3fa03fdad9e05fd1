/*
 * Works out where the boxes of a radio button lie and paints them. GetBoxItemRect gives the
 * rectangle of one box, from fixed key bands in the column layout or from equal columns in the row
 * layout, and the item, mark and separator painting share it, so they line up. PaintBoxRadioButton
 * works in layers: title, panel, items, separators and the selected outline. Later layers lie over
 * earlier ones, so their order has to be kept. State 2 applies to the whole button, while state 4
 * is set for single boxes that cannot be chosen.
 */
#include "widgets/rotary/BoxRadioFaces.h"

#include "gfx/DisplaySurfaces.h"
#include "gfx/DrawingWindow.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/paint/FrameGlyph.h"
#include "widgets/paint/WidgetBoxes.h"
#include "widgets/paint/WidgetDrawingSupport.h"
#include "widgets/paint/WidgetTextPainting.h"

#include <array>

namespace {

// Band boundaries of the soft-key column (screen y); band b runs from
// boundary b to boundary b + 1 - 1.
constexpr std::array<int32_t, 8> kBoxBandBoundaries = {62, 143, 223, 303, 383, 463, 543, 680};
// Eight boundaries enclose seven bands: band 0 covers rows 62 to 142 and band 6 covers 543 to 679.
constexpr int32_t kBoxBandCount = static_cast<int32_t>(kBoxBandBoundaries.size()) - 1;
// Inset of the first and last ten rows of a curved panel or outline.
constexpr std::array<int32_t, 10> kBoxCornerProfile = {10, 8, 6, 5, 4, 3, 2, 2, 1, 1};
constexpr int32_t kBoxCorner = 10;
constexpr int32_t kBoxStripWidth = 26;
constexpr int32_t kBoxSeparatorInset = 5;
constexpr int32_t kBoxTitleHeight = 40;
constexpr int32_t kBoxTitleWidth = 120;
constexpr int32_t kBoxValueRaise = 20;
constexpr uint16_t kBoxDefaultMarkGlyph = 98;
constexpr int32_t kBoxMarkState = 3;

cWMWindow* BoxFacePlane()
{
    return GetWidgetPlaneWindow(GetWidgetPlaneId());
}

int32_t BoxColour(WidgetSchemeColour colour)
{
    return static_cast<int32_t>(GetSchemeColor(colour));
}

// Finds the first band that starts at or below top on the screen: 62 gives band 0, 63 to 143 give
// band 1. Beyond 543 the result is the band count, which GetBoxItemRect refuses.
int32_t BoxFirstBand(int32_t top)
{
    for (int32_t band = 0; band < kBoxBandCount; ++band) {
        if (kBoxBandBoundaries[static_cast<size_t>(band)] >= top) {
            return band;
        }
    }
    return kBoxBandCount;
}

// The curved left edge of the rows top + p (downward) or bottom - p (upward):
// a point where the profile repeats, else a short line to the previous inset.
void DrawBoxCurvedRows(cWMWindow* plane, int32_t left, int32_t y, int32_t step, int32_t colour)
{
    // Step 1 walks down from a top corner, step -1 up from a bottom one. Row 0 has no predecessor
    // and becomes a point at inset 10; row 1 then covers 8 to 9 and row 2 covers 6 to 7, so the
    // pieces join without a gap.
    for (size_t p = 0; p < kBoxCornerProfile.size(); ++p) {
        const int32_t inset = kBoxCornerProfile[p];
        const int32_t row = y + step * static_cast<int32_t>(p);
        const int32_t previous = p == 0 ? inset : kBoxCornerProfile[p - 1];
        if (previous == inset) {
            plane->DrawPoint(left + inset, row, colour);
        } else {
            plane->DrawLine(left + inset, row, left + previous - 1, row, colour, 0);
        }
    }
}

void PaintBoxPanel(cWMWindow* plane, const WidgetRect& rect)
{
    const int32_t fill = BoxColour(WidgetSchemeColour::PanelFill);
    const int32_t edge = BoxColour(WidgetSchemeColour::LightEdge);
    // Fills the straight middle, rows top + 10 to bottom - 11. The loop adds the ten inset rows at
    // each end, which leaves the row at bottom to the edge line.
    plane->FillRect(rect.left, rect.top + kBoxCorner, rect.right, rect.bottom - kBoxCorner - 1, fill);
    for (size_t p = 0; p < kBoxCornerProfile.size(); ++p) {
        const int32_t inset = kBoxCornerProfile[p];
        const auto offset = static_cast<int32_t>(p);
        plane->DrawLine(rect.left + inset, rect.top + offset, rect.right, rect.top + offset, fill, 0);
        plane->DrawLine(rect.left + inset, rect.bottom - 1 - offset, rect.right, rect.bottom - 1 - offset, fill, 0);
    }
    DrawBoxCurvedRows(plane, rect.left, rect.top, 1, edge);
    DrawBoxCurvedRows(plane, rect.left, rect.bottom - 1, -1, edge);
    // The strip covers the fill at the right side and has to come before the straight edges, whose
    // right-hand ends it would otherwise hide.
    plane->FillRect(rect.right - kBoxStripWidth, rect.top, rect.right, rect.bottom,
                    BoxColour(WidgetSchemeColour::PlateRim));
    plane->DrawLine(rect.left + kBoxCorner, rect.top, rect.right, rect.top, edge, 0);
    plane->DrawLine(rect.left + kBoxCorner, rect.bottom, rect.right, rect.bottom, edge, 0);
    plane->DrawLine(rect.left, rect.top + kBoxCorner, rect.left, rect.bottom - kBoxCorner - 1, edge, 0);
    plane->DrawLine(rect.right, rect.top, rect.right, rect.bottom, BoxColour(WidgetSchemeColour::DarkEdge), 0);
}

// Outlines the selected band and draws the strip's left edge above and below the band but not
// beside it, so the band stays open towards the strip.
void PaintBoxSelectedOutline(cWMWindow* plane, const WidgetRect& rect, const WidgetRect& band)
{
    const int32_t edge = BoxColour(WidgetSchemeColour::LightEdge);
    const int32_t strip = rect.right - kBoxStripWidth;
    DrawBoxCurvedRows(plane, band.left, band.top, 1, edge);
    DrawBoxCurvedRows(plane, band.left, band.bottom, -1, edge);
    // A band that touches the panel's top or bottom leaves no strip edge to draw on that side.
    if (band.top > rect.top) {
        plane->DrawLine(strip, rect.top, strip, band.top, edge, 0);
    }
    if (band.bottom < rect.bottom) {
        plane->DrawLine(strip, band.bottom, strip, rect.bottom, edge, 0);
    }
    plane->DrawLine(band.left + kBoxCorner, band.top, strip, band.top, edge, 0);
    plane->DrawLine(band.left + kBoxCorner, band.bottom, strip, band.bottom, edge, 0);
    plane->DrawLine(band.left, band.top + kBoxCorner, band.left, band.bottom - kBoxCorner, edge, 0);
    plane->DrawLine(band.right, band.top, band.right, band.bottom, BoxColour(WidgetSchemeColour::DarkEdge), 0);
}

} // namespace

bool GetBoxItemRect(const RadioButtonDescriptor& control, const WidgetRect& rect, int32_t index, WidgetRect* item)
{
    if (index < 0 || item == nullptr) {
        return false;
    }
    if ((control.common.flags & kBoxColumnLayout) == 0) {
        // A column's last pixel is left + width - 1, so neighbours do not overlap. A box that
        // would run past the screen's right edge is refused, not clipped.
        const int32_t left = rect.left + kBoxRowColumnWidth * index;
        const int32_t right = left + kBoxRowColumnWidth - 1;
        if (right >= kWidgetScreenWidth) {
            return false;
        }
        *item = {static_cast<int16_t>(left), rect.top, static_cast<int16_t>(right), rect.bottom};
        return true;
    }
    // A column with top 143 starts at band 1, so its index 2 is band 3, rows 303 to 382. The rows
    // come from the band table and not from the rectangle's height.
    const int32_t band = BoxFirstBand(rect.top) + index;
    if (band >= kBoxBandCount) {
        return false;
    }
    *item = {rect.left, static_cast<int16_t>(kBoxBandBoundaries[static_cast<size_t>(band)]), rect.right,
             static_cast<int16_t>(kBoxBandBoundaries[static_cast<size_t>(band) + 1] - 1)};
    return true;
}

bool IsBoxItemBandEnabled(const RadioButtonDescriptor& control, const WidgetRect& rect, int32_t index)
{
    // The mask bits follow the soft-key rows: a button on row 2 tests bit 2 - 1 + 1 = 2, mask 0x4,
    // for index 1. A bit outside 0 to 15 counts as disabled.
    const int32_t bit = SoftKeyRowAt(PackPoint(rect.left, rect.top)) - 1 + index;
    if (bit < 0 || bit >= 16) {
        return false;
    }
    return (control.common.eventMask & (1u << bit)) != 0;
}

// The title takes the 40 rows directly above the boxes: for a button with its corner at (520, 143)
// it covers columns 520 to 639 and rows 103 to 142.
WidgetRect GetBoxTitleRect(const WidgetRect& rect)
{
    return {rect.left, static_cast<int16_t>(rect.top - kBoxTitleHeight),
            static_cast<int16_t>(rect.left + kBoxTitleWidth - 1), static_cast<int16_t>(rect.top - 1)};
}

void PaintBoxTitle(const RadioButtonDescriptor& control, const WidgetRect& rect, uint32_t titleId, int32_t state)
{
    // A button without a label has no title: its plate would lie over the
    // key above its boxes.
    if (titleId == 0) {
        return;
    }
    const WidgetRect title = GetBoxTitleRect(rect);
    const WidgetStyle& style = *GetWidgetStyle(control.common.typeCode);
    const WidgetColorPair pair = style.GetColorPair(state == 2 ? 2 : 0);
    // The plate goes first, as the text is drawn over it with a transparent background.
    DrawLabelPlate(GetWidgetPlaneId(), state, PackPoint(title.left, title.top), PackPoint(title.right, title.bottom));
    DrawMessageInBox(BoxFacePlane(), title, static_cast<int32_t>(titleId), static_cast<int32_t>(pair.foreground),
                     kTransparentColour, 0, nullptr);
}

void PaintBoxItemMark(const RadioButtonDescriptor& control, const WidgetRect& rect, int32_t index)
{
    WidgetRect item{};
    if (!GetBoxItemRect(control, rect, index, &item)) {
        return;
    }
    const uint16_t mark = control.partCodes != nullptr ? control.partCodes->codes[kBoxMarkState] : kBoxDefaultMarkGlyph;
    // The item's edges are inclusive, hence the + 1 in width and height.
    DrawFrameGlyph(mark, item.left, item.top, item.right - item.left + 1, item.bottom - item.top + 1);
}

void PaintBoxItem(const RadioButtonDescriptor& control, const WidgetRect& rect, int32_t index, int32_t state)
{
    WidgetRect item{};
    // The item table is needed even for a dynamic list, because the label comes from it; the
    // dynamic list only adds the value text.
    if (index < 0 || index >= control.GetItemCount() || control.items == nullptr ||
        !GetBoxItemRect(control, rect, index, &item)) {
        return;
    }
    const RadioItem& entry = control.items[index];
    const uint32_t valueId =
        control.dynamicList == 1 && control.dynamicItems != nullptr ? control.dynamicItems[index].labelId : 0;
    DrawStateGlyphFrame(control.partCodes, item, state);
    const WidgetStyle& style = *GetWidgetStyle(control.common.typeCode);
    // States other than 2 and 4 share colour pair 0, though the glyph frame still gets the state
    // itself.
    const WidgetColorPair pair = style.GetColorPair(state == 2 || state == 4 ? state : 0);
    const auto foreground = static_cast<int32_t>(pair.foreground);
    cWMWindow* const plane = BoxFacePlane();
    const int32_t middle = item.top + (item.bottom - item.top) / 2;
    if (valueId != 0) {
        if (entry.labelId != 0) {
            const WidgetRect upper{item.left, item.top, item.right, static_cast<int16_t>(middle)};
            DrawMessageInBox(plane, upper, static_cast<int32_t>(entry.labelId), foreground, kTransparentColour, 0,
                             nullptr);
        }
        // The value starts 20 rows above the middle and so overlaps the label's half. For an item
        // on rows 143 to 222 the middle is 182: the label gets 143 to 182, the value 162 to 222.
        const WidgetRect lower{item.left, static_cast<int16_t>(middle - kBoxValueRaise), item.right, item.bottom};
        DrawMessageInBox(plane, lower, static_cast<int32_t>(valueId), foreground,
                         static_cast<int32_t>(pair.background), 0, nullptr);
        return;
    }
    // A label id takes precedence over the item's own text, which is converted to UTF-8 in a local
    // buffer first.
    if (entry.labelId != 0) {
        DrawMessageInBox(plane, item, static_cast<int32_t>(entry.labelId), foreground, kTransparentColour, 0, nullptr);
        return;
    }
    std::array<char, kWidgetTextBytes> text{};
    LocalTextToUtf8ByLanguage(entry.text, text.data(), text.size());
    DrawTextInBox(plane, item, text.data(), foreground, kTransparentColour, 0, nullptr);
}

void PaintBoxRadioButton(const RadioButtonDescriptor& control, const WidgetRect& rect, int32_t selectedIndex,
                         int32_t state)
{
    cWMWindow* const plane = BoxFacePlane();
    // Tested here because PaintBoxPanel, the separators and the outline use the plane without a
    // test.
    if (plane == nullptr) {
        return;
    }
    PaintBoxTitle(control, rect, control.common.labelId, state);
    if ((control.common.typeCode & 0xFFu) == kBoxPanelType) {
        PaintBoxPanel(plane, rect);
    }
    const int32_t count = control.GetItemCount();
    WidgetRect selectedBand{};
    bool hasSelectedBand = false;
    for (int32_t index = 0; index < count && control.items != nullptr; ++index) {
        WidgetRect item{};
        // Boxes are placed in rising order, so once one does not fit, no later one does.
        if (!GetBoxItemRect(control, rect, index, &item)) {
            break;
        }
        int32_t itemState = state;
        // State 2 overrides the disabled look. In other states a box needs both its event mask bit
        // and its selectable field, or it is painted in state 4.
        if (state != 2 &&
            (!IsBoxItemBandEnabled(control, rect, index) || control.items[index].selectable == 0)) {
            itemState = 4;
        }
        PaintBoxItem(control, rect, index, itemState);
        // Remembered for the end; an index that matches no painted box leaves the button without
        // an outline.
        if (index == selectedIndex) {
            selectedBand = item;
            hasSelectedBand = true;
        }
    }
    // Starts at 1 because a separator lies on the leading edge of each box after the first: three
    // boxes get two lines. They follow the items so that the item frames do not cover them.
    for (int32_t index = 1; index < count; ++index) {
        WidgetRect item{};
        if (!GetBoxItemRect(control, rect, index, &item)) {
            break;
        }
        if ((control.common.flags & kBoxColumnLayout) != 0) {
            plane->DrawLine(rect.left + kBoxSeparatorInset, item.top, rect.right - kBoxSeparatorInset, item.top,
                            BoxColour(WidgetSchemeColour::DarkEdge), 0);
        } else {
            plane->DrawLine(item.left, rect.top + kBoxSeparatorInset, item.left, rect.bottom - kBoxSeparatorInset,
                            BoxColour(WidgetSchemeColour::DarkEdge), 0);
        }
    }
    // Comes last so that the outline replaces the separators where they meet.
    if (state != 2 && hasSelectedBand) {
        PaintBoxSelectedOutline(plane, rect, selectedBand);
    }
}

void DoNothingHook(TView*, uint32_t) {}
