#pragma once
// Byte-level access to one file for the readers and writers of the
// instrument's files. A caller constructs an implementation, hands it to the
// file object, which opens, reads or writes and closes through it. Failures
// are file-error codes (FileErrorCode.h). Paths are instrument paths
// ("C:\DATA\A.SOR").

#include <cstdint>

class IFileInterface {
public:
    // 0, or a file-error code. A mode beginning with 'w' never replaces an
    // existing file: the file is created new, or the result is 605.
    virtual int32_t Open(const char* path, const char* mode) = 0;
    // 0, or non-zero when the file could not be written out or closed.
    virtual int32_t Close() = 0;
    // Bytes read (fewer at the end of the file); -1 without an open file.
    virtual int32_t Read(void* buffer, uint32_t length) = 0;
    // Bytes written; -1 on failure.
    virtual int32_t Write(const void* data, uint32_t length) = 0;
    // 0 on success; origin as the run-time counts it (SEEK_SET, SEEK_CUR, SEEK_END).
    virtual int32_t Seek(int64_t offset, int32_t origin) = 0;
    // Work on a path, open or not.
    virtual bool Exists(const char* path) = 0;
    virtual int64_t GetFileSize(const char* path) = 0; // -1 when unknown
    // The size of the open file, asked of the file itself, so that a file put
    // in the path's place since the open does not count; -1 when unknown or
    // without an open file.
    virtual int64_t GetOpenFileSize() = 0;
    // Drops the open file (its unwritten data too) and removes the file when
    // this interface's last open created it: a failed write leaves nothing
    // behind. A file that existed before is never removed. 0, or non-zero
    // when the file could not be removed.
    virtual int32_t Abandon() = 0;
    // Called right after a failed operation: the code of the run-time's last
    // error number, or the operation's default (721, 700, 704, 702, 723).
    virtual int32_t GetFormatErrorCode() = 0;
    virtual int32_t GetOpenErrorCode() = 0;
    virtual int32_t GetWriteErrorCode() = 0;
    virtual int32_t GetReadErrorCode() = 0;
    virtual int32_t GetUnsupportedErrorCode() = 0;

protected:
    ~IFileInterface() = default;
};
