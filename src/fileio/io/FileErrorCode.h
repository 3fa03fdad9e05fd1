#pragma once
// File-error codes: message-catalogue ids whose text the file task shows.

#include <cstdint>

inline constexpr int32_t kFileErrorExists = 605;          // the file or folder exists already
inline constexpr int32_t kFileErrorInvalidPath = 612;     // no such file, bad handle, denied, busy
inline constexpr int32_t kFileErrorNoSpace = 620;         // the device is full
inline constexpr int32_t kFileErrorWriteProtected = 629;  // no such device or read-only device
inline constexpr int32_t kFileErrorOpen = 700;
inline constexpr int32_t kFileErrorClose = 701;
inline constexpr int32_t kFileErrorRead = 702;
inline constexpr int32_t kFileErrorIrregularFormat = 703; // seek failed, size unknown
inline constexpr int32_t kFileErrorWrite = 704;
inline constexpr int32_t kFileErrorFormat = 721;          // content not of the expected format
inline constexpr int32_t kFileErrorUnsupported = 723;     // format newer than this firmware

// The file-error code of a run-time error number: ENODEV and EROFS 629, ENOSPC
// 620, ENOENT, EBADF, EACCES and EBUSY 612, anything else the default code.
int32_t MapErrnoToFileError(int errorNumber, int32_t defaultCode);
