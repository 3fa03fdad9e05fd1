#pragma once
// The radio-button family's base: a selector of one item out of a table of
// items, bound to a static RadioButtonDescriptor. The current value lives in a
// setting reached through value callbacks (ItemValueAccess) or, without them,
// through get-short and set-short requests on the descriptor's gram function
// key; every read goes to the setting again. The derived buttons (rotary,
// popped lists, step and box buttons) override drawing and event handling.

#include "widgets/core/View.h"
#include "widgets/core/WidgetDescriptor.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/paint/WidgetDrawingSupport.h"

#include <cstddef>
#include <cstdint>

// One item: 16 bytes. The label is a message id; the text (in the local
// character code) is used by the pop-up lists; the selectable byte is also the
// enable byte of box buttons (0 = the item cannot be chosen).
struct RadioItem {
    uint32_t labelId;
    int16_t value;
    uint8_t selectable;
    uint8_t reserved;
    const char* text;
};
static_assert(sizeof(RadioItem) == 16);
static_assert(offsetof(RadioItem, value) == 4 && offsetof(RadioItem, selectable) == 6 &&
              offsetof(RadioItem, text) == 8);

// Turns an item's text into the text shown, at most size - 1 bytes.
using RadioItemTextConverter = void (*)(const char* text, char* out, size_t size);

// One entry of a descriptor's dynamic item list: its own gram key and item
// table decide its text (the controls read that part).
struct DynamicRadioItem {
    uint32_t labelId;
    uint8_t value;
    uint8_t reserved[3];
    uint32_t integerKind;
    GramFunctionKey key;
    const RadioItem* items;
    uint32_t itemCount;
    RadioItemTextConverter convert;
};
static_assert(offsetof(DynamicRadioItem, value) == 4 && offsetof(DynamicRadioItem, key) == 12);

// The value callbacks: setter, getter and the getter of the value to start
// from (may be null).
struct ItemValueAccess {
    void (*set)(uint16_t value);
    uint16_t (*get)();
    uint16_t (*initial)();
};

// Chooses the label (and the key's two index words) at run time.
struct LabelSelector {
    uint16_t (*index)();
    uint16_t (*subIndex)();
    uint32_t unused;
    const uint32_t* textTable; // message ids indexed by the index callback
};

using RadioItemCountCallback = uint8_t (*)(const RadioItem* items);
using RadioEnableCallback = int32_t (*)();

inline constexpr uint8_t kRadioCountMask = 0x7F;
inline constexpr uint8_t kRadioCountInstalled = 0x80;

// Option flags of the radio family.
inline constexpr uint32_t kRadioNoValueDrawn = 0x20;
inline constexpr uint32_t kRadioNoWrap = 0x100;
inline constexpr uint32_t kRadioWrapListWithoutWindow = 0x200;
inline constexpr uint32_t kRadioExecSteps = 0x1000;
inline constexpr uint32_t kRadioCommitOnExec = 0x2000;

// Index of no item.
inline constexpr int32_t kRadioNoItem = 255;

// The static record of every list, rotary, step and box selector. The part
// codes (one per drawing state) are the face of the control; their first code
// also limits the control's width (GetLocalRect).
struct RadioButtonDescriptor {
    WidgetDescriptor common;
    uint8_t count; // low 7 bits: the item count; 0x80: installed at run time
    uint8_t reserved[3];
    RadioItem* items;
    GramFunctionKey key;
    uint32_t altGuideTextId;
    uint32_t guideTextId;
    uint16_t dynamicList; // 1: the items come from dynamicItems
    const DynamicRadioItem* dynamicItems;
    const GramFunctionKey* enableKey;
    const FrameGlyphRecord* partCodes;
    const LabelSelector* labelSelector;
    RadioItemCountCallback countCallback;
    RadioEnableCallback enableCallback;

