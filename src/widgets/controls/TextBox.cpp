/*
 * Keeps an editable text in the descriptor's buffer, with one pointer to its end and one to the
 * cursor, and moves values between that buffer and a binding. Loading runs from the callbacks or
 * the gram function into a shared buffer, then through SetTextValue into the edit buffer. Storing
 * runs through SetText, which filters a private copy and hands it to the binding without moving
 * the cursor. The editing methods finish with ReloadText, which on a bound box puts the stored
 * value back over the edit buffer and the cursor at its end; on an unbound box the edit stays.
 * Buffers that may have held a password are wiped after use.
 */
#include "widgets/controls/TextBox.h"

#include "widgets/core/MenuHost.h"
#include "widgets/core/WidgetDescriptor.h"
#include "widgets/input/FullKeyboard.h"
#include "widgets/core/LocalTextBytes.h"
#include "widgets/core/BaseWindow.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/paint/WidgetDrawingSupport.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// The buffers every text box shares: the value read from the binding, the
// text being drawn, and the scratch of the editing shifts.
struct TextBoxSharedBuffers {
    std::array<char, kTextBoxBufferBytes> value{};
    std::array<char, kTextBoxBufferBytes> drawing{};
    std::array<char, kTextBoxBufferBytes> scratch{};
};

TextBoxSharedBuffers& GetTextBoxSharedBuffers()
{
    // One set serves all boxes, so a pointer into it is good only until another call, on this or
    // another box, fills the same buffer.
    static TextBoxSharedBuffers buffers;
    return buffers;
}

constexpr int32_t kTextBoxMinFrameImage = 10;
constexpr int32_t kTextBoxCascadeStep = 4;

// Every byte except blank and line feed becomes an asterisk.
void MaskTextBoxPassword(char* text)
{
    // Works in place and byte by byte, so the length is kept: "ab 1" becomes "** *", and a
    // character of two bytes gives two asterisks.
    for (; *text != '\0'; ++text) {
        if (*text != ' ' && *text != '\n') {
            *text = '*';
        }
    }
}

// Wipes a buffer so that the compiler keeps the stores.
void WipeTextBoxBytes(char* bytes, size_t size)
{
    volatile char* target = bytes;
    for (size_t index = 0; index < size; ++index) {
        target[index] = 0;
    }
}

// An explicit alignment passes through unchanged. The default looks at the low byte of the type
// code only: 0x107 counts as type 7 and gives 1, while other types and a missing descriptor give
// 2.
int32_t ResolveTextBoxAlignment(const TextBoxDescriptor* descriptor, int32_t alignment)
{
    if (alignment != kTextBoxAlignDefault) {
        return alignment;
    }
    const auto type = descriptor != nullptr ? static_cast<uint8_t>(descriptor->typeCode) : 0;
    return type == kTextBoxFramedType ? 1 : 2;
}

} // namespace

TTextBox::TTextBox(TextBoxDescriptor* descriptor, TWindow* owner, const TextBoxValueOps* valueOps,
                   uint16_t displayOption, int32_t alignment)
    : descriptor_(descriptor), displayOption_(displayOption),
      alignment_(ResolveTextBoxAlignment(descriptor, alignment)), valueOps_(valueOps)
{
    SetOwner(owner);
    char* buffer = Buffer();
    if (buffer != nullptr && Capacity() > 0) {
        // Text already in the buffer is kept, but cut to leave room for the terminator. Both
        // pointers must be set here, because Length and the editing methods calculate from them.
        const size_t length = CutLocalTextLength(buffer, static_cast<size_t>(Capacity() - 1));
        buffer[length] = '\0';
        textEnd_ = buffer + length;
        cursor_ = textEnd_;
    }
}

TTextBox::TTextBox(TextBoxDescriptor* descriptor, TWindow* owner, uint16_t displayOption, int32_t alignment)
    : TTextBox(descriptor, owner, nullptr, displayOption, alignment)
{
}

// The usable size with the terminator, so the longest text is one byte shorter. A descriptor value
// of 0x10014 gives 20, and 1000 is held to 768 so that the shared buffers can take any text of the
// box.
int32_t TTextBox::Capacity() const
{
    if (Buffer() == nullptr) {
        return 0;
    }
    return std::min<int32_t>(static_cast<int32_t>(descriptor_->capacity & 0xFFFF),
                             static_cast<int32_t>(kTextBoxBufferBytes));
}

