// Step radio buttons and pop-ups.
#include "widgets/paint/WidgetPaint.h"

#include "gfx/DisplaySurfaces.h"
#include "gfx/DrawingWindow.h"
#include "gfx/toolkit/GTComponent.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/core/WidgetRoutines.h"
#include "widgets/paint/FrameGlyph.h"
#include "widgets/paint/WidgetBoxes.h"

#include <algorithm>
#include <array>

namespace {

// Paints step radio buttons and pop-ups in layers: face, then label, then items or arrow and
// value. A step radio button derives its colours from the state, decides how much room its label
// takes and leaves the items to DrawStepItems, which picks one of three layouts. A pop-up goes to
// one of two painters by the low byte of its type word, one drawing its face from lines and fills
// and the other from parts. In both kinds a message number of 0 means that the text is absent, and
// item or value strings may be null.
constexpr uint16_t kSelectorStepType = 2;
constexpr uint16_t kSelectorPopupPartType = 1;
constexpr uint32_t kSelectorLabelStyleType = 41;
constexpr uint32_t kSelectorArrowStyleType = 14;
constexpr uint16_t kSelectorArrowPart = 13;
constexpr uint16_t kSelectorCornerPart = 27;
constexpr int32_t kSelectorArrowRows = 8;
constexpr int32_t kSelectorArrowInset = 18;

using SelectorText = std::array<char, kWidgetTextBytes>;

// A message number counts as text without being loaded, so an item whose message turns out empty
// still claims room below the label.
bool StepItemHasText(const PaintListItem& item)
{
    return item.messageId != 0 || (item.text != nullptr && item.text[0] != '\0');
}

// The message takes precedence over the string, in the same order DrawStepItem uses, so the width
// measured belongs to the text drawn. An item with neither is 0 wide.
int32_t StepItemWidth(const PaintListItem& item)
{
    int32_t width = 0;
    int32_t height = 0;
    if (item.messageId != 0) {
        MeasureMessageText(item.messageId, &width, &height, 0);
    } else if (item.text != nullptr) {
        MeasureTextSize(item.text, &width, &height, 0);
    }
    return width;
}

// One item in its cell: message items centred, text items in a box.
void DrawStepItem(cWMWindow* window, const PaintListItem& item, const WidgetRect& cell, int32_t colour,
                  int32_t background)
{
    if (item.messageId != 0) {
        DrawStyledMessageInBox(window, cell, item.messageId, colour, background, &kDefaultTextStyle);
    } else if (item.text != nullptr) {
        DrawTextInBox(window, cell, item.text, colour, background, 0, nullptr);
    }
}

void PopupArrow(cWMWindow* window, const PaintDescriptor& descriptor, const WidgetRect& rect, int32_t state)
{
    const int32_t middle = (rect.top + rect.bottom) / 2;
    // Two list control types, 0 and the arrow's own style type, use the ready-made arrow part. The
    // others get a triangle drawn line by line in the colours of the arrow style.
    if (descriptor.listControlType != 0 && descriptor.listControlType != kSelectorArrowStyleType) {
        const auto colour =
            static_cast<int32_t>(GetWidgetStyle(kSelectorArrowStyleType)->GetColorPair(state).foreground);
        const int32_t x = rect.right - kSelectorArrowInset;
        for (int32_t i = 0; i < kSelectorArrowRows; ++i) {
            // Rows are drawn in pairs from the outside in. The first pair lies 7 rows from the
            // middle and is one column wide; the last has distance 0 and is 8 columns wide, which
            // makes a triangle 15 rows high pointing right.
            const int32_t distance = kSelectorArrowRows - 1 - i;
            window->DrawLine(x, middle - distance, x + i, middle - distance, colour, 0);
            window->DrawLine(x, middle + distance, x + i, middle + distance, colour, 0);
        }
        return;
    }
    int32_t width = 0;
    int32_t height = 0;
    // If the part can't be measured, no arrow is drawn. Otherwise its last column falls on the
    // right edge of the rectangle.
    if (GetPartRect(kSelectorArrowPart, nullptr, nullptr, &width, &height)) {
        DrawFrameGlyph(kSelectorArrowPart, rect.right - width + 1, middle - height / 2, 0, 0);
    }
}

void PopupCentredValue(cWMWindow* window, const WidgetRect& box, const char* value, int32_t colour)
{
    const uint32_t origin = GetCentredTextOrigin(box, value, 0);
    window->DrawText(PointX(origin), PointY(origin), value, colour, kTransparentColour, 0);
}

} // namespace

