#pragma once
// The callbacks of the full on-screen keyboards: which of the eight
// keyboards a keyboard switch shows (by the region code and the alternate
// flag), the language layout pop-ups, the Korean keyboard state, the key
// switches that follow the input state, and the action keys that forward to
// the selected keyboard. Menu task only; plain module state, no locks.

#include <cstdint>

// The keyboard index (0 to 7) for the region code and the alternate flag;
// stored and returned.
int32_t SelectKeyboardIndexForRegion();
// Key actions 17 and 18: clear the alternate flag, then enter or leave the
// primary mode of the selected keyboard.
void SwitchToPrimaryKeyboardOn();
void SwitchToPrimaryKeyboardOff();
// Key action 19: sets the alternate flag unless the region is "HE".
void SelectKeyboardVariantForRegion();
// Set and get callbacks of the four layout pop-ups; the set callback ends a
// conversion and selects the Latin (0) or native keyboard of the region.
void SetLanguageLayout(int32_t value);
int32_t GetLanguageLayout();
uint8_t SetKoreanKeyboardState(uint8_t state);
int32_t SelectKeyByInputState();
int32_t SelectKeyByLanguage();

// Action keys "<", ">", "BS", "Delete", "Resolve", "Commit", "Caps",
// "Jump To Num" and "Change Focus".
void KeyActionCursorLeft();
void KeyActionCursorRight();
void KeyActionBackspace();
void KeyActionDelete();
void KeyActionResolve();
void KeyActionCommit();
void KeyActionCaps();
void KeyActionJumpToNumbers();
void KeyActionChangeFocus();

// Module state, for the views that show it and for tests.
uint8_t GetAlternateKeyboardFlag();
int32_t GetKeyboardIndex();
uint8_t GetLanguageLayoutByte();
uint8_t GetLanguageLayoutGroup();
uint8_t GetKoreanKeyboardState();
// Everything back to 0.
void ResetKeyboardCallbackState();
