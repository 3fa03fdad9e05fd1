/*
 * Draws one-line text labels: a plain base and forms that show a title, a contents text or a
 * number. The base redraw paints only background and frame; the derived redraws call it first and
 * then hand their own text to DrawLabelText, which measures, aligns and draws it on the plane's
 * window. Texts are copied into fixed buffers in the label, and the setters here draw nothing, so
 * a change shows at the next Redraw.
 */
#include "gfx/toolkit/GTLabel.h"

#include "gfx/PlaneWindowTable.h"
#include "platform/messages/MessageTextRegistry.h"

#include <cstdio>
#include <cstring>

void MakeGtDecimalFormat(int32_t decimals, char* format, int32_t size)
{
    // The p keeps the place of the percent sign, which is written over it next: 2 decimals give
    // "p.2f" and then "%.2f".
    std::snprintf(format, static_cast<size_t>(size), "p.%df", decimals);
    format[0] = '%';
}

void CopyGtText(const char* text, char* destination, int32_t size)
{
    // The cut has to lie between 0 and size - 1, because the terminator is written at that index.
    const int32_t length = lumidoc::messages::FindUtf8CutPosition(text, size);
    if (length > 0) {
        std::memcpy(destination, text, static_cast<size_t>(length));
    }
    destination[length] = '\0';
}

cGTLabel::cGTLabel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent)
    : cGTComponent(id, x, y, width, height, parent)
{
    frameShown_ = 0;
}

void cGTLabel::Redraw()
{
    DrawBackground();
    DrawFrame();
}

cGTLabel* cGTLabel::SetFont(int32_t font)
{
    font_ = font;
    return this;
}

cGTLabel* cGTLabel::SetTextColour(uint32_t colour)
{
    textColour_ = colour;
    return this;
}

void cGTLabel::SetTextColourRef(GtColourRef reference)
{
    textColourRef_ = reference;
}

cGTLabel* cGTLabel::SetHorizontalAlignment(int32_t alignment)
{
    hAlign_ = alignment;
    return this;
}

cGTLabel* cGTLabel::SetVerticalAlignment(int32_t alignment)
{
    vAlign_ = alignment;
    return this;
}

void cGTLabel::SpareLabelOperation1(int32_t) {}

void cGTLabel::SpareLabelOperation2(int32_t) {}

uint32_t cGTLabel::GetTextColour() const
{
    // A colour reference wins over the stored colour and is read at each call, so it must stay
    // valid while set; a null reference brings the stored colour back.
    return textColourRef_ != nullptr ? *textColourRef_ : textColour_;
}

int32_t cGTLabel::DrawLabelText(const char* text)
{
    cWMWindow* const window = LookupWindow(GetPlaneId());
    if (window == nullptr || text == nullptr) {
        return -1;
    }
    int32_t tw = 0;
    int32_t th = 0;
    MeasureTextExtent(text, font_, &tw, &th);
    // Alignment 1 centres, 2 moves to the far edge, and other values keep the near edge. Centring
    // a 41-pixel text in 100 pixels gives 50 - 20 = 30; a 140-pixel text gives -20 and starts
    // outside the component.
    auto offset = [](int32_t alignment, int32_t extent, int32_t textExtent) {
        if (alignment == 1) {
            return extent / 2 - textExtent / 2;
        }
        return alignment == 2 ? extent - textExtent : 0;
    };
    const int32_t x = GetAbsoluteX() + offset(hAlign_, GetWidth(), tw);
    const int32_t y = GetAbsoluteY() + offset(vAlign_, GetHeight(), th);
    return window->DrawText(x, y, text, static_cast<int32_t>(ResolveColour(GetTextColour())),
                            static_cast<int32_t>(ResolveColour(GetFillColour())), font_);
}

cGTTitleLabel::cGTTitleLabel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent)
    : cGTLabel(id, x, y, width, height, parent)
{
}

void cGTTitleLabel::Redraw()
{
    cGTLabel::Redraw();
    DrawLabelText(title_);
}

void cGTTitleLabel::SetText(const char* text)
{
    CopyGtText(text, title_, kGtTitleBytes);
}

cGTContentsLabel::cGTContentsLabel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                   cGTContainer* parent)
    : cGTTitleLabel(id, x, y, width, height, parent)
{
}

void cGTContentsLabel::Redraw()
{
    // Calls the base redraw, not the title label's, so the inherited title is stored but not drawn
    // under the contents.
    cGTLabel::Redraw();
    DrawLabelText(contents_);
}

void cGTContentsLabel::SetContents(const char* text)
{
    CopyGtText(text, contents_, kGtContentsBytes);
}

cGTValueLabel::cGTValueLabel(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent)
    : cGTLabel(id, x, y, width, height, parent)
{
    SetHorizontalAlignment(2);
    SetFrameShown(1);
    SetFillColour(kGtColourWhite);
    SetTextColour(kGtColourBlack);
}

void cGTValueLabel::Redraw()
{
    cGTLabel::Redraw();
    // A text given through SetText takes precedence over the number, even if SetValue is called
    // later.
    if (textSet_ == 1) {
        DrawLabelText(text_);
        return;
    }
    // Sixteen bytes hold the longest result: eleven characters for an int32_t, three fixed ones
    // and the terminator make 15.
    char format[16];
    MakeGtDecimalFormat(decimals_, format, static_cast<int32_t>(sizeof format));
    char value[kGtValueTextBytes];
    std::snprintf(value, sizeof value, format, value_);
    value[kGtValueTextBytes - 1] = '\0';
    DrawLabelText(value);
}

void cGTValueLabel::SetText(const char* text)
{
    CopyGtText(text, text_, kGtValueTextBytes);
    textSet_ = 1;
}
