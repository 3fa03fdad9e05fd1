#pragma once
// The records the file accessors share: the result codes, one listing entry,
// the listing of one directory and the settings of an accessor set.
// The records are in-memory only; none is written to a file.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace lumidoc::os {
struct BrokenDownTime;
}

// Accessor result codes (0 = success).
inline constexpr uint16_t kAccessorOk = 0;
inline constexpr uint16_t kAccessorFailed = 1;             // any other failure; nothing found to rename
inline constexpr uint16_t kAccessorDenied = 2;             // access denied, bad handle or busy
inline constexpr uint16_t kAccessorNoListing = 3;          // no entry array; or a medium or path part (marking refused)
inline constexpr uint16_t kAccessorDestinationRefused = 4; // the destination refused the file
inline constexpr uint16_t kAccessorSameFolder = 5;         // same folder, or a folder into itself
inline constexpr uint16_t kAccessorNotEmpty = 6;           // directory not empty
inline constexpr uint16_t kAccessorShortTransfer = 7;      // read or write shorter than asked
inline constexpr uint16_t kAccessorExists = 8;             // already exists
inline constexpr uint16_t kAccessorNoOpenFile = 9;
inline constexpr uint16_t kAccessorCannotOpen = 10;        // the file cannot be opened for another reason
inline constexpr uint16_t kAccessorNoSpace = 11;
inline constexpr uint16_t kAccessorNotFound = 12;          // not found; a listing fell back to another directory
inline constexpr uint16_t kAccessorNotPermitted = 13;      // read-only or not permitted
inline constexpr uint16_t kAccessorNoSource = 14;          // the source does not exist
inline constexpr uint16_t kAccessorTooDeep = 15;           // directory nesting deeper than allowed
inline constexpr uint16_t kAccessorNameTooLong = 16;
inline constexpr uint16_t kAccessorNoDevice = 17;          // no such device or read-only file system

// Entry kinds.
inline constexpr int32_t kEntryFile = 0;
inline constexpr int32_t kEntryDirectory = 1;
inline constexpr int32_t kEntryMedium = 2;
inline constexpr int32_t kEntryPathPart = 3; // a component of the current path, or the parent entry ".."

// Entry attribute codes.
inline constexpr int32_t kEntryReadOnly = 0;
inline constexpr int32_t kEntryWritable = 2;
inline constexpr int32_t kEntryMediumOrPathPart = 3;

// Operation states of an accessor set; storing 0 from outside cancels the
// loops over marked entries before their next entry.
inline constexpr uint16_t kAccessorIdle = 0;
inline constexpr uint16_t kAccessorDeleting = 1;
inline constexpr uint16_t kAccessorCopying = 2;
inline constexpr uint16_t kAccessorMoving = 3;

inline constexpr size_t kFileEntryNameSize = 512;
inline constexpr size_t kFileEntryTimeSize = 28;
inline constexpr size_t kAccessorPathSize = 512;
inline constexpr size_t kAccessorFilterSize = 64;
inline constexpr int32_t kMaxExcludedPaths = 10;
// Entries of each listing the start-up builds.
inline constexpr int32_t kFileListingCapacity = 560;

struct TFileEntry {
    char name[kFileEntryNameSize];
    uint32_t size; // bytes; for media and path parts their index
    char timeText[kFileEntryTimeSize];
    uint32_t timeLow; // last modification, seconds since 1970
    int32_t timeHigh;
    int32_t attribute;
    int32_t mark;
    int32_t kind;
};

// The listing one directory is published in. The task that lists builds the
// next listing apart and copies it in under `guard`; marks and sorting change
// it under `guard`; another task reads it under `guard` or from a snapshot
// (TakeListingSnapshot). No other lock is taken while `guard` is held.
struct TFileListing {
    char currentPath[kAccessorPathSize];
    uint64_t freeSpace;
    int32_t entryCount;
    int32_t pathPartCount;
    TFileEntry* entries;
    int32_t capacity;
    bool cut = false; // an entry found no room: the folder holds more than listed
    mutable std::mutex guard;
};

// A copy of a listing for a reader on another task; its storage is kept
// from one snapshot to the next.
struct TFileListingSnapshot {
    char currentPath[kAccessorPathSize] = {};
    uint64_t freeSpace = 0;
    int32_t pathPartCount = 0;
    std::vector<TFileEntry> entries;
};

// Copies the listing under its guard (at most `capacity` entries).
void TakeListingSnapshot(const TFileListing& listing, TFileListingSnapshot& snapshot);
// Copies entry n under the guard; false when there is none.
bool CopyListingEntry(const TFileListing& listing, int32_t n, TFileEntry& destination);
// The index of the first marked entry, read under the guard; -1 when none is.
int32_t FindFirstMarkedEntry(const TFileListing& listing);

// (operation state, action code) -> non-zero to allow the action.
using FileAccessorActionCallback = int32_t (*)(uint16_t state, int32_t actionCode);
// Called with the current path after every listing.
using FileAccessorListingCallback = void (*)(const char* path);
// Writes an entry's modification time (local time) into text[size].
using FileAccessorTimeFormatter = void (*)(char* text, size_t size, const lumidoc::os::BrokenDownTime& localTime);
// The time stamp as "year/mm/dd hh:mm:ss" (four-digit year, two-digit
// fields): the local accessor's form when a set gives no formatter.
void FormatFileTime(char* text, size_t size, const lumidoc::os::BrokenDownTime& localTime);

// The settings record of an accessor set, shared by its proxy and the
// accessors behind it. The words another thread stores or watches (the
// operation state for a cancel, the changed flag, the progress, the sort
// and the count of marks) are atomic.
struct TFileAccessorSettings {
    FileAccessorActionCallback actionCallback = nullptr;
    FileAccessorListingCallback listingCallback = nullptr;
    FileAccessorTimeFormatter timeFormatter = nullptr;
    int32_t singleSelection = 0;
    int32_t showFreeSpace = 1;
    int32_t showMedia = 1;
    int32_t showPathParts = 1; // also leaves the parent entry ".." out of listings
    std::atomic<int32_t> sortKey{0};   // 0 name, 1 time, 2 size
    std::atomic<int32_t> sortOrder{0}; // 1 descending
    std::atomic<uint16_t> operationState{kAccessorIdle};
    std::atomic<int32_t> listingChanged{1};
    std::atomic<int32_t> markedCount{0};
    char nameFilter[kAccessorFilterSize] = {};
    int32_t directoriesOnly = 0;
    char excludedPaths[kMaxExcludedPaths][kAccessorPathSize] = {};
    int32_t excludedCount = 0;
    std::atomic<int32_t> progressTotal{0};
    std::atomic<int32_t> progressDone{0};
    // A report job's listings (TFileAccessor::ListOnlyNames): only these
    // names of a folder while listOnlyNamed is set; read and changed under
    // the listing's guard.
    bool listOnlyNamed = false;
    std::vector<std::string> listedNames;
};
