/*
 * Paints a registered image over an action button. Each draw override lets the base class paint
 * the face first and then calls DrawButtonImage, because a face painted afterwards would cover the
 * image; events and actions stay with the base class.
 */
#include "widgets/controls/BitmapButton.h"

#include "gfx/DisplaySurfaces.h"
#include "gfx/DrawingWindow.h"
#include "widgets/core/WidgetDisplay.h"

TBitmapButton::TBitmapButton(ButtonDescriptor* descriptor, int32_t imageId, uint8_t closeAfterAction,
                             TWindow* owner)
    : TActionButton(descriptor, closeAfterAction, owner), imageId_(imageId)
{
}

void TBitmapButton::Draw()
{
    TActionButton::Draw();
    DrawButtonImage();
}

void TBitmapButton::DrawFocused()
{
    TActionButton::DrawFocused();
    DrawButtonImage();
}

void TBitmapButton::DrawSelected()
{
    TActionButton::DrawSelected();
    DrawButtonImage();
}

void TBitmapButton::DrawButtonImage()
{
    WidgetRect rect{};
    cWMWindow* const window = WidgetPlaneWindow();
    // Without a plane window or a screen rectangle only the image is left out; the base painting
    // has already run by then.
    if (window == nullptr || GetScreenRect(&rect, nullptr) == 0) {
        return;
    }
    window->DrawImage(imageId_, rect.left, rect.top, PictureBox{rect.left, rect.top, rect.right, rect.bottom}, 0,
                      kTransparentColour);
}
