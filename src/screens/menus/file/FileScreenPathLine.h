#pragma once
// The first file screen's path line: with the probe's file menu on the menu
// stack the FiberScope side fills it; otherwise the File side is asked for a
// status first (any status other than 0 and 13 leaves the line to the
// dialog's own text). Start-up installs both sides.

#include <cstddef>
#include <cstdint>

struct FileScreenPathSource {
    int32_t (*fileStatus)();
    // Each fills text (size bytes, terminated); 0 when it filled nothing.
    int32_t (*fileText)(char* text, size_t size);
    int32_t (*fiberScopeText)(char* text, size_t size);
};
// Null: the dialog shows its own text.
void SetFileScreenPathSource(const FileScreenPathSource* source);

// The path-line callback of the first file screen (colour index 0).
int32_t FillFileScreenPathLine(char* text, size_t size, uint16_t* colour);
