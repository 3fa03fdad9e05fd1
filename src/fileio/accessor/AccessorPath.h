#pragma once
// Path texts as the file accessors handle them: instrument paths and media
// names in which both '/' and '\' separate components ("C:\DATA/SUB"). The
// host mapping (platform/os/HostPath) accepts both.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lumidoc::fileaccess {

inline bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }

// The length of the text without one trailing '/' (and without a trailing
// '\' as well when bothSeparators is set).
size_t LengthWithoutTrailingSeparator(const char* text, bool bothSeparators);

// The last component of a path (after its last separator; the whole text
// without one).
const char* LastPathComponent(const char* path);

// The parent folder of a path: the text before its last separator. A root
// keeps its separator ("C:\DATA" gives "C:\", "/DATA" gives "/"); a path
// without a separator gives the empty text.
void ParentPathOf(const char* path, char* output, size_t size);

// folder + '/' + name (no separator added when the folder ends with one);
// false, with an empty output, when the result does not fit.
bool JoinPathName(const char* folder, const char* name, char* output, size_t size);

// True for a name that is one path component: not empty, no separator, not
// "." or "..".
bool IsSingleComponentName(const char* name);

// True when both name the same place, '/' and '\' counted alike and a
// trailing separator ignored.
bool SamePathText(const char* a, const char* b);

// The canonical host path of an instrument path (every link, "." and ".."
// resolved); false when the path does not exist.
bool CanonicalHostPath(const char* path, std::string& resolved);
// True when a canonical host path is the canonical folder or lies below it.
bool IsInsideHostFolder(std::string_view path, std::string_view folder);

// The media-table entry whose root path (without a trailing '/') is the
// longest prefix of the path; -1 when none is (an empty root matches nothing).
int32_t FindMediumOfPath(const char* path);
// The media-table entry whose name (without a trailing '/') is the longest
// prefix of the path; -1 when none is.
int32_t FindMediumOfMountName(const char* path);
// The media-table entry whose name, without trailing separators, equals the
// first `length` characters of the text; -1 when none does.
int32_t FindMediumNamed(const char* text, size_t length);

} // namespace lumidoc::fileaccess
