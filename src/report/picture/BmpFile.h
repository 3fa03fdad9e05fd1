#pragma once
// Windows BMP files of the picture codec: a 14-byte file header, the 40-byte
// info header, a palette for 8 bits per pixel and fewer, then the pixel rows
// bottom-up, all little-endian and uncompressed. Paths are instrument paths
// ("C:\IMAGE\IMAGE001.BMP") or host paths.

#include "report/picture/BmpImage.h"

#include <cstdint>
#include <string>

// Reads a BMP file into a context that holds no pixels yet. Refuses anything
// but an uncompressed file with the 40-byte info header, one plane, a depth
// of 1, 2, 4, 8, 16, 24 or 32, a width of 1 to kBmpMaxSide and a height of
// 1 to kBmpMaxSide rows either way, whose pixel data is all there. The rows
// stay in file order; the height is made positive.
int ReadBmpFile(BmpImage* image, const char* path);
// Why ReadBmpFile refuses the file, in words for the user ("it is not a BMP
// picture", "compressed BMP pictures are not supported", "it is truncated
// ..."); "" when the file reads.
std::string DescribeUnreadableBmpFile(const char* path);
// Writes the context's rows (bottom-up) as a BMP file at 3780 pixels per
// metre. The file is replaced only when every byte was written; a failure
// keeps a file already at the path.
int WriteBmpFile(BmpImage* image, const char* path);
// 0 when the file opens, has at least 14 bytes and begins with "BM".
int IsBmpFile(const char* path);
// Header bytes by depth: 62 (1 bit), 70 (2), 118 (4), 1078 (8), else 54.
uint32_t GetBmpHeaderSize(const BmpImage* image);
// Header bytes plus the padded rows.
int64_t GetBmpFileSize(const BmpImage* image);
