#pragma once
// Which storage medium a folder is, and the folder pairs of the copy
// functions, from the directory table (DirectoryTable.h).

#include <cstdint>

namespace lumidoc::values {

enum StorageMedium : int32_t {
    kMediumInternal = 0,
    kMediumSdCard = 1,
    kMediumUsbMemory1 = 2,
    kMediumUsbMemory2 = 3,
};

// Compares the path exactly with the internal folders (DATA, IMAGE, project,
// rerouting, the system-volume folder: internal), then the SD card root and
// the two USB memory roots; any other path, a subfolder of a root included,
// is internal.
int32_t GetMediumOfPath(const char* path);

// The root folder of a medium in the directory table: the internal drive,
// the SD card root and the two USB memory roots; any other medium is the
// internal drive.
const char* GetMediumRootPath(int32_t medium);

// Source and destination folder of a copy direction: 0 DATA -> USB memory 1
// root, 1 SD card root -> DATA, 2 USB memory 1 root -> DATA, 3 USB memory 2
// root -> DATA. Both buffers hold kDirectoryPathSize bytes; another direction
// copies nothing. Returns true.
bool GetCopyFolderPair(int32_t direction, char* source, char* destination);

} // namespace lumidoc::values
