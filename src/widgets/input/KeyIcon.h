#pragma once
// The key icons of the full keyboards: one control showing every key of a
// keyboard page at fixed positions, with one current key that the knob and
// the arrow keys move over the page's navigation grid and a touch selects.
// TIcon is the base: a fixed set of items with one current item. Menu task
// only; drawing under the caller's widget-drawing lock.

#include "widgets/core/View.h"

#include <cstddef>
#include <cstdint>

struct KeyItem {
    uint16_t code;        // key code (a character, or a function key below 32)
    uint8_t faceData[10]; // read by the drawing procedures
    int16_t x;            // top-left corner in owner coordinates
    int16_t y;
};
static_assert(sizeof(KeyItem) == 16);
static_assert(offsetof(KeyItem, x) == 12 && offsetof(KeyItem, y) == 14);

// A page's keys and navigation grid. The grid holds rows x columns key codes
// in row order; a key wider than one cell fills adjacent cells with its code;
// 0 is an empty cell.
struct KeyLayout {
    uint8_t keyCount;
    uint32_t extra;
    uint32_t spare;
    uint8_t initialIndex;
    const uint16_t* grid;
    uint16_t rows;
    uint16_t columns;
};

class TIcon : public TControl {
public:
    TIcon(const KeyItem* items, uint8_t count, uint32_t extra, TWindow* owner);

    // The item's position in screen coordinates (packed); 1.
    virtual int32_t GetItemPosition(int32_t item, uint32_t* screenPoint);
    virtual void SetCurrentIndex(int32_t index);
    int32_t GetCurrentIndex() override;

    // Handled, nothing happens.
    uint32_t HandleEvent(const UiEvent& event) override;
    void Draw() override;
    void ShowSelected() override;
    uint8_t GetControlType() override;
    // The code of the current item.
    int32_t QueryValue() override;
    // Moves the first item to the corner.
    void SetRect(uint32_t topLeft, uint32_t bottomRight) override;

    const KeyItem* GetItems() const { return items_; }
    uint8_t GetItemCount() const { return count_; }
    uint32_t GetExtra() const { return extra_; }

protected:
    // Paints the item at its screen position in the state (0 normal, 1 current).
    void PaintItem(int32_t item, int32_t state);

    const KeyItem* items_;
    uint8_t count_;
    uint8_t current_ = 0;
    uint32_t extra_;
    int16_t firstX_ = 0; // the first item's position once moved by SetRect
    int16_t firstY_ = 0;
    bool firstMoved_ = false;
};

class TKeyIcon : public TIcon {
public:
    TKeyIcon(const KeyItem* items, const KeyLayout* layout, TWindow* owner);

    // Always (0, 0)-(100, 100); 1.
    int32_t GetLocalRect(WidgetRect* first, WidgetRect* second) override;
    void Draw() override;
    void DrawFocused() override;
    virtual void DrawKey(int32_t index);
    virtual void DrawCurrentKey();
    // No key is highlighted by mask.
    virtual uint32_t GetKeyMask();
    // Knob and arrows; always 1.
    uint32_t HandleEvent(const UiEvent& event) override;
    // Moves over the grid by an arrow event (0x400 left/right, 0x800 up/down).
    virtual void MoveInGrid(const UiEvent& event);
    // The touched key becomes current; the result is select (8). Key 19 in
    // region "HE" is not hit.
    TView* HitTest(int32_t x, int32_t y, HitResult* result) override;
    void SetCurrentIndex(int32_t index) override;
    // Back to the layout's initial key.
    int32_t ClearContent() override;

    // Steps through the key table, wrapping at both ends.
    void StepKey(int32_t delta);
    // The grid position of the current key: the last row holding its code,
    // the first column of the code in that row.
    void SyncGridPosition();

    const KeyLayout* GetLayout() const { return layout_; }
    int16_t GetRow() const { return row_; }
    int16_t GetColumn() const { return column_; }

private:
    uint16_t GridCode(int32_t row, int32_t column) const;

    const KeyLayout* layout_;
    int16_t row_ = 0;
    int16_t column_ = 0;
};

// The kana keyboard's key icon: the same behaviour.
class TKeyIconJp : public TKeyIcon {
public:
    using TKeyIcon::TKeyIcon;
    ~TKeyIconJp() override = default;
    int32_t QueryValue() override;
};
