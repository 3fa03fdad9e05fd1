#pragma once
// The single-line text field: a fixed edit buffer (the descriptor's) with a
// cursor, shown in a framed box, optionally bound to a value (a gram function
// that holds the text, or a pair of callbacks). The keyboard and numeric
// variants edit it through the primitives below. Texts are in the local code
// of the display language; the buffers hold at most 767 bytes.

#include "widgets/core/View.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/paint/WidgetDrawingSupport.h"

#include <cstddef>
#include <cstdint>

// A box's capacity (edit buffer size with the terminator) is at most this.
inline constexpr size_t kTextBoxBufferBytes = 768;

// Control types of text boxes.
inline constexpr uint8_t kTextBoxFramedType = 7;  // framed with a frame image
inline constexpr uint8_t kTextBoxPlainType = 41;  // text boxes and static texts
inline constexpr uint8_t kTextBoxNumericType = 42;

// Option flags of word 1.
inline constexpr uint32_t kTextBoxNoFrame = 0x10;
inline constexpr uint32_t kTextBoxAlternateColour = 0x100;

// Alignments; the constructors' 4 picks the type's default (centred for type
// 7, left for the others).
inline constexpr int32_t kTextBoxAlignDefault = 4;

// The value binding by callbacks: set takes the edited text, get fills a
// buffer of `size` bytes (terminated), check answers 1 when a keyboard may
// hand the text over (null: every text).
struct TextBoxValueOps {
    void (*set)(const char* text);
    void (*get)(char* buffer, size_t size);
    int32_t (*check)(const char* text);
};

// The callbacks that give key words 8 and 9.
struct TextBoxKeyCallbacks {
    int32_t (*word8)();
    int32_t (*word9)();
};

// Writes the filtered input into output (size bytes, terminated).
using TextBoxInputFilter = void (*)(char* output, size_t size, const char* input);
// Non-zero accepts the character.
using TextBoxCharFilter = int32_t (*)(uint16_t character);

// The text box descriptor, words 0 to 14; pointers take a field of their own.
struct TextBoxDescriptor {
    uint32_t typeCode;                       // 0: control type in the low byte
    uint32_t flags;                          // 1
    uint32_t topLeft;                        // 2: x | y << 16
    uint32_t bottomRight;                    // 3
    uint32_t capacity;                       // 4: low 16 bits, with the terminator
    char* buffer;                            // 5: the edit buffer
    GramFunctionKey key;                     // 6 to 9; area -1 = not bound
    TextBoxInputFilter filter;               // 10, or null
    uint32_t password;                       // 11: low 16 bits 1 = masked
    const FrameGlyphRecord* frameGlyphs;     // 12: type 7's frame glyph per state, or null
    const TextBoxKeyCallbacks* keyCallbacks; // 13, or null
    TextBoxCharFilter charFilter;            // 14, or null
};
static_assert(offsetof(TextBoxDescriptor, capacity) == 16 && offsetof(TextBoxDescriptor, buffer) == 24);
static_assert(offsetof(TextBoxDescriptor, key) == 32 && offsetof(TextBoxDescriptor, filter) == 48);
static_assert(offsetof(TextBoxDescriptor, password) == 56 && offsetof(TextBoxDescriptor, frameGlyphs) == 64);
static_assert(offsetof(TextBoxDescriptor, keyCallbacks) == 72 && sizeof(TextBoxDescriptor) == 88);

class TTextBox : public TControl {
public:
    TTextBox(TextBoxDescriptor* descriptor, TWindow* owner, const TextBoxValueOps* valueOps,
             uint16_t displayOption, int32_t alignment);
    TTextBox(TextBoxDescriptor* descriptor, TWindow* owner, uint16_t displayOption, int32_t alignment);
    TTextBox(const TTextBox&) = delete;
    TTextBox& operator=(const TTextBox&) = delete;

