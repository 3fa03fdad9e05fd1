#pragma once
// The path joins of multi-fibre project files. Each works on a buffer of
// kProjectPathSize bytes and answers true; a result that would not fit
// empties the buffer and answers false. Project paths keep the instrument's
// "\" separators; the platform maps them to the host.

#include <cstddef>

inline constexpr size_t kProjectPathSize = 512;
// A name is copied to at most this many characters before its stem is taken.
inline constexpr size_t kProjectNameCopyLimit = 256;

// first + "\" + second.
bool JoinTwoPaths(const char* first, const char* second, char* buffer);
// first + second, no separator.
bool ConcatPath(const char* first, const char* second, char* buffer);
// buffer + "\" + name less its last four characters (the backslash only
// after a non-empty buffer).
bool AppendNameStem(const char* name, char* buffer);
// drive + folder + "\" + the file name's stem, every "/" turned into "\".
bool BuildProjectTraceFolder(const char* drive, const char* folder, const char* fileName, char* buffer);
// drive + folder + "\" + file name, every "/" turned into "\" and every run
// of backslashes reduced to one.
bool BuildProjectFilePath(const char* drive, const char* folder, const char* fileName, char* buffer);
