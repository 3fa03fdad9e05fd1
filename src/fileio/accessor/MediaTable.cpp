/*
 * Keeps the media entries in one static array with an atomic count beside it. Both fill functions
 * set the count to 0, write entries from the front and then store the new count. That release
 * store pairs with the acquire load in GetMediaCount, so readers must take the count first and
 * index only below it.
 */
#include "fileio/accessor/MediaTable.h"

#include "platform/os/HostPath.h"
#include "platform/util/DirectoryTable.h"
#include "platform/values/MeasurementMath.h"

#include <atomic>

namespace {

MediaEntry mediaTableEntries[kMaxMediaEntries];
std::atomic<int32_t> mediaTableCount{0};

} // namespace

void SetMediaEntry(MediaEntry& entry, const char* name, const char* rootPath, int32_t number)
{
    lumidoc::values::CopyStringBounded(entry.name, name != nullptr ? name : "", sizeof entry.name);
    lumidoc::values::CopyStringBounded(entry.rootPath, rootPath != nullptr ? rootPath : "", sizeof entry.rootPath);
    entry.number = number;
}

MediaEntry* GetMediaTable()
{
    return mediaTableEntries;
}

int32_t GetMediaCount()
{
    return mediaTableCount.load(std::memory_order_acquire);
}

void SetMediaCount(int32_t count)
{
    // A count of -1 is stored as 0 and 30 as 26, so the count can't lead past the array.
    count = count < 0 ? 0 : (count > kMaxMediaEntries ? kMaxMediaEntries : count);
    mediaTableCount.store(count, std::memory_order_release);
}

int32_t WriteInstrumentMedia(MediaEntry* entries)
{
    using namespace lumidoc::util;
    // The array must have room for four entries; the table's count is left to the caller.
    SetMediaEntry(entries[0], kInstrumentMediaNames[0], GetInternalDriveRoot(), kMediumLocal);
    SetMediaEntry(entries[1], kInstrumentMediaNames[1], GetSdCardRoot(), kMediumLocal);
    SetMediaEntry(entries[2], kInstrumentMediaNames[2], GetUsbMemory1Root(), kMediumLocal);
    SetMediaEntry(entries[3], kInstrumentMediaNames[3], GetUsbMemory2Root(), kMediumLocal);
    return kInstrumentMediaCount;
}

void FillInstrumentMedia()
{
    SetMediaCount(0);
    SetMediaCount(WriteInstrumentMedia(mediaTableEntries));
}

int32_t FillHostDriveMedia()
{
    SetMediaCount(0);
    int32_t count = 0;
    for (char letter = 'A'; letter <= 'Z' && count < kMaxMediaEntries; ++letter) {
        // Letters without a root are skipped without a gap: with only C and E present they become
        // entries 0 and 1.
        if (lumidoc::os::GetDriveRoot(letter).empty()) {
            continue;
        }
        const char drive[] = {letter, ':', '\\', '\0'};
        SetMediaEntry(mediaTableEntries[count], drive, drive, kMediumLocal);
        ++count;
    }
    SetMediaCount(count);
    return count;
}