// The second pair returned here colours the selected item, not just a frame: DrawStepRadioButton
// passes it on as the selected pair. State 3 takes its text from pair 3 and that second pair from
// pair 1.
void GetStepStateColours(const WidgetStyle& style, int32_t state, WidgetColorPair* text, WidgetColorPair* frame)
{
    if (state == 3) {
        *text = style.GetColorPair(3);
        *frame = style.GetColorPair(1);
        return;
    }
    GetStateColours(style, state, text, frame);
}

// Items are set side by side at their natural widths when these, plus one font width between
// neighbours, equal the rectangle's width exactly. Widths of 40, 50 and 30 with a font width of 10
// need 140; at 141 the result is true and equal cells are used.
bool StepItemsNeedCells(const PaintDescriptor& descriptor, const WidgetRect& rect)
{
    if ((descriptor.flags & kPaintItemsVertical) != 0) {
        return true;
    }
    int32_t sum = 0;
    for (int32_t index = 0; index < descriptor.itemCount && descriptor.items != nullptr; ++index) {
        sum += StepItemWidth(descriptor.items[index]);
    }
    // The lower limit keeps an empty list from producing a negative gap.
    const int32_t gaps = std::max(descriptor.itemCount - 1, 0) * GetFontWidth(0);
    return sum != rect.right - rect.left - gaps;
}

void DrawStepItems(const PaintDescriptor& descriptor, const WidgetRect& rect, bool hasLabel, int32_t selected,
                   const WidgetColorPair& selectedPair, uint32_t foreground)
{
    cWMWindow* const window = WidgetPlaneWindow();
    const int32_t count = descriptor.itemCount;
    // The count must be positive here because both cell layouts below divide by it.
    if (window == nullptr || descriptor.items == nullptr || count <= 0) {
        return;
    }
    const int32_t fontHeight = GetFontHeight(0);
    const int32_t cell = GetFontWidth(0);
    const int32_t height = rect.bottom - rect.top;
    // The selected item gets its own text and background colours, while the others leave the face
    // visible. An index outside the list selects nothing.
    const auto draw = [&](int32_t index, const WidgetRect& box) {
        const PaintListItem& item = descriptor.items[index];
        if (index == selected) {
            DrawStepItem(window, item, box, static_cast<int32_t>(selectedPair.foreground),
                         static_cast<int32_t>(selectedPair.background));
        } else {
            DrawStepItem(window, item, box, static_cast<int32_t>(foreground), kTransparentColour);
        }
    };
    if (!StepItemsNeedCells(descriptor, rect)) {
        int32_t y = rect.top + (height - fontHeight) / 2;
        if (hasLabel) {
            // Below a label the items sit two text lines above the bottom, or one line if that
            // would reach the top. With a font height of 16, a rectangle from 0 to 50 gives 18,
            // and one from 0 to 30 gives -2, corrected to 14.
            y = rect.bottom - 2 * fontHeight;
            if (y <= rect.top) {
                y += fontHeight;
            }
        }
        int32_t x = rect.left;
        for (int32_t index = 0; index < count; ++index) {
            const int32_t width = StepItemWidth(descriptor.items[index]);
            draw(index, {static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + width),
                         static_cast<int16_t>(y + fontHeight)});
            x += width + cell;
        }
        return;
    }
    if ((descriptor.flags & kPaintItemsVertical) != 0) {
        // A label keeps the upper half. The division drops the remainder: 50 rows for three items
        // make cells of 16 and leave two rows unused at the bottom.
        const int32_t start = hasLabel ? rect.top + height / 2 : rect.top;
        const int32_t cellHeight = (rect.bottom - start) / count;
        for (int32_t index = 0; index < count; ++index) {
            const int32_t top = start + index * cellHeight;
            draw(index, {rect.left, static_cast<int16_t>(top), rect.right, static_cast<int16_t>(top + cellHeight)});
        }
        return;
    }
    const int32_t cellWidth = (rect.right - rect.left) / count;
    int32_t top = rect.top;
    int32_t bottom = rect.bottom;
    if (hasLabel) {
        // A tall button centres the item line at three quarters of its height: 80 rows and a font
        // height of 16 give 52 to 68. A low one places it just under the first text line,
        // overlapping that line by 2 rows.
        top = height > 2 * fontHeight ? rect.top + (height / 4) * 3 - fontHeight / 2 : rect.top + fontHeight - 2;
        bottom = top + fontHeight;
    }
    for (int32_t index = 0; index < count; ++index) {
        const int32_t left = rect.left + index * cellWidth;
        draw(index, {static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(left + cellWidth),
                     static_cast<int16_t>(bottom)});
    }
}

