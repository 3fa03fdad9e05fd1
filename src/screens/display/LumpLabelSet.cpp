/*
 * Builds four title labels on one parent and passes settings to them by index. The indexed calls
 * go through GetItem, whose null for a bad index turns a setter into a no-op. Redraw, the setters
 * for all items and the two extent getters walk the array directly, relying on the constructor
 * having filled every slot. The set owns the items, so a pointer from GetItem is good only while
 * the set lives.
 */
#include "screens/display/LumpLabelSet.h"

#include <algorithm>

cGTLumpLabelSet::cGTLumpLabelSet(int32_t id, int32_t x, int32_t y, int32_t width, int32_t height,
                                 cGTContainer* parent)
    : cGTLabel(id, x, y, width, height, parent)
{
    // The items carry the set's id, so the parent keeps only the set among
    // its children; the items are placed relative to the same parent.
    for (auto& item : items_) {
        // All four start on the same rectangle and overlap until SetItemX and SetItemWidth spread
        // them out.
        item = std::make_unique<cGTTitleLabel>(id, x, y, width, height, parent);
    }
}

cGTTitleLabel* cGTLumpLabelSet::GetItem(int32_t index) const
{
    // Both bounds are tested before the cast, because a negative index would become a huge size_t.
    return index >= 0 && index < kItemCount ? items_[static_cast<size_t>(index)].get() : nullptr;
}

void cGTLumpLabelSet::Redraw()
{
    // The base label's own redraw is not called, so text set on the set itself does not appear
    // through this path.
    for (const auto& item : items_) {
        item->Redraw();
    }
}

void cGTLumpLabelSet::SetItemX(int32_t index, int32_t x)
{
    if (cGTTitleLabel* item = GetItem(index)) {
        item->SetX(x);
    }
}

void cGTLumpLabelSet::SetItemWidth(int32_t index, int32_t width)
{
    if (cGTTitleLabel* item = GetItem(index)) {
        item->SetWidth(width);
    }
}

void cGTLumpLabelSet::SetItemHorizontalAlignment(int32_t index, int32_t alignment)
{
    if (cGTTitleLabel* item = GetItem(index)) {
        item->SetHorizontalAlignment(alignment);
    }
}

void cGTLumpLabelSet::SetItemText(int32_t index, const char* text)
{
    if (cGTTitleLabel* item = GetItem(index)) {
        item->SetText(text);
    }
}

void cGTLumpLabelSet::SetItemFillColourRef(int32_t index, GtColourRef reference)
{
    if (cGTTitleLabel* item = GetItem(index)) {
        item->SetFillColourRef(reference);
    }
}

void cGTLumpLabelSet::SetItemTextColourRef(int32_t index, GtColourRef reference)
{
    if (cGTTitleLabel* item = GetItem(index)) {
        item->SetTextColourRef(reference);
    }
}

void cGTLumpLabelSet::SetAllItemsColourScheme(GtColourRef fill)
{
    // Only the fill changes; text colours need SetAllItemsTextColourRef.
    for (auto& item : items_) {
        item->SetFillColourRef(fill);
    }
}

void cGTLumpLabelSet::SetAllItemsTextColourRef(GtColourRef text)
{
    for (auto& item : items_) {
        item->SetTextColourRef(text);
    }
}

int32_t cGTLumpLabelSet::GetTotalHeight() const
{
    // Starting from item 0 rather than from zero keeps the space above the items out of the
    // result: tops 100 and 120 with height 20 give 140 - 100 = 40.
    int32_t top = items_[0]->GetY();
    int32_t bottom = items_[0]->GetY() + items_[0]->GetHeight();
    for (const auto& item : items_) {
        top = std::min(top, item->GetY());
        bottom = std::max(bottom, item->GetY() + item->GetHeight());
    }
    return bottom - top;
}

int32_t cGTLumpLabelSet::GetTotalWidth() const
{
    int32_t left = items_[0]->GetX();
    int32_t right = items_[0]->GetX() + items_[0]->GetWidth();
    // Gaps count too: items at x 10, width 30, and x 100, width 50, span 140.
    for (const auto& item : items_) {
        left = std::min(left, item->GetX());
        right = std::max(right, item->GetX() + item->GetWidth());
    }
    return right - left;
}

int32_t cGTLumpLabelSet::GetItemY(int32_t index) const
{
    const cGTTitleLabel* item = GetItem(index);
    return item != nullptr ? item->GetY() : -1;
}
