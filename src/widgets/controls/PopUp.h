#pragma once
// Pop-ups: a small field that shows a label and the current selection of
// another view, its popped view (usually a popped rotary list), and opens
// that view on a key's release. TActionPopUp first runs an action (its
// callback, or the preset request of its action record) and opens the popped
// view only when the action was accepted. Menu task only; drawing under the
// caller's widget-drawing lock.

#include "widgets/core/CallbackRecords.h"
#include "widgets/core/View.h"
#include "widgets/core/WidgetDescriptor.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/core/WidgetStyle.h"
#include "widgets/rotary/RadioButton.h"

#include <cstddef>
#include <cstdint>

struct PopUpDescriptor {
    WidgetDescriptor common;               // words 0..5 (types 16 and 1 on the screens)
    uint32_t viewCount;                    // word 6
    TView* const* views;                   // word 7: the popped views
    uint8_t* viewIndex;                    // word 8: index into views
    uint32_t notifyValue;                  // word 9
    const GramFunctionKey* enableKey;      // word 10, or null
    const FrameGlyphRecord* textStyle;     // word 11: first code limits the width, or null
    const LabelSelector* labelSelector;    // word 12, or null
    ControlEnableCallback enableCallback;  // word 13, or null
};
static_assert(offsetof(PopUpDescriptor, viewCount) == sizeof(WidgetDescriptor));

// The action of a TActionPopUp: the preset SetGramShortPreset sends (its
// index words filled from the label selector), or a callback.
struct PopUpAction {
    ActionRecord preset;
    void (*action)();
};

class TPopUp : public TControl {
public:
    TPopUp(PopUpDescriptor* descriptor, TWindow* owner);
    TPopUp(const TPopUp&) = default;
    TPopUp& operator=(const TPopUp&) = default;

    // Events of its mask are handled; their release opens the popped view.
    uint32_t HandleEvent(const UiEvent& event) override;
    // The descriptor's rectangle limited by the text style's part, moved by
    // the stack depth; 1.
    int32_t GetLocalRect(WidgetRect* first, WidgetRect* second) override;
    // Opens the popped view (argument 0) and becomes its parent.
    void Open(uint32_t argument) override;
    // Opens only a pop-up of a type 14..33.
    void Execute() override;
    void Close() override;
    void Draw() override;
    void DrawFocused() override;
    void DrawSelected() override;
    void ShowSelected() override;
    void NotifyKeyEvent(const UiEvent& event) override;
    uint16_t GetEventMask() override;
    int32_t IsEnabled() override;
    uint8_t GetControlType() override;
    uint32_t GetFlags() override;
    // A pop-up of a type 14..33 moves its popped view's top-left corner
    // along (a popped view of type 14 stays); the corners are stored.
    void SetRect(uint32_t topLeft, uint32_t bottomRight) override;
    const char* GetValueText() override;
    intptr_t GetSelectedItemText() override;
    GramFunctionKey* GetGramRequest() override;
    void SetGramRequest(int32_t area, int32_t function, int32_t firstIndex, int32_t secondIndex) override;
    int32_t GetGuideTextId() override;
    int32_t GetAltGuideTextId() override;

    virtual void DrawInState(int32_t state);
    virtual int32_t GetViewIndex();
    // The view at GetViewIndex; null when the index is past the table.
    virtual TView* GetPoppedView();
    virtual TView* GetTarget();

    PopUpDescriptor* GetDescriptor() const { return descriptor_; }
    const WidgetStyle* GetStyle() const { return style_; }

private:
    PopUpDescriptor* descriptor_;
    const WidgetStyle* style_;
};

class TActionPopUp : public TPopUp {
public:
    TActionPopUp(PopUpDescriptor* descriptor, PopUpAction* action, TWindow* owner);

    // On the release: the action, then Open only when it answered 0.
    uint32_t HandleEvent(const UiEvent& event) override;
    void Execute() override;

    // The callback (0), else the preset with the label selector's indexes
    // (SetGramShortPreset's answer, 0 accepted).
    virtual int32_t RunAction();

    PopUpAction* GetActionRecord() const { return action_; }

private:
    PopUpAction* action_;
};

// A pop-up whose value text comes from a callback. The callback writes a
// terminated text of at most kTextPopUpBytes bytes into the buffer it gets.
inline constexpr size_t kTextPopUpBytes = 64;
using PopUpTextCallback = void (*)(char* text);

class TTextPopUp : public TPopUp {
public:
    TTextPopUp(PopUpDescriptor* descriptor, PopUpTextCallback textCallback, TWindow* owner);

    // The callback's text in the class's one buffer, valid until the next
    // call of any text pop-up; "" without a callback.
    const char* GetValueText() override;
    // 0: the value is the text.
    intptr_t GetSelectedItemText() override;

private:
    PopUpTextCallback textCallback_;
};
