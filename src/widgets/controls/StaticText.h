#pragma once
// Static texts: a message text painted in a rectangle, never focused; the
// static box draws it as a group box. The report and file previews derive
// from it (ReportPreviews.h, FileListPreview.h, PONStructurePreview.h).

#include "widgets/core/View.h"

#include <cstddef>
#include <cstdint>

// The static form of the text record (type code 41); its first ten bytes are
// those of TextDescriptor.
struct StaticTextDescriptor {
    uint16_t typeCode;
    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;
    uint16_t reserved;
    uint32_t messageId; // 0 draws nothing
    uint32_t alignment; // 0 right, 1 centred, 2 left
};
static_assert(sizeof(StaticTextDescriptor) == 20);
static_assert(offsetof(StaticTextDescriptor, bottom) == 8 && offsetof(StaticTextDescriptor, messageId) == 12 &&
              offsetof(StaticTextDescriptor, alignment) == 16);

class TStaticText : public TControl {
public:
    TStaticText(StaticTextDescriptor* descriptor, TWindow* owner);

    // The descriptor's rectangle moved left 4 pixels per level of the text's
    // depth on the menu manager's stack; 1.
    int32_t GetLocalRect(WidgetRect* first, WidgetRect* second) override;
    void Close() override;
    void Draw() override;
    void DrawSelected() override;
    // The descriptor's type code (41), so the menu manager counts the text's depth.
    uint8_t GetControlType() override;
    void SetRect(uint32_t topLeft, uint32_t bottomRight) override;
    // 0: a static text never takes the focus.
    int32_t IsEnabled() override;

    virtual uint32_t GetTextId();

    StaticTextDescriptor* GetDescriptor() const { return descriptor_; }

protected:
    // Paints with the static-text painter (false) or the group-box painter.
    void PaintText(int32_t state, bool boxed);

    StaticTextDescriptor* descriptor_;
};

class TStaticBox : public TStaticText {
public:
    TStaticBox(StaticTextDescriptor* descriptor, TWindow* owner);

    void Draw() override;
    void DrawSelected() override;
};