bool TTextBox::IsBound() const
{
    // Callbacks count as a binding even when their get is null; such a box loads the empty text.
    return valueOps_ != nullptr || (descriptor_ != nullptr && descriptor_->key.area != -1);
}

int32_t TTextBox::GetCursorOffset() const
{
    // The limit matters after a removal, which can leave the cursor beyond the new text end until
    // the caller resets it.
    return cursor_ != nullptr ? std::min(static_cast<int32_t>(cursor_ - Buffer()), Length()) : 0;
}

int32_t TTextBox::GetLocalRect(WidgetRect* first, WidgetRect* /*second*/)
{
    if (descriptor_ == nullptr) {
        return 0;
    }
    WidgetRect rect{PointX(descriptor_->topLeft), PointY(descriptor_->topLeft), PointX(descriptor_->bottomRight),
                    PointY(descriptor_->bottomRight)};
    int32_t glyphX = 0;
    int32_t glyphY = 0;
    int32_t glyphWidth = 0;
    int32_t glyphHeight = 0;
    // Right edges are inclusive, hence the +1 and -1. A box from 100 to 299 is 200 wide; a glyph
    // 150 wide moves its right edge to 249. The glyph's height is only tested against the minimum
    // and never changes the box.
    if (descriptor_->frameGlyphs != nullptr &&
        GetPartRect(SelectShortField(0, descriptor_->frameGlyphs), &glyphX, &glyphY, &glyphWidth, &glyphHeight) &&
        glyphWidth >= kTextBoxMinFrameImage && glyphHeight >= kTextBoxMinFrameImage &&
        glyphWidth < rect.right - rect.left + 1) {
        rect.right = static_cast<int16_t>(rect.left + glyphWidth - 1);
    }
    if (GetOwner() != nullptr && GetOwner() == &GetBaseWindow()) {
        // Both edges move together, so the width stays: at depth 2 the box goes 8 pixels to the
        // left.
        const auto shift = static_cast<int16_t>(kTextBoxCascadeStep * GetMenuHost().GetStackDepthOf(this));
        rect.left = static_cast<int16_t>(rect.left - shift);
        rect.right = static_cast<int16_t>(rect.right - shift);
    }
    if (first != nullptr) {
        *first = rect;
    }
    return 1;
}

void TTextBox::Open(uint32_t argument)
{
    // The box is registered before the keyboard is selected, and stays registered when there is
    // none.
    SetFullKeyboardTextBox(this);
    TFullKeyboard* const keyboard = SelectFullKeyboard();
    if (keyboard == nullptr) {
        return;
    }
    GetMenuHost().OpenView(this);
    // This loads without asking IsBound, unlike ReloadText. Since LoadValueText gives an unbound
    // box the empty text, such a box starts the keyboard with an empty edit buffer.
    char* value = LoadValueText();
    SetTextValue(value);
    ForgetSharedText(value);
    keyboard->Open(argument & 0xFF);
}

void TTextBox::Execute()
{
    ReloadText();
}

void TTextBox::Draw()
{
    DrawState(0);
}

void TTextBox::DrawFocused()
{
    // Only the framed type has a focused look of its own; the others are drawn as in the normal
    // state.
    DrawState(GetControlType() == kTextBoxFramedType ? 3 : 0);
}

void TTextBox::DrawSelected()
{
    DrawState(2);
}

uint8_t TTextBox::GetControlType()
{
    return descriptor_ != nullptr ? static_cast<uint8_t>(descriptor_->typeCode) : kTypeNoDescriptor;
}

uint32_t TTextBox::GetFlags()
{
    return descriptor_ != nullptr ? descriptor_->flags : 0;
}

const char* TTextBox::GetValueText()
{
    char* value = LoadValueText();
    // Masking comes before the conversion, so the UTF-8 result never contains the password.
    if (IsPassword()) {
        MaskTextBoxPassword(value);
    }
    char* scratch = GetTextBoxSharedBuffers().scratch.data();
    LocalTextToUtf8ByLanguage(value, scratch, kTextBoxBufferBytes);
    // The converted text goes back into the value buffer because that is what the caller receives;
    // the scratch buffer can then be wiped. The result lasts until the next value is loaded by any
    // text box.
    CopyWidgetText(value, kTextBoxBufferBytes, scratch);
    WipeTextBoxBytes(scratch, kTextBoxBufferBytes);
    return value;
}

