#pragma once
// The instrument's two key tables (normal and alternate), indexed by key code
// 0 to 61: the toolkit's key objects and the UI frame's instrument keys;
// codes without a key object use the null key's entry, which does nothing.
// The screen declarations enter their key objects for codes 20 to 26, 40
// and 41 before the menu manager starts.

#include "menus/engine/MenuManager.h"

const KeyTable& GetNormalKeyTable();
const KeyTable& GetAlternateKeyTable();
// The shared entry of the null TEventKey with argument 0.
const KeyTableEntry& GetDefaultKeyEntry();
// Enters a screen's key object (a static entry) in the normal table for code
// 20 to 26, 40 or 41; false for any other code.
bool SetScreenKeyEntry(uint16_t code, const KeyTableEntry* entry);
