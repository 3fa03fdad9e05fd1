#pragma once
// A dialog whose page shows a picture that can be blanked while the dialog
// stays open, and shown again by opening the dialog or by the menus
// (SetImageShown). So far it keeps only that picture-shown flag: while the
// picture is hidden the dialog draws as an erased area, otherwise as a plain
// dialog. Menu task only.

#include "widgets/DialogView.h"

#include <cstdint>

class CBitmapImageDialogView : public TDialogView {
public:
    using TDialogView::TDialogView;

    // Shows the picture again, then opens as a dialog.
    void Open(uint32_t argument) override;
    // With the picture hidden: Erase only.
    void Draw() override;

    void SetImageShown(uint8_t shown) { imageShown_ = shown; }
    uint8_t GetImageShown() const { return imageShown_; }

private:
    uint8_t imageShown_ = 1;
};