void TTextBox::SetRect(uint32_t topLeft, uint32_t bottomRight)
{
    if (descriptor_ != nullptr) {
        descriptor_->topLeft = topLeft;
        descriptor_->bottomRight = bottomRight;
    }
}

int32_t TTextBox::StoreFilteredText(char* filtered)
{
    if (valueOps_ != nullptr) {
        if (valueOps_->set != nullptr) {
            valueOps_->set(filtered);
        }
        // Reading back after the set shows the caller what the binding really kept, which may
        // differ from the text handed in. The gram path has no such step and returns its status
        // instead.
        if (valueOps_->get != nullptr) {
            valueOps_->get(filtered, kTextBoxBufferBytes);
            filtered[kTextBoxBufferBytes - 1] = '\0';
        }
        return 0;
    }
    if (descriptor_ != nullptr && descriptor_->key.area != -1) {
        return SetGramText(*GetGramRequest(), filtered);
    }
    return 0;
}

int32_t TTextBox::SetText(char* text, size_t size)
{
    // The filter writes into a local buffer, so input and output never overlap, even when the
    // caller passes the edit buffer.
    std::array<char, kTextBoxBufferBytes> filtered{};
    if (descriptor_ != nullptr && descriptor_->filter != nullptr) {
        descriptor_->filter(filtered.data(), filtered.size(), text != nullptr ? text : "");
        filtered.back() = '\0';
    } else if (text != nullptr) {
        const size_t length = CutLocalTextLength(text, filtered.size() - 1);
        std::memcpy(filtered.data(), text, length);
        filtered[length] = '\0';
    }
    const int32_t status = StoreFilteredText(filtered.data());
    // The write-back happens last so that it carries the value after filtering and read-back. A
    // size of 0 turns it off.
    if (text != nullptr && size > 0) {
        const size_t length = CutLocalTextLength(filtered.data(), size - 1);
        std::memcpy(text, filtered.data(), length);
        text[length] = '\0';
    }
    WipeTextBoxBytes(filtered.data(), filtered.size());
    return status;
}

int32_t TTextBox::SetText(const char* text)
{
    std::array<char, kTextBoxBufferBytes> copy{};
    const size_t length = CutLocalTextLength(text, copy.size() - 1);
    if (length > 0) {
        std::memcpy(copy.data(), text, length);
    }
    // The copy supplies the writable text the other overload takes, and size 0 leaves it without a
    // write-back.
    const int32_t status = SetText(copy.data(), 0);
    WipeTextBoxBytes(copy.data(), copy.size());
    return status;
}

GramFunctionKey* TTextBox::GetGramRequest()
{
    if (descriptor_ == nullptr) {
        return nullptr;
    }
    // The indices are fetched anew for each request and are 0 without callbacks. Indices given to
    // SetGramRequest therefore last only until the next call here.
    descriptor_->key.firstIndex = GetKeyWord8();
    descriptor_->key.secondIndex = GetKeyWord9();
    return &descriptor_->key;
}

void TTextBox::SetGramRequest(int32_t area, int32_t function, int32_t firstIndex, int32_t secondIndex)
{
    if (descriptor_ != nullptr) {
        descriptor_->key = {area, function, firstIndex, secondIndex};
    }
}

TView* TTextBox::HitTest(int32_t x, int32_t y, HitResult* result)
{
    WidgetRect rect{};
    // All four edges belong to the box, in keeping with the inclusive rectangle.
    if (GetScreenRect(&rect, nullptr) == 0 || x < rect.left || x > rect.right || y < rect.top || y > rect.bottom) {
        return nullptr;
    }
    if (result != nullptr) {
        *result = {0, kHitTextBox, 0};
    }
    return this;
}

