#pragma once
// The accessor of network media: it answers every
// file-system operation with a fixed value and does nothing. No medium of
// the media table selects it on this system.

#include "fileio/accessor/FileAccessor.h"

class TFileAccessorFTP : public TFileAccessor {
public:
    TFileAccessorFTP() = default;
    TFileAccessorFTP(TFileListing* listing, TFileAccessorSettings* settings) : TFileAccessor(listing, settings) {}

    uint16_t CopyFileTo(const char*, TFileAccessor*) override { return kAccessorOk; }
    uint16_t MoveFileTo(const char*, TFileAccessor*) override { return kAccessorOk; }
    uint16_t RenamePath(const char*, const char*) override { return kAccessorOk; }
    uint16_t DeleteFile(const char*) override { return kAccessorOk; }
    uint16_t SetFileAttribute(const char*, int32_t) override { return kAccessorOk; }
    uint16_t MakeDirectory(const char*) override { return kAccessorOk; }
    uint16_t DeleteDirectory(const char*) override { return kAccessorOk; }
    uint16_t CopyDirectoryTo(const char*, TFileAccessor*) override { return kAccessorOk; }
    int32_t CheckDirectory(const char*, const char*, TFileListing&) override { return 1; }
    uint64_t GetFreeSpace(const char*) override { return 0; }
    uint16_t ReadDirectory(const char*, TFileListing&) override { return kAccessorOk; }
    uint16_t CountFiles(const char*, int32_t, int32_t&) override { return kAccessorOk; }

    bool Exists(const char*) override { return true; }
    bool IsFile(const char*) override { return true; }
    bool IsDirectory(const char*) override { return true; }
    uint16_t OpenFile(const char*, int32_t, int32_t) override { return kAccessorOk; }
    uint16_t CloseFile() override { return kAccessorOk; }
    bool IsEndOfFile() override { return true; }
    int32_t Read(void*, uint32_t) override { return 0; }
    uint16_t ReadExact(void*, uint32_t, uint32_t&) override { return kAccessorOk; }
    int32_t Write(const void*, uint32_t) override { return 0; }
    uint16_t WriteExact(const void*, uint32_t, uint32_t&) override { return kAccessorOk; }
    uint16_t GetFileSize(const char*, uint64_t&) override { return kAccessorOk; }
    uint16_t Seek(int64_t, int32_t) override { return kAccessorOk; }
};
