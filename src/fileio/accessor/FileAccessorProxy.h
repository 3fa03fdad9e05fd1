#pragma once
// The accessor users hold: lists through the local or the network accessor
// according to the medium of the path, and forwards every other operation to
// the accessor it picked last. The proxy and its accessors share one listing
// and one settings record.

#include "fileio/accessor/FileAccessor.h"

#include <atomic>

class TFileAccessorProxy : public TFileAccessor {
public:
    // `accessors` is a null-terminated table: [0] local, [1] network. Each
    // accessor of the table is handed the listing and the settings.
    TFileAccessorProxy(TFileListing* listing, TFileAccessorSettings* settings, TFileAccessor* const* accessors);

    // The accessor number of the medium whose root path is the longest
    // prefix of the path; entry 0's number when none is.
    static int32_t SelectMediumAccessor(const char* path);

    uint16_t ListDirectory(const char* path) override;

    uint16_t CopyFileTo(const char* path, TFileAccessor* destination) override;
    uint16_t MoveFileTo(const char* path, TFileAccessor* destination) override;
    uint16_t RenamePath(const char* from, const char* to) override;
    uint16_t DeleteFile(const char* path) override;
    uint16_t SetFileAttribute(const char* path, int32_t mode) override;
    uint16_t MakeDirectory(const char* path) override;
    uint16_t DeleteDirectory(const char* path) override;
    uint16_t CopyDirectoryTo(const char* path, TFileAccessor* destination) override;
    int32_t CheckDirectory(const char* path, const char* mediumPath, TFileListing& draft) override;
    uint64_t GetFreeSpace(const char* root) override;
    uint16_t ReadDirectory(const char* pattern, TFileListing& draft) override;
    uint16_t CountFiles(const char* path, int32_t depth, int32_t& count) override;
    uint16_t CopyEntry(const char* name, TFileAccessor* destination, int32_t fullPath) override;
    uint16_t CopyMarkedEntries(TFileAccessor* destination) override;
    uint16_t MoveEntry(const char* name, TFileAccessor* destination, int32_t fullPath) override;
    uint16_t MoveMarkedEntries(TFileAccessor* destination) override;
    uint16_t RenameEntry(const char* name, const char* newName, int32_t fullPath) override;
    uint16_t RenameListEntry(int32_t n, const char* newName) override;
    uint16_t DeleteEntry(const char* name, int32_t fullPath) override;
    uint16_t DeleteMarkedEntries() override;
    uint16_t SetEntryAttribute(const char* name, int32_t mode, int32_t fullPath) override;
    uint16_t SetListEntryAttribute(int32_t n, int32_t mode) override;
    uint16_t MakeDirectoryEntry(const char* name, int32_t fullPath) override;
    uint16_t DeleteDirectoryEntry(const char* name, int32_t fullPath) override;
    uint16_t DeleteMarkedDirectories() override;
    uint16_t CopyDirectoryEntry(const char* name, TFileAccessor* destination, int32_t fullPath) override;
    uint16_t CopyMarkedDirectories(TFileAccessor* destination) override;
    bool Exists(const char* path) override;
    bool IsFile(const char* path) override;
    bool IsDirectory(const char* path) override;
    uint16_t OpenFile(const char* path, int32_t forWrite, int32_t append) override;
    uint16_t CloseFile() override;
    bool IsEndOfFile() override;
    int32_t Read(void* buffer, uint32_t length) override;
    uint16_t ReadExact(void* buffer, uint32_t length, uint32_t& count) override;
    int32_t Write(const void* data, uint32_t length) override;
    uint16_t WriteExact(const void* data, uint32_t length, uint32_t& count) override;
    uint16_t GetFileSize(const char* path, uint64_t& size) override;
    uint16_t Seek(int64_t offset, int32_t origin) override;

private:
    TFileAccessor& Current() const { return *current_.load(); }

    TFileAccessor* const* accessors_;
    int32_t accessorCount_ = 0;
    // Read by the settings areas' file question on other tasks.
    std::atomic<TFileAccessor*> current_;
};
