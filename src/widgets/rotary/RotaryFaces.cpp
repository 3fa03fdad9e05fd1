/*
 * Paints the faces of rotary selectors and popped lists (frame, arrow, label and value) and works
 * out list sizes and scroll arrow positions. The face painters take the control's descriptor and a
 * state number, choose a colour pair from the control's style and draw on the current widget
 * plane. A rectangle passed by pointer is changed: it comes back inset or lowered, so passing it
 * on continues inside the remaining area, and passing it twice shrinks it twice. A rectangle
 * passed by const reference is copied first. Normal and large value painters share one helper each
 * and differ only in the font number.
 */
#include "widgets/rotary/RotaryFaces.h"

#include "gfx/DisplaySurfaces.h"
#include "gfx/DrawingWindow.h"
#include "gfx/toolkit/GTComponent.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/core/WidgetRoutines.h"
#include "widgets/paint/FrameGlyph.h"
#include "widgets/paint/WidgetDrawingSupport.h"
#include "widgets/paint/WidgetTextPainting.h"

#include <algorithm>
#include <array>

namespace {

constexpr int32_t kRotaryMarkSkipFlags = kMarkSkipDecimalPoint | kMarkSkipExponent;
constexpr uint8_t kRotaryTypeWithNormalPair = 20;

struct RotaryGlyphSize {
    int32_t width = 0;
    int32_t height = 0;
};

// A part that cannot be found counts as 0 by 0, so sums built on the size simply leave it out.
RotaryGlyphSize RotaryGlyphSizeOf(uint16_t code)
{
    int32_t x = 0;
    int32_t y = 0;
    RotaryGlyphSize size;
    if (!GetPartRect(code, &x, &y, &size.width, &size.height)) {
        return {};
    }
    return size;
}

cWMWindow* RotaryFacePlane()
{
    return GetWidgetPlaneWindow(GetWidgetPlaneId());
}

uint8_t RotaryControlType(const RadioButtonDescriptor& control)
{
    return static_cast<uint8_t>(control.common.typeCode & 0xFFu);
}

const WidgetStyle& RotaryStyleOf(const RadioButtonDescriptor& control)
{
    return *GetWidgetStyle(control.common.typeCode);
}

// The text converted from the local code to UTF-8 in its own buffer.
void ConvertRotaryTextInPlace(char* text, size_t size)
{
    // The conversion needs a second buffer because source and result would otherwise overlap. The
    // result is bounded by kWidgetTextBytes first and by the caller's size when copied back.
    std::array<char, kWidgetTextBytes> converted{};
    LocalTextToUtf8ByLanguage(text, converted.data(), converted.size());
    CopyWidgetText(text, size, converted.data());
}

void PaintRotaryValueInFont(const RadioButtonDescriptor& control, WidgetRect* rect, char* text, size_t size,
                            int32_t markedIndex, int32_t state, int32_t font)
{
    if (text == nullptr || rect == nullptr || size == 0) {
        return;
    }
    // The origin is taken from the full rectangle, before the inset below, and only its y is used.
    // The horizontal place comes from the inset box and the centred style.
    const uint32_t origin = GetRotaryValueOrigin(control, *rect, text, font);
    WidgetColorPair pair{};
    GetRotaryStateColours(control, RotaryStyleOf(control), state, &pair, &markedIndex);
    *rect = InsetRectBy5(*rect);
    const int16_t top = PointY(origin);
    const WidgetRect box{rect->left, top, rect->right, static_cast<int16_t>(top + GetFontHeight(font))};
    const auto foreground = static_cast<int32_t>(pair.foreground);
    const auto background = static_cast<int32_t>(pair.background);
    const TextStyle style{static_cast<uint32_t>(font), kTextAlignCentre, 0, 0};
    // Control types 14 to 33 never show a marked character; the others do so only in state 3 with
    // a valid index. The marked branch passes the text on unconverted, so markedIndex still refers
    // to the text as the caller gave it. In the other two branches the caller's buffer holds UTF-8
    // afterwards and must not be converted again.
    if (IsControlType14To33(RotaryControlType(control)) != 0) {
        ConvertRotaryTextInPlace(text, size);
        DrawTextInBox(RotaryFacePlane(), box, text, foreground, background, 0, nullptr);
    } else if (markedIndex == kRadioNoItem || state != 3) {
        ConvertRotaryTextInPlace(text, size);
        DrawStyledTextInBox(RotaryFacePlane(), box, text, foreground, background, &style);
    } else {
        DrawTextBoxWithMarkedCharacter(RotaryFacePlane(), box, text, markedIndex, foreground, background,
                                       kRotaryMarkSkipFlags, &style);
    }
}

void PaintPoppedValueInFont(const RadioButtonDescriptor& control, WidgetRect* rect, const char* text,
                            int32_t markedIndex, int32_t state, int32_t font)
{
    if (text == nullptr || rect == nullptr) {
        return;
    }
    // The value is placed in the area below the list header, and the caller's rectangle keeps the
    // lowered top. The text is drawn as given, with no conversion here.
    rect->top = static_cast<int16_t>(rect->top + RotaryGlyphSizeOf(kRotaryListHeaderGlyph).height);
    const uint32_t origin = GetRotaryValueOrigin(control, *rect, text, font);
    WidgetColorPair pair{};
    GetRotaryStateColours(control, RotaryStyleOf(control), state, &pair, &markedIndex);
    const auto foreground = static_cast<int32_t>(pair.foreground);
    const auto background = static_cast<int32_t>(pair.background);
    if (markedIndex == kRadioNoItem || state != 3) {
        DrawTextAt(RotaryFacePlane(), PointX(origin), PointY(origin), text, foreground, background, font, nullptr);
    } else {
        DrawTextWithMarkedCharacter(origin, text, markedIndex, foreground, background, foreground,
                                    kRotaryMarkSkipFlags, font);
    }
}

WidgetColorPair RotaryDeltaPair(const RadioButtonDescriptor& control, const WidgetStyle& style, int32_t state)
{
    const uint32_t flags = control.common.flags;
    // Without the delta colour flag, states 2 and 4 use their own pairs and the rest use pair 1.
    // With it, state 2 falls to pair 0 like the other plain states, and state 3 depends on whether
    // a frame is drawn.
    if ((flags & kRotaryDeltaColours) == 0) {
        return style.GetColorPair(state == 2 || state == 4 ? state : 1);
    }
    if (state == 3) {
        return style.GetColorPair((flags & kRotaryNoFrame) != 0 ? 3 : 1);
    }
    return style.GetColorPair(state == 4 ? 4 : 0);
}

} // namespace

