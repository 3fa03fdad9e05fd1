#pragma once
// Whole files, block copies and folder trees on instrument paths
// ("C:\DATA\A.SOR"). Every path is mapped to the host through the platform
// layer; a name missing in the exact case is looked up without regard to case.

#include "platform/util/UtilAlloc.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace lumidoc::util {

// The host path of an instrument path; false for a null or empty path or a
// drive without a host folder.
bool HostPathOf(const char* instrumentPath, std::string& hostPath);

struct FileCloser {
    void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;
// fopen on an instrument path; null when the path does not map or the open fails.
FilePtr OpenFile(const char* path, const char* mode);
// Opens a regular file for reading without ever waiting on the open (a FIFO
// or device named by outside data cannot block the caller); null when the
// path does not map, is missing or is no regular file.
FilePtr OpenRegularFile(const char* path);
// Closes the file; false when a write or the close itself failed, so that
// data lost in stdio's buffer (a full disk) is never reported as written.
bool CloseFile(FilePtr file);

// 0 or -1.
int MakeDirectory(const char* path);
int RemoveFile(const char* path); // a symbolic link is removed itself
int RemoveDirectory(const char* path);
// Renames a file, replacing a file of the target name at once (rename(2)).
int RenameFile(const char* from, const char* to);
// Gives the path the times (seconds since 1970); always 0.
int SetFileTimes(const char* path, int64_t accessedSeconds, int64_t modifiedSeconds);
// The size of an existing file; false when it is missing, cannot be examined
// or is a folder.
bool GetRegularFileSize(const char* path, uint64_t& size);
// 0 for a missing path; else (kind / 4) & 5 for a folder and (kind / 4) & 4 for
// anything else: kind 4 asks "is a folder" (1), kind 16 "exists" (4).
int TestPathKind(const char* path, int kind);
// Copies the source in 20480-byte blocks and gives the copy the source's times;
// 0, or -1 when a file cannot be opened, the source vanishes, or a read or
// write fails. The copy replaces the destination only when whole: on failure
// an existing destination stays as it was and no partial copy is left.
int CopyFileBlocks(const char* source, const char* destination);
// Reads the whole file into a new buffer (with a zero byte after the data);
// 1, or 0 with an empty buffer and length 0.
int ReadWholeFile(const char* path, UtilText& data, size_t& length);
// Writes the data as the whole file, replacing it only when every byte reached
// the disk (ReplaceFileContents); 1 on success, 0 with the old file unchanged.
int WriteWholeFile(const char* path, const void* data, size_t length);
// Makes the folder and its missing parents; 0 when it exists or was made.
int MakeDirectoryTree(const char* path);

// Called with the path of every file (and symbolic link) and of every folder
// after its contents; a result other than 0 ends the walk with it.
struct TreeWalkCallbacks {
    std::function<int(const char* path)> file;
    std::function<int(const char* path)> directory;
};
// -1 when the path does not exist. Symbolic links are never followed.
int WalkTree(const char* path, const TreeWalkCallbacks& callbacks);
// Removes a file, or a folder with everything below it, bottom-up; a symbolic
// link is removed itself, never what it points to. -1 when the path does not
// exist, else 0 or the first failing removal's result.
int RemoveTree(const char* path);

} // namespace lumidoc::util
