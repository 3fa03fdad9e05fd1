/*
 * Gathers short writes and serves short reads through one buffer, which both directions share with
 * separate counters. Reads empty the cache first, then either refill it or go straight to the
 * stream. Writes collect until the next one would fill the buffer, and Close sends out the
 * remainder, so written data is complete only after a Close that returned 0.
 */
#include "fileio/io/FileCacheInterface.h"

#include "fileio/io/FileErrorCode.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

int32_t CFileCacheInterface::Open(const char* path, const char* mode)
{
    // The counters restart before the open, so bytes of an earlier file can neither be handed out
    // nor written into this one.
    cache_.writeFill = 0;
    cache_.readPosition = 0;
    cache_.readFill = 0;
    const int32_t code = OpenStream(path, mode);
    lastError_ = code;
    return code;
}

int32_t CFileCacheInterface::Close()
{
    if (!HasStream(kFileErrorClose)) {
        return 1;
    }
    // The stream is closed even when the flush fails. The flush error is mapped first, before
    // closing can change errno, and it takes precedence over the close code.
    const int32_t code = FlushCache() ? 0 : MapErrnoToFileError(errno, kFileErrorClose);
    const int32_t closeCode = CloseStream();
    if (code == 0) {
        return closeCode;
    }
    lastError_ = code;
    return code;
}

int32_t CFileCacheInterface::Read(void* buffer, uint32_t length)
{
    if (!HasStream(kFileErrorRead)) {
        return -1;
    }
    auto* out = static_cast<uint8_t*>(buffer);
    const uint32_t available = cache_.readFill - cache_.readPosition;
    if (length <= available) {
        std::memcpy(out, cache_.buffer + cache_.readPosition, length);
        cache_.readPosition += length;
        return static_cast<int32_t>(length);
    }
    uint32_t done = 0;
    if (available > 0) {
        std::memcpy(out, cache_.buffer + cache_.readPosition, available);
        cache_.readPosition = 0;
        cache_.readFill = 0;
        done = available;
    }
    const uint32_t rest = length - done;
    // With 100 bytes cached, a request for 70,000 takes those 100 and reads the other 69,900
    // directly into the caller's buffer.
    if (rest >= kCacheCapacity) {
        done += static_cast<uint32_t>(std::fread(out + done, 1, rest, stream_.get()));
        return static_cast<int32_t>(done);
    }
    cache_.readFill = static_cast<uint32_t>(std::fread(cache_.buffer, 1, kCacheCapacity, stream_.get()));
    if (cache_.readFill < rest) {
        // End of the file: hand out what there is and leave the cache empty.
        std::memcpy(out + done, cache_.buffer, cache_.readFill);
        done += cache_.readFill;
        cache_.readPosition = 0;
        cache_.readFill = 0;
    } else {
        std::memcpy(out + done, cache_.buffer, rest);
        done += rest;
        cache_.readPosition = rest;
    }
    return static_cast<int32_t>(done);
}

int32_t CFileCacheInterface::Write(const void* data, uint32_t length)
{
    if (!HasStream(kFileErrorWrite)) {
        return -1;
    }
    // 64 bits, so that a huge length cannot wrap the sum into the cache.
    if (uint64_t{cache_.writeFill} + length < kCacheCapacity) {
        std::memcpy(cache_.buffer + cache_.writeFill, data, length);
        cache_.writeFill += length;
        return static_cast<int32_t>(length);
    }
    // The older cached bytes must reach the stream before the new data to keep the file in order.
    // With 65,000 bytes waiting, a write of 535 is still cached, but one of 536 comes here.
    if (!FlushCache()) {
        return -1;
    }
    if (std::fwrite(data, 1, length, stream_.get()) < length) {
        return -1;
    }
    return static_cast<int32_t>(length);
}

int32_t CFileCacheInterface::Seek(int64_t, int32_t)
{
    lastError_ = kFileErrorIrregularFormat;
    return 1;
}

bool CFileCacheInterface::FlushCache()
{
    if (cache_.writeFill == 0) {
        return true;
    }
    const size_t written = std::fwrite(cache_.buffer, 1, cache_.writeFill, stream_.get());
    if (written < cache_.writeFill) {
        // Keep only what the stream did not take, so that nothing is written twice.
        std::memmove(cache_.buffer, cache_.buffer + written, cache_.writeFill - written);
        cache_.writeFill -= static_cast<uint32_t>(written);
        return false;
    }
    cache_.writeFill = 0;
    return true;
}
