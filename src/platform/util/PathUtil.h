#pragma once
// Instrument paths with "\" separators: joins and splits. Only "\" separates;
// "/" is an ordinary character here.

#include "platform/util/UtilAlloc.h"

#include <cstddef>

namespace lumidoc::util {

// Size of the fixed path buffers of the instrument application, terminator included.
inline constexpr size_t kMaxPathSize = 260;

// Writes the null-terminated list of parts into the output, with "\" between
// two parts unless the earlier one ends with "\"; 1 on success. 0, with an
// empty output, when the result and its terminator do not fit in size bytes.
int JoinPathParts(const char* const* parts, char* output, size_t size);
// New texts of the parts with the separator between every two (always inserted).
UtilText JoinWithBackslash(const char* const* parts);
UtilText JoinWithSeparator(const char* separator, const char* const* parts);
// base + tail as a new text; the base is consumed.
UtilText AppendText(const char* tail, UtilText base);
// Copies at most count characters after the last "\" into the buffer (count + 1
// bytes) and terminates; 0 for an empty path or one without "\".
int GetFileNamePart(const char* path, char* buffer, size_t count);
// Copies the path up to and including its last "\" into the buffer of size bytes,
// or "." when it has none; 0 when that does not fit.
int GetDirectoryPart(const char* path, char* buffer, size_t size);
// A copy of the piece after the last "\".
UtilText GetLastPathComponent(const char* path);
// The working directory as an instrument path (at most 259 characters).
UtilText GetCurrentDirectoryCopy();

} // namespace lumidoc::util
