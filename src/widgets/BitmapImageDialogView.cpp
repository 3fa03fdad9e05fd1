/*
 * Draws the dialog or an erased area by one flag, which Open sets before the base opens.
 */
#include "widgets/BitmapImageDialogView.h"

void CBitmapImageDialogView::Open(uint32_t argument)
{
    imageShown_ = 1;
    TDialogView::Open(argument);
}

void CBitmapImageDialogView::Draw()
{
    if (imageShown_ == 0) {
        Erase();
        return;
    }
    TDialogView::Draw();
}
