#pragma once
// What the text boxes and the keyboard callbacks need of the full on-screen
// keyboards: the keyboard of the instrument's region, making a text box the
// keyboards' target, the Hangul code conversion of the Korean keyboard, and
// the keyboard operations that the action keys forward to. The keyboard
// dialogs are not part of the program yet: SelectFullKeyboard gives no view,
// and the eight keyboard objects below do nothing until real keyboards are
// installed in their places.

#include <cstdint>

class TView;
class TTextBox;

// The operations of a full keyboard that the keyboard callbacks use, each on
// the keyboard's text box.
class TFullKeyboard {
public:
    virtual ~TFullKeyboard() = default;
    virtual void CursorLeft() {}
    virtual void CursorRight() {}
    virtual void Backspace() {}
    virtual void DeleteAtCursor() {}
    virtual void Resolve() {}
    virtual void Commit() {}
    virtual void ToggleCaps() {}
    virtual void JumpTo(int32_t /*code*/) {}
    virtual void SetFocusTarget(int32_t /*target*/) {}
    virtual void EnterPrimaryMode() {}
    virtual void LeavePrimaryMode() {}
    virtual void EndComposition() {}
    // 1 while a composition is open.
    virtual int32_t IsComposing() { return 0; }
};
class TFullKeyboardJp : public TFullKeyboard {};
class TFullKeyboardKor : public TFullKeyboard {};

inline constexpr int32_t kFullKeyboardCount = 8;
// The keyboard object of a keyboard index (0 to 7); null outside.
TFullKeyboard* GetFullKeyboard(int32_t index);
// Puts a keyboard in the place of an index (null restores the built-in one).
void InstallFullKeyboard(int32_t index, TFullKeyboard* keyboard);

// The full keyboard view serving the region and the alternate-keyboard flag;
// null while the program has no keyboard views.
TView* SelectFullKeyboard();
// Makes the text box the target of each on-screen keyboard.
void AttachTextBoxToKeyboards(TTextBox* textBox);
