/*
 * Maps keyboard indexes to keyboard objects through a table that starts with the built-in ones and
 * can be changed slot by slot. Lookups read the installed table, while the constant table stays
 * unchanged as the source for restoring a slot.
 */
#include "widgets/FullKeyboards.h"


#include <array>
#include <cstddef>

namespace {

// The eight keyboards by index: primary, Japanese, primary, Korean, primary,
// Japanese, primary, alternate.
TFullKeyboard fullKeyboardPrimary0;
TFullKeyboardJp fullKeyboardJapanese1;
TFullKeyboard fullKeyboardPrimary2;
TFullKeyboardKor fullKeyboardKorean3;
TFullKeyboard fullKeyboardPrimary4;
TFullKeyboardJp fullKeyboardJapanese5;
TFullKeyboard fullKeyboardPrimary6;
TFullKeyboard fullKeyboardAlternate7;

constexpr std::array<TFullKeyboard*, kFullKeyboardCount> kBuiltInFullKeyboards = {
    &fullKeyboardPrimary0, &fullKeyboardJapanese1, &fullKeyboardPrimary2, &fullKeyboardKorean3,
    &fullKeyboardPrimary4, &fullKeyboardJapanese5, &fullKeyboardPrimary6, &fullKeyboardAlternate7};

std::array<TFullKeyboard*, kFullKeyboardCount> installedFullKeyboards = kBuiltInFullKeyboards;

} // namespace

TFullKeyboard* GetFullKeyboard(int32_t index)
{
    if (index < 0 || index >= kFullKeyboardCount) {
        return nullptr;
    }
    return installedFullKeyboards[static_cast<size_t>(index)];
}

void InstallFullKeyboard(int32_t index, TFullKeyboard* keyboard)
{
    if (index < 0 || index >= kFullKeyboardCount) {
        return;
    }
    // Only the pointer is stored and nothing is deleted here, so an installed keyboard must
    // outlive its stay in the slot. Replacing index 1 leaves index 5 on its own Japanese object.
    const auto slot = static_cast<size_t>(index);
    installedFullKeyboards[slot] = keyboard != nullptr ? keyboard : kBuiltInFullKeyboards[slot];
}

TView* SelectFullKeyboard()
{
    return nullptr;
}

void AttachTextBoxToKeyboards(TTextBox* /*textBox*/)
{
}
