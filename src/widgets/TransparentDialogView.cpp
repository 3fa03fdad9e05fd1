/*
 * Draws a dialog back to front, starting with an erase and ending with the close mark and guide
 * line, so that later parts land on top. Draw also sets contentsShown_, which DrawSelected reads
 * to choose between a bare erase and a repaint of the page. Hit testing falls back to the close
 * box when the base class finds nothing.
 */
#include "widgets/TransparentDialogView.h"

#include "widgets/FrameGlyph.h"
#include "widgets/WidgetDisplay.h"

namespace {

constexpr int32_t kTransparentDialogMarkInset = 5;

} // namespace

CTransparentDialogView::CTransparentDialogView(DialogDescriptor* descriptor, TWindow* window)
    : TDialogView(descriptor, window)
{
}

void CTransparentDialogView::Draw()
{
    contentsShown_ = 1;
    UpdatePage();
    const int32_t index = GetCurrentIndex();
    SetFocusIndex(index);
    // SetFocusIndex may settle on another index than the one passed in; the focus grid is updated
    // only in that case.
    if (GetCurrentIndex() != index) {
        UpdateFocusGrid();
    }
    const WidgetRect rect = GetFrameScreenRect();
    Erase();
    DrawStaticItems();
    DrawControls();
    int32_t partWidth = 0;
    if (GetPartRect(kCloseMarkPart, nullptr, nullptr, &partWidth, nullptr)) {
        // The mark is placed from the right edge: with rect.right 700 and a part 20 wide, x is 700
        // - 20 - 5 = 675.
        DrawFrameGlyph(kCloseMarkPart, rect.right - partWidth - kTransparentDialogMarkInset,
                       rect.top + kTransparentDialogMarkInset, 0, 0);
    }
    DrawGuideLine();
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
    if (result != nullptr) {
        *result = {1, kHitCloseBox, 0};
    }
    return this;
}
