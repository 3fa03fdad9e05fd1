/*
 * Paints a broken-link picture from filled rectangles and lines, taking its scheme colours from a
 * table by picture index. Nothing is kept between calls.
 */
#include "widgets/dialogs/ErrorDialogPictures.h"

#include "gfx/DrawingWindow.h"
#include "widgets/core/WidgetDisplay.h"

namespace {

// Scheme colours of each picture: background, outline and link.
struct ErrorPictureLook {
    WidgetSchemeColour background;
    WidgetSchemeColour outline;
    WidgetSchemeColour link;
};
constexpr ErrorPictureLook kErrorPictureLooks[kErrorPictureCount] = {
    {WidgetSchemeColour::ListFill, WidgetSchemeColour::LightEdge, WidgetSchemeColour::RoundedOutline},
    {WidgetSchemeColour::ListSelectedFill, WidgetSchemeColour::DarkEdge, WidgetSchemeColour::LightEdge}};

} // namespace

void DrawErrorDialogPicture(cWMWindow* window, int32_t index, int32_t left, int32_t top)
{
    // The index is checked before the table is read, as 2 would already lie past its end.
    if (window == nullptr || index < 0 || index >= kErrorPictureCount) {
        return;
    }
    const ErrorPictureLook& look = kErrorPictureLooks[index];
    const auto colour = [](WidgetSchemeColour scheme) { return static_cast<int32_t>(GetSchemeColor(scheme)); };
    // Right and bottom are the last pixels inside the picture, hence the minus 1: from (0, 0) they
    // are 295 and 97, with the middle at 49.
    const int32_t right = left + kErrorPictureWidth - 1;
    const int32_t bottom = top + kErrorPictureHeight - 1;
    const int32_t middle = top + kErrorPictureHeight / 2;
    window->FillRect(left, top, right, bottom, colour(look.background));
    window->DrawRect(left, top, right, bottom, colour(look.outline), 0);
    // Two ports, a cable from each, and the break between them.
    window->FillRect(left + 16, middle - 20, left + 64, middle + 20, colour(look.outline));
    window->FillRect(right - 64, middle - 20, right - 16, middle + 20, colour(look.outline));
    // With left at 0 the cables cover columns 65 to 126 and 169 to 230, and the cross at 136 to
    // 158 stands in the gap.
    window->FillRect(left + 65, middle - 3, left + 126, middle + 3, colour(look.link));
    window->FillRect(right - 126, middle - 3, right - 65, middle + 3, colour(look.link));
    window->DrawLine(left + 136, middle - 14, left + 158, middle + 14, colour(look.outline), 0);
    window->DrawLine(left + 158, middle - 14, left + 136, middle + 14, colour(look.outline), 0);
}
