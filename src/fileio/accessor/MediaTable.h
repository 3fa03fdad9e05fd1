#pragma once
// The media table: the storage media the file accessors offer, each a name
// shown to the user and the root path the file system is given. Start-up
// fills it; on the PC the shell then replaces the entries with the drives of
// the host path mapping. The count is published after the entries it covers,
// so a reader on another task never sees an entry still being written.

#include <cstddef>
#include <cstdint>

inline constexpr int32_t kMaxMediaEntries = 26;
inline constexpr size_t kMediaTextSize = 512;

// Accessor numbers.
inline constexpr int32_t kMediumLocal = 0;
inline constexpr int32_t kMediumNetwork = 1;

struct MediaEntry {
    char name[kMediaTextSize];
    char rootPath[kMediaTextSize];
    int32_t number;
};
static_assert(sizeof(MediaEntry) == 1028);
static_assert(offsetof(MediaEntry, rootPath) == 512 && offsetof(MediaEntry, number) == 1024);

// Copies name and root path, each cut to 511 characters and terminated, and
// stores the accessor number; a null text is stored empty.
void SetMediaEntry(MediaEntry& entry, const char* name, const char* rootPath, int32_t number);

// The 26 records of the table.
MediaEntry* GetMediaTable();
int32_t GetMediaCount();
// Clamped to 0..26.
void SetMediaCount(int32_t count);

inline constexpr int32_t kInstrumentMediaCount = 4;
// The names of the instrument's media, in the order of the table's first entries.
inline constexpr const char* kInstrumentMediaNames[kInstrumentMediaCount] = {"Internal Memory", "SD Card",
                                                                            "USB Memory 1", "USB Memory 2"};
// Writes the instrument's four media (below) into entries[0..3]; 4.
int32_t WriteInstrumentMedia(MediaEntry* entries);
// The instrument's four media: "Internal Memory" (the internal drive, which
// holds DATA), "SD Card", "USB Memory 1" and "USB Memory 2" (their roots in
// the directory table),
// accessor number 0 each; the count becomes 4.
void FillInstrumentMedia();
// The drives of the host path mapping in letter order ("C:\" is the host
// root, further letters the mounted removable media), each drive string as
// name and root path, accessor number 0. Returns the new count.
int32_t FillHostDriveMedia();