int32_t GetRotaryFaceExtraWidth()
{
    const RotaryGlyphSize plus = RotaryGlyphSizeOf(kRotaryListPlusGlyph);
    int32_t width = 10 + RotaryGlyphSizeOf(kRotaryListHeaderGlyph).width + plus.width;
    // The extra character width is added only when the plus glyph exists. With a header 20 wide, a
    // plus 12 wide and a font width of 8 the result is 10 + 20 + 12 + 8 = 50; without the plus it
    // is 30.
    if (plus.width != 0 && plus.height != 0) {
        width += GetFontWidth(0);
    }
    return width;
}

int16_t GetPopupListHeight(int32_t itemCount, int32_t withArrows)
{
    // Rows are separated by 8 pixels, hence one gap fewer than items. For 5 items, a font height
    // of 16 and a popup row height of 30 this gives 80 + 40 - 8 + 30 + 16 = 158; arrows 10 high
    // make it 178.
    auto height = static_cast<int16_t>(itemCount * GetFontHeight(0) + 8 * itemCount - 8 + GetPopupRowHeight() + 16);
    if (withArrows != 0) {
        height = static_cast<int16_t>(height + 2 * GetListArrowHeight());
    }
    return height;
}

void DrawListScrollArrow(int32_t left, int32_t top, int32_t right, int32_t rowOffset, int32_t direction)
{
    const uint16_t code = direction == 1 ? kRotaryListRightGlyph : kRotaryListLeftGlyph;
    const RotaryGlyphSize glyph = RotaryGlyphSizeOf(code);
    const int32_t x = direction == 1 ? right - 10 - glyph.width : left + 10;
    // Centres the glyph on the text row with a single division: font height 16, top 100, row
    // offset 4 and glyph height 10 give (16 + 208 - 10) / 2 = 107, 3 pixels below the row's top at
    // 104.
    const int32_t y = (GetFontHeight(0) + 2 * (top + rowOffset) - glyph.height) / 2;
    DrawFrameGlyph(code, x, y, 0, 0);
}

