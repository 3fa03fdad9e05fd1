#pragma once
// A dialog whose page shows a picture, with a close corner at the frame's
// top-right: a touch there and EXEC blank the dialog while it stays open;
// blank, it takes no touch until it is opened again or the menus show the
// picture again (SetImageShown). It is never shown behind another view.
// Menu task only.

#include "widgets/dialogs/DialogView.h"

#include <cstdint>

class CBitmapImageDialogView : public TDialogView {
public:
    using TDialogView::TDialogView;

    uint32_t HandleEvent(const UiEvent& event) override;
    // Shows the picture again, then opens as a dialog.
    void Open(uint32_t argument) override;
    // With the picture hidden: Erase only.
    void Draw() override;
    // Erase only.
    void DrawSelected() override;
    TView* HitTest(int32_t x, int32_t y, HitResult* result) override;

    void SetImageShown(uint8_t shown) { imageShown_ = shown; }
    uint8_t GetImageShown() const { return imageShown_; }
    uint8_t GetCloseTouched() const { return closeTouched_; }

private:
    uint8_t imageShown_ = 1;
    uint8_t closeTouched_ = 0;
};
