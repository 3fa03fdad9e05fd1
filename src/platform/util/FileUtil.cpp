#include "platform/util/FileUtil.h"

#include "platform/os/HostPath.h"
#include "platform/os/Os.h"
#include "platform/util/DirScan.h"
#include "platform/util/ReplacingFile.h"

#include <cstring>

namespace lumidoc::util {

bool HostPathOf(const char* instrumentPath, std::string& hostPath)
{
    std::string mapped;
    if (instrumentPath == nullptr || instrumentPath[0] == '\0' || !os::ToHostPath(instrumentPath, mapped)) {
        return false;
    }
    hostPath = os::ResolveCaseInsensitive(mapped);
    return true;
}

FilePtr OpenFile(const char* path, const char* mode)
{
    std::string hostPath;
    if (!HostPathOf(path, hostPath)) {
        return nullptr;
    }
    return FilePtr(std::fopen(hostPath.c_str(), mode));
}

FilePtr OpenRegularFile(const char* path)
{
    std::string hostPath;
    if (!HostPathOf(path, hostPath)) {
        return nullptr;
    }
    return FilePtr(os::OpenRegularFileForReading(hostPath));
}

bool CloseFile(FilePtr file)
{
    if (!file) {
        return false;
    }
    const bool failed = std::ferror(file.get()) != 0;
    return std::fclose(file.release()) == 0 && !failed;
}

int MakeDirectory(const char* path)
{
    std::string hostPath;
    return HostPathOf(path, hostPath) && os::MakeDirectory(hostPath) == 0 ? 0 : -1;
}

int RemoveFile(const char* path)
{
    std::string hostPath;
    return HostPathOf(path, hostPath) && os::RemoveFile(hostPath) == 0 ? 0 : -1;
}

int RenameFile(const char* from, const char* to)
{
    std::string hostFrom;
    std::string hostTo;
    return HostPathOf(from, hostFrom) && HostPathOf(to, hostTo) && os::RenamePath(hostFrom, hostTo) == 0 ? 0 : -1;
}

int RemoveDirectory(const char* path)
{
    std::string hostPath;
    return HostPathOf(path, hostPath) && os::RemoveDirectory(hostPath) == 0 ? 0 : -1;
}

int SetFileTimes(const char* path, int64_t accessedSeconds, int64_t modifiedSeconds)
{
    std::string hostPath;
    if (HostPathOf(path, hostPath)) {
        os::SetFileTimes(hostPath, accessedSeconds, modifiedSeconds);
    }
    return 0;
}

bool GetRegularFileSize(const char* path, uint64_t& size)
{
    std::string hostPath;
    os::FileInfo info;
    if (!HostPathOf(path, hostPath) || os::StatPath(hostPath, info) != 0 || info.isDirectory || info.size < 0) {
        return false;
    }
    size = static_cast<uint64_t>(info.size);
    return true;
}

int TestPathKind(const char* path, int kind)
{
    std::string hostPath;
    os::FileInfo info;
    if (!HostPathOf(path, hostPath) || os::StatPath(hostPath, info) != 0) {
        return 0;
    }
    return (kind / 4) & (info.isDirectory ? 5 : 4);
}

int CopyFileBlocks(const char* source, const char* destination)
{
    constexpr size_t kBlockSize = 20480;
    FilePtr in = OpenFile(source, "rb");
    if (!in) {
        return -1;
    }
    // A destination that exists is replaced only by a whole copy.
    ReplacingFile out;
    if (!out.Open(destination)) {
        return -1;
    }
    char block[kBlockSize];
    bool failed = false;
    for (;;) {
        const size_t got = std::fread(block, 1, kBlockSize, in.get());
        if (got == 0) {
            break;
        }
        if (!out.Write(block, got)) {
            failed = true;
            break;
        }
        if (got < kBlockSize) {
            break;
        }
    }
    failed = std::ferror(in.get()) != 0 || failed;
    in.reset();
    if (failed || !out.Commit()) {
        return -1;
    }
    std::string hostSource;
    os::FileInfo info;
    if (!HostPathOf(source, hostSource) || os::StatPath(hostSource, info) != 0) {
        return -1;
    }
    SetFileTimes(destination, info.accessedSeconds, info.modifiedSeconds);
    return 0;
}

int ReadWholeFile(const char* path, UtilText& data, size_t& length)
{
    data.reset();
    length = 0;
    std::string hostPath;
    os::FileInfo info;
    if (!HostPathOf(path, hostPath) || os::StatPath(hostPath, info) != 0) {
        return 0;
    }
    const auto size = static_cast<size_t>(info.size);
    UtilText buffer(static_cast<char*>(UtilAllocZero(size + 1)));
    FilePtr file(std::fopen(hostPath.c_str(), "rb"));
    if (!buffer || !file || std::fread(buffer.get(), 1, size, file.get()) != size) {
        return 0;
    }
    data = std::move(buffer);
    length = size;
    return 1;
}

int WriteWholeFile(const char* path, const void* data, size_t length)
{
    return ReplaceFileContents(path, data, length) ? 1 : 0;
}

int MakeDirectoryTree(const char* path)
{
    if (path == nullptr || path[0] == '\0') {
        return -1;
    }
    if (DirOpen(path)) {
        return 0;
    }
    const std::string text = path;
    int result = -1;
    // Every prefix ending before a "\" (failures such as "C:" are expected),
    // then the whole path unless it ends with "\".
    for (size_t i = 1; i < text.size(); ++i) {
        if (text[i] == '\\') {
            result = MakeDirectory(text.substr(0, i).c_str());
        }
    }
    if (text.back() != '\\') {
        result = MakeDirectory(path);
    }
    return result;
}

int WalkTree(const char* path, const TreeWalkCallbacks& callbacks)
{
    std::string hostPath;
    os::FileInfo info;
    if (!HostPathOf(path, hostPath) || os::StatPath(hostPath, info, false) != 0) {
        return -1;
    }
    if (!info.isDirectory) {
        return callbacks.file ? callbacks.file(path) : 0;
    }
    {
        DirScanPtr scan = DirOpen(path);
        if (!scan) {
            return 0;
        }
        while (UtilText name = DirNextEntry(scan.get())) {
            // A host name holding "\" cannot be named by an instrument path: it
            // would address another file (a "..\" name leaves the tree), so it
            // is left alone and its folder stays.
            if (std::strchr(name.get(), '\\') != nullptr) {
                continue;
            }
            const std::string child = std::string(path) + "\\" + name.get();
            const int result = WalkTree(child.c_str(), callbacks);
            if (result != 0) {
                return result;
            }
        }
    }
    return callbacks.directory ? callbacks.directory(path) : 0;
}

int RemoveTree(const char* path)
{
    return WalkTree(path, TreeWalkCallbacks{RemoveFile, RemoveDirectory});
}

} // namespace lumidoc::util
