#pragma once
// The Korean keyboard's text box: jamo keys go through the Hangul composition
// automaton; the syllable being composed stands right after the cursor (in
// KS X 1001 code) until a move, a non-jamo character or the next syllable
// ends it.

#include "widgets/input/TextBoxKeyboard.h"

class TTextBoxKeyboardKor : public TTextBoxKeyboardMulti {
public:
    TTextBoxKeyboardKor(TextBoxDescriptor* descriptor, TWindow* owner, uint16_t displayOption,
                        uint16_t painterOption);

    // Empty; the shared composition engine started and reset.
    int32_t ClearContent() override;
    void Backspace() override;
    // A jamo (a code with a high byte) goes to the automaton.
    void TypeKey(uint16_t key) override;
    void TypeChar(char character) override;
    void MoveCursor(int16_t delta) override;
    int32_t IsComposing() override;

    uint16_t GetComposing() const { return composing_; }

private:
    // Removes the composing syllable after the cursor.
    void DropComposingSyllable();
    // Types the automaton's syllable in composition and puts the cursor
    // before it.
    void ShowComposingSyllable();
    void EndComposition();

    uint16_t composing_ = 0;
};
