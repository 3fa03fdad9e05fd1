#include "fileio/accessor/FileAccessorProxy.h"

#include "fileio/accessor/AccessorPath.h"
#include "fileio/accessor/MediaTable.h"

TFileAccessorProxy::TFileAccessorProxy(TFileListing* listing, TFileAccessorSettings* settings,
                                       TFileAccessor* const* accessors)
    : TFileAccessor(listing, settings), accessors_(accessors), current_(accessors[0])
{
    while (accessors_[accessorCount_] != nullptr) {
        accessors_[accessorCount_]->ShareRecords(listing, settings);
        ++accessorCount_;
    }
}

int32_t TFileAccessorProxy::SelectMediumAccessor(const char* path)
{
    if (GetMediaCount() == 0) {
        return kMediumLocal;
    }
    const int32_t medium = lumidoc::fileaccess::FindMediumOfPath(path != nullptr ? path : "");
    return GetMediaTable()[medium >= 0 ? medium : 0].number;
}

uint16_t TFileAccessorProxy::ListDirectory(const char* path)
{
    const int32_t number = SelectMediumAccessor(path);
    // A number without an accessor lists locally.
    current_.store(accessors_[number >= 0 && number < accessorCount_ ? number : 0]);
    return Current().ListDirectory(path);
}

uint16_t TFileAccessorProxy::CopyFileTo(const char* path, TFileAccessor* destination)
{
    return Current().CopyFileTo(path, destination);
}

uint16_t TFileAccessorProxy::MoveFileTo(const char* path, TFileAccessor* destination)
{
    return Current().MoveFileTo(path, destination);
}

uint16_t TFileAccessorProxy::RenamePath(const char* from, const char* to)
{
    return Current().RenamePath(from, to);
}

uint16_t TFileAccessorProxy::DeleteFile(const char* path)
{
    return Current().DeleteFile(path);
}

uint16_t TFileAccessorProxy::SetFileAttribute(const char* path, int32_t mode)
{
    return Current().SetFileAttribute(path, mode);
}

uint16_t TFileAccessorProxy::MakeDirectory(const char* path)
{
    return Current().MakeDirectory(path);
}

uint16_t TFileAccessorProxy::DeleteDirectory(const char* path)
{
    return Current().DeleteDirectory(path);
}

uint16_t TFileAccessorProxy::CopyDirectoryTo(const char* path, TFileAccessor* destination)
{
    return Current().CopyDirectoryTo(path, destination);
}

int32_t TFileAccessorProxy::CheckDirectory(const char* path, const char* mediumPath, TFileListing& draft)
{
    return Current().CheckDirectory(path, mediumPath, draft);
}

uint64_t TFileAccessorProxy::GetFreeSpace(const char* root)
{
    return Current().GetFreeSpace(root);
}

uint16_t TFileAccessorProxy::ReadDirectory(const char* pattern, TFileListing& draft)
{
    return Current().ReadDirectory(pattern, draft);
}

uint16_t TFileAccessorProxy::CountFiles(const char* path, int32_t depth, int32_t& count)
{
    return Current().CountFiles(path, depth, count);
}

uint16_t TFileAccessorProxy::CopyEntry(const char* name, TFileAccessor* destination, int32_t fullPath)
{
    return Current().CopyEntry(name, destination, fullPath);
}

uint16_t TFileAccessorProxy::CopyMarkedEntries(TFileAccessor* destination)
{
    return Current().CopyMarkedEntries(destination);
}

uint16_t TFileAccessorProxy::MoveEntry(const char* name, TFileAccessor* destination, int32_t fullPath)
{
    return Current().MoveEntry(name, destination, fullPath);
}

uint16_t TFileAccessorProxy::MoveMarkedEntries(TFileAccessor* destination)
{
    return Current().MoveMarkedEntries(destination);
}

uint16_t TFileAccessorProxy::RenameEntry(const char* name, const char* newName, int32_t fullPath)
{
    return Current().RenameEntry(name, newName, fullPath);
}

uint16_t TFileAccessorProxy::RenameListEntry(int32_t n, const char* newName)
{
    return Current().RenameListEntry(n, newName);
}

uint16_t TFileAccessorProxy::DeleteEntry(const char* name, int32_t fullPath)
{
    return Current().DeleteEntry(name, fullPath);
}

uint16_t TFileAccessorProxy::DeleteMarkedEntries()
{
    return Current().DeleteMarkedEntries();
}

uint16_t TFileAccessorProxy::SetEntryAttribute(const char* name, int32_t mode, int32_t fullPath)
{
    return Current().SetEntryAttribute(name, mode, fullPath);
}

uint16_t TFileAccessorProxy::SetListEntryAttribute(int32_t n, int32_t mode)
{
    return Current().SetListEntryAttribute(n, mode);
}

uint16_t TFileAccessorProxy::MakeDirectoryEntry(const char* name, int32_t fullPath)
{
    return Current().MakeDirectoryEntry(name, fullPath);
}

uint16_t TFileAccessorProxy::DeleteDirectoryEntry(const char* name, int32_t fullPath)
{
    return Current().DeleteDirectoryEntry(name, fullPath);
}

uint16_t TFileAccessorProxy::DeleteMarkedDirectories()
{
    return Current().DeleteMarkedDirectories();
}

uint16_t TFileAccessorProxy::CopyDirectoryEntry(const char* name, TFileAccessor* destination, int32_t fullPath)
{
    return Current().CopyDirectoryEntry(name, destination, fullPath);
}

uint16_t TFileAccessorProxy::CopyMarkedDirectories(TFileAccessor* destination)
{
    return Current().CopyMarkedDirectories(destination);
}

bool TFileAccessorProxy::Exists(const char* path)
{
    return Current().Exists(path);
}

bool TFileAccessorProxy::IsFile(const char* path)
{
    return Current().IsFile(path);
}

bool TFileAccessorProxy::IsDirectory(const char* path)
{
    return Current().IsDirectory(path);
}

uint16_t TFileAccessorProxy::OpenFile(const char* path, int32_t forWrite, int32_t append)
{
    return Current().OpenFile(path, forWrite, append);
}

uint16_t TFileAccessorProxy::CloseFile()
{
    return Current().CloseFile();
}

bool TFileAccessorProxy::IsEndOfFile()
{
    return Current().IsEndOfFile();
}

int32_t TFileAccessorProxy::Read(void* buffer, uint32_t length)
{
    return Current().Read(buffer, length);
}

uint16_t TFileAccessorProxy::ReadExact(void* buffer, uint32_t length, uint32_t& count)
{
    return Current().ReadExact(buffer, length, count);
}

int32_t TFileAccessorProxy::Write(const void* data, uint32_t length)
{
    return Current().Write(data, length);
}

uint16_t TFileAccessorProxy::WriteExact(const void* data, uint32_t length, uint32_t& count)
{
    return Current().WriteExact(data, length, count);
}

uint16_t TFileAccessorProxy::GetFileSize(const char* path, uint64_t& size)
{
    return Current().GetFileSize(path, size);
}

uint16_t TFileAccessorProxy::Seek(int64_t offset, int32_t origin)
{
    return Current().Seek(offset, origin);
}
