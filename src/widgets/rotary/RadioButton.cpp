/*
 * Looks up items, reads and stores the current value and steps through a selection, on a static
 * descriptor that the button points to but does not copy. A step compares the current setting with
 * the item values to find its index, moves that index and sends the new item's value out, through
 * the value callbacks or as a gram request. Count, index and store are virtual calls, so a derived
 * list changes stepping by overriding them. Rectangle, gram key and installed items are written
 * into the descriptor itself, while the value callbacks belong to the single button.
 */
#include "widgets/rotary/RadioButton.h"

#include "widgets/core/MenuHost.h"
#include "widgets/core/ValueText.h"
#include "widgets/core/WidgetDisplay.h"

namespace {

// A part narrower than the control limits its width when it is at least
// this big in both directions.
constexpr int32_t kRadioPartLimitMinimum = 10;

} // namespace

uint32_t RadioButtonDescriptor::GetItemText(int32_t index) const
{
    // The count is masked to 7 bits, so it is at most 127 and kRadioNoItem (255) fails this test
    // like any other index past the end.
    if (index < 0 || index >= GetItemCount()) {
        return 0;
    }
    if (dynamicList == 1) {
        return dynamicItems != nullptr ? dynamicItems[index].labelId : 0;
    }
    return items != nullptr ? items[index].labelId : 0;
}

uint32_t GetRadioButtonLabel(const RadioButtonDescriptor& descriptor)
{
    const LabelSelector* const selector = descriptor.labelSelector;
    // The text table carries no length, so the index callback must return an index inside it.
    if (selector != nullptr && selector->index != nullptr && selector->textTable != nullptr) {
        return selector->textTable[selector->index()];
    }
    return descriptor.common.labelId;
}

TRadioButton::TRadioButton(RadioButtonDescriptor* descriptor, const ItemValueAccess* valueAccess, TWindow* owner)
    : descriptor_(descriptor), valueAccess_(valueAccess)
{
    SetOwner(owner);
}

int32_t TRadioButton::GetItemCount()
{
    return descriptor_->GetItemCount();
}

int16_t TRadioButton::GetItemValue(int32_t index)
{
    // The 0 returned here cannot be told from an item whose value is 0, so callers check the index
    // first, as SelectIndex does.
    if (index < 0 || index >= descriptor_->GetItemCount()) {
        return 0;
    }
    if (descriptor_->dynamicList == 1) {
        return descriptor_->dynamicItems != nullptr ? descriptor_->dynamicItems[index].value : 0;
    }
    return descriptor_->items != nullptr ? descriptor_->items[index].value : 0;
}

int32_t TRadioButton::GetSelectedIndex()
{
    const uint16_t value = valueAccess_ != nullptr && valueAccess_->get != nullptr
                               ? valueAccess_->get()
                               : static_cast<uint16_t>(QueryValue());
    const int32_t count = GetItemCount();
    for (int32_t index = 0; index < count; ++index) {
        // Both sides are compared as unsigned 16-bit values, so an item value of -1 matches a
        // setting of 0xFFFF.
        if (static_cast<uint16_t>(GetItemValue(index)) == value) {
            return index;
        }
    }
    return kRadioNoItem;
}

int32_t TRadioButton::SelectIndex(int32_t index)
{
    if (index < 0 || index >= GetItemCount()) {
        return 0;
    }
    return SetValue(GetItemValue(index));
}

int32_t TRadioButton::SetValue(int16_t value)
{
    // With an access record present no gram request is sent, even when its setter is null; the
    // value is then dropped. Reading differs: a null getter falls back to QueryValue.
    if (valueAccess_ != nullptr) {
        if (valueAccess_->set != nullptr) {
            valueAccess_->set(static_cast<uint16_t>(value));
        }
        return 0;
    }
    return SetGramShort(*GetGramRequest(), static_cast<uint16_t>(value));
}

int32_t TRadioButton::StepSelection(int16_t delta)
{
    const int32_t count = GetItemCount();
    if (count == 0) {
        return 0;
    }
    // An overshoot lands on the end item and its size is not carried over: with 5 items, index 3
    // and delta 4 give 7, which becomes 0, or 4 when clamped. With nothing selected the sum starts
    // from 255, so a step of 1 also ends at 0, or at 4 when clamped.
    int32_t index = GetSelectedIndex() + delta;
    const bool clamp = (GetOptionFlags() & kRadioNoWrap) != 0;
    if (index < 0) {
        index = clamp ? 0 : count - 1;
    } else if (index >= count) {
        index = clamp ? count - 1 : 0;
    }
    return SelectIndex(index);
}

