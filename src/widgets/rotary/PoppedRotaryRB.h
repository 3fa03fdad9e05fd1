#pragma once
// Rotary buttons shown as a pop-up list: opened as a view, the knob and the
// left/right keys move a highlight over the selectable items, a touch picks a
// row, EXEC commits (with option flag 0x2000; else every step is stored at
// once) and closes the list with the soft-key menus above the dialog that
// opened it. A list window shows a fixed number of rows and scrolls; its top
// row is kept in a byte of the screen data. The text variant lists plain
// texts and its current value is a text.

#include "widgets/paint/WidgetPaint.h"
#include "widgets/rotary/RotaryRadioButton.h"

#include <cstdint>

// The scrolling window of a list (static screen data).
struct ListWindow {
    uint8_t* topIndexByte; // receives the top row when a choice is committed
    uint16_t visibleRows;
};

// The texts of a text list and the callbacks of its current text.
struct TextListRecord {
    void (*set)(const char* text);
    const char* (*get)();
    const char* const* texts;
    const uint8_t* count;
};

class TPoppedRotaryRB : public TRotaryRadioButton {
public:
    TPoppedRotaryRB(RadioButtonDescriptor* descriptor, const ItemValueAccess* valueAccess, ListWindow* window,
                    TWindow* owner);
    TPoppedRotaryRB(const TPoppedRotaryRB&) = default;
    TPoppedRotaryRB& operator=(const TPoppedRotaryRB&) = default;

    using TRotaryRadioButton::GetAction;
    using TRotaryRadioButton::SetAction;

    virtual int32_t GetTopIndex();
    virtual int32_t GetVisibleRows();
    // The highlighted item: the pending one with flag 0x2000, else the
    // selected one.
    virtual int32_t GetPendingIndex();
    // Keeps the index for EXEC (flag 0x2000) or commits it at once.
    virtual void SetPendingIndex(int32_t index);
    virtual int32_t IsItemSelectable(int32_t index);
    virtual void RefreshItemCount();

    uint32_t HandleEvent(const UiEvent& event) override;
    int32_t GetLocalRect(WidgetRect* first, WidgetRect* second) override;
    void Open(uint32_t argument) override;
    void Draw() override;
    void DrawFocused() override;
    void DrawSelected() override;
    const char* GetValueText() override;
    intptr_t GetSelectedItemText() override;
    // The list's rectangle: wide enough for every item text, as high as its
    // rows, opening right of the anchor (types 14..33) or left of it, never
    // below y 599.
    int32_t GetScreenRect(WidgetRect* first, WidgetRect* second) override;
    void SetAction(const RotaryRBAttr* attr) override;
    void GetAction(RotaryRBAttr* attr) override;
    // Header: action 8; arrow bands: the rotary action; a row: its item
    // becomes pending when selectable, action 8.
    TView* HitTest(int32_t x, int32_t y, HitResult* result) override;
    int32_t SelectIndex(int32_t index) override;
    // Moves the highlight by one selectable item in the delta's direction.
    int32_t StepSelection(int16_t delta) override;
    // The list window's rows (or every row) with the highlighted item.
    void DrawInState(int32_t state) override;
    // The item's text in UTF-8 in one buffer shared by every popped list
    // (valid until the next call); null for no item.
    const char* GetItemText(int32_t index) override;

    ListWindow* GetListWindow() const { return listWindow_; }
    int16_t GetSavedTop() const { return savedTop_; }

protected:
    void WriteWindowTop();
    // The descriptor's paint words with its items (texts in UTF-8).
    PaintDescriptor MakeListPaintDescriptor();

    ListWindow* listWindow_;
    int16_t topIndex_ = 0;
    int16_t savedTop_ = 0;
    uint16_t pendingIndex_ = 0;
};

class TPoppedTextRotaryRB : public TPoppedRotaryRB {
public:
    TPoppedTextRotaryRB(RadioButtonDescriptor* descriptor, const ItemValueAccess* valueAccess, ListWindow* window,
                        const TextListRecord* textList, TWindow* owner);

    void Open(uint32_t argument) override;
    void Draw() override;
    void DrawFocused() override;
    void DrawSelected() override;
    const char* GetValueText() override;
    intptr_t GetSelectedItemText() override;
    int32_t GetItemCount() override;
    // The first text equal to the current one; 0 when none is.
    int32_t GetSelectedIndex() override;
    // The item's text goes to the setter or as a set-text request.
    int32_t SelectIndex(int32_t index) override;
    void DrawInState(int32_t state) override;
    uint32_t GetItemTextId(int32_t index) override;
    const char* GetItemText(int32_t index) override;
    int32_t IsItemSelectable(int32_t index) override;

private:
    const TextListRecord* textList_;
};
