#pragma once
// A dialog that, when drawn in the selected state (another view above it),
// first asks an optional callback, which may clear its drawWhenSelected flag;
// without the flag it erases itself instead. Every normal drawing sets the
// flag again. Menu task only.

#include "widgets/dialogs/DialogView.h"

#include <cstdint>

class CEraseDeselectDialogView;

using DialogDeselectCallback = void (*)(CEraseDeselectDialogView* dialog);

class CEraseDeselectDialogView : public TDialogView {
public:
    CEraseDeselectDialogView(DialogDescriptor* descriptor, DialogDeselectCallback deselectCallback,
                             TWindow* window = nullptr);

    void Draw() override;
    void DrawSelected() override;

    void SetDrawWhenSelected(uint8_t draw) { drawWhenSelected_ = draw; }
    uint8_t GetDrawWhenSelected() const { return drawWhenSelected_; }

private:
    uint8_t drawWhenSelected_ = 1;
    DialogDeselectCallback deselectCallback_;
};
