#pragma once
// Byte-stream readers of resources (the font store reads its files through
// one): an interface and the reader of one file.

#include <cstdint>
#include <cstdio>

namespace Resource {

// File attributes of StreamFileInfo.
inline constexpr uint32_t kStreamReadOnly = 0x01;
inline constexpr uint32_t kStreamDirectory = 0x10;
inline constexpr uint32_t kStreamNormal = 0x80;

struct StreamFileInfo {
    uint32_t attributes;
    int64_t lastWriteTime; // seconds since 1970
    int64_t size;
};

// Seek origins.
inline constexpr int32_t kStreamFromStart = 0;
inline constexpr int32_t kStreamFromCurrent = 1;
inline constexpr int32_t kStreamFromEnd = 2;

class iStreamReader {
public:
    iStreamReader() = default;
    iStreamReader(const iStreamReader&) = delete;
    iStreamReader& operator=(const iStreamReader&) = delete;
    virtual ~iStreamReader() = default;
    // 0, or 1 when the file cannot be opened for reading.
    virtual int32_t Open(const char* path) = 0;
    virtual void Close() = 0;
    // The bytes read.
    virtual int32_t Read(void* buffer, int32_t length) = 0;
    virtual int32_t Seek(int64_t offset, int32_t origin) = 0;
    virtual int32_t Skip(int64_t offset) = 0;
    // The last system error number of the reader's file input and output.
    virtual int32_t GetErrorNumber() = 0;
    // 0 with the record filled for the first file matching the name pattern
    // ("*" and "?" in its last component); -1 without a record or a match.
    virtual int32_t GetFileInfo(const char* pattern, StreamFileInfo* info) = 0;
};

class FileStreamReader : public iStreamReader {
public:
    FileStreamReader() = default;
    ~FileStreamReader() override;
    int32_t Open(const char* path) override;
    void Close() override;
    int32_t Read(void* buffer, int32_t length) override;
    int32_t Seek(int64_t offset, int32_t origin) override;
    int32_t Skip(int64_t offset) override;
    int32_t GetErrorNumber() override;
    int32_t GetFileInfo(const char* pattern, StreamFileInfo* info) override;

private:
    std::FILE* file_ = nullptr;
    int32_t errorNumber_ = 0;
};

} // namespace Resource
