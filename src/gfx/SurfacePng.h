#pragma once
// Writes an 8-bit surface as a palette PNG (the LCD driver's current palette),
// for tests and screen checks without a host window.

#include <cstdint>
#include <string>

// 0, or -1 for a bit surface, a surface without pixels or a failed write.
int32_t WriteSurfacePng(int32_t id, const std::string& path);
