#pragma once
// The dialog-line forms of the static text, the text box and the check
// button: the same controls with a rule under their line. The check line paints the whole
// line itself: label at the left, optionally "On"/"Off" in the middle, the
// check mark at the right end.

#include "gfx/DisplaySurfaces.h"
#include "widgets/controls/CheckButton.h"
#include "widgets/controls/StaticText.h"
#include "widgets/controls/TextBox.h"

#include <cstdint>

// Rule colours (palette indexes, the same in every colour scheme).
inline constexpr int32_t kLineRuleColour = kPaletteDarkGrey;
inline constexpr int32_t kLineSecondRuleColour = kPaletteGrey;
// Line style 1: a second rule one pixel above the first.
inline constexpr int32_t kLineDoubleRule = 1;

class TLineStaticText : public TStaticText {
public:
    TLineStaticText(StaticTextDescriptor* descriptor, int32_t lineStyle, TWindow* owner);

    void Draw() override;
    void DrawSelected() override;

    int32_t GetLineStyle() const { return lineStyle_; }

private:
    void DrawRule();

    int32_t lineStyle_;
};

class TLineTextBox : public TTextBox {
public:
    // With an initial-text record (the value callbacks) and without one.
    TLineTextBox(TextBoxDescriptor* descriptor, TWindow* owner, const TextBoxValueOps* valueOps,
                 uint16_t displayOption, int32_t alignment, int16_t lineStyle);
    TLineTextBox(TextBoxDescriptor* descriptor, TWindow* owner, uint16_t displayOption, int32_t alignment,
                 int16_t lineStyle);

    // Every state painting of the box, then the rule.
    void DrawState(int32_t state) override;

    int16_t GetLineStyle() const { return lineStyle_; }

private:
    int16_t lineStyle_;
};

class TLineCheckButton : public TCheckButton {
public:
    // showOnOffText 1: the line also shows "On" or "Off".
    TLineCheckButton(CheckButtonDescriptor* descriptor, const ItemValueAccess* valueOps, int32_t showOnOffText,
                     TWindow* owner);

    void DrawInState(int32_t state) override;

    int32_t GetShowOnOffText() const { return showOnOffText_; }

private:
    int32_t showOnOffText_;
};
