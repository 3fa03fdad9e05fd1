/*
 * Keeps the text box and the composition automaton in step. While composing_ is set, the
 * unfinished syllable lies in the buffer as two bytes after the cursor; a jamo or a deletion takes
 * it out, changes the automaton and types the new state back. composing_ must be 0 before typing
 * through the base class, whose virtual TypeChar call comes back to this class.
 */
#include "widgets/input/TextBoxKeyboardKor.h"

#include "widgets/input/HangulKsx1001.h"
#include "widgets/input/KoreanFepGlue.h"

TTextBoxKeyboardKor::TTextBoxKeyboardKor(TextBoxDescriptor* descriptor, TWindow* owner, uint16_t displayOption,
                                         uint16_t painterOption)
    : TTextBoxKeyboardMulti(descriptor, owner, displayOption, painterOption)
{
}

int32_t TTextBoxKeyboardKor::ClearContent()
{
    const int32_t result = TTextBoxKeyboardMulti::ClearContent();
    composing_ = 0;
    FepStart();
    return result;
}

void TTextBoxKeyboardKor::DropComposingSyllable()
{
    if (composing_ != 0 && GetCursorOffset() + 2 <= Length()) {
        // The cursor goes behind the syllable so that it can be deleted backwards: from 4 to 6,
        // and the removal brings it back to 4.
        cursor_ += 2;
        RemoveTwoBytesBeforeCursor();
    }
    composing_ = 0;
}

void TTextBoxKeyboardKor::ShowComposingSyllable()
{
    composing_ = 0;
    const uint32_t syllable = FepComposingSyllable();
    const uint16_t code = syllable != 0 ? HangulToKsx1001(static_cast<uint16_t>(syllable)) : 0;
    if (code == 0) {
        return;
    }
    const int32_t before = Length();
    TTextBoxKeyboardMulti::TypeKey(code);
    if (Length() == before + 2) {
        cursor_ -= 2;
        composing_ = code;
    } else {
        FepReset(); // no room to show it: the composition ends
    }
}

void TTextBoxKeyboardKor::EndComposition()
{
    FepReset();
    composing_ = 0;
}

void TTextBoxKeyboardKor::TypeKey(uint16_t key)
{
    if ((key >> 8) == 0) {
        TypeChar(static_cast<char>(key));
        return;
    }
    DropComposingSyllable();
    if (GetRoom() > 2 && FepInputKey(key) != 0 && FepHasCommitted() != 0) {
        const uint16_t committed = HangulToKsx1001(static_cast<uint16_t>(FepCommittedSyllable()));
        if (committed != 0) {
            TTextBoxKeyboardMulti::TypeKey(committed);
        }
    }
    // Runs after a refused key too: the automaton has not changed, so the syllable taken out above
    // is put back.
    ShowComposingSyllable();
}

void TTextBoxKeyboardKor::Backspace()
{
    if (composing_ != 0) {
        DropComposingSyllable();
        FepDeleteJamo();
        ShowComposingSyllable();
        return;
    }
    TTextBoxKeyboardMulti::Backspace();
    EndComposition();
}

void TTextBoxKeyboardKor::TypeChar(char character)
{
    if (composing_ != 0) {
        // A lone consonant refuses the character. A syllable with a vowel stays as text, and the
        // cursor steps over it before the character is typed.
        if (FepIsComposing() == 0) {
            return;
        }
        cursor_ += 2;
        EndComposition();
    }
    TTextBoxKeyboardMulti::TypeChar(character);
}

void TTextBoxKeyboardKor::MoveCursor(int16_t delta)
{
    TTextBoxKeyboardMulti::MoveCursor(delta);
    EndComposition();
}

int32_t TTextBoxKeyboardKor::IsComposing()
{
    return composing_ != 0 ? 1 : 0;
}
