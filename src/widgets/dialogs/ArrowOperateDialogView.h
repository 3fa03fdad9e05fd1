#pragma once
// A frameless dialog of four controls worked by the arrow keys, in page
// order up, right, left, down. The hard EXEC key closes it until a touch has
// hit one of its items; from then on EXEC executes the current control.
// A touch on none of its items closes it. Menu task only.

#include "widgets/dialogs/DialogView.h"

#include <cstdint>

class CArrowOperateDialogView : public TDialogView {
public:
    explicit CArrowOperateDialogView(DialogDescriptor* descriptor, TWindow* window = nullptr);

    uint32_t HandleEvent(const UiEvent& event) override;
    // Opens as a dialog with the focus on the first control and no touch yet.
    void Open(uint32_t argument) override;
    void Draw() override;
    TView* HitTest(int32_t x, int32_t y, HitResult* result) override;
    // Moves the whole panel: the window that holds the pages' items takes
    // the same rectangle, so they stay where the frame is.
    void SetRect(uint32_t topLeft, uint32_t bottomRight) override;

    int32_t GetTouchSelected() const { return touchSelected_; }

private:
    int32_t touchSelected_ = 0;
};