uint32_t GetRotaryValueOrigin(const RadioButtonDescriptor& control, const WidgetRect& rect, const char* text,
                              int32_t font)
{
    return PlaceRotaryValueOrigin(control, rect, GetCentredTextOrigin(rect, text, font));
}

uint32_t PlaceRotaryValueOrigin(const RadioButtonDescriptor& control, const WidgetRect& rect, uint32_t origin)
{
    const int32_t top = rect.top;
    const int32_t bottom = rect.bottom;
    int32_t y = PointY(origin);
    const bool selectorLabel = control.labelSelector != nullptr && control.labelSelector->textTable != nullptr;
    if (control.common.labelId != 0 || selectorLabel) {
        // With a label the value keeps its distance from the middle but is measured from three
        // quarters of the height, leaving the upper part to the label. For top 100, bottom 140 and
        // y 112 the distance is -8 from 120, so y becomes 130 - 8 = 122.
        y = (top + 3 * bottom) / 4 - ((top + (bottom - top) / 2) - y);
    }
    const int32_t cell = GetFontHeight(0);
    // A cell that would pass the bottom moves up by its whole height. A rectangle exactly one cell
    // high is exempt, since moving would put the text above it.
    if (top + cell != bottom && y + cell > bottom) {
        y -= cell;
    }
    return PackPoint(PointX(origin), y);
}

void GetRotaryStateColours(const RadioButtonDescriptor& control, const WidgetStyle& style, int32_t state,
                           WidgetColorPair* pair, int32_t* markedIndex)
{
    int32_t pairState = 0;
    switch (state) {
    case 2:
        pairState = 2;
        break;
    case 3:
        pairState = 1;
        break;
    case 4:
        pairState = 4;
        break;
    default:
        // States 0 and 1 arrive here together with unknown ones. State 3 above shares pair 1, so
        // for most types it differs from the normal state by the marked character, not by colour.
        pairState = RotaryControlType(control) == kRotaryTypeWithNormalPair ? 0 : 1;
        break;
    }
    if (pair != nullptr) {
        *pair = style.GetColorPair(pairState);
    }
    // State 4 shows no marked character, whatever index the caller passed.
    if (state == 4 && markedIndex != nullptr) {
        *markedIndex = kRadioNoItem;
    }
}

void PaintRotaryFrame(const RadioButtonDescriptor& control, WidgetRect* rect, int32_t hasLabel, int32_t state,
                      int32_t popped)
{
    const uint32_t flags = control.common.flags;
    if ((flags & kRotaryNoFrame) == 0) {
        // The outlined variant keeps the glyph frame of state 1 in every state; the rectangle is
        // drawn after it so that it lies on top.
        if ((flags & kRotaryFrameOutlined) != 0) {
            DrawStateGlyphFrame(control.partCodes, *rect, 1);
            if (cWMWindow* const plane = RotaryFacePlane()) {
                plane->DrawRect(rect->left, rect->top, rect->right, rect->bottom, 0, 0);
            }
        } else {
            DrawStateGlyphFrame(control.partCodes, *rect, state);
        }
    }
    *rect = InsetRectBy5(*rect);
    if ((flags & kRotaryNoArrow) != 0) {
        return;
    }
    // Only states 1 and 3 use the active arrow; a popped list has its own pair of glyphs.
    const bool active = state == 1 || state == 3;
    uint16_t code = active ? kRotaryArrowActiveGlyph : kRotaryArrowGlyph;
    if (popped != 0) {
        code = active ? kRotaryPoppedArrowActiveGlyph : kRotaryPoppedArrowGlyph;
    }
    const int32_t glyphHeight = RotaryGlyphSizeOf(code).height;
    // The arrow is centred at a quarter of the height beside a label and at a third without one.
    // For top 105, bottom 145 and a glyph 10 high, y is 115 - 5 = 110 or 118 - 5 = 113.
    int32_t y = hasLabel != 0 ? (3 * rect->top + rect->bottom) / 4 - glyphHeight / 2
                              : (rect->bottom + 2 * rect->top) / 3 - glyphHeight / 2;
    // A glyph too tall for its place starts at the top of the face instead of above it.
    y = std::max<int32_t>(y, rect->top);
    DrawFrameGlyph(code, rect->left, y, 0, 0);
}

