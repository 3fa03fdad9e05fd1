#pragma once
// The button that opens or closes the detail rows of the analysis setup
// dialogs: its label right-aligned, ending where a 32 x 16 arrow icon begins
// at the rectangle's right edge. Acquisition function 84, read at each
// drawing, tells whether the rows are open: an upward triangle on a bar,
// else a downward triangle over its shadow below a bar. Pressed, the icon
// sinks 3 pixels onto a 2-pixel bar; focused, it gets an outline. With
// Display function 32 at 3 the label is black and the icon takes fixed
// colours. Draw paints state 0, DrawFocused state 1 while pressed and 3
// otherwise, DrawSelected state 2.

#include "widgets/controls/Button.h"

#include <cstdint>

class TOpenCloseButton : public TActionButton {
public:
    static constexpr int32_t kIconWidth = 32;
    static constexpr int32_t kIconHeight = 16;

    using TActionButton::TActionButton;

    void Draw() override;
    void DrawFocused() override;
    void DrawSelected() override;

    virtual void DrawInState(int32_t state);
};
