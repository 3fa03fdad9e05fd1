#pragma once
// The texts of the file dialog: sizes for the space line and the list rows,
// access modes, the count of listed files and the colours of its text kinds.
// Every output is bounded by its size and terminated.

#include <cstddef>
#include <cstdint>

struct TFileEntry;

// "1.50KB (1,536Bytes)": the size scaled by 1024 with 2, 1 or 0 decimals and
// a unit letter, "B", then the grouped digits (none for 0 or a negative count).
void FormatFileSize(int64_t bytes, char* out, size_t size);
// The list row's size of a file entry: the same scaling of the low 32 bits
// without "B" and digits ("512", "1.50K", "12.3M"); "" for other kinds.
void FormatRowSizeText(uint32_t bytes, int32_t kind, char* out, size_t size);
// "r", "w" or "r/w" for a file; "" for other kinds and modes.
void FormatAccessMode(int32_t mode, int32_t kind, char* out, size_t size);
// The entries less those before the first file or folder that is not "..".
int32_t CountListedFiles(const TFileEntry* entries, int32_t count);

// Text kinds: 0 title, 1 path, 2 space, 3 count, 4 headers, 5 list
// background, 6 guide strip, 7 and 8 the cell texts.
uint32_t GetFileDialogTextColour(int32_t kind);
