#pragma once
// The title lines of the file dialogs: the identification text of each SOR
// file on the visible page, kept per listing position for one folder, and the
// reader that takes it from the head of the file.

#include "widgets/filedialog/FileDialogPainting.h"

#include <cstddef>
#include <cstdint>

struct TFileEntry;

inline constexpr int32_t kFileTitleCacheSlots = 560;
inline constexpr size_t kFileTitleTextSize = 768;

struct FileTitleCache {
    char path[kFileTitleTextSize];
    char names[kFileTitleCacheSlots][kFileTitleTextSize];
    // Title and flag of each position, as the list painter reads them.
    FileDialogSecondText titles[kFileTitleCacheSlots];
};

// The one cache of both dialogs (held for the whole run).
FileTitleCache& GetFileTitleCache();
// Empties path and every slot.
void ClearFileTitleCache();

// The identification text of a file entry whose name has at least five
// characters and ends in ".SOR" or ".sor", read from the head of
// "<folder>\<name>" into the output (at most size - 1 bytes,
// terminated). Uses a head buffer of its own, so any task may call it.
// 1 on success, else 0 with the output empty.
int32_t ReadSorTitleLine(const TFileEntry& entry, const char* folder, char* output, size_t size);
