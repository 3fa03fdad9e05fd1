#pragma once
// A label of four title-label items (caption, separator, value, unit) that
// share the set's id, place, size and parent; the items are addressed by
// index 0-3 and drawn in order by the set's redraw.

#include "gfx/toolkit/GTLabel.h"

#include <array>
#include <cstdint>
#include <memory>

class cGTLumpLabelSet : public cGTLabel {
public:
    static constexpr int32_t kItemCount = 4;

    cGTLumpLabelSet(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height, cGTContainer* parent);

    void Redraw() override;

    // Each setter ignores an index outside 0-3.
    void SetItemX(int32_t index, int32_t x);
    void SetItemWidth(int32_t index, int32_t width);
    void SetItemHorizontalAlignment(int32_t index, int32_t alignment);
    void SetItemText(int32_t index, const char* text);
    void SetItemFillColourRef(int32_t index, GtColourRef reference);
    void SetItemTextColourRef(int32_t index, GtColourRef reference);
    // The fill colour word of all four items.
    void SetAllItemsColourScheme(GtColourRef fill);
    void SetAllItemsTextColourRef(GtColourRef text);

    // From the topmost top to the lowest bottom of the four items.
    int32_t GetTotalHeight() const;
    // From the leftmost left to the rightmost right edge of the four items.
    int32_t GetTotalWidth() const;
    // The item's y; -1 outside 0-3.
    int32_t GetItemY(int32_t index) const;
    // The item, or null outside 0-3.
    cGTTitleLabel* GetItem(int32_t index) const;

private:
    std::array<std::unique_ptr<cGTTitleLabel>, kItemCount> items_;
};
