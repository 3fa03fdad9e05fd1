#pragma once
// The view base of the widget toolkit. TObject is the root of the widgets and
// of the hard-key objects; TView is the base of every screen object the menu
// manager stacks (windows, dialogs, alerts, clusters, the file dialog);
// TControl the base of every control inside a window or dialog; TWindow the
// window of one screen, whose top-left corner is the origin of its views'
// local coordinates. Views are static objects bound to static descriptors,
// which they re-read at every use; they own no memory.

#include "widgets/core/UiEvent.h"
#include "widgets/core/WidgetRect.h"

#include <cstdint>

class TControl;
class TWindow;
struct ActionRecord;
struct GramFunctionKey;

// The soft-key row of a packed point: 1 to 7 by the bands of the right-hand
// column (y 62..141, 143..221, ... 543..621), 8 for y 27..60, else 0; a band
// of 0 or 1 with x in 680..798 gives 1.
int32_t SoftKeyRowAt(uint32_t point);
inline constexpr auto& SoftKeyPositionAt = SoftKeyRowAt;

// Redraw modes answered by GetRedrawMode.
inline constexpr int32_t kRedrawNone = 0;
inline constexpr int32_t kRedrawAll = 1;
inline constexpr int32_t kRedrawInvalidated = 2;

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = default;
    TObject& operator=(const TObject&) = default;
    virtual ~TObject() = default;
    // The handled event bits; 0 = not for this object.
    virtual uint32_t HandleEvent(const UiEvent& event);
    virtual bool RequestClose();
};

class TView : public TObject {
public:
    TView() = default;
    TView(const TView&) = default;
    TView& operator=(const TView&) = default;
    ~TView() override = default;

    uint32_t HandleEvent(const UiEvent& event) override;
    // False: the view refuses CloseAll.
    bool RequestClose() override;
    // The view's local rectangles; their count (0 to 2).
    virtual int32_t GetLocalRect(WidgetRect* first, WidgetRect* second);
    virtual void Open(uint32_t argument);
    virtual void Execute();
    virtual void OnAlertAnswer(uint16_t answer, uint16_t alertKind);
    virtual void Cancel();
    virtual void ResetState();
    virtual int32_t IsPressed();
    // Pops the top view when the event mask has any of the bits 0x11FF.
    virtual void Close();
    virtual void Draw();
    virtual void Redraw();
    virtual void DrawFocused();
    virtual void DrawSelected();
    virtual void NotifyKeyEvent(const UiEvent& event);
    virtual void Erase() = 0;
    virtual uint16_t GetEventMask();
    virtual uint8_t GetControlType();
    virtual uint32_t GetFlags();
    virtual const char* GetValueText();
    // A text id, or the address of a text.
    virtual intptr_t GetSelectedItemText();
    virtual int32_t QueryValue();
    // The local rectangles moved by the owner window; their count. With no
    // rectangle the outputs are left alone.
    virtual int32_t GetScreenRect(WidgetRect* first, WidgetRect* second);
    virtual void SetRect(uint32_t topLeft, uint32_t bottomRight) = 0;
    virtual void RefreshValue();
    virtual void ApplyValueRecord(uint32_t word0, uint32_t word1, uint32_t word2, uint32_t word3);
    virtual int32_t SetText(const char* text);
    virtual uint32_t GetExtraValue();
    virtual TControl* GetFocusedControl();
    // The soft-key cluster the menu manager shows with this view, or null.
    virtual TView* GetSoftKeyCluster();
    virtual int32_t GetCurrentIndex();
    virtual void SetParent(TView* cluster);
    virtual GramFunctionKey* GetGramRequest();
    virtual void SetGramRequest(int32_t area, int32_t function, int32_t firstIndex, int32_t secondIndex);
    virtual void SetAction(const ActionRecord* action);
    virtual void GetAction(ActionRecord* action);
    virtual int32_t GetGuideTextId();
    virtual int32_t GetAltGuideTextId();
    // The view hit at (x, y), or null; TView answers itself, result untouched.
    virtual TView* HitTest(int32_t x, int32_t y, HitResult* result);
    // 0 no redraw, 1 full, 2 partial, after an event of the phase and hard key.
    virtual int32_t GetRedrawMode(uint8_t phase, uint16_t key);
    virtual int32_t IsEnabled();
    virtual int32_t Contains(const TView* view);
    virtual int32_t GetStopMark();

    TView* GetNext() const { return next_; }
    void SetNext(TView* view) { next_ = view; }
    TWindow* GetOwner() const { return owner_; }
    void SetOwner(TWindow* window) { owner_ = window; }

private:
    TView* next_ = nullptr;   // the view below this one on the menu manager's stack
    TWindow* owner_ = nullptr;
};

class TControl : public TView {
public:
    TControl() = default;
    TControl(const TControl&) = default;
    TControl& operator=(const TControl&) = default;

    // Calls Close and agrees.
    bool RequestClose() override;
    // Controls are never stacked: nothing.
    void Close() override;
    void DrawSelected() override;
    // Clears the first screen rectangle on the widget plane.
    void Erase() override;
    uint16_t GetEventMask() override;
    // Inside the first screen rectangle (edges inclusive): close flag 0,
    // action = soft-key row of its top-left corner + 9, value 0.
    TView* HitTest(int32_t x, int32_t y, HitResult* result) override;

    virtual int32_t ClearContent();
    virtual void ShowSelected();
    virtual int32_t AcceptsRotary();
    virtual int32_t SpareQuery();
    virtual bool SpareFlag();
};

// The window descriptor: the window rectangle in screen corners, followed by
// the window's child objects (the menu engine's part of the record).
struct WindowDescriptor {
    WidgetRect rect;
};

class TWindow : public TView {
public:
    explicit TWindow(WindowDescriptor* descriptor) : descriptor_(descriptor) {}
    TWindow(const TWindow&) = default;
    TWindow& operator=(const TWindow&) = default;

    // Clears the screen rectangle (a window's own is empty: nothing).
    void Erase() override;
    // Stores the corners, then moves the rectangle inside the screen keeping
    // its size (a rectangle wider or taller than the screen is cut to it).
    void SetRect(uint32_t topLeft, uint32_t bottomRight) override;

    // The rectangle moved by the window's top-left corner; 1.
    int32_t ToScreenRect(const WidgetRect& rect, WidgetRect* screen) const;
    // The packed point moved the same way.
    bool ToScreenPoint(uint32_t point, uint32_t* screen) const;

    WindowDescriptor* GetDescriptor() const { return descriptor_; }

private:
    WindowDescriptor* descriptor_;
};
