/*
 * Edits keyboard text in the buffer of the base text box, with cursor_ and textEnd_ pointing into
 * it. The single-byte box passes typing and deleting through the icon escape checks before it
 * calls TTextBox. The multi-byte box first finds out whether a character takes one or two bytes,
 * then runs the base step once or twice, with partialChar_ set in between to hold back painting.
 * The kana functions map character codes for the two marks, and ApplyMark writes the result over
 * the character in place.
 */
#include "widgets/input/TextBoxKeyboard.h"

#include "widgets/core/LocalTextBytes.h"
#include "widgets/core/WidgetRoutines.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr int32_t kKeyboardTextLeftInset = 16;
constexpr char kIconEscapeMark = '@';

// The k-, s- and t-row plain forms; each is followed by its voiced form.
constexpr uint16_t kKanaVoicedPlainForms[] = {0x82A9, 0x82AB, 0x82AD, 0x82AF, 0x82B1, 0x82B3, 0x82B5, 0x82B7,
                                              0x82B9, 0x82BB, 0x82BD, 0x82BF, 0x82C2, 0x82C4, 0x82C6};
// The h-row: plain, b-form and p-form follow each other from these.
constexpr uint16_t kKanaHRowPlainForms[] = {0x82CD, 0x82D0, 0x82D3, 0x82D6, 0x82D9};

} // namespace

// Relies on the code order of Shift_JIS, where the voiced form follows the plain one: 0x82A9 gives
// 0x82AA. In the h-row the p-form is accepted too, so 0x82CD and 0x82CF both give 0x82CE. A code
// that is already voiced comes back unchanged.
uint16_t GetVoicedKanaForm(uint16_t code)
{
    if (std::find(std::begin(kKanaVoicedPlainForms), std::end(kKanaVoicedPlainForms), code) !=
        std::end(kKanaVoicedPlainForms)) {
        return static_cast<uint16_t>(code + 1);
    }
    for (const uint16_t plain : kKanaHRowPlainForms) {
        if (code == plain || code == plain + 2) {
            return static_cast<uint16_t>(plain + 1);
        }
    }
    return code;
}

uint16_t GetSemiVoicedKanaForm(uint16_t code)
{
    for (const uint16_t plain : kKanaHRowPlainForms) {
        if (code == plain || code == plain + 1) {
            return static_cast<uint16_t>(plain + 2);
        }
    }
    return code;
}

TTextBoxKeyboard::TTextBoxKeyboard(TextBoxDescriptor* descriptor, TWindow* owner, uint16_t displayOption,
                                   uint16_t painterOption)
    : TTextBox(descriptor, owner, nullptr, displayOption, kTextBoxAlignDefault), painterOption_(painterOption),
      bufferBytes_(descriptor != nullptr ? std::min<uint32_t>(descriptor->capacity & 0xFFFF, kTextBoxBufferBytes)
                                         : 0)
{
}

void TTextBoxKeyboard::PlaceCursorAtColumn(int32_t x)
{
    WidgetRect rect{};
    const int32_t cell = GetFontWidth(0);
    if (GetScreenRect(&rect, nullptr) == 0 || cell <= 0) {
        return;
    }
    cursor_ = Buffer();
    // With cells 8 wide, a point 56 past the left edge is column (56 - 16) / 8 = 5. A point within
    // the inset gives 0 or less and leaves the cursor at the start.
    int32_t columns = (x - rect.left - kKeyboardTextLeftInset) / cell;
    while (columns > 0) {
        const int32_t before = GetCursorOffset();
        // MoveCursor is virtual, so a step may cover two bytes, which count as two columns. Column
        // 5 in two-byte text runs 5, 3, 1, -1 and ends at byte 6. A step that moves nothing ends
        // the loop.
        MoveCursor(1);
        const int32_t moved = GetCursorOffset() - before;
        if (moved <= 0) {
            break;
        }
        columns -= moved >= 2 ? 2 : 1;
    }
}

TView* TTextBoxKeyboard::HitTest(int32_t x, int32_t y, HitResult* /*result*/)
{
    WidgetRect rect{};
    if (Buffer() != nullptr && GetScreenRect(&rect, nullptr) != 0 && x >= rect.left && x <= rect.right &&
        y >= rect.top && y <= rect.bottom) {
        PlaceCursorAtColumn(x);
    }
    return this;
}

int32_t TTextBoxKeyboard::ClearContent()
{
    const int32_t result = TTextBox::ClearContent();
    insertMode_ = 1;
    return result;
}

