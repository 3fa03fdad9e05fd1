/*
 * Translates run-time error numbers into the file-error codes through a single switch, where
 * several numbers share a code and the caller's default covers the rest.
 */
#include "fileio/io/FileErrorCode.h"

#include <cerrno>

int32_t MapErrnoToFileError(int errorNumber, int32_t defaultCode)
{
    switch (errorNumber) {
    case ENODEV:
    case EROFS:
        return kFileErrorWriteProtected;
    case ENOSPC:
        return kFileErrorNoSpace;
    case ENOENT:
    case EBADF:
    case EACCES:
    case EBUSY:
        return kFileErrorInvalidPath;
    default:
        // Codes travel as 16-bit values.
        return static_cast<int16_t>(defaultCode);
    }
}
