#pragma once
// The accessor result codes of the local accessor's operations, from the
// error numbers of the platform layer (positive errno values).

#include <cstdint>

namespace lumidoc::fileaccess {

// Renaming: not found 12, bad handle 2, no device or read-only file system 17, else 1.
uint16_t RenameErrorCode(int error);
// Removing a file: not found 12; bad handle, denied or busy 2; 17; else 1.
uint16_t RemoveFileErrorCode(int error);
// Making a directory: denied or bad handle 13, exists 8, 17, no space 11,
// name too long 16, else 1.
uint16_t MakeDirectoryErrorCode(int error);
// Removing a directory: not found or invalid 12, denied 2, not empty 6, else 1.
uint16_t RemoveDirectoryErrorCode(int error);
// Opening a file: not permitted 2, not found 12, exists 8, 17, else 10.
uint16_t OpenFileErrorCode(int error);
// Opening the source of a copy: not permitted or read-only 13, not found 14, else 10.
uint16_t CopySourceErrorCode(int error);
// A failed write or flush: device (or file-size limit) full 11, else 7.
uint16_t WriteErrorCode(int error);
// Changing permissions: 17 on a read-only file system, else 13.
uint16_t AttributeErrorCode(int error);

} // namespace lumidoc::fileaccess
