#pragma once
// Small value tests and routines shared by the widget classes, the menu
// manager and the keyboards.

#include <cstdint>

// Control type codes.
int32_t IsControlType14To33(uint32_t type);
// 0 for the types 14..33 and 29, 35, 37, 42, 255; else 1.
int32_t IsPlainControlType(uint32_t type);

// The option flags of a control descriptor: its word 3.
uint32_t GetDescriptorFlags(const uint32_t* descriptor);

// The cell width of a font (0 for a font not registered); the cell height is
// the graph toolkit's GetFontHeight (gfx/toolkit/GTComponent.h).
int32_t GetFontWidth(int32_t font);
