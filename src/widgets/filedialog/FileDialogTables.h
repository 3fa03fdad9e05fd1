#pragma once
// The file dialog's tables: the media it offers and the file-type filters,
// with arrays of pointers to each entry's texts.

#include "fileio/accessor/MediaTable.h"

#include <cstddef>
#include <cstdint>

inline constexpr int32_t kFileDialogMediaEntries = 26;
inline constexpr int32_t kFileDialogFilterEntries = 10;
inline constexpr size_t kFileTypeFilterTextSize = 512;

struct FileTypeFilterEntry {
    char label[kFileTypeFilterTextSize];
    char pattern[kFileTypeFilterTextSize];
};
static_assert(sizeof(FileTypeFilterEntry) == 1024);
static_assert(offsetof(FileTypeFilterEntry, pattern) == 512);

// Label and pattern cut to 511 characters and terminated; null is stored empty.
void SetFileTypeFilterEntry(FileTypeFilterEntry& entry, const char* label, const char* pattern);

struct FileDialogTables {
    MediaEntry media[kFileDialogMediaEntries];
    int32_t mediaCount;
    FileTypeFilterEntry filters[kFileDialogFilterEntries];
    int32_t filterCount;
    const char* mediaNames[kFileDialogMediaEntries];
    const char* mediaPaths[kFileDialogMediaEntries];
    const char* filterLabels[kFileDialogFilterEntries];
    const char* filterPatterns[kFileDialogFilterEntries];
};

FileDialogTables& GetFileDialogTables();
// Clears every medium and filter and both counts, and points the four arrays
// at the entries' texts.
void ResetFileDialogTables();
// The screen start-up's tables: the instrument's four media (as the media
// table names them, with their roots) and five filters: "NoSelect" "*.*",
// "SOR" "*.SOR", "BMP" "*.BMP", "JPG" "*.JPG", "PDF" "*.PDF".
void FillStartUpFileDialogTables();