bool TTextBoxKeyboard::JoinsIconEscape(int32_t removed) const
{
    // Needs a buffer, which the callers check. In "@a@b" with the cursor at offset 2 and one byte
    // to remove, before is 0 and both bytes are marks, so the deletion would join them.
    const char* buffer = Buffer();
    const int32_t before = GetCursorOffset() - removed - 1;
    return *cursor_ == kIconEscapeMark && before >= 0 && buffer[before] == kIconEscapeMark;
}

bool TTextBoxKeyboard::TypingJoinsIconEscape(char character) const
{
    return character == kIconEscapeMark &&
           (*cursor_ == kIconEscapeMark || (cursor_ > Buffer() && cursor_[-1] == kIconEscapeMark));
}

void TTextBoxKeyboard::Backspace()
{
    if (Buffer() == nullptr) {
        return;
    }
    if (cursor_ == Buffer() || cursor_ == textEnd_ - 1 || !JoinsIconEscape(1)) {
        TTextBox::Backspace();
    }
}

void TTextBoxKeyboard::TypeChar(char character)
{
    if (Buffer() != nullptr && !TypingJoinsIconEscape(character)) {
        TTextBox::TypeChar(character);
    }
}

int32_t TTextBoxKeyboard::IsFull()
{
    return GetRoom() < 2 ? 1 : 0;
}

int32_t TTextBoxKeyboard::GetRoom()
{
    // The floor of 1 stands for a full box: capacity 10 with 9 bytes of text gives 1, and so would
    // 10 bytes.
    return std::max(1, Capacity() - Length());
}

int32_t TTextBoxKeyboard::IsComposing()
{
    return 0;
}

void TTextBoxKeyboard::ClearText()
{
    char* buffer = Buffer();
    if (buffer != nullptr) {
        buffer[0] = '\0';
    }
    cursor_ = buffer;
    textEnd_ = buffer;
}

void TTextBoxKeyboard::CutBeforeCursor()
{
    char* buffer = Buffer();
    if (buffer == nullptr) {
        return;
    }
    const int32_t offset = GetCursorOffset();
    RemoveBytes(0, offset);
    cursor_ = textEnd_;
}

void TTextBoxKeyboard::CopyBeforeCursor(char* output, size_t size) const
{
    if (output == nullptr || size == 0) {
        return;
    }
    const size_t length = std::min(static_cast<size_t>(GetCursorOffset()), size - 1);
    if (length > 0) {
        std::memcpy(output, Buffer(), length);
    }
    output[length] = '\0';
}

void TTextBoxKeyboard::ToggleInsertMode()
{
    insertMode_ = insertMode_ == 1 ? 0 : 1;
}

void TTextBoxKeyboard::TypeText(const char* text)
{
    for (; text != nullptr && *text != '\0'; ++text) {
        TypeChar(*text);
    }
}

void TTextBoxKeyboard::CopyFrom(const TTextBox& other)
{
    const TextBoxDescriptor* source = other.GetDescriptor();
    if (descriptor_ == nullptr || source == nullptr) {
        return;
    }
    // Just the low half of the capacity word is replaced, and the new limit is in place before the
    // text is stored. A source of 200 with a buffer of 100 gives 100.
    const uint32_t capacity = std::min(source->capacity & 0xFFFF, bufferBytes_);
    descriptor_->capacity = (descriptor_->capacity & 0xFFFF0000u) | capacity;
    SetTextValue(other.GetText());
    descriptor_->password = source->password;
}

uint16_t TTextBoxKeyboard::GetPasswordFlag() const
{
    return descriptor_ != nullptr ? static_cast<uint16_t>(descriptor_->password) : 0;
}

TTextBoxKeyboardMulti::TTextBoxKeyboardMulti(TextBoxDescriptor* descriptor, TWindow* owner,
                                             uint16_t displayOption, uint16_t painterOption)
    : TTextBoxKeyboard(descriptor, owner, displayOption, painterOption)
{
}

int32_t TTextBoxKeyboardMulti::ClearContent()
{
    const int32_t result = TTextBoxKeyboard::ClearContent();
    partialChar_ = 0;
    return result;
}

void TTextBoxKeyboardMulti::PaintText(const char* text, int32_t state)
{
    if (partialChar_ != 1) {
        TTextBoxKeyboard::PaintText(text, state);
    }
}

bool TTextBoxKeyboardMulti::IsLeadAt(int32_t offset) const
{
    return offset >= 0 && Buffer() != nullptr &&
           IsLocalLeadAt(Buffer(), static_cast<size_t>(std::max(Length(), 0)), static_cast<size_t>(offset));
}

