#pragma once
// What the text boxes need of the full on-screen keyboards: the keyboard of
// the instrument's region, making a text box the keyboards' target, and the
// Hangul code conversion of the Korean keyboard. The keyboards themselves are
// not part of the program yet: no keyboard is chosen and no target is kept.

#include <cstdint>

class TView;
class TTextBox;

// The full keyboard serving the region and the alternate-keyboard flag; null
// while the program has no keyboards.
TView* SelectFullKeyboard();
// Makes the text box the target of each on-screen keyboard.
void AttachTextBoxToKeyboards(TTextBox* textBox);
// The double-byte KS X 1001 code of a Hangul syllable or compatibility
// letter, or 0 when it has none.
uint16_t HangulToKsCode(uint16_t unicode);
