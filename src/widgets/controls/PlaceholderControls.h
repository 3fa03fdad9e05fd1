#pragma once
// Placeholder controls and the bitmap control. TNothingCntl fills a soft-key
// position without a function: it draws the blank soft-key face and answers
// nothing. THiddenControl holds a place in a control list and neither draws
// nor answers. TBitmap shows one registered image. Blank keys and hidden
// controls belong to the base window; their rectangles move left 4 pixels per
// level of their depth on the menu manager's stack.

#include "widgets/core/View.h"
#include "widgets/paint/WidgetDrawingSupport.h"

#include <cstddef>
#include <cstdint>

// Option flag of a blank key: nothing is drawn.
inline constexpr uint32_t kNothingCntlDrawsNothing = 0x10;

// The record of a blank key (type 13) or a hidden control (type 14). Its
// first four words have the layout of the menu engine's BoxDescriptor.
struct PlaceholderDescriptor {
    uint32_t typeCode;
    uint32_t flags;       // bit 0 passed to FitRectToPart, 0x10 draws nothing
    uint32_t topLeft;     // x | y << 16
    uint32_t bottomRight;
    const FrameGlyphRecord* parts; // face part per drawing state, or null
};
static_assert(offsetof(PlaceholderDescriptor, topLeft) == 8 && offsetof(PlaceholderDescriptor, parts) == 16);

// The record of a bitmap control.
struct BitmapDescriptor {
    uint32_t imageId;     // a registered image of the window manager
    uint32_t topLeft;
    uint32_t bottomRight;
};
static_assert(sizeof(BitmapDescriptor) == 12);

// Narrows the rectangle to the width of the record's state-0 part when that
// part is at least 10 x 10 pixels and narrower than the rectangle. Nothing
// without a record; the flag is not used.
void FitRectToPart(WidgetRect* rect, const FrameGlyphRecord* parts, uint32_t flag);

class TNothingCntl : public TControl {
public:
    explicit TNothingCntl(PlaceholderDescriptor* descriptor);

    uint32_t HandleEvent(const UiEvent& event) override;
    void Open(uint32_t argument) override;
    void OnAlertAnswer(uint16_t answer, uint16_t alertKind) override;
    // The descriptor's rectangle fitted to the face part, moved by the
    // stack depth; 1.
    int32_t GetLocalRect(WidgetRect* first, WidgetRect* second) override;
    void Draw() override;
    void DrawFocused() override;
    void DrawSelected() override;
    uint16_t GetEventMask() override;
    uint8_t GetControlType() override;
    void SetRect(uint32_t topLeft, uint32_t bottomRight) override;
    int32_t IsEnabled() override;

protected:
    void DrawBlankFace(int32_t state);
    PlaceholderDescriptor* GetDescriptor() const { return descriptor_; }

private:
    PlaceholderDescriptor* descriptor_;
};

class THiddenControl : public TNothingCntl {
public:
    explicit THiddenControl(PlaceholderDescriptor* descriptor);

    void OnAlertAnswer(uint16_t answer, uint16_t alertKind) override;
    void Draw() override;
    void DrawFocused() override;
    void DrawSelected() override;
};

class TBitmap : public TControl {
public:
    TBitmap(BitmapDescriptor* descriptor, TWindow* owner);

    int32_t GetLocalRect(WidgetRect* first, WidgetRect* second) override;
    void Draw() override;
    void Redraw() override;
    void DrawFocused() override;
    void DrawSelected() override;
    void SetRect(uint32_t topLeft, uint32_t bottomRight) override;
    uint16_t GetEventMask() override;
    int32_t IsEnabled() override;

private:
    BitmapDescriptor* descriptor_;
};
