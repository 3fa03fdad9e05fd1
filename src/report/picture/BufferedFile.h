#pragma once
// A write-buffered file: small writes gather in a 64 KB buffer, and a write
// that does not fit goes to the file directly, so that a library's many small
// writes become few large ones. The file replaces the one at the path only
// when it is closed after every byte was written; until then, and after any
// failure, a file already at the path stays as it was.

#include "platform/util/ReplacingFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>

constexpr uint32_t kBufferedFileCapacity = 65536;

struct BufferedFile {
    std::unique_ptr<uint8_t[]> buffer;
    uint32_t capacity = kBufferedFileCapacity;
    uint32_t buffered = 0; // bytes waiting in the buffer
    char mode[6] = {};
    lumidoc::util::ReplacingFile file;
    int64_t written = 0; // bytes written to the file so far
    int64_t total = 0;   // bytes accepted so far
};

// Opens a file for writing (a mode beginning with "w"); null when the mode is
// another or the file cannot be made.
BufferedFile* BufferedFileOpen(const char* path, const char* mode);
// Takes size x count bytes; their number, or -1 when a write to the file was short.
int64_t BufferedFileWrite(const void* data, size_t size, size_t count, BufferedFile* file);
// Writes the buffered bytes and flushes the stream; -1 when that failed.
int BufferedFileFlush(BufferedFile* file);
// Writes the buffered bytes and puts the file in place; -1 when anything
// failed (the old file then stays). The record is freed either way.
int BufferedFileClose(BufferedFile* file);
// Drops what was written and frees the record; the old file stays.
void BufferedFileDiscard(BufferedFile* file);