// Empties only the edit buffer and leaves insert mode; the stored value is untouched, so a later
// ReloadText on a bound box brings it back.
int32_t TTextBox::ClearContent()
{
    char* buffer = Buffer();
    if (buffer != nullptr) {
        buffer[0] = '\0';
    }
    cursor_ = buffer;
    textEnd_ = buffer;
    insertMode_ = 0;
    return 1;
}

int32_t TTextBox::GetKeyWord8()
{
    const auto* callbacks = descriptor_ != nullptr ? descriptor_->keyCallbacks : nullptr;
    return callbacks != nullptr && callbacks->word8 != nullptr ? callbacks->word8() : 0;
}

int32_t TTextBox::GetKeyWord9()
{
    const auto* callbacks = descriptor_ != nullptr ? descriptor_->keyCallbacks : nullptr;
    return callbacks != nullptr && callbacks->word9 != nullptr ? callbacks->word9() : 0;
}

void TTextBox::ReloadText()
{
    if (IsBound()) {
        char* value = LoadValueText();
        SetTextValue(value);
        ForgetSharedText(value);
    }
}

void TTextBox::InsertText(const char* text, int32_t offset)
{
    char* buffer = Buffer();
    if (buffer == nullptr || text == nullptr) {
        return;
    }
    const auto inserted = static_cast<int32_t>(std::strlen(text));
    const int32_t length = Length();
    // The terminator needs a byte too. With capacity 10 and 7 bytes present, 2 more fit and 3 are
    // refused.
    if (inserted + length >= Capacity()) {
        return;
    }
    const int32_t at = std::clamp(offset, 0, length);
    char* scratch = GetTextBoxSharedBuffers().scratch.data();
    const auto tail = static_cast<size_t>(length - at);
    // The tail is saved with its terminator before the new text overwrites it. Inserting "XY" at
    // offset 1 of "abcd" saves "bcd", gives "aXYbcd" and leaves the cursor at offset 3. The text
    // passed in must not lie in the scratch buffer.
    std::memcpy(scratch, buffer + at, tail + 1);
    std::memcpy(buffer + at, text, static_cast<size_t>(inserted));
    std::memcpy(buffer + at + inserted, scratch, tail + 1);
    WipeTextBoxBytes(scratch, tail + 1);
    textEnd_ = buffer + length + inserted;
    cursor_ = buffer + at + inserted;
    ReloadText();
}

// Ranges that reach outside the text are ignored whole. The cursor is not adjusted, so callers
// must place it themselves.
void TTextBox::RemoveBytes(int32_t offset, int32_t count)
{
    char* buffer = Buffer();
    const int32_t length = Length();
    if (buffer == nullptr || offset < 0 || count <= 0 || offset + count > length) {
        return;
    }
    // The extra byte carries the terminator along: removing 2 bytes at offset 1 of "abcde" moves
    // "de" and its terminator, leaving "ade".
    std::memmove(buffer + offset, buffer + offset + count, static_cast<size_t>(length - offset - count + 1));
    textEnd_ = buffer + length - count;
}

void TTextBox::DrawState(int32_t state)
{
    PaintFrame(state);
    // The reload sits between frame and text so that the text painted is the binding's current
    // value.
    ReloadText();
    PaintText(Buffer() != nullptr ? Buffer() : "", state);
}

void TTextBox::Backspace()
{
    char* buffer = Buffer();
    if (buffer == nullptr || Length() == 0) {
        return;
    }
    // At the end the last byte goes, and at the start the first one, as there is nothing before
    // it. In between, the byte before the cursor goes: "abcd" with the cursor at 2 becomes "acd"
    // with the cursor at 1.
    if (cursor_ >= textEnd_) {
        RemoveBytes(Length() - 1, 1);
        cursor_ = textEnd_;
    } else if (cursor_ == buffer) {
        RemoveBytes(0, 1);
    } else {
        const int32_t at = GetCursorOffset() - 1;
        RemoveBytes(at, 1);
        cursor_ = buffer + at;
    }
    ReloadText();
}

void TTextBox::TypeKey(uint16_t key)
{
    TypeChar(static_cast<char>(key & 0xFF));
}