void PaintRotaryLabel(const RadioButtonDescriptor& control, const WidgetRect& rect, uint32_t labelId, int32_t state,
                      int32_t popped)
{
    // The state selects the colour pair directly here, without the mapping that
    // GetRotaryStateColours applies to values.
    const WidgetColorPair pair = RotaryStyleOf(control).GetColorPair(state);
    WidgetRect face = rect;
    // The frame and arrow are painted even when there is no label, so this must run before the
    // early return. It also insets the face that the label is placed in.
    PaintRotaryFrame(control, &face, labelId != 0 ? 1 : 0, state, popped);
    if (labelId == 0) {
        return;
    }
    const auto message = static_cast<int32_t>(labelId);
    int32_t y = PointY(GetCentredMessageOrigin(face, message, 0));
    if ((control.common.flags & kRotaryLabelCentred) == 0) {
        y = (3 * face.top + face.bottom) / 4 - GetFontHeight(0) / 2;
    }
    int32_t width = 0;
    int32_t height = 0;
    MeasureMessageText(message, &width, &height, static_cast<int32_t>(kDefaultTextStyle.font));
    WidgetRect box{face.left, static_cast<int16_t>(y), face.right, static_cast<int16_t>(y + height)};
    if ((control.common.flags & kRotaryNoArrow) == 0) {
        // The indent uses the active arrow's width whichever arrow was drawn, so the label does
        // not shift sideways when the state changes.
        box.left = static_cast<int16_t>(box.left + RotaryGlyphSizeOf(kRotaryArrowActiveGlyph).width);
    }
    DrawStyledMessageInBox(RotaryFacePlane(), box, message, static_cast<int32_t>(pair.foreground),
                           kTransparentColour, &kDefaultTextStyle);
}

// The text must be a writable buffer, since it may be rewritten in UTF-8; kRadioNoItem as
// markedIndex means no marked character.
void PaintRotaryValue(const RadioButtonDescriptor& control, WidgetRect* rect, char* text, size_t size,
                      int32_t markedIndex, int32_t state)
{
    PaintRotaryValueInFont(control, rect, text, size, markedIndex, state, 0);
}

void PaintRotaryValueLarge(const RadioButtonDescriptor& control, WidgetRect* rect, char* text, size_t size,
                           int32_t markedIndex, int32_t state)
{
    PaintRotaryValueInFont(control, rect, text, size, markedIndex, state, 1);
}

void PaintPoppedValue(const RadioButtonDescriptor& control, WidgetRect* rect, const char* text, int32_t markedIndex,
                      int32_t state)
{
    PaintPoppedValueInFont(control, rect, text, markedIndex, state, 0);
}

void PaintPoppedValueLarge(const RadioButtonDescriptor& control, WidgetRect* rect, const char* text,
                           int32_t markedIndex, int32_t state)
{
    PaintPoppedValueInFont(control, rect, text, markedIndex, state, 1);
}

void PaintDeltaRotaryValue(const RadioButtonDescriptor& control, WidgetRect* rect, const char* text, int32_t state)
{
    if (text == nullptr || rect == nullptr) {
        return;
    }
    const uint32_t origin = GetRotaryValueOrigin(control, *rect, text, 0);
    const WidgetColorPair pair = RotaryDeltaPair(control, RotaryStyleOf(control), state);
    const auto foreground = static_cast<int32_t>(pair.foreground);
    const auto background = static_cast<int32_t>(pair.background);
    // These types fill the whole text inset and ignore the computed origin. The others keep the
    // bottom of the inset face and start at the origin's y, which was worked out before the inset.
    if (IsControlType14To33(RotaryControlType(control)) != 0) {
        *rect = InsetRectForText(*rect);
        DrawTextInBox(RotaryFacePlane(), *rect, text, foreground, background, 0, nullptr);
        return;
    }
    *rect = InsetRectBy5(*rect);
    WidgetRect box = *rect;
    box.top = PointY(origin);
    DrawStyledTextInBox(RotaryFacePlane(), box, text, foreground, background, &kDefaultTextStyle);
}

void PaintDeltaRotaryMessage(const RadioButtonDescriptor& control, const WidgetRect& rect, uint32_t messageId,
                             int32_t state)
{
    std::array<char, kWidgetTextBytes> text{};
    LoadMessageText(static_cast<int32_t>(messageId), text.data(), text.size());
    // The value painter insets the rectangle it is given, so it gets a copy and the caller's stays
    // as it was.
    WidgetRect face = rect;
    PaintDeltaRotaryValue(control, &face, text.data(), state);
}
