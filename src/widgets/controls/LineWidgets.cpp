/*
 * Adds a rule to three kinds of dialog line, painted on the widget plane. The static text and the
 * text box let their base class paint and then lay one or two rules over the result through a
 * shared helper. The check line calls no base painting: it builds the line itself from background
 * or focus outline, rule, label, optional word and mark, in that order.
 */
#include "widgets/controls/LineWidgets.h"

#include "gfx/DisplaySurfaces.h"
#include "gfx/DrawingWindow.h"
#include "gfx/toolkit/GTComponent.h"
#include "platform/messages/MessageIds.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/core/WidgetStyle.h"
#include "widgets/paint/FrameGlyph.h"
#include "widgets/paint/WidgetDrawingSupport.h"
#include "widgets/paint/WidgetTextPainting.h"

using namespace lumidoc::message_ids;

namespace {

constexpr uint32_t kLineLabelStyleType = 41;
constexpr int32_t kLineMarkRightGap = 10;

// The rule under a line: solid, colour 86, and with style 1 a second rule in
// colour 129 one pixel above.
void DrawLineRule(TView& view, int32_t lineStyle)
{
    WidgetRect rect{};
    if (view.GetScreenRect(&rect, nullptr) == 0) {
        return;
    }
    cWMWindow* const window = WidgetPlaneWindow();
    if (window == nullptr) {
        return;
    }
    // Other styles get the single rule below, so an unknown style value does no harm to the
    // drawing.
    if (lineStyle == kLineDoubleRule) {
        window->DrawLine(rect.left, rect.bottom - 1, rect.right, rect.bottom - 1, kLineSecondRuleColour, 0);
    }
    window->DrawLine(rect.left, rect.bottom, rect.right, rect.bottom, kLineRuleColour, 0);
}

uint16_t LineCheckMarkPart(int32_t value, int32_t state)
{
    // States 2 and 4 share one pair of glyphs and the remaining states the other. Value 1 in state
    // 3 gives part 12, and value 0 in state 2 gives part 9; a value other than 1 counts as
    // unchecked.
    const bool second = state == 2 || state == 4;
    if (value == 1) {
        return second ? 10 : 12;
    }
    return second ? 9 : 11;
}

} // namespace

TLineStaticText::TLineStaticText(StaticTextDescriptor* descriptor, int32_t lineStyle, TWindow* owner)
    : TStaticText(descriptor, owner), lineStyle_(lineStyle)
{
}

void TLineStaticText::Draw()
{
    TStaticText::Draw();
    DrawRule();
}

void TLineStaticText::DrawSelected()
{
    TStaticText::DrawSelected();
    DrawRule();
}

void TLineStaticText::DrawRule()
{
    DrawLineRule(*this, lineStyle_);
}

TLineTextBox::TLineTextBox(TextBoxDescriptor* descriptor, TWindow* owner, const TextBoxValueOps* valueOps,
                           uint16_t displayOption, int32_t alignment, int16_t lineStyle)
    : TTextBox(descriptor, owner, valueOps, displayOption, alignment), lineStyle_(lineStyle)
{
}

TLineTextBox::TLineTextBox(TextBoxDescriptor* descriptor, TWindow* owner, uint16_t displayOption,
                           int32_t alignment, int16_t lineStyle)
    : TLineTextBox(descriptor, owner, nullptr, displayOption, alignment, lineStyle)
{
}

void TLineTextBox::DrawState(int32_t state)
{
    // The base painting goes first, so that the rule lies on top of the box in each state.
    TTextBox::DrawState(state);
    DrawLineRule(*this, lineStyle_);
}

TLineCheckButton::TLineCheckButton(CheckButtonDescriptor* descriptor, const ItemValueAccess* valueOps,
                                   int32_t showOnOffText, TWindow* owner)
    : TCheckButton(descriptor, valueOps, owner), showOnOffText_(showOnOffText)
{
}

void TLineCheckButton::DrawInState(int32_t state)
{
    WidgetRect rect{};
    cWMWindow* const window = WidgetPlaneWindow();
    if (window == nullptr || GetScreenRect(&rect, nullptr) == 0) {
        return;
    }
    const WidgetColorPair pair = GetWidgetStyle(GetDescriptor()->common.typeCode)->GetColorPair(state);
    // Read once per painting, so that the mark and the "On" or "Off" word cannot disagree.
    const int32_t value = GetValue();
    const uint16_t mark = LineCheckMarkPart(value, state);
    int32_t markWidth = 0;
    int32_t markHeight = 0;
    GetPartRect(mark, nullptr, nullptr, &markWidth, &markHeight);

    if (state == 3) {
        // Focused: two outlines, nothing filled, so the dialog shows through.
        const auto focus = static_cast<int32_t>(GetSchemeColor(WidgetSchemeColour::FocusOutline));
        // The outlines end two and three rows above rect.bottom, which keeps them clear of the
        // rule drawn there.
        window->DrawRect(rect.left, rect.top, rect.right - 5, rect.bottom - 2, focus, 0);
        window->DrawRect(rect.left + 1, rect.top + 1, rect.right - 6, rect.bottom - 3, focus, 0);
    } else if (pair.background != kTransparentColour) {
        window->FillRect(rect.left, rect.top, rect.right, rect.bottom, static_cast<int32_t>(pair.background));
    }
    // Drawn after the fill, which would otherwise cover it.
    window->DrawLine(rect.left, rect.bottom, rect.right, rect.bottom, kLineRuleColour, 0);

    const uint32_t labelId = GetLabelId();
    if (labelId != 0) {
        // The label takes its text colour from a fixed style type and not from the control's own;
        // the background of that pair is not used.
        const WidgetColorPair label = GetWidgetStyle(kLineLabelStyleType)->GetColorPair(state);
        // Centred as a whole: a label of several lines is as high as its
        // lines together.
        int32_t textWidth = 0;
        int32_t textHeight = 0;
        MeasureMessageText(static_cast<int32_t>(labelId), &textWidth, &textHeight, 0);
        // With top 100, bottom 139 and a text 20 high, the text starts at (239 - 20) / 2 = 109.
        window->DrawMessageText(rect.left, (rect.top + rect.bottom - textHeight) / 2,
                                static_cast<int32_t>(labelId), static_cast<int32_t>(label.foreground),
                                kTransparentColour, 0);
    }
    if (showOnOffText_ == 1) {
        DrawMessageInBox(window, rect, value == 1 ? kMsgOn2074 : kMsgOff, static_cast<int32_t>(pair.foreground),
                         kTransparentColour, 0, nullptr);
    }
    // The mark is placed from the right: right 300 and width 24 put its left edge at 300 - 24 - 10
    // = 266.
    DrawFrameGlyph(mark, rect.right - markWidth - kLineMarkRightGap, (rect.top + rect.bottom - markHeight) / 2, 0, 0);
}
