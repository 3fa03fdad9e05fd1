#pragma once
// The error dialog's two pictures for the communication error of language 8
// (296 x 98): a link broken between two ports, in the light look and, for
// colour setting 3, in the dark one. Drawn by the program itself.

#include <cstdint>

class cWMWindow;

inline constexpr int32_t kErrorPictureWidth = 296;
inline constexpr int32_t kErrorPictureHeight = 98;
inline constexpr int32_t kErrorPictureCount = 2;

// Draws picture `index` (0 or 1; others draw nothing) with its top-left
// corner at (left, top).
void DrawErrorDialogPicture(cWMWindow* window, int32_t index, int32_t left, int32_t top);
