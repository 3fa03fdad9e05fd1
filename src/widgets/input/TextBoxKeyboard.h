#pragma once
// The text boxes of the on-screen keyboards: they edit a text of their own
// and hand it to the target field at the end. TTextBoxKeyboard edits
// single-byte text; TTextBoxKeyboardMulti never splits a two-byte character
// of the display language's local code by typing, deleting or moving. No
// typing makes or breaks an icon escape "@@" of the message texts.

#include "widgets/controls/TextBox.h"

class TTextBoxKeyboard : public TTextBox {
public:
    TTextBoxKeyboard(TextBoxDescriptor* descriptor, TWindow* owner, uint16_t displayOption, uint16_t painterOption);

    // The box for any point (result untouched); inside it the cursor goes to
    // the character cell under x.
    TView* HitTest(int32_t x, int32_t y, HitResult* result) override;
    // Empty, in insert mode.
    int32_t ClearContent() override;
    void PaintText(const char* text, int32_t state) override;
    void Backspace() override;
    void TypeChar(char character) override;

    // 1 when no further byte fits.
    virtual int32_t IsFull();
    // Capacity minus the text length, at least 1.
    virtual int32_t GetRoom();
    virtual int32_t IsComposing();

    void ClearText();
    // The text from the cursor on moves to the start; the cursor to its end.
    void CutBeforeCursor();
    // The text before the cursor into the output of `size` bytes, terminated.
    void CopyBeforeCursor(char* output, size_t size) const;
    void ToggleInsertMode();
    void TypeText(const char* text);
    // Takes the other box's capacity (never more than this box's buffer),
    // text and password flag.
    void CopyFrom(const TTextBox& other);
    uint16_t GetPasswordFlag() const;

    uint16_t GetPainterOption() const { return painterOption_; }

protected:
    // The "@" rule of deleting the `removed` bytes before the cursor.
    bool JoinsIconEscape(int32_t removed) const;
    bool TypingJoinsIconEscape(char character) const;
    // Steps of +1 from the start that reach the column under x.
    void PlaceCursorAtColumn(int32_t x);

    uint16_t painterOption_;

private:
    uint32_t bufferBytes_; // the edit buffer's size, which CopyFrom never exceeds
};

class TTextBoxKeyboardMulti : public TTextBoxKeyboard {
public:
    TTextBoxKeyboardMulti(TextBoxDescriptor* descriptor, TWindow* owner, uint16_t displayOption,
                          uint16_t painterOption);

    int32_t ClearContent() override;
    // Nothing while half a character is in the buffer.
    void PaintText(const char* text, int32_t state) override;
    void Backspace() override;
    // A code with a high byte is typed as its two bytes when they fit.
    void TypeKey(uint16_t key) override;
    void TypeChar(char character) override;
    void MoveCursor(int16_t delta) override;
    // 1 when a two-byte character no longer fits.
    int32_t IsFull() override;

    // The Shift_JIS hiragana before (at the end) or at the cursor takes its
    // voiced or semi-voiced form; the cursor stands behind it.
    void ApplyVoicedMark();
    void ApplySemiVoicedMark();

    int32_t IsPartialChar() const { return partialChar_; }

protected:
    // True when the byte at the offset starts a two-byte character.
    bool IsLeadAt(int32_t offset) const;
    // Removes the two bytes before the cursor.
    void RemoveTwoBytesBeforeCursor();
    void TypeTwoBytes(uint16_t code);

    int32_t partialChar_ = 0;

private:
    void ApplyMark(uint16_t (*form)(uint16_t));
};

// Shift_JIS hiragana rules of the marks: the voiced and the semi-voiced form
// of a character, or the character unchanged.
uint16_t GetVoicedKanaForm(uint16_t code);
uint16_t GetSemiVoicedKanaForm(uint16_t code);
