/*
 * Adds syllable composition to the common keyboard, asking the text field at each query whether a
 * syllable is open. The base class handles an event first, so the exec check sees the field as the
 * key left it and sets the Korean keyboard state to 1 if a syllable is open. Resolving the
 * syllable, deleting it or moving the cursor sets the state back to 0.
 */
#include "widgets/input/FullKeyboardKor.h"

#include "widgets/input/KeyboardCallbacks.h"
#include "widgets/input/KoreanFepGlue.h"
#include "widgets/input/TextBoxKeyboard.h"

namespace {

// More backspaces than a syllable holds jamo.
constexpr int32_t kKoreanEndSteps = 8;

} // namespace

TFullKeyboardKor::TFullKeyboardKor(DialogDescriptor* descriptor, KeyboardExtras* extras, TWindow* window)
    : TFullKeyboard(descriptor, extras, true, window)
{
}

int32_t TFullKeyboardKor::IsConverting()
{
    TTextBoxKeyboard* const field = GetTextField();
    return field != nullptr && field->IsComposing() != 0 ? 1 : 0;
}

uint32_t TFullKeyboardKor::HandleEvent(const UiEvent& event)
{
    const uint32_t accepted = TFullKeyboard::HandleEvent(event);
    if (event.code == kUiEventExec && event.phase == 1 && IsConverting() != 0) {
        SetKoreanKeyboardState(1);
    }
    return accepted;
}

// Backspaces until the field stops composing; the step limit ends the loop if it does not.
void TFullKeyboardKor::EndConversion()
{
    TTextBoxKeyboard* const field = GetTextField();
    for (int32_t step = 0; field != nullptr && field->IsComposing() != 0 && step < kKoreanEndSteps; ++step) {
        field->Backspace();
    }
    SetKoreanKeyboardState(0);
}

void TFullKeyboardKor::BackSpace()
{
    TFullKeyboard::BackSpace();
    if (IsConverting() == 0) {
        SetKoreanKeyboardState(0);
    }
}

void TFullKeyboardKor::Resolve()
{
    if (FepIsComposing() != 0) {
        SetKoreanKeyboardState(0);
        TFullKeyboard::CursorRight();
    }
}

void TFullKeyboardKor::MoveWhileComposing(int16_t delta)
{
    // A field that composes while the engine holds nothing swallows the move.
    if (IsConverting() != 0) {
        if (FepIsComposing() == 0) {
            return;
        }
        SetKoreanKeyboardState(0);
    }
    if (delta < 0) {
        TFullKeyboard::CursorLeft();
    } else {
        TFullKeyboard::CursorRight();
    }
}

void TFullKeyboardKor::CursorLeft()
{
    MoveWhileComposing(-1);
}

void TFullKeyboardKor::CursorRight()
{
    MoveWhileComposing(1);
}

int32_t TFullKeyboardKor::Finish()
{
    // With a syllable open, Finish returns 0 without calling FinishEdit, so ending the edit takes
    // another Finish.
    if (IsConverting() != 0) {
        Resolve();
        return 0;
    }
    return FinishEdit();
}
