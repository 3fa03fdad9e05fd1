#pragma once
// Push buttons. TButton keeps a pressed flag between a key's press and its
// release; TActionButton, the button of every soft-key menu and dialog, runs
// its action on the release: its action callback, or the gram preset of its
// descriptor, and with its close flag then closes the menu manager's active
// view. The descriptor is read in place; SetAction and GetAction swap a
// button's label, action and face at run time. Menu task only; drawing
// under the caller's widget-drawing lock.

#include "widgets/core/CallbackRecords.h"
#include "widgets/core/View.h"
#include "widgets/core/WidgetDescriptor.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/core/WidgetStyle.h"
#include "widgets/paint/WidgetDrawingSupport.h"

#include <cstddef>
#include <cstdint>

struct ButtonDescriptor;

// Called with the button's descriptor when the button acts.
using ButtonActionCallback = void (*)(ButtonDescriptor* descriptor);

// Option flag bits of the face kind.
inline constexpr uint32_t kButtonPartFace = 0x4;
inline constexpr uint32_t kButtonStandardFace = 0x8;
inline constexpr uint32_t kButtonFaceBits = kButtonPartFace | kButtonStandardFace;
// Face kinds of the action record.
inline constexpr int32_t kButtonFaceStandard = 1;
inline constexpr int32_t kButtonFacePart = 2;

struct ButtonDescriptor {
    WidgetDescriptor common;                  // words 0..5
    ActionRecord preset;                      // words 6..10: area, function (-1: none), value, indexes
    ButtonActionCallback action;              // word 11, or null
    uint32_t altGuideTextId;                  // word 12
    uint32_t guideTextId;                     // word 13
    const GramFunctionKey* enableKey;         // word 14, or null
    const FrameGlyphRecord* parts;            // word 15: face part per state, or null
    const ControlCallbackRecord* callbacks;   // word 16, or null
    ControlEnableCallback enableCallback;     // word 17, or null
};
static_assert(offsetof(ButtonDescriptor, preset) == sizeof(WidgetDescriptor));

// The content SetAction installs and GetAction reports.
struct ButtonActionRecord {
    uint32_t labelId = 0;
    ActionRecord preset{-1, -1, 0, 0, 0};
    ButtonActionCallback action = nullptr;
    const ControlCallbackRecord* callbacks = nullptr;
    int32_t faceKind = kButtonFaceStandard;
};

class TButton : public TControl {
public:
    TButton(ButtonDescriptor* descriptor, TWindow* owner);
    TButton(const TButton&) = default;
    TButton& operator=(const TButton&) = default;

    using TView::GetAction;
    using TView::SetAction;

    // Acts on the release of a soft key or EXEC of its mask; a press sets
    // the pressed flag. A disabled button reports the events of its mask
    // as handled without acting.
    uint32_t HandleEvent(const UiEvent& event) override;
    // The rectangle fitted to the face part, moved 4 pixels left per level
    // of the stack depth; 1.
    int32_t GetLocalRect(WidgetRect* first, WidgetRect* second) override;
    void Open(uint32_t argument) override;
    void Execute() override;
    void ResetState() override;
    int32_t IsPressed() override;
    void Close() override;
    // Nothing for a button that is not laid out (left and right edges 0).
    void Draw() override;
    void DrawFocused() override;
    void DrawSelected() override;
    void NotifyKeyEvent(const UiEvent& event) override;
    uint16_t GetEventMask() override;
    uint8_t GetControlType() override;
    uint32_t GetFlags() override;
    void SetRect(uint32_t topLeft, uint32_t bottomRight) override;
    int32_t GetGuideTextId() override;
    int32_t GetAltGuideTextId() override;
    int32_t IsEnabled() override;

    virtual void SetAction(const ButtonActionRecord* record);
    virtual void GetAction(ButtonActionRecord* record);
    // The action: nothing here; the result is ignored by every caller.
    virtual int32_t RunAction();
    virtual uint32_t GetLabelId();

    ButtonDescriptor* GetDescriptor() const { return descriptor_; }
    const WidgetStyle* GetStyle() const { return style_; }

protected:
    void DrawFace(int32_t state);
    void ClearPressed() { pressed_ = 0; }

private:
    ButtonDescriptor* descriptor_;
    const WidgetStyle* style_;
    uint8_t pressed_ = 0;
};

class TActionButton : public TButton {
public:
    TActionButton(ButtonDescriptor* descriptor, uint8_t closeAfterAction, TWindow* owner);

    uint32_t HandleEvent(const UiEvent& event) override;
    void Execute() override;
    // A confirmation alert's answer: 0 runs the action.
    void OnAlertAnswer(uint16_t answer, uint16_t value) override;
    // The action callback (0), else the preset through SetGramShortPreset.
    int32_t RunAction() override;
    // The preset with the callback record's index arguments filled in.
    virtual const ActionRecord* GetGramPreset();

    uint8_t GetCloseAfterAction() const { return closeAfterAction_; }

private:
    void CloseActiveView();

    uint8_t closeAfterAction_;
};