void DrawStepRadioButton(const PaintDescriptor& descriptor, const WidgetRect& rect, int32_t labelId,
                         int32_t selected, int32_t state)
{
    cWMWindow* const window = WidgetPlaneWindow();
    if (window == nullptr) {
        return;
    }
    const WidgetStyle& style = *GetWidgetStyle(descriptor.typeCode);
    WidgetColorPair text{};
    WidgetColorPair frame{};
    GetStepStateColours(style, state, &text, &frame);
    const bool stepType = (descriptor.typeCode & 0xFFu) == kSelectorStepType;
    if ((descriptor.flags & kPaintNoFace) == 0) {
        // The step type uses the parts route even when its descriptor has none; other types fall
        // back to a drawn box.
        if (stepType || descriptor.parts != nullptr) {
            DrawStateGlyphFrame(descriptor.parts, rect, state);
        } else {
            DrawStepBox(GetWidgetPlaneId(), state, PackPoint(rect.left, rect.top),
                        PackPoint(rect.right, rect.bottom));
        }
    }
    // Label and items both use this inner rectangle, so they must stay on the same one to keep
    // their halves from overlapping.
    const WidgetRect inner = stepType ? InsetRectBy5(rect) : rect;
    bool anyText = false;
    for (int32_t index = 0; index < descriptor.itemCount && descriptor.items != nullptr; ++index) {
        anyText = anyText || StepItemHasText(descriptor.items[index]);
    }
    if (labelId != 0) {
        WidgetRect label = inner;
        // The label gives up the lower half as soon as one item has text. If no item has any, it
        // is centred in the whole height.
        if (anyText) {
            label.bottom = static_cast<int16_t>(inner.top + (inner.bottom - inner.top) / 2);
        }
        if (stepType) {
            DrawStyledMessageInBox(window, label, labelId, static_cast<int32_t>(text.foreground), kTransparentColour,
                                   &kDefaultTextStyle);
        } else {
            DrawMessageInBox(window, label, labelId, static_cast<int32_t>(text.foreground), kTransparentColour, 0,
                             nullptr);
        }
    }
    DrawStepItems(descriptor, inner, labelId != 0, selected, frame, text.foreground);
}

void DrawPopup(const PaintDescriptor& descriptor, const WidgetRect& rect, int32_t labelId, const char* value,
               int32_t state)
{
    // The low byte alone decides; the full type word is still needed by both painters for the
    // style.
    if ((descriptor.typeCode & 0xFFu) == kSelectorPopupPartType) {
        DrawPopupFacePart(descriptor, rect, labelId, value, state);
    } else {
        DrawPopupFace(descriptor, rect, labelId, value, state);
    }
}

void DrawPopupWithMessage(const PaintDescriptor& descriptor, const WidgetRect& rect, int32_t labelId,
                          int32_t valueId, int32_t state)
{
    // With no message number the value stays an empty string, which both painters treat like null
    // and leave out.
    SelectorText value{};
    if (valueId != 0) {
        LoadMessageText(valueId, value.data(), value.size());
    }
    DrawPopup(descriptor, rect, labelId, value.data(), state);
}