void TRadioButton::SetAction(const RadioContent* content)
{
    if (content == nullptr) {
        return;
    }
    // A count of 5 is stored as 0x85; the top bit is only a marker and GetItemCount masks it off
    // again.
    descriptor_->count = static_cast<uint8_t>((content->count & kRadioCountMask) | kRadioCountInstalled);
    descriptor_->items = content->items;
    descriptor_->key = content->key;
    descriptor_->labelSelector = content->labelSelector;
    descriptor_->countCallback = content->countCallback;
    valueAccess_ = content->valueAccess;
}

void TRadioButton::GetAction(RadioContent* content)
{
    if (content == nullptr) {
        return;
    }
    *content = RadioContent{};
    content->count = descriptor_->GetItemCount();
    content->items = descriptor_->items;
    content->key = descriptor_->key;
    content->labelSelector = descriptor_->labelSelector;
    content->countCallback = descriptor_->countCallback;
    content->valueAccess = valueAccess_;
}

uint16_t TRadioButton::GetEventMask()
{
    return IsEnabled() != 0 ? static_cast<uint16_t>(descriptor_->common.eventMask) : 0;
}

int32_t TRadioButton::IsEnabled()
{
    // The first source present decides alone: the enable key, then the callback, and the low 16
    // bits of the event mask only when both are null.
    if (descriptor_->enableKey != nullptr) {
        return GetGramShortValue(*descriptor_->enableKey) != 0 ? 1 : 0;
    }
    if (descriptor_->enableCallback != nullptr) {
        return descriptor_->enableCallback();
    }
    return (descriptor_->common.eventMask & 0xFFFFu) != 0 ? 1 : 0;
}

int32_t TRadioButton::QueryValue()
{
    return GetGramShortValue(*GetGramRequest());
}

GramFunctionKey* TRadioButton::GetGramRequest()
{
    const LabelSelector* const selector = descriptor_->labelSelector;
    // Both index words are rewritten before each request, with 0 where a callback is missing, so
    // indexes set through SetGramRequest last only until the next call.
    descriptor_->key.firstIndex = selector != nullptr && selector->index != nullptr ? selector->index() : 0;
    descriptor_->key.secondIndex = selector != nullptr && selector->subIndex != nullptr ? selector->subIndex() : 0;
    return &descriptor_->key;
}

void TRadioButton::SetGramRequest(int32_t area, int32_t function, int32_t firstIndex, int32_t secondIndex)
{
    descriptor_->key = {area, function, firstIndex, secondIndex};
}

int32_t TRadioButton::GetLocalRect(WidgetRect* first, WidgetRect*)
{
    WidgetRect rect{PointX(descriptor_->common.topLeft), PointY(descriptor_->common.topLeft),
                    PointX(descriptor_->common.bottomRight), PointY(descriptor_->common.bottomRight)};
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    // Coordinates are inclusive: a control from x 100 to 199 with a part 60 wide ends at 159. A
    // part under the minimum in either direction leaves the width alone.
    if (descriptor_->partCodes != nullptr && GetPartRect(descriptor_->partCodes->codes[0], &x, &y, &width, &height) &&
        width >= kRadioPartLimitMinimum && height >= kRadioPartLimitMinimum && width < rect.right - rect.left + 1) {
        rect.right = static_cast<int16_t>(rect.left + width - 1);
    }
    ShiftRectByDepth(GetMenuHost().GetStackDepthOf(this), &rect);
    if (first != nullptr) {
        *first = rect;
    }
    return 1;
}

void TRadioButton::SetRect(uint32_t topLeft, uint32_t bottomRight)
{
    descriptor_->common.topLeft = topLeft;
    descriptor_->common.bottomRight = bottomRight;
}

uint8_t TRadioButton::GetControlType()
{
    return static_cast<uint8_t>(descriptor_->common.typeCode & 0xFFu);
}

uint32_t TRadioButton::GetFlags()
{
    return descriptor_->common.flags;
}

int32_t TRadioButton::GetGuideTextId()
{
    return static_cast<int32_t>(descriptor_->guideTextId);
}

int32_t TRadioButton::GetAltGuideTextId()
{
    return static_cast<int32_t>(descriptor_->altGuideTextId);
}

void TRadioButton::SetParent(TView* cluster)
{
    parent_ = cluster;
}

void TRadioButton::Close()
{
    TView::Close();
}
