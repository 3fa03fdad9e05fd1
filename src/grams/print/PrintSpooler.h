#pragma once
// Hands hard-copy pictures to the default CUPS destination: one run of "lp"
// with "--" before the host paths, started without a shell. A CUPS without a
// BMP filter refuses the pictures; they then go as PNG pages, converted in a
// private temporary folder that is removed afterwards.

#include <cstdint>
#include <string>
#include <vector>

// 0 when "lp" took the pages; 102 when it is missing, fails again with the
// PNG pages (no default printer) or does not end within 30 s.
int32_t SpoolPicturesToPrinter(const std::vector<std::string>& hostPaths);