void DrawPopupFace(const PaintDescriptor& descriptor, const WidgetRect& rect, int32_t labelId, const char* value,
                   int32_t state)
{
    cWMWindow* const window = WidgetPlaneWindow();
    if (window == nullptr) {
        return;
    }
    const WidgetColorPair pair = GetWidgetStyle(descriptor.typeCode)->GetColorPair(state);
    if ((descriptor.flags & kPaintNoFace) == 0) {
        // State 3 shows two nested outlines one pixel apart in place of the filled background. The
        // bottom line is drawn after either, so the fill can't cover it.
        if (state == 3) {
            const auto focus = static_cast<int32_t>(GetSchemeColor(WidgetSchemeColour::FocusOutline));
            window->DrawRect(rect.left, rect.top, rect.right - 5, rect.bottom - 2, focus, 0);
            window->DrawRect(rect.left + 1, rect.top + 1, rect.right - 6, rect.bottom - 3, focus, 0);
        } else {
            window->FillRect(rect.left, rect.top, rect.right, rect.bottom, static_cast<int32_t>(pair.background));
        }
        window->DrawLine(rect.left, rect.bottom, rect.right, rect.bottom, kPaletteDarkGrey, 0);
    }
    const WidgetRect inner = InsetRectForText(rect);
    const bool hasLabel = labelId != 0;
    if (hasLabel) {
        if ((descriptor.flags & kPaintLabelOutline) != 0) {
            DrawStateOutline(inner, state);
        }
        const uint32_t origin = GetCentredMessageOrigin(inner, labelId, 0);
        // The centred position moves left by a quarter of the width, which centres the label in
        // the left half. With an inner width of 200 and a label 60 wide, x goes from 70 to 20, so
        // the label is centred on 50.
        const int32_t x = (descriptor.flags & kPaintLabelAtLeft) != 0 ? inner.left - 5
                                                                       : PointX(origin) - (inner.right - inner.left) / 4;
        // The label takes its colour from a fixed style type, while the value further down uses
        // the control's own style.
        const auto colour =
            static_cast<int32_t>(GetWidgetStyle(kSelectorLabelStyleType)->GetColorPair(state).foreground);
        window->DrawMessageText(x, PointY(origin), labelId, colour, kTransparentColour, 0);
    }
    // The arrow appears in states 0 and 3, with or without a value, because the early return for a
    // missing value comes afterwards.
    if ((descriptor.flags & kPaintNoArrow) == 0 && (state == 0 || state == 3)) {
        PopupArrow(window, descriptor, inner, state);
    }
    // A label at the left edge takes the place of the value, which is then not drawn even if one
    // was passed.
    if ((descriptor.flags & kPaintLabelAtLeft) != 0 || value == nullptr || value[0] == '\0') {
        return;
    }
    WidgetRect box = inner;
    if (hasLabel) {
        box.left = static_cast<int16_t>(inner.left + (inner.right - inner.left) / 2);
    }
    PopupCentredValue(window, box, value, static_cast<int32_t>(pair.foreground));
}

void DrawPopupFacePart(const PaintDescriptor& descriptor, const WidgetRect& rect, int32_t labelId,
                       const char* value, int32_t state)
{
    cWMWindow* const window = WidgetPlaneWindow();
    if (window == nullptr) {
        return;
    }
    const WidgetStyle& style = *GetWidgetStyle(descriptor.typeCode);
    if ((descriptor.flags & kPaintNoFace) == 0) {
        DrawStateGlyphFrame(descriptor.parts, rect, state);
    }
    const WidgetRect inner = InsetRectBy5(rect);
    const int32_t fontHeight = GetFontHeight(0);
    // A value of several lines (a cluster's two-line title) keeps them all
    // inside the face, where one line would.
    int32_t valueHeight = fontHeight;
    if (value != nullptr && value[0] != '\0') {
        int32_t width = 0;
        MeasureTextSize(value, &width, &valueHeight, 0);
        // Measuring overwrites the height, so the minimum of one text line is restored here.
        valueHeight = std::max(valueHeight, fontHeight);
    }
    int32_t valueTop = inner.top;
    if (labelId != 0) {
        if ((descriptor.flags & kPaintLabelOutline) != 0) {
            DrawStateOutline(inner, state);
        }
        // The corner part stands in for the arrow in this painter, and it appears just when there
        // is a label.
        if ((descriptor.flags & kPaintNoArrow) == 0) {
            DrawFrameGlyph(kSelectorCornerPart, inner.left, inner.top, 0, 0);
        }
        int32_t width = 0;
        int32_t height = 0;
        MeasureMessageText(labelId, &width, &height, 0);
        const WidgetRect label{inner.left, inner.top, inner.right, static_cast<int16_t>(inner.top + height)};
        DrawStyledMessageInBox(window, label, labelId, static_cast<int32_t>(style.GetColorPair(state).foreground),
                               kTransparentColour, &kDefaultTextStyle);
        valueTop = label.bottom;
        // A blank line separates label and value if the value still fits under it. Inside 0 to 60
        // with lines of 16, a value of one line moves from 16 to 32, while one of two lines would
        // end at 64 and stays at 16.
        if (valueTop + fontHeight + valueHeight <= inner.bottom) {
            valueTop += fontHeight;
        }
        // The value is pulled up to end at the bottom, but the outer limit wins and keeps the
        // first line free for the label.
        valueTop = std::max(std::min(valueTop, inner.bottom - valueHeight), inner.top + fontHeight);
    }
    if (value == nullptr || value[0] == '\0') {
        return;
    }
    // In state 0 the value borrows pair 1, so it can differ from the label, which uses pair 0; in
    // other states both share a pair.
    const WidgetColorPair pair = style.GetColorPair(state == 0 ? 1 : state);
    const WidgetRect box = labelId != 0 ? WidgetRect{inner.left, static_cast<int16_t>(valueTop), inner.right,
                                                      static_cast<int16_t>(valueTop + valueHeight)}
                                        : inner;
    PopupCentredValue(window, box, value, static_cast<int32_t>(pair.foreground));
}
