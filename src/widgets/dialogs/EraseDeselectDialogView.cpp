/*
 * Keeps one flag between drawings, which Draw sets and DrawSelected reads to choose between
 * painting and erasing.
 */
#include "widgets/dialogs/EraseDeselectDialogView.h"

CEraseDeselectDialogView::CEraseDeselectDialogView(DialogDescriptor* descriptor,
                                                   DialogDeselectCallback deselectCallback, TWindow* window)
    : TDialogView(descriptor, window), deselectCallback_(deselectCallback)
{
}

void CEraseDeselectDialogView::Draw()
{
    drawWhenSelected_ = 1;
    TDialogView::Draw();
}

void CEraseDeselectDialogView::DrawSelected()
{
    // The callback runs before the flag is tested, so clearing it there already takes effect in
    // this drawing.
    if (deselectCallback_ != nullptr) {
        deselectCallback_(this);
    }
    if (drawWhenSelected_ == 1) {
        TDialogView::DrawSelected();
    } else {
        Erase();
    }
}
