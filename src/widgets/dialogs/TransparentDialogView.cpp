/*
 * Draws a dialog without its frame, turns a touch the base hit test leaves unanswered into a
 * close, and lets one flag decide whether selected drawing paints the page or just erases.
 */
#include "widgets/dialogs/TransparentDialogView.h"

CTransparentDialogView::CTransparentDialogView(DialogDescriptor* descriptor, TWindow* window)
    : TDialogView(descriptor, window)
{
}

void CTransparentDialogView::Draw()
{
    contentsShown_ = 1;
    DrawFrameless();
}

void CTransparentDialogView::DrawSelected()
{
    if (contentsShown_ == 0) {
        Erase();
        return;
    }
    UpdatePage();
    Erase();
    DrawPageSelected(&TView::Draw);
}

TView* CTransparentDialogView::HitTest(int32_t x, int32_t y, HitResult* result)
{
    if (TView* const hit = TDialogView::HitTest(x, y, result); hit != nullptr) {
        return hit;
    }
    return AnswerClose(result);
}
