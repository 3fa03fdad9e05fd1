#pragma once
// File access with a 65,536-byte cache in front of the run-time stream, for
// writers of many short records (CSV rows) and readers of many small chunks.
// Requests of a full cache or more bypass it. A file is opened for reading or
// for writing, never both; the cache cannot seek. Serves one file; a stream
// still open at destruction is closed without writing the cached bytes.

#include "fileio/io/RuntimeFileInterface.h"

#include <cstdint>

class CFileCacheInterface : public CRuntimeFileInterface {
public:
    static constexpr uint32_t kCacheCapacity = 65536;

    CFileCacheInterface() = default;
    virtual ~CFileCacheInterface() = default;

    int32_t Open(const char* path, const char* mode) override;
    // Writes the cached bytes, then closes. Without an open file: 1, recording 701.
    int32_t Close() override;
    // Without an open file: -1, recording 702.
    int32_t Read(void* buffer, uint32_t length) override;
    // A write that leaves the cache short of full is only cached; otherwise
    // the cache and then the data go to the stream. -1 on failure or without
    // an open file (recording 704).
    int32_t Write(const void* data, uint32_t length) override;
    // Always 1, recording 703.
    int32_t Seek(int64_t offset, int32_t origin) override;

private:
    struct FileCacheRecord {
        uint8_t buffer[kCacheCapacity];
        uint32_t writeFill;    // bytes waiting to be written
        uint32_t readPosition; // next byte handed out by a read
        uint32_t readFill;     // bytes of the buffer that hold file data
    };

    // Writes the waiting bytes; bytes the stream did not take stay cached.
    bool FlushCache();

    FileCacheRecord cache_{};
};