// Calls TTextBox directly, so neither the icon check nor the size test of Backspace runs again
// between the two bytes. partialChar_ goes back to 0 before the second step, after which the text
// is whole and may be painted.
void TTextBoxKeyboardMulti::RemoveTwoBytesBeforeCursor()
{
    partialChar_ = 1;
    TTextBox::Backspace();
    partialChar_ = 0;
    TTextBox::Backspace();
}

void TTextBoxKeyboardMulti::Backspace()
{
    if (Buffer() == nullptr || Length() == 0) {
        return;
    }
    const int32_t offset = GetCursorOffset();
    if (cursor_ == Buffer()) {
        if (IsLeadAt(0)) {
            RemoveTwoBytesBeforeCursor();
        } else {
            TTextBox::Backspace();
        }
        return;
    }
    const bool twoBytes = offset >= 2 && IsLeadAt(offset - 2);
    if (cursor_ == textEnd_ - 1 && !twoBytes) {
        TTextBox::Backspace();
        return;
    }
    // The check must look past the whole character: in "@", a two-byte character and "@b", the
    // cursor at offset 3 gives 3 - 2 - 1 = 0, so the deletion is refused.
    if (JoinsIconEscape(twoBytes ? 2 : 1)) {
        return;
    }
    if (twoBytes) {
        RemoveTwoBytesBeforeCursor();
    } else {
        TTextBox::Backspace();
    }
}

void TTextBoxKeyboardMulti::TypeTwoBytes(uint16_t code)
{
    partialChar_ = 1;
    TypeChar(static_cast<char>(code >> 8));
    partialChar_ = 0;
    TypeChar(static_cast<char>(code & 0xFF));
}

void TTextBoxKeyboardMulti::TypeKey(uint16_t key)
{
    if ((key >> 8) == 0) {
        TypeChar(static_cast<char>(key));
    } else if (GetRoom() > 2) {
        // With capacity 10 and length 7 the room is 3; inserting the first byte leaves 2, so the
        // second one does not meet the full-box test in TypeChar.
        TypeTwoBytes(key);
    }
}

void TTextBoxKeyboardMulti::TypeChar(char character)
{
    if (Buffer() == nullptr) {
        return;
    }
    if (GetRoom() <= 1) {
        const int32_t offset = GetCursorOffset();
        // In a full box, hit is the character at the cursor or, with the cursor at the end, the
        // last two bytes (length 8 gives 6). A two-byte character there refuses the byte, so that
        // it is not split.
        const int32_t hit = cursor_ < textEnd_ ? offset : Length() - 2;
        if (IsLeadAt(hit)) {
            return;
        }
    }
    TTextBoxKeyboard::TypeChar(character);
}

void TTextBoxKeyboardMulti::MoveCursor(int16_t delta)
{
    if (Buffer() == nullptr) {
        return;
    }
    partialChar_ = 1;
    TTextBox::MoveCursor(delta);
    const int32_t offset = GetCursorOffset();
    // When the first step stops inside a two-byte character, a second one with the same delta
    // takes the cursor past it. ReloadText waits until partialChar_ is 0, because PaintText draws
    // nothing before that.
    if (offset > 0 && IsLastCharSingleByte(cursor_, Buffer()) == 0) {
        TTextBox::MoveCursor(delta);
    }
    partialChar_ = 0;
    ReloadText();
}

int32_t TTextBoxKeyboardMulti::IsFull()
{
    return GetRoom() < 3 ? 1 : 0;
}

void TTextBoxKeyboardMulti::ApplyMark(uint16_t (*form)(uint16_t))
{
    char* buffer = Buffer();
    if (buffer == nullptr) {
        return;
    }
    const int32_t offset = GetCursorOffset();
    const int32_t start = cursor_ >= textEnd_ ? offset - 2 : offset;
    if (!IsLeadAt(start)) {
        return;
    }
    const auto code = static_cast<uint16_t>(static_cast<uint8_t>(buffer[start]) << 8 |
                                            static_cast<uint8_t>(buffer[start + 1]));
    const uint16_t marked = form(code);
    // Both forms take two bytes, so the length and textEnd_ stay valid. At the end of the text the
    // cursor returns to the same place, and a further mark acts on the same character: 0x82CD
    // becomes 0x82CE when voiced, then 0x82CF when semi-voiced.
    buffer[start] = static_cast<char>(marked >> 8);
    buffer[start + 1] = static_cast<char>(marked & 0xFF);
    cursor_ = buffer + start + 2;
    ReloadText();
}

void TTextBoxKeyboardMulti::ApplyVoicedMark()
{
    ApplyMark(GetVoicedKanaForm);
}

void TTextBoxKeyboardMulti::ApplySemiVoicedMark()
{
    ApplyMark(GetSemiVoicedKanaForm);
}