    uint8_t GetItemCount() const { return count & kRadioCountMask; }
    // The label id of an item (dynamic list or item table); 0 past the count.
    uint32_t GetItemText(int32_t index) const;
    // A dynamic item's texts for the drawing procedures: the text id of an
    // integer-kind entry (its table's item matching its key's value, else
    // the first), else its gram text (converted, at most size - 1 bytes).
    // Both outputs are cleared first; nothing without the dynamic list.
    void GetDynamicItemContent(int32_t index, uint32_t* textId, char* text, size_t size) const;
};
static_assert(offsetof(RadioButtonDescriptor, count) == sizeof(WidgetDescriptor));

// The record SetAction and GetAction exchange: a button's whole item content.
struct RadioContent {
    uint8_t count = 0;
    RadioItem* items = nullptr;
    GramFunctionKey key{-1, -1, 0, 0};
    const LabelSelector* labelSelector = nullptr;
    RadioItemCountCallback countCallback = nullptr;
    const ItemValueAccess* valueAccess = nullptr;
};

// The label id of a button: the label selector's text at its index callback's
// result, else the descriptor's label.
uint32_t GetRadioButtonLabel(const RadioButtonDescriptor& descriptor);

class TRadioButton : public TControl {
public:
    TRadioButton(RadioButtonDescriptor* descriptor, const ItemValueAccess* valueAccess, TWindow* owner);
    TRadioButton(const TRadioButton&) = default;
    TRadioButton& operator=(const TRadioButton&) = default;

    using TView::GetAction;
    using TView::SetAction;

    virtual int32_t GetItemCount();
    virtual int16_t GetItemValue(int32_t index);
    // The first item whose value is the current one; 255 when none is.
    virtual int32_t GetSelectedIndex();
    // Sends the item's value: the setter's 0 or the set request's result. An
    // index past the items sends nothing (0).
    virtual int32_t SelectIndex(int32_t index);
    virtual int32_t SetValue(int16_t value);
    // Selected index + delta, wrapped (or clamped with flag 0x100), then
    // SelectIndex. A button without items does nothing.
    virtual int32_t StepSelection(int16_t delta);
    // Copies the content into the descriptor and takes its value callbacks.
    virtual void SetAction(const RadioContent* content);
    // The cleared record, then the descriptor's content (count without 0x80).
    virtual void GetAction(RadioContent* content);

    int32_t FindSelectedIndex() { return GetSelectedIndex(); }
    int32_t SelectItem(int32_t index) { return SelectIndex(index); }
    int32_t StoreValue(int16_t value) { return SetValue(value); }

    uint16_t GetEventMask() override;
    int32_t IsEnabled() override;
    int32_t QueryValue() override;
    // Words 10 and 11 refreshed from the label selector, then the key.
    GramFunctionKey* GetGramRequest() override;
    void SetGramRequest(int32_t area, int32_t function, int32_t firstIndex, int32_t secondIndex) override;
    // The descriptor's rectangle, narrowed to the first part code's width
    // when that part is smaller, moved 4 pixels left per stack level; 1.
    int32_t GetLocalRect(WidgetRect* first, WidgetRect* second) override;
    void SetRect(uint32_t topLeft, uint32_t bottomRight) override;
    uint8_t GetControlType() override;
    uint32_t GetFlags() override;
    int32_t GetGuideTextId() override;
    int32_t GetAltGuideTextId() override;
    void SetParent(TView* cluster) override;
    void Close() override;
    // The selected item's text id; 0 when no item is selected.
    intptr_t GetSelectedItemText() override;

    RadioButtonDescriptor* GetDescriptor() const { return descriptor_; }
    const ItemValueAccess* GetValueAccess() const { return valueAccess_; }
    TView* GetParent() const { return parent_; }
    uint32_t GetOptionFlags() const { return descriptor_->common.flags; }
    // The label selector's text, else the descriptor's label id.
    uint32_t GetLabelText() const { return GetRadioButtonLabel(*descriptor_); }

private:
    RadioButtonDescriptor* descriptor_;
    const ItemValueAccess* valueAccess_;
    TView* parent_ = nullptr;
};
