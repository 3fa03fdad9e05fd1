#pragma once
// A counting sink that stores nothing: a writer that hands over a whole file
// image in one write lets it record where the image lies and how long it is,
// without creating a file.

#include "fileio/io/IFileInterface.h"

class CFileInterfaceMemory : public IFileInterface {
public:
    CFileInterfaceMemory() = default;
    virtual ~CFileInterfaceMemory() = default;

    // Forgets the last data and the total, whatever the path and mode; 0.
    int32_t Open(const char* path, const char* mode) override;
    int32_t Close() override { return 0; }
    // Reads nothing: 0.
    int32_t Read(void*, uint32_t) override { return 0; }
    // Records the data pointer and adds the length; returns the length.
    int32_t Write(const void* data, uint32_t length) override;
    int32_t Seek(int64_t, int32_t) override { return 1; }
    bool Exists(const char*) override { return false; }
    int64_t GetFileSize(const char*) override { return 0; }
    int64_t GetOpenFileSize() override { return 0; }
    // Forgets the last data and the total; 0.
    int32_t Abandon() override;
    int32_t GetFormatErrorCode() override;
    int32_t GetOpenErrorCode() override;
    int32_t GetWriteErrorCode() override;
    int32_t GetReadErrorCode() override;
    int32_t GetUnsupportedErrorCode() override;

    // The sum of the lengths written since construction or Open.
    int32_t GetTotalSize() const { return totalSize_; }
    // The data pointer of the most recent write; null after construction and Open.
    const void* GetLastData() const { return lastData_; }

private:
    const void* lastData_ = nullptr;
    int32_t totalSize_ = 0;
};
