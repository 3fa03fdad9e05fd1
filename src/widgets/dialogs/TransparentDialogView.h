#pragma once
// A frameless dialog drawn over the screen without a background panel: no
// frame, title or tabs, only its items, controls, a close mark and the guide
// line. A touch outside its items closes it. The menu callbacks can blank it:
// with its contents hidden, its selected drawing only erases it; the next
// normal drawing shows the contents again. Menu task only.

#include "widgets/dialogs/DialogView.h"

#include <cstdint>

class CTransparentDialogView : public TDialogView {
public:
    explicit CTransparentDialogView(DialogDescriptor* descriptor, TWindow* window = nullptr);

    // Shows the contents again (contentsShown = 1), then draws frameless.
    void Draw() override;
    // With the contents hidden: Erase only.
    void DrawSelected() override;
    // The dialog's own answer; a point on none of its items closes it.
    TView* HitTest(int32_t x, int32_t y, HitResult* result) override;

    void SetContentsShown(uint8_t shown) { contentsShown_ = shown; }
    uint8_t GetContentsShown() const { return contentsShown_; }

private:
    uint8_t contentsShown_ = 1;
};
