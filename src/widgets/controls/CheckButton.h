#pragma once
// The check button: an on/off control whose value lives in a gram setting or
// behind value callbacks (an ItemValueAccess with the check state 0 or 1);
// EXEC or the knob toggles it on the release. It keeps no state: the value
// is read again at every use. Menu task only; drawing under the caller's
// widget-drawing lock.

#include "widgets/core/CallbackRecords.h"
#include "widgets/core/View.h"
#include "widgets/core/WidgetDescriptor.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/rotary/RadioButton.h"

#include <cstddef>
#include <cstdint>

struct CheckButtonDescriptor {
    WidgetDescriptor common;                 // words 0..5
    uint32_t uncheckedPart;                  // word 6: states 0, 1, 3 (0: part 11)
    uint32_t checkedPart;                    // word 7 (0: part 12)
    GramFunctionKey key;                     // words 8..11
    uint32_t altGuideTextId;                 // word 12
    uint32_t guideTextId;                    // word 13
    const GramFunctionKey* enableKey;        // word 14, or null
    const ControlCallbackRecord* callbacks;  // word 15, or null
    ControlEnableCallback enableCallback;    // word 16, or null
    uint32_t uncheckedPartSecond;            // word 17: states 2, 4 (0: part 9)
    uint32_t checkedPartSecond;              // word 18 (0: part 10)
};
static_assert(offsetof(CheckButtonDescriptor, uncheckedPart) == sizeof(WidgetDescriptor));
static_assert(offsetof(CheckButtonDescriptor, key) == sizeof(WidgetDescriptor) + 8);

struct CheckButtonActionRecord {
    uint32_t labelId = 0;
    uint32_t uncheckedPart = 0;
    uint32_t checkedPart = 0;
    GramFunctionKey key{-1, -1, 0, 0};
    const ControlCallbackRecord* callbacks = nullptr;
};

class TCheckButton : public TControl {
public:
    TCheckButton(CheckButtonDescriptor* descriptor, const ItemValueAccess* valueOps, TWindow* owner);
    TCheckButton(const TCheckButton&) = default;
    TCheckButton& operator=(const TCheckButton&) = default;

    using TView::GetAction;
    using TView::SetAction;

    // The release of an event of its mask toggles an enabled button; the
    // mask's events are handled either way.
    uint32_t HandleEvent(const UiEvent& event) override;
    // The descriptor's rectangle; 1.
    int32_t GetLocalRect(WidgetRect* first, WidgetRect* second) override;
    void Open(uint32_t argument) override;
    void Execute() override;
    void ResetState() override;
    int32_t IsPressed() override;
    void Close() override;
    void Draw() override;
    void DrawFocused() override;
    void DrawSelected() override;
    void NotifyKeyEvent(const UiEvent& event) override;
    uint16_t GetEventMask() override;
    uint8_t GetControlType() override;
    uint32_t GetFlags() override;
    void SetRect(uint32_t topLeft, uint32_t bottomRight) override;
    // Reads the value to re-apply (the gram key, or the refresh getter, 0
    // without one) and writes it back.
    void RefreshValue() override;
    // The key with the callback record's index arguments.
    GramFunctionKey* GetGramRequest() override;
    void SetGramRequest(int32_t area, int32_t function, int32_t firstIndex, int32_t secondIndex) override;
    int32_t GetGuideTextId() override;
    int32_t GetAltGuideTextId() override;
    int32_t IsEnabled() override;

    virtual void SetAction(const CheckButtonActionRecord* record);
    virtual void GetAction(CheckButtonActionRecord* record);
    virtual int32_t GetValue();
    // The setter (0), or the set request's result.
    virtual int32_t SetValue(int32_t value);
    // 1 when the value reads 0, else 0.
    virtual int32_t Toggle();
    virtual void DrawInState(int32_t state);

    CheckButtonDescriptor* GetDescriptor() const { return descriptor_; }
    uint32_t GetLabelId() const;

private:
    CheckButtonDescriptor* descriptor_;
    const ItemValueAccess* valueOps_;
};
