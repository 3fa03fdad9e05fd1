/*
 * Gathers writes in memory in front of a ReplacingFile and counts accepted and written bytes
 * separately. A record from BufferedFileOpen must end in exactly one call of BufferedFileClose,
 * which commits, or BufferedFileDiscard, which does not; both free it, so the pointer must not be
 * used afterwards.
 */
#include "report/picture/BufferedFile.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

bool WriteThroughBufferedFile(BufferedFile* file, const void* data, size_t length)
{
    if (!file->file.Write(data, length)) {
        return false;
    }
    file->written += static_cast<int64_t>(length);
    return true;
}

bool EmptyBufferedFileBuffer(BufferedFile* file)
{
    const uint32_t length = file->buffered;
    file->buffered = 0;
    return length == 0 || WriteThroughBufferedFile(file, file->buffer.get(), length);
}

} // namespace

BufferedFile* BufferedFileOpen(const char* path, const char* mode)
{
    if (path == nullptr || mode == nullptr || mode[0] != 'w') {
        return nullptr;
    }
    auto file = std::unique_ptr<BufferedFile>(new (std::nothrow) BufferedFile);
    if (!file) {
        return nullptr;
    }
    file->buffer.reset(new (std::nothrow) uint8_t[kBufferedFileCapacity]());
    // At most five characters are copied, so the zeroed sixth keeps the text terminated.
    std::strncpy(file->mode, mode, sizeof file->mode - 1);
    if (!file->buffer || !file->file.Open(path)) {
        return nullptr;
    }
    return file.release();
}

int64_t BufferedFileWrite(const void* data, size_t size, size_t count, BufferedFile* file)
{
    size_t length = 0;
    if (file == nullptr || __builtin_mul_overflow(size, count, &length) || length > INT64_MAX) {
        return -1;
    }
    // Strictly less, so the buffer never stays full: with 65000 bytes waiting, 535 more are stored
    // but 536 go to the file. Waiting bytes go out first to keep the order.
    if (file->buffered + length < file->capacity) {
        std::memcpy(file->buffer.get() + file->buffered, data, length);
        file->buffered += static_cast<uint32_t>(length);
    } else if (!EmptyBufferedFileBuffer(file) || !WriteThroughBufferedFile(file, data, length)) {
        return -1;
    }
    file->total += static_cast<int64_t>(length);
    return static_cast<int64_t>(length);
}

int BufferedFileFlush(BufferedFile* file)
{
    if (file == nullptr || file->file.Stream() == nullptr || !EmptyBufferedFileBuffer(file)) {
        return -1;
    }
    return std::fflush(file->file.Stream()) == 0 ? 0 : -1;
}

int BufferedFileClose(BufferedFile* file)
{
    if (file == nullptr) {
        return -1;
    }
    std::unique_ptr<BufferedFile> record(file);
    // Commit runs only after the last bytes went out; otherwise the record is destroyed
    // uncommitted.
    return EmptyBufferedFileBuffer(file) && file->file.Commit() ? 0 : -1;
}

void BufferedFileDiscard(BufferedFile* file)
{
    delete file; // the replacing file drops its scratch file
}
