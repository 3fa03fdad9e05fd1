#pragma once
// Transformations of the picture in a BmpImage context.

#include "report/picture/BmpImage.h"

#include <cstdint>

// Reverses the order of the rows in place.
int FlipBmpImageRows(BmpImage* image);
// Re-codes every pixel to 8, 16, 24 or 32 bits per pixel (from any depth):
// colours are scaled between 8 and 5 bits per component, an 8-bit index made
// from a colour packs red, green and blue in 2 bits each (bits 4-5, 2-3 and
// 0-1) with a palette to match. 0 at once when the depth is already that.
int ConvertBmpImageDepth(BmpImage* image, uint32_t bitsPerPixel);
// Shrinks the picture by taking every step-th pixel of every step-th row
// (steps |width| / newWidth and |height| / newHeight, at least 1); the new
// size must not exceed the old one.
int ScaleBmpImage(BmpImage* image, int32_t newWidth, int32_t newHeight);
// Prints the headers (and the palette for 8 bits and fewer) to standard output.
int DumpBmpImage(const BmpImage* image);
