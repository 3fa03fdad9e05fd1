// The text boxes' drawing through the toolkit's text-box paint procedures.
#include "widgets/input/EditingTextBox.h"
#include "widgets/paint/WidgetPaint.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// A null descriptor yields a default-constructed PaintDescriptor, so callers need no check of
// their own.
PaintDescriptor MakeTextBoxPaintDescriptor(const TextBoxDescriptor* descriptor)
{
    PaintDescriptor paint;
    if (descriptor != nullptr) {
        paint.typeCode = static_cast<uint16_t>(descriptor->typeCode);
        paint.flags = descriptor->flags;
        paint.parts = descriptor->frameGlyphs;
        // Just the low 16 bits of the capacity count, less one: 0x10020 gives 31. A low half of 0
        // would give -1 and is raised to 0.
        paint.maxLength = std::max<int32_t>(static_cast<int32_t>(descriptor->capacity & 0xFFFF) - 1, 0);
    }
    return paint;
}

} // namespace

bool TTextBox::GetBoxScreenRect(WidgetRect* rect)
{
    return GetScreenRect(rect, nullptr) != 0;
}

void TTextBox::PaintFrame(int32_t state)
{
    WidgetRect rect{};
    if (GetBoxScreenRect(&rect)) {
        PaintTextBoxFrame(MakeTextBoxPaintDescriptor(descriptor_), rect, state);
    }
}

void TTextBox::PaintText(const char* text, int32_t state)
{
    WidgetRect rect{};
    // Prepared before the rectangle is known, so the matching ForgetSharedText stands outside the
    // if and runs even when nothing is painted.
    char* drawing = PrepareDrawingText(text);
    if (GetBoxScreenRect(&rect)) {
        std::array<char, kTextBoxBufferBytes> utf8{};
        LocalTextToUtf8ByLanguage(drawing, utf8.data(), utf8.size());
        PaintTextBoxText(MakeTextBoxPaintDescriptor(descriptor_), rect, utf8.data(), alignment_, state);
        // Has to come before the closing brace, while the local buffer still exists.
        ForgetSharedText(utf8.data());
    }
    ForgetSharedText(drawing);
}

void TTextBoxKeyboard::PaintText(const char* text, int32_t /*state*/)
{
    WidgetRect rect{};
    char* drawing = PrepareDrawingText(text);
    if (GetBoxScreenRect(&rect)) {
        const int32_t end = static_cast<int32_t>(std::strlen(drawing));
        // The cursor offset may lie beyond the prepared text, so it is held to the end: offset 8
        // in a 5-byte text becomes 5. The offsets count bytes in the prepared text, which is
        // passed on here without the UTF-8 conversion of TTextBox::PaintText.
        const int32_t cursor = std::min(GetCursorOffset(), end);
        // The painter's "editing" state 1 shows the composing syllable in the
        // selected colours; the display option keeps the box's full width.
        DrawTextBoxContent(MakeTextBoxPaintDescriptor(descriptor_), rect, drawing, 1, drawing + cursor,
                           drawing + end, IsComposing() != 0 ? 1 : 0, displayOption_, 0);
    }
    ForgetSharedText(drawing);
}

void TEditingTextBox::PaintText(const char* text, int32_t /*state*/)
{
    // Returns before any text is prepared, so there is nothing to forget on this path, and what
    // was painted earlier stays.
    if (partialChar_ == 1) {
        return;
    }
    WidgetRect rect{};
    char* drawing = PrepareDrawingText(text);
    if (GetBoxScreenRect(&rect)) {
        const auto end = static_cast<int32_t>(std::strlen(drawing));
        // Keeps the mark pointer inside the string. The flag in the call below tests the unclamped
        // editMark_, so a mark of 4 in an empty text still passes 1, with both pointers at the
        // terminator.
        const int32_t mark = std::min(static_cast<int32_t>(editMark_), end);
        DrawEditingText(MakeTextBoxPaintDescriptor(descriptor_), rect, drawing, editMark_ != 0 ? 1 : 0,
                        drawing + mark, drawing + end, std::min(GetCursorOffset(), end), 0, 0);
    }
    ForgetSharedText(drawing);
}
