#pragma once
// The member names of a ZIP archive as one text, for the update procedure.

#include <cstddef>
#include <cstdint>

namespace lumidoc::util {

// Writes the name of every local header and every central directory header,
// each followed by LF (so each member name occurs twice), in file order, and a
// terminating NUL; stops at the first record that cannot be read. Only whole
// lines are written: a name that does not fit ends the listing. Returns the
// bytes written including the terminator (at most capacity), or -1 when the
// archive cannot be opened or the buffer holds no terminator.
int32_t ZipListEntryNames(const char* archivePath, char* buffer, size_t capacity);

} // namespace lumidoc::util