// Does not ask AcceptsChar, so a caller that wants the character filter applied must ask it first.
void TTextBox::TypeChar(char character)
{
    char* buffer = Buffer();
    const int32_t length = Length();
    const int32_t capacity = Capacity();
    if (buffer == nullptr || length + 1 > capacity) {
        return;
    }
    // There is room for one more byte and the terminator. Insert mode shifts the tail; otherwise
    // the byte under the cursor is overwritten, or the text grows when the cursor is at its end.
    if (length + 1 < capacity) {
        if (insertMode_ != 0) {
            const char text[2] = {character, '\0'};
            InsertText(text, GetCursorOffset());
            return;
        }
        if (cursor_ >= textEnd_) {
            *textEnd_++ = character;
            *textEnd_ = '\0';
            cursor_ = textEnd_;
        } else {
            *cursor_++ = character;
        }
    } else if (length > 0) {
        if (cursor_ >= textEnd_) {
            *(textEnd_ - 1) = character;
        } else if (cursor_ == textEnd_ - 1) {
            *cursor_ = character;
        } else {
            *cursor_++ = character;
        }
    }
    ReloadText();
}

int32_t TTextBox::AcceptsChar(uint16_t character)
{
    const auto filter = descriptor_ != nullptr ? descriptor_->charFilter : nullptr;
    return filter != nullptr ? filter(character) : 1;
}

int32_t TTextBox::CheckText(const char* text)
{
    return valueOps_ != nullptr && valueOps_->check != nullptr ? valueOps_->check(text != nullptr ? text : "") : 1;
}

char* TTextBox::LoadValueText()
{
    // Starting from an empty text gives each early exit a valid result.
    char* value = GetTextBoxSharedBuffers().value.data();
    value[0] = '\0';
    // A descriptor claiming more than 768 bytes gets the empty text, and its binding is not asked.
    if (descriptor_ == nullptr || (descriptor_->capacity & 0xFFFF) > kTextBoxBufferBytes) {
        return value;
    }
    // Callbacks take precedence: when they exist the gram key is not read, even if get is null.
    if (valueOps_ != nullptr) {
        if (valueOps_->get != nullptr) {
            valueOps_->get(value, kTextBoxBufferBytes);
            value[kTextBoxBufferBytes - 1] = '\0';
        }
    } else if (descriptor_->key.area != -1) {
        GetGramText(*GetGramRequest(), value, kTextBoxBufferBytes);
    }
    return value;
}

void TTextBox::MoveCursor(int16_t delta)
{
    char* buffer = Buffer();
    if (buffer == nullptr) {
        return;
    }
    // Moving right from the end appends a single blank, whatever the delta, and only while there
    // is room: "abc" with capacity 10 becomes "abc " with the cursor at 4. Other moves stop at the
    // text's limits, so -5 from offset 1 gives 0.
    if (cursor_ >= textEnd_ && delta > 0) {
        if (Length() + 1 < Capacity()) {
            TypeChar(' ');
        }
    } else {
        cursor_ = buffer + std::clamp(GetCursorOffset() + delta, 0, Length());
    }
    cursor_ = std::clamp(cursor_, buffer, textEnd_);
    ReloadText();
}

void TTextBox::SetTextValue(const char* text)
{
    char* buffer = Buffer();
    if (text == nullptr || buffer == nullptr || Capacity() == 0) {
        return;
    }
    const size_t length = CutLocalTextLength(text, static_cast<size_t>(Capacity() - 1));
    // The move tolerates a source that overlaps the edit buffer.
    std::memmove(buffer, text, length);
    buffer[length] = '\0';
    textEnd_ = buffer + length;
    cursor_ = textEnd_;
}

char* TTextBox::PrepareDrawingText(const char* text)
{
    char* drawing = GetTextBoxSharedBuffers().drawing.data();
    const size_t length = CutLocalTextLength(text, kTextBoxBufferBytes - 1);
    std::memmove(drawing, text != nullptr ? text : "", length);
    drawing[length] = '\0';
    // Only the drawing copy is masked; the edit buffer keeps the real text.
    if (IsPassword()) {
        MaskTextBoxPassword(drawing);
    }
    return drawing;
}

void TTextBox::ForgetSharedText(char* shared) const
{
    // Call this only after the text has been copied out, since it clears the whole buffer. Boxes
    // without a password leave their text there.
    if (IsPassword() && shared != nullptr) {
        WipeTextBoxBytes(shared, kTextBoxBufferBytes);
    }
}
