#pragma once
// Which storage medium a folder is, and the root folder of each project
// medium, from the directory table (DirectoryTable.h). The one map between a
// project's medium code and its root path: the project's MultiFiber 29 set and
// get, the project loader and the menus' project paths all use it.

#include <cstddef>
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

// The root folder of a project medium (MultiFiber 29): 0 the DATA folder,
// 1 the SD card root, 2 the USB memory 1 root, 3 the USB memory 2 root; null
// for another code.
const char* GetProjectMediumRoot(int32_t medium);

// The project medium whose root folder is the longest start of the path: "/"
// and "\" count as one, and the root ends the path or is followed by a
// separator; an empty root never matches. On a tie (media sharing one folder)
// the lower code. -1 when no root starts the path; otherwise rootLength, when
// given, receives the root's length.
int32_t FindProjectMediumOfPath(const char* path, size_t* rootLength = nullptr);

} // namespace lumidoc::values