    // The descriptor rectangle, narrowed to the frame glyph (state 0) when
    // it is at least 10 x 10 and narrower; boxes of the base window step left by 4 pixels per
    // level of their view's depth on the menu manager's stack. 1.
    int32_t GetLocalRect(WidgetRect* first, WidgetRect* second) override;
    // Opens the region's full keyboard on the box, when there is one.
    void Open(uint32_t argument) override;
    void Execute() override;
    void Draw() override;
    void DrawFocused() override;
    void DrawSelected() override;
    uint8_t GetControlType() override;
    uint32_t GetFlags() override;
    // The value, masked for a password field, in UTF-8 (the shared value buffer).
    const char* GetValueText() override;
    void SetRect(uint32_t topLeft, uint32_t bottomRight) override;
    // Filters the text and stores it through the binding; the status of a
    // gram set, else 0.
    int32_t SetText(const char* text) override;
    GramFunctionKey* GetGramRequest() override;
    void SetGramRequest(int32_t area, int32_t function, int32_t firstIndex, int32_t secondIndex) override;
    // Inside the screen rectangle: close flag 0, action 61, value 0.
    TView* HitTest(int32_t x, int32_t y, HitResult* result) override;
    int32_t ClearContent() override;

    // Paints the text (masked for a password field) inside the screen rectangle.
    virtual void PaintText(const char* text, int32_t state);
    virtual int32_t GetKeyWord8();
    virtual int32_t GetKeyWord9();
    // A bound box takes its stored value again.
    virtual void ReloadText();
    // Inserts the text at the offset when it fits whole, else nothing.
    virtual void InsertText(const char* text, int32_t offset);
    virtual void DrawState(int32_t state);
    virtual void Backspace();
    virtual void TypeKey(uint16_t key);
    virtual void TypeChar(char character);
    virtual int32_t AcceptsChar(uint16_t character);
    // The stored value in the shared value buffer (empty for an unbound box).
    virtual char* LoadValueText();
    virtual void MoveCursor(int16_t delta);
    // The check callback's answer for the text; 1 without one.
    virtual int32_t CheckText(const char* text);

    // SetText that also writes the filtered text back into the caller's
    // buffer of `size` bytes.
    int32_t SetText(char* text, size_t size);
    // The text cut to capacity - 1 bytes; cursor and text end at its end.
    void SetTextValue(const char* text);

    const char* GetText() const { return Buffer(); }
    int32_t GetCursorOffset() const;
    int32_t GetInsertMode() const { return insertMode_; }
    void SetInsertMode(int32_t mode) { insertMode_ = static_cast<uint16_t>(mode); }
    TextBoxDescriptor* GetDescriptor() const { return descriptor_; }
    uint16_t GetDisplayOption() const { return displayOption_; }
    int32_t GetAlignment() const { return alignment_; }
    bool IsPassword() const { return descriptor_ != nullptr && (descriptor_->password & 0xFFFF) == 1; }

protected:
    char* Buffer() const { return descriptor_ != nullptr ? descriptor_->buffer : nullptr; }
    int32_t Capacity() const;
    int32_t Length() const { return static_cast<int32_t>(textEnd_ - Buffer()); }
    bool IsBound() const;
    // Copies the text (masked for a password field) into the shared drawing
    // buffer, at most 767 bytes; returns the buffer.
    char* PrepareDrawingText(const char* text);
    // Empties a shared buffer after a password text went through it.
    void ForgetSharedText(char* shared) const;
    // The frame of the state (PaintTextBoxFrame over the screen rectangle).
    void PaintFrame(int32_t state);
    // The screen rectangle; false without one.
    bool GetBoxScreenRect(WidgetRect* rect);
    // Removes `count` bytes at the offset.
    void RemoveBytes(int32_t offset, int32_t count);

    char* textEnd_ = nullptr;
    char* cursor_ = nullptr;
    uint16_t insertMode_ = 0;
    TextBoxDescriptor* descriptor_;
    uint16_t displayOption_;
    int32_t alignment_;
    const TextBoxValueOps* valueOps_;

private:
    int32_t StoreFilteredText(char* filtered);
};
