#include "widgets/controls/OpenCloseButton.h"

#include "gfx/DisplaySurfaces.h"
#include "gfx/DrawingWindow.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/DisplayFunction.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/paint/WidgetTextPainting.h"

#include <array>

namespace {

constexpr GramFunctionKey kOpenCloseStateKey = {kAreaAcquisition, AcquisitionFunction::DetailView, 0, 0};
constexpr GramFunctionKey kOpenCloseColourKey = {kAreaDisplay, DisplayFunction::ColourScheme, 0, 0};
constexpr uint16_t kOpenCloseFixedColours = 3;
constexpr uint32_t kOpenCloseTextStyle = 41;
constexpr int32_t kOpenCloseFont = 0;

// Scheme colours of the icon per drawing state.
constexpr std::array<WidgetSchemeColour, 5> kOpenCloseIconColours = {
    WidgetSchemeColour::IconFill, WidgetSchemeColour::IconFill, WidgetSchemeColour::IconSelectedFill,
    WidgetSchemeColour::IconFill, WidgetSchemeColour::IconDisabledFill};

constexpr int32_t kOpenCloseBar = 5;
constexpr int32_t kOpenClosePressedBar = 2;
constexpr int32_t kOpenCloseHalf = TOpenCloseButton::kIconWidth / 2;

struct OpenCloseIcon {
    cWMWindow* window;
    int32_t x0;
    int32_t y0;
    int32_t bar;
    int32_t colour;
    int32_t light;
    int32_t dark;

    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t c) const { window->DrawLine(x1, y1, x2, y2, c, 0); }
    void HorizontalEdge(int32_t y, int32_t direction, int32_t c) const
    {
        Line(x0, y, x0 + 2 * kOpenCloseHalf, y, c);
        Line(x0, y + direction, x0 + 2 * kOpenCloseHalf, y + direction, c);
    }
    void BarEnds(int32_t top, int32_t bottom, int32_t c) const
    {
        for (const int32_t d : {0, 1}) {
            Line(x0 - d, top, x0 - d, bottom, c);
            Line(x0 + 2 * kOpenCloseHalf + d, top, x0 + 2 * kOpenCloseHalf + d, bottom, c);
        }
    }
    // The two slanted edges from the apex row to the base row, three times,
    // one pixel apart outwards.
    void SlantedEdges(int32_t apexY, int32_t baseY, int32_t c) const
    {
        for (const int32_t d : {0, 1, 2}) {
            Line(x0 + kOpenCloseHalf - d, apexY, x0 - d, baseY, c);
            Line(x0 + kOpenCloseHalf + d, apexY, x0 + 2 * kOpenCloseHalf + d, baseY, c);
        }
    }

    void DrawOpen(bool fixedColours, bool focused) const
    {
        const int32_t base = y0 + kOpenCloseHalf;
        for (int32_t i = 0; i < kOpenCloseHalf; ++i) {
            Line(x0 + i, base - i, x0 + 2 * kOpenCloseHalf - i, base - i, colour);
        }
        for (int32_t j = 0; j < bar; ++j) {
            Line(x0, base + j, x0 + 2 * kOpenCloseHalf, base + j, dark);
        }
        if (fixedColours) {
            Line(x0 + kOpenCloseHalf, y0, x0, base, dark);
            Line(x0 + kOpenCloseHalf, y0, x0 + 2 * kOpenCloseHalf, base, dark);
        }
        if (focused) {
            const int32_t outline = static_cast<int32_t>(GetSchemeColor(WidgetSchemeColour::FocusOutline));
            HorizontalEdge(base, -1, outline);
            HorizontalEdge(base + bar - 1, 1, outline);
            BarEnds(base, base + bar - 1, outline);
            SlantedEdges(y0, base, outline);
        }
    }

    void DrawClosed(bool fixedColours, bool focused) const
    {
        for (int32_t j = 0; j < bar; ++j) {
            Line(x0, y0 + j, x0 + kOpenCloseHalf, y0 + j, light);
            Line(x0 + kOpenCloseHalf, y0 + j, x0 + 2 * kOpenCloseHalf, y0 + j, dark);
        }
        for (int32_t i = 0; i < kOpenCloseHalf; ++i) {
            Line(x0 + i, y0 + bar + i, x0 + kOpenCloseHalf, y0 + bar + i, light);
            Line(x0 + kOpenCloseHalf, y0 + bar + i, x0 + 2 * kOpenCloseHalf - i, y0 + bar + i, dark);
        }
        for (int32_t i = 0; i < kOpenCloseHalf; ++i) {
            Line(x0 + i, y0 + i, x0 + 2 * kOpenCloseHalf - i, y0 + i, colour);
        }
        if (fixedColours) {
            Line(x0, y0, x0 + 2 * kOpenCloseHalf, y0, dark);
        }
        if (focused) {
            const int32_t outline = static_cast<int32_t>(GetSchemeColor(WidgetSchemeColour::FocusOutline));
            HorizontalEdge(y0, -1, outline);
            BarEnds(y0, y0 + bar - 1, outline);
            SlantedEdges(y0 + kOpenCloseHalf, y0, outline);
        }
    }
};

} // namespace

void TOpenCloseButton::Draw()
{
    DrawInState(0);
}

void TOpenCloseButton::DrawFocused()
{
    DrawInState(IsPressed() == 1 ? 1 : 3);
}

void TOpenCloseButton::DrawSelected()
{
    DrawInState(2);
}

void TOpenCloseButton::DrawInState(int32_t state)
{
    WidgetRect rect{};
    cWMWindow* const window = WidgetPlaneWindow();
    if (window == nullptr || GetScreenRect(&rect, nullptr) == 0) {
        return;
    }
    const bool fixedColours = GetGramShortValue(kOpenCloseColourKey) == kOpenCloseFixedColours;
    const WidgetStyle* const style = GetWidgetStyle(kOpenCloseTextStyle);
    const int32_t textColour =
        fixedColours || style == nullptr ? 0 : static_cast<int32_t>(style->GetColorPair(state).foreground);
    const auto labelId = static_cast<int32_t>(GetLabelId());
    int32_t width = 0;
    int32_t height = 0;
    MeasureMessageText(labelId, &width, &height, kOpenCloseFont);
    const int16_t labelY = PointY(GetCentredMessageOrigin(rect, labelId, kOpenCloseFont));
    DrawMessageAt(window, rect.right - width - kIconWidth, labelY, labelId, textColour, kTransparentColour,
                  kOpenCloseFont, nullptr);

    const bool pressed = state == 1;
    const int32_t bar = pressed ? kOpenClosePressedBar : kOpenCloseBar;
    const bool validState = state >= 0 && state < static_cast<int32_t>(kOpenCloseIconColours.size());
    int32_t colour = static_cast<int32_t>(GetSchemeColor(kOpenCloseIconColours[validState ? state : 0]));
    if (fixedColours) {
        colour = state == 1 || state == 3 ? kPaletteLightGrey : kPaletteWhite;
    }
    const OpenCloseIcon icon{window,
                             rect.right - kIconWidth,
                             rect.bottom - kIconHeight - bar,
                             bar,
                             colour,
                             static_cast<int32_t>(GetSchemeColor(WidgetSchemeColour::LightEdge)),
                             static_cast<int32_t>(GetSchemeColor(WidgetSchemeColour::DarkEdge))};
    if (GetGramShortValue(kOpenCloseStateKey) != 0) {
        icon.DrawOpen(fixedColours, state == 3);
    } else {
        icon.DrawClosed(fixedColours, state == 3);
    }
}
