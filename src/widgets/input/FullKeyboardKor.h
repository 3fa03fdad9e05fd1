#pragma once
// The Hangul keyboard: its text field composes jamo into syllables; the
// conversion state is 1 while a syllable is being composed. Menu task only.

#include "widgets/input/FullKeyboard.h"

class TFullKeyboardKor : public TFullKeyboard {
public:
    TFullKeyboardKor(DialogDescriptor* descriptor, KeyboardExtras* extras, TWindow* window);

    uint32_t HandleEvent(const UiEvent& event) override;
    void CursorLeft() override;
    void CursorRight() override;
    void BackSpace() override;
    // Composing: the syllable is committed.
    void Resolve() override;
    // Composing: Resolve; else the common Finish.
    int32_t Finish() override;
    // Deletes the syllable being composed.
    void EndConversion() override;
    int32_t IsConverting() override;

private:
    // Composing: the move commits the syllable when the engine holds one.
    void MoveWhileComposing(int16_t delta);
};
