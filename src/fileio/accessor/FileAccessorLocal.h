#pragma once
// The accessor of local media: the file-system operations of TFileAccessor
// over the platform layer. Paths are instrument paths mapped to the host by
// the platform's path mapping (a name missing in the exact case is found
// without regard to case).
//
// Directory trees are counted, deleted and copied to a depth of 10 levels and
// never through a symbolic link: a link is removed itself and left out of
// copies. Files written without append replace an existing file only when
// the whole new file was written (the old one survives any failure); a file
// marked read-only refuses to be replaced.

#include "fileio/accessor/FileAccessor.h"
#include "platform/util/ReplacingFile.h"

#include <cstdio>
#include <string>

class TFileAccessorLocal : public TFileAccessor {
public:
    TFileAccessorLocal() = default;
    TFileAccessorLocal(TFileListing* listing, TFileAccessorSettings* settings);
    ~TFileAccessorLocal() override;

    uint16_t CopyFileTo(const char* path, TFileAccessor* destination) override;
    uint16_t MoveFileTo(const char* path, TFileAccessor* destination) override;
    uint16_t RenamePath(const char* from, const char* to) override;
    uint16_t DeleteFile(const char* path) override;
    // Mode 0 makes the file read-only (every write bit cleared); any other
    // mode makes it writable for its owner. 12 for anything but a regular file.
    uint16_t SetFileAttribute(const char* path, int32_t mode) override;
    uint16_t MakeDirectory(const char* path) override;
    uint16_t DeleteDirectory(const char* path) override;
    uint16_t CopyDirectoryTo(const char* path, TFileAccessor* destination) override;
    int32_t CheckDirectory(const char* path, const char* mediumPath, TFileListing& draft) override;
    uint64_t GetFreeSpace(const char* root) override;
    uint16_t ReadDirectory(const char* pattern, TFileListing& draft) override;
    uint16_t CountFiles(const char* path, int32_t depth, int32_t& count) override;

    bool Exists(const char* path) override;
    bool IsFile(const char* path) override;
    bool IsDirectory(const char* path) override;
    uint16_t OpenFile(const char* path, int32_t forWrite, int32_t append) override;
    // 0; for a file written without append, 11 (device full) or 7 when the
    // new file could not be put in place.
    uint16_t CloseFile() override;
    bool IsEndOfFile() override;
    int32_t Read(void* buffer, uint32_t length) override;
    uint16_t ReadExact(void* buffer, uint32_t length, uint32_t& count) override;
    int32_t Write(const void* data, uint32_t length) override;
    uint16_t WriteExact(const void* data, uint32_t length, uint32_t& count) override;
    uint16_t GetFileSize(const char* path, uint64_t& size) override;
    uint16_t Seek(int64_t offset, int32_t origin) override;

private:
    std::FILE* OpenStream() const;
    uint16_t RemoveHostFile(const std::string& hostPath);
    uint16_t RemoveEmptyDirectory(const std::string& hostPath);
    uint16_t DeleteDirectoryTree(const std::string& hostPath, int32_t depth);
    uint16_t CountHostFiles(const std::string& hostPath, int32_t depth, int32_t& count);
    uint16_t CopyDirectoryTree(const std::string& hostPath, const char* name, TFileAccessor* destination,
                               int32_t depth);
    // Copies one host file into the destination's current directory under `name`.
    uint16_t CopyHostFile(const std::string& hostPath, const char* name, TFileAccessor* destination);
    bool MakeEntry(const std::string& hostFolder, const std::string& name, const char* upperFilter,
                   TFileListing& draft) const;

    // The open file: read or appended through `file_`, or written whole
    // through `replacement_`.
    std::FILE* file_ = nullptr;
    lumidoc::util::ReplacingFile replacement_;
    bool writing_ = false;
    bool writeFailed_ = false;
    int writeErrno_ = 0;
};
