/*
 * Holds the small state behind the keyboard switches and forwards the action keys to the keyboard
 * that is selected at the moment of the call. The switch callbacks change the alternate flag, but
 * the keyboard index follows it only when SelectKeyboardIndexForRegion runs again. Actions that
 * need the keyboard do nothing to it when none is selected, while the flags kept here change
 * regardless.
 */
#include "widgets/input/KeyboardCallbacks.h"

#include "platform/messages/CodePageConverter.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/input/FullKeyboard.h"

#include <cstring>

namespace {

constexpr int32_t kKeyboardJumpToNumbersCode = 56;

struct KeyboardCallbackState {
    uint8_t alternate = 0;
    int32_t index = 0;
    uint8_t layoutByte = 0;
    uint8_t layoutGroup = 0;
    uint16_t layoutValue = 0;
    uint8_t koreanState = 0;
    uint8_t focusToggle = 0;
};
KeyboardCallbackState keyboardCallbackState;

bool KeyboardRegionIs(const char* region, const char* code)
{
    return std::strcmp(region, code) == 0;
}

// Looks the keyboard up on each call and keeps no pointer, so a switch between two key presses is
// followed. It fits only operations without arguments or result.
void ForwardToSelectedKeyboard(void (TFullKeyboard::*operation)())
{
    if (TFullKeyboard* keyboard = SelectFullKeyboard(); keyboard != nullptr) {
        (keyboard->*operation)();
    }
}

} // namespace

int32_t SelectKeyboardIndexForRegion()
{
    const char* const region = GetWidgetRegionCode();
    // Pair 0 also serves the regions not named below.
    int32_t pair = 0;
    if (KeyboardRegionIs(region, "HK")) {
        pair = 1;
    } else if (KeyboardRegionIs(region, "HC") || KeyboardRegionIs(region, "HM")) {
        pair = 2;
    } else if (KeyboardRegionIs(region, "HR")) {
        pair = 3;
    }
    // Each region pair has two neighbouring keyboards: "HC" is pair 2, giving index 4, or 5 with
    // the alternate flag set.
    keyboardCallbackState.index = 2 * pair + (keyboardCallbackState.alternate != 0 ? 1 : 0);
    return keyboardCallbackState.index;
}

void SwitchToPrimaryKeyboardOn()
{
    keyboardCallbackState.alternate = 0;
    ForwardToSelectedKeyboard(&TFullKeyboard::EnterSymbols);
}

void SwitchToPrimaryKeyboardOff()
{
    keyboardCallbackState.alternate = 0;
    ForwardToSelectedKeyboard(&TFullKeyboard::LeaveSymbols);
}

void SelectKeyboardVariantForRegion()
{
    if (!KeyboardRegionIs(GetWidgetRegionCode(), "HE")) {
        keyboardCallbackState.alternate = 1;
    }
}

void SetLanguageLayout(int32_t value)
{
    // Runs before the flag changes, so the conversion ends on the keyboard that was selected until
    // now.
    ForwardToSelectedKeyboard(&TFullKeyboard::EndConversion);
    // Region "HE" stays on its primary keyboard, yet the layout byte below still records the
    // chosen value.
    keyboardCallbackState.alternate = value != 0 && !KeyboardRegionIs(GetWidgetRegionCode(), "HE") ? 1 : 0;
    uint8_t group = 0;
    switch (lumidoc::messages::GetCodePageLanguage()) {
    case 7: group = 1; break;
    case 8: group = 2; break;
    case 9: group = 3; break;
    default: break;
    }
    keyboardCallbackState.layoutGroup = group;
    // Combines group and choice: language 8 with a nonzero value gives 2 * 2 + 1 = 5.
    keyboardCallbackState.layoutByte = static_cast<uint8_t>(2 * group + (value != 0 ? 1 : 0));
    keyboardCallbackState.layoutValue = static_cast<uint16_t>(value);
}

int32_t GetLanguageLayout()
{
    // Undoes the packing of SetLanguageLayout, so 5 with group 2 gives 1. Byte and group must
    // therefore be stored together.
    return keyboardCallbackState.layoutByte - 2 * keyboardCallbackState.layoutGroup;
}

uint8_t SetKoreanKeyboardState(uint8_t state)
{
    keyboardCallbackState.koreanState = state;
    return state;
}

int32_t SelectKeyByInputState()
{
    TFullKeyboard* const keyboard = SelectFullKeyboard();
    // Without a selected keyboard the answer is 0, the same as when nothing is being converted.
    return keyboard != nullptr && keyboard->IsConverting() == 1 ? 1 : 0;
}

int32_t SelectKeyByLanguage()
{
    switch (lumidoc::messages::GetCodePageLanguage()) {
    case 0:
    case 7:
    case 8:
    case 9: return SelectKeyByInputState();
    // Other languages get 1 whatever the input state is.
    default: return 1;
    }
}

void KeyActionCursorLeft()
{
    ForwardToSelectedKeyboard(&TFullKeyboard::CursorLeft);
}

void KeyActionCursorRight()
{
    ForwardToSelectedKeyboard(&TFullKeyboard::CursorRight);
}

void KeyActionBackspace()
{
    ForwardToSelectedKeyboard(&TFullKeyboard::BackSpace);
}

void KeyActionDelete()
{
    ForwardToSelectedKeyboard(&TFullKeyboard::DeleteChar);
}

void KeyActionResolve()
{
    ForwardToSelectedKeyboard(&TFullKeyboard::Resolve);
}

void KeyActionCommit()
{
    if (TFullKeyboard* keyboard = SelectFullKeyboard(); keyboard != nullptr) {
        keyboard->Finish();
    }
}

void KeyActionCaps()
{
    ForwardToSelectedKeyboard(&TFullKeyboard::ToggleCase);
}

void KeyActionJumpToNumbers()
{
    if (TFullKeyboard* keyboard = SelectFullKeyboard(); keyboard != nullptr) {
        keyboard->JumpToKey(kKeyboardJumpToNumbersCode);
    }
}

void KeyActionChangeFocus()
{
    if (TFullKeyboard* keyboard = SelectFullKeyboard(); keyboard != nullptr) {
        // Passes the toggle as it stood before this press: after a reset the first press sends 0
        // and the second sends 1.
        keyboard->SetKeysTakeArrows(keyboardCallbackState.focusToggle);
    }
    // Flips even when no keyboard took the value, so the next press sends the other one.
    keyboardCallbackState.focusToggle = keyboardCallbackState.focusToggle != 1 ? 1 : 0;
}

uint8_t GetAlternateKeyboardFlag()
{
    return keyboardCallbackState.alternate;
}

int32_t GetKeyboardIndex()
{
    return keyboardCallbackState.index;
}

uint8_t GetLanguageLayoutByte()
{
    return keyboardCallbackState.layoutByte;
}

uint8_t GetLanguageLayoutGroup()
{
    return keyboardCallbackState.layoutGroup;
}

uint8_t GetKoreanKeyboardState()
{
    return keyboardCallbackState.koreanState;
}

void ResetKeyboardCallbackState()
{
    // Clears the focus toggle too, so the next focus change starts with 0 again.
    keyboardCallbackState = KeyboardCallbackState{};
}
