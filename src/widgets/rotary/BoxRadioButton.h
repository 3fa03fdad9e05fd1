#pragma once
// The box radio button: every item in a box of its own, one box per soft key
// (a column of 80-pixel rows with option bit 0, else a row of 120-pixel
// columns). A soft key's press highlights the box at that key and its
// release selects the item; the knob moves the highlight and EXEC selects
// it. Types 3 and 10 stay open after a selection; the closing types close
// the menus above the base, type 8 also serves the item commands 253 and
// 254 (close the top view, open the view the view below names). Menu task
// only; drawing under the caller's widget-drawing lock.

#include "widgets/core/ValueText.h"
#include "widgets/core/WidgetStyle.h"
#include "widgets/rotary/RadioButton.h"

#include <cstdint>

// The box of a soft key: (packed corner, unused, mask, key bits, mode).
inline constexpr auto& BoxIndexOfKey = SoftKeyItemIndex;

// Item values that are commands of a type-8 box button.
inline constexpr int16_t kBoxCommandNextView = 253;
inline constexpr int16_t kBoxCommandNextViewAlt = 254;
// Row height of the column layout and column width of the row layout.
inline constexpr int32_t kBoxHitRowHeight = 80;
inline constexpr int32_t kBoxHitColumnWidth = 120;

// Turns the extra value of the view below the top one into the view the
// commands 253 and 254 open; installed by the screen definitions. Without
// it (or with a null answer) nothing is opened.
using BoxCommandViewLookup = TView* (*)(uint32_t extraValue);
void SetBoxCommandViewLookup(BoxCommandViewLookup lookup);

class TBoxRadioButton : public TRadioButton {
public:
    TBoxRadioButton(RadioButtonDescriptor* descriptor, const ItemValueAccess* valueAccess, TWindow* owner);

    using TRadioButton::GetAction;
    using TRadioButton::SetAction;

    uint32_t HandleEvent(const UiEvent& event) override;
    // Fitted to the face part and moved by the stack depth; 1.
    int32_t GetLocalRect(WidgetRect* first, WidgetRect* second) override;
    void Open(uint32_t argument) override;
    void Close() override;
    void Execute() override;
    // A confirmation alert's answer: 0 sends the value, otherwise the current
    // value is sent again; a closing type then closes.
    void OnAlertAnswer(uint16_t answer, uint16_t value) override;
    void ResetState() override;
    int32_t IsPressed() override;
    void Draw() override;
    void DrawFocused() override;
    void DrawSelected() override;
    // A release outside the mask (bit 15 clear) closes a closing type.
    void NotifyKeyEvent(const UiEvent& event) override;
    uint16_t GetEventMask() override;
    intptr_t GetSelectedItemText() override;
    int32_t GetScreenRect(WidgetRect* first, WidgetRect* second) override;
    void RefreshValue() override;
    // The box under the point: action (soft-key position - 1) + 10 + box.
    TView* HitTest(int32_t x, int32_t y, HitResult* result) override;
    // The highlighted box while one is; else the current value's item.
    int32_t GetSelectedIndex() override;

    virtual void DrawInState(int32_t state);
    // The text id of the item with the value; 0 when none has it.
    virtual uint32_t GetItemTextOfValue(int16_t value);

    // The first box in screen coordinates: the rectangle's far edge along
    // the box axis at start + (end - start) / item count, fitted and moved.
    bool GetFirstBoxRect(WidgetRect* box);
    int32_t GetHighlightedBox() const { return highlighted_; }
    // Types 3 and 10 stay open after a selection.
    bool IsClosingType();

private:
    int32_t BoxOfKey(uint16_t keyBits);
    bool IsBoxEnabled(int32_t box);
    void SelectHighlighted();
    void RunBoxCommand();
    // Closes the top view, then the active views down to a view of type 0,
    // 14 or 15; stops when a close leaves the active view in place.
    void CloseMenusAboveBase();

    const WidgetStyle* style_;
    uint16_t highlighted_ = kRadioNoItem;
};
