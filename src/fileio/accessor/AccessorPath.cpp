/*
 * Takes path texts apart, joins and compares them, and finds the media-table entry a path or name
 * belongs to. Most of the work is purely textual and touches no file; CanonicalHostPath is the one
 * that asks the host system. The searches return an index into the media table, which is valid as
 * long as the table is unchanged.
 */
#include "fileio/accessor/AccessorPath.h"

#include "fileio/accessor/MediaTable.h"
#include "platform/os/Os.h"
#include "platform/util/FileUtil.h"

#include <cstring>

namespace lumidoc::fileaccess {

size_t LengthWithoutTrailingSeparator(const char* text, bool bothSeparators)
{
    size_t length = std::strlen(text);
    // One separator at most is dropped, so "DATA//" still keeps one.
    if (length > 0 && (text[length - 1] == '/' || (bothSeparators && text[length - 1] == '\\'))) {
        --length;
    }
    return length;
}

// The result points into the given path. A path that ends with a separator gives its terminating
// zero, an empty component.
const char* LastPathComponent(const char* path)
{
    const char* last = path;
    for (const char* p = path; *p != '\0'; ++p) {
        if (IsPathSeparator(*p)) {
            last = p + 1;
        }
    }
    return last;
}

void ParentPathOf(const char* path, char* output, size_t size)
{
    if (size == 0) {
        return;
    }
    const size_t cut = static_cast<size_t>(LastPathComponent(path) - path);
    // cut is the length up to and including the last separator, and keep leaves that separator
    // out: "C:\A\B" has cut 5 and keep 4, giving "C:\A". "C:\DATA" has cut 3 and keep 2, which
    // ends in ':' and is therefore raised to 3 below.
    size_t keep = cut == 0 ? 0 : cut - 1;
    // The parent of an entry of a root is the root itself, separator included.
    if (cut > 0 && (keep == 0 || path[keep - 1] == ':')) {
        keep = cut;
    }
    // A parent too long for the output is cut to fit without notice to the caller.
    keep = keep < size ? keep : size - 1;
    std::memcpy(output, path, keep);
    output[keep] = '\0';
}

bool JoinPathName(const char* folder, const char* name, char* output, size_t size)
{
    const size_t folderLength = std::strlen(folder);
    const size_t nameLength = std::strlen(name);
    const bool separator = folderLength > 0 && !IsPathSeparator(folder[folderLength - 1]);
    const size_t total = folderLength + (separator ? 1 : 0) + nameLength;
    // An equal length is refused as well, because the terminating zero needs one more byte.
    if (size == 0 || total >= size) {
        if (size > 0) {
            output[0] = '\0';
        }
        return false;
    }
    // Allows folder and output to be the same array, so a name can be appended in place. The name
    // must not overlap the output.
    std::memmove(output, folder, folderLength);
    size_t at = folderLength;
    if (separator) {
        output[at++] = '/';
    }
    std::memcpy(output + at, name, nameLength);
    output[total] = '\0';
    return true;
}

bool IsSingleComponentName(const char* name)
{
    if (name == nullptr || name[0] == '\0' || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
        return false;
    }
    for (const char* p = name; *p != '\0'; ++p) {
        if (IsPathSeparator(*p)) {
            return false;
        }
    }
    return true;
}

bool SamePathText(const char* a, const char* b)
{
    // Lengths are compared after dropping one trailing separator, so "C:\DATA" equals "C:/DATA/".
    // Letter case counts.
    const size_t lengthA = LengthWithoutTrailingSeparator(a, true);
    const size_t lengthB = LengthWithoutTrailingSeparator(b, true);
    if (lengthA != lengthB) {
        return false;
    }
    for (size_t i = 0; i < lengthA; ++i) {
        if (a[i] != b[i] && !(IsPathSeparator(a[i]) && IsPathSeparator(b[i]))) {
            return false;
        }
    }
    return true;
}

bool CanonicalHostPath(const char* path, std::string& resolved)
{
    std::string host;
    return path != nullptr && lumidoc::util::HostPathOf(path, host) && lumidoc::os::CanonicalPath(host, resolved) == 0;
}

bool IsInsideHostFolder(std::string_view path, std::string_view folder)
{
    // The general test below cannot serve the root: in "/data" the character after the prefix "/"
    // is 'd', not a separator.
    if (folder == "/") {
        return !path.empty() && path.front() == '/';
    }
    // The character after the prefix must be a separator or the end, so "/data2" does not count as
    // inside "/data".
    return path.substr(0, folder.size()) == folder && (path.size() == folder.size() || path[folder.size()] == '/');
}

namespace {

// The entry whose text (name or root path), without a trailing '/', is the
// longest prefix of the path.
template <typename TextOf>
int32_t FindLongestMediumPrefix(const char* path, TextOf textOf)
{
    const MediaEntry* table = GetMediaTable();
    const int32_t count = GetMediaCount();
    int32_t best = -1;
    size_t bestLength = 0;
    for (int32_t i = 0; i < count; ++i) {
        const char* text = textOf(table[i]);
        const size_t length = LengthWithoutTrailingSeparator(text, false);
        // Among matches of equal length the earlier table entry stays. An empty text would be a
        // prefix of every path, hence the length test.
        if (length > 0 && std::strncmp(path, text, length) == 0 && (best < 0 || length > bestLength)) {
            best = i;
            bestLength = length;
        }
    }
    return best;
}

} // namespace

int32_t FindMediumOfPath(const char* path)
{
    return FindLongestMediumPrefix(path, [](const MediaEntry& entry) { return entry.rootPath; });
}

int32_t FindMediumOfMountName(const char* path)
{
    return FindLongestMediumPrefix(path, [](const MediaEntry& entry) { return entry.name; });
}

int32_t FindMediumNamed(const char* text, size_t length)
{
    const MediaEntry* table = GetMediaTable();
    const int32_t count = GetMediaCount();
    for (int32_t i = 0; i < count; ++i) {
        size_t nameLength = std::strlen(table[i].name);
        // Removes every trailing separator of either sort, whereas the prefix searches above drop
        // a single '/'.
        while (nameLength > 0 && IsPathSeparator(table[i].name[nameLength - 1])) {
            --nameLength;
        }
        // The lengths must agree first, so "DISK" does not match an entry named "DISK2". The text
        // may go on after length characters, which lets callers pass the start of a longer path.
        if (nameLength > 0 && nameLength == length && std::strncmp(table[i].name, text, length) == 0) {
            return i;
        }
    }
    return -1;
}

} // namespace lumidoc::fileaccess
