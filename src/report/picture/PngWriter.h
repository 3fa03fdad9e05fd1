#pragma once
// PNG files of a picture (rows top row first): palette pictures of 8 bits
// per pixel and fewer as colour type 3, 24-bit pictures as colour type 2,
// zlib level 9, no interlace. Output goes through a 64 KB buffered file; a
// file is replaced only when it was written completely, and a failure keeps
// a file already at the path and returns -1.

#include <cstddef>
#include <cstdint>

struct BmpImageDesc;
struct png_struct_def;

// Called by the library after each row written (its row-written callback).
using PngRowWrittenFn = void (*)(png_struct_def* png, uint32_t row, int pass);

int WritePngFile(const BmpImageDesc* desc, const char* path, PngRowWrittenFn progress);
// The library's write hook: hands the bytes to the buffered file registered
// as the library's output.
void PngWriteData(png_struct_def* png, uint8_t* data, size_t length);
