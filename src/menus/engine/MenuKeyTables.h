#pragma once
// The instrument's two key tables (normal and alternate), indexed by key code
// 0 to 61. Codes whose hard-key object is not installed use the plain
// TEventKey entry, which does nothing.

#include "menus/engine/MenuManager.h"

const KeyTable& GetNormalKeyTable();
const KeyTable& GetAlternateKeyTable();
// The shared entry of a plain TEventKey with argument 0.
const KeyTableEntry& GetDefaultKeyEntry();
