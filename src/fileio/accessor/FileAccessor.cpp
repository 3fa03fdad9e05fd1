/*
 * Produces directory listings and manages the marks, sorting, filter and progress kept with them.
 * A listing is built in a private draft (media and path parts, then directory entries, then
 * sorting) and copied into the published listing in one step under its guard, so readers see the
 * old or the new one. Listing and settings are records that several accessors can share: the guard
 * protects the listing's contents and the texts in the settings, while flags and progress counters
 * are atomics used without it. Either record may be absent, and the methods then answer with a
 * neutral value or kAccessorNoListing.
 */
#include "fileio/accessor/FileAccessor.h"

#include "fileio/accessor/AccessorPath.h"
#include "fileio/accessor/MediaTable.h"
#include "platform/values/MeasurementMath.h"

#include <algorithm>
#include <cstring>
#include <memory>

using lumidoc::fileaccess::FindMediumNamed;
using lumidoc::fileaccess::FindMediumOfMountName;
using lumidoc::fileaccess::FindMediumOfPath;
using lumidoc::fileaccess::IsPathSeparator;
using lumidoc::fileaccess::JoinPathName;
using lumidoc::fileaccess::LengthWithoutTrailingSeparator;
using lumidoc::fileaccess::ParentPathOf;
using lumidoc::values::CopyStringBounded;

namespace {

constexpr char kAccessorParentName[] = "..";

bool IsAccessorParentEntry(const TFileEntry& entry)
{
    return std::strcmp(entry.name, kAccessorParentName) == 0;
}

// Removes one trailing separator, except the one of a root ("C:\", "/").
void RemoveAccessorTrailingSeparator(char* path)
{
    const size_t length = std::strlen(path);
    // Looks one character before the separator: in "C:\" that is ':', so the separator stays,
    // while "C:\DATA\" loses it. The length test protects "/".
    if (length > 1 && IsPathSeparator(path[length - 1]) && path[length - 2] != ':') {
        path[length - 1] = '\0';
    }
}

// The output: `head` followed by `tail`, cut to size - 1 characters; then one
// trailing '/' removed when asked. Returns the length.
int32_t ComposeAccessorPath(const char* head, const char* tail, char* output, size_t size, bool dropTrailingSlash)
{
    if (size == 0) {
        return 0;
    }
    // The text is put together aside and copied at the end, so head or tail may lie in the output
    // array. A head that fills this buffer leaves no room for the tail.
    char composed[kAccessorPathSize * 2];
    const size_t headLength = std::min(std::strlen(head), sizeof composed - 1);
    std::memcpy(composed, head, headLength);
    CopyStringBounded(composed + headLength, tail, sizeof composed - headLength);
    size_t length = std::strlen(composed);
    if (dropTrailingSlash && length > 0 && composed[length - 1] == '/') {
        composed[--length] = '\0';
    }
    CopyStringBounded(output, composed, size);
    // Measured after the cut, so this is the length of what the output really holds.
    return static_cast<int32_t>(std::strlen(output));
}

// The storage a listing is built in before it is published: as many entries
// as the published listing holds, left unfilled (each is cleared when appended).
class AccessorListingDraft {
public:
    // Starts an empty draft for the path. The free space is carried over from the published
    // listing, because BuildListing measures it anew only when the settings ask for it.
    AccessorListingDraft(const TFileListing& published, const char* path)
    {
        CopyStringBounded(listing.currentPath, path != nullptr ? path : "", sizeof listing.currentPath);
        listing.entryCount = 0;
        listing.pathPartCount = 0;
        listing.capacity = 0;
        listing.entries = nullptr;
        {
            std::lock_guard<std::mutex> lock(published.guard);
            listing.freeSpace = published.freeSpace;
        }
        // Without published storage the draft has none either; ListDirectory recognises this by
        // the null entries pointer.
        if (published.entries != nullptr && published.capacity > 0) {
            storage_ = std::make_unique_for_overwrite<TFileEntry[]>(static_cast<size_t>(published.capacity));
            listing.entries = storage_.get();
            listing.capacity = published.capacity;
        }
    }

    TFileListing listing;

private:
    // Owns the array that listing.entries points into, so the draft has to live until
    // PublishListing has copied it.
    std::unique_ptr<TFileEntry[]> storage_;
};

} // namespace

void TakeListingSnapshot(const TFileListing& listing, TFileListingSnapshot& snapshot)
{
    std::lock_guard<std::mutex> lock(listing.guard);
    CopyStringBounded(snapshot.currentPath, listing.currentPath, sizeof snapshot.currentPath);
    snapshot.freeSpace = listing.freeSpace;
    snapshot.pathPartCount = listing.pathPartCount;
    // The clamp keeps the copy inside the storage whatever the count says, and a listing without
    // storage gives an empty snapshot.
    const int32_t count = listing.entries != nullptr ? std::clamp(listing.entryCount, 0, listing.capacity) : 0;
    snapshot.entries.assign(listing.entries, listing.entries + count);
}

// Copies the entry under the guard instead of handing out a pointer, since a new listing can
// overwrite the slot as soon as the guard is free.
bool CopyListingEntry(const TFileListing& listing, int32_t n, TFileEntry& destination)
{
    std::lock_guard<std::mutex> lock(listing.guard);
    if (listing.entries == nullptr || n < 0 || n >= listing.entryCount) {
        return false;
    }
    destination = listing.entries[n];
    return true;
}

int32_t FindFirstMarkedEntry(const TFileListing& listing)
{
    std::lock_guard<std::mutex> lock(listing.guard);
    for (int32_t n = 0; listing.entries != nullptr && n < listing.entryCount && n < listing.capacity; ++n) {
        if (listing.entries[n].mark != 0) {
            return n;
        }
    }
    return -1;
}

TFileAccessor::TFileAccessor(TFileListing* listing, TFileAccessorSettings* settings)
    : listing_(listing), settings_(settings)
{
}

void TFileAccessor::ShareRecords(TFileListing* listing, TFileAccessorSettings* settings)
{
    listing_ = listing;
    settings_ = settings;
}

// Puts the options and counters into their starting state without taking a guard, so it belongs
// before other threads use the record.
void TFileAccessor::InitSettings(TFileAccessorSettings& settings, FileAccessorActionCallback action,
                                 FileAccessorListingCallback listing, FileAccessorTimeFormatter formatter)
{
    settings.actionCallback = action;
    settings.listingCallback = listing;
    settings.timeFormatter = formatter;
    settings.singleSelection = 0;
    settings.showFreeSpace = 1;
    settings.showMedia = 1;
    settings.showPathParts = 1;
    settings.sortKey = 0;
    settings.sortOrder = 0;
    settings.operationState.store(kAccessorIdle);
    // Starts raised, so the first query for a changed listing answers yes.
    settings.listingChanged.store(1);
    settings.markedCount = 0;
    settings.nameFilter[0] = '\0';
    settings.directoriesOnly = 0;
    settings.excludedCount = 0;
    settings.progressTotal.store(0);
    settings.progressDone.store(0);
}

// ---- Listing ----------------------------------------------------------------

void TFileAccessor::SetCurrentPath(const char* path)
{
    if (listing_ != nullptr) {
        std::lock_guard<std::mutex> lock(listing_->guard);
        CopyStringBounded(listing_->currentPath, path != nullptr ? path : "", sizeof listing_->currentPath);
    }
}

void TFileAccessor::CopyCurrentPath(char* destination, size_t size) const
{
    if (listing_ == nullptr) {
        CopyStringBounded(destination, "", size);
        return;
    }
    std::lock_guard<std::mutex> lock(listing_->guard);
    CopyStringBounded(destination, listing_->currentPath, size);
}

int32_t TFileAccessor::GetEntryCount() const
{
    if (listing_ == nullptr) {
        return 0;
    }
    std::lock_guard<std::mutex> lock(listing_->guard);
    return listing_->entryCount;
}

bool TFileAccessor::CopyListEntry(int32_t n, TFileEntry& destination) const
{
    return listing_ != nullptr && CopyListingEntry(*listing_, n, destination);
}

bool TFileAccessor::IsListingCut() const
{
    if (listing_ == nullptr) {
        return false;
    }
    std::lock_guard<std::mutex> lock(listing_->guard);
    return listing_->cut;
}

// Takes the next free slot and clears it, so callers fill in just the fields that differ from
// zero. A full draft is marked as cut and gives null, and what was appended before stays.
TFileEntry* TFileAccessor::AppendEntry(TFileListing& draft)
{
    if (draft.entryCount >= draft.capacity) {
        draft.cut = true;
        return nullptr;
    }
    TFileEntry* entry = &draft.entries[draft.entryCount++];
    std::memset(entry, 0, sizeof *entry);
    return entry;
}

uint16_t TFileAccessor::OpenDirectory(const char* path)
{
    // The path may point into the listing's own current path, which is emptied before the listing
    // is built; the copy keeps it usable.
    char copy[kAccessorPathSize];
    CopyStringBounded(copy, path != nullptr ? path : "", sizeof copy);
    SetCurrentPath("");
    const uint16_t result = ListDirectory(copy);
    // Raised here as well because ListDirectory leaves early without raising it when there is no
    // storage or no medium.
    MarkListingChanged();
    return result;
}

// Moves one level up for ".." and otherwise into the named entry. A refused target returns before
// ListDirectory, so the published listing stays as it was.
uint16_t TFileAccessor::EnterDirectory(const char* name)
{
    if (listing_ == nullptr || name == nullptr) {
        return kAccessorNoListing;
    }
    char target[kAccessorPathSize];
    if (std::strcmp(name, kAccessorParentName) == 0) {
        // From "C:\DATA\SUB" this gives "C:\DATA". The result must then pass the medium check
        // before it is listed.
        ParentPathOf(listing_->currentPath, target, sizeof target);
        if (!StaysInsideMedium(target, true)) {
            return kAccessorFailed;
        }
    } else if (!ResolveEntryPath(name, 0, true, target, sizeof target)) {
        return kAccessorFailed;
    }
    return ListDirectory(target);
}

// Works from a copy of the path, because publishing the new listing writes to the original.
uint16_t TFileAccessor::RelistCurrentDirectory()
{
    char path[kAccessorPathSize];
    CopyCurrentPath(path, sizeof path);
    return ListDirectory(path);
}

uint16_t TFileAccessor::ListDirectory(const char* path)
{
    if (listing_ == nullptr || settings_ == nullptr) {
        return kAccessorNoListing;
    }
    // Built outside the guard: the time stamps' formatter and the listing
    // callback read settings under their own lock.
    AccessorListingDraft draft(*listing_, path);
    // There is nowhere to put entries, but the path is still published, so the current path
    // follows the request.
    if (draft.listing.entries == nullptr) {
        PublishListing(draft.listing);
        return kAccessorNoListing;
    }
    // With an empty media table the listing is emptied along with its path, and the listing
    // callback is not called.
    if (GetMediaCount() == 0) {
        draft.listing.currentPath[0] = '\0';
        PublishListing(draft.listing);
        return kAccessorNotFound;
    }
    const uint16_t result = BuildListing(draft.listing);
    // Published even when the result is kAccessorNotFound: the draft then shows the folder that
    // was listed instead.
    PublishListing(draft.listing);
    if (settings_->listingCallback != nullptr) {
        // Runs after PublishListing has released the guard, so the callback may read the listing.
        // It gets the path actually listed, which can differ from the one requested.
        settings_->listingCallback(draft.listing.currentPath);
    }
    MarkListingChanged();
    return result;
}

// Fills the draft in a fixed order. The path is settled first because free space, path parts and
// the search pattern all derive from it.
uint16_t TFileAccessor::BuildListing(TFileListing& draft)
{
    RemoveAccessorTrailingSeparator(draft.currentPath);
    char mounted[kAccessorPathSize];
    MapPathToMountName(draft.currentPath, mounted, sizeof mounted);
    // The draft is passed along because its current path can be replaced when the requested folder
    // is not there.
    const int32_t found = CheckDirectory(draft.currentPath, mounted, draft);
    if (found != 1) {
        // The media and path parts show the folder that is listed instead.
        MapPathToMountName(draft.currentPath, mounted, sizeof mounted);
    }
    if (settings_->showFreeSpace == 1) {
        draft.freeSpace = GetFreeSpace(draft.currentPath);
    }
    // Added ahead of the directory's own entries, so when storage runs short it is those that are
    // cut, and navigation remains possible.
    AddMediaAndPathParts(mounted, draft);

    // Two more bytes than a path hold the separator and the '*' that may be added to a path of
    // full length.
    char pattern[kAccessorPathSize + 2];
    if (JoinPathName(draft.currentPath, "*", pattern, sizeof pattern)) {
        ReadDirectory(pattern, draft);
    }
    SortListing(draft);
    return found == 1 ? kAccessorOk : kAccessorNotFound;
}

// Needs both records, which ListDirectory has checked. The guard is held for the whole copy, so
// path, count and entries change together for readers.
void TFileAccessor::PublishListing(const TFileListing& draft)
{
    std::lock_guard<std::mutex> lock(listing_->guard);
    TFileListing& listing = *listing_;
    CopyStringBounded(listing.currentPath, draft.currentPath, sizeof listing.currentPath);
    listing.freeSpace = draft.freeSpace;
    listing.pathPartCount = draft.pathPartCount;
    listing.cut = draft.cut;
    listing.entryCount = 0;
    if (listing.entries != nullptr && draft.entries != nullptr) {
        // Limited by the published capacity; without storage on either side the count stays 0.
        listing.entryCount = std::min(draft.entryCount, listing.capacity);
        std::copy_n(draft.entries, listing.entryCount, listing.entries);
    }
    // The marks belonged to the replaced entries, so their count starts again.
    settings_->markedCount = 0;
}

// Appends the media, then the components of the mounted path. For these entries the size field
// holds a position instead of a byte count, and CompareEntries sorts them by it.
void TFileAccessor::AddMediaAndPathParts(const char* mountedPath, TFileListing& draft) const
{
    size_t mediumLength = 0;
    while (mountedPath[mediumLength] != '\0' && !IsPathSeparator(mountedPath[mediumLength])) {
        ++mediumLength;
    }
    // The first component names the medium the path lies on; -1 when it matches no entry, and then
    // all components become plain path parts.
    const int32_t ownMedium = FindMediumNamed(mountedPath, mediumLength);
    const MediaEntry* media = GetMediaTable();
    const int32_t mediaCount = GetMediaCount();
    const bool pathParts = settings_->showPathParts == 1;

    if (settings_->showMedia == 1) {
        for (int32_t i = 0; i < mediaCount; ++i) {
            // The path's own medium is left out here because it is added below as the first path
            // part.
            if (pathParts && i == ownMedium) {
                continue;
            }
            TFileEntry* entry = AppendEntry(draft);
            if (entry == nullptr) {
                return;
            }
            CopyStringBounded(entry->name, media[i].name, sizeof entry->name);
            entry->size = static_cast<uint32_t>(i);
            entry->attribute = kEntryMediumOrPathPart;
            entry->kind = kEntryMedium;
        }
    }
    if (!pathParts) {
        return;
    }
    const char* component = mountedPath;
    while (*component != '\0') {
        size_t length = 0;
        while (component[length] != '\0' && !IsPathSeparator(component[length])) {
            ++length;
        }
        // A zero length comes from a leading or doubled separator and gives no entry.
        if (length > 0) {
            TFileEntry* entry = AppendEntry(draft);
            if (entry == nullptr) {
                return;
            }
            if (component == mountedPath && ownMedium >= 0) {
                CopyStringBounded(entry->name, media[ownMedium].name, sizeof entry->name);
                // Larger than every table index, so this medium sorts last among the media and
                // directly before its path parts. With three media and index 0 in use, the others
                // carry 1 and 2 and this one 3.
                entry->size = static_cast<uint32_t>(mediaCount);
                entry->kind = kEntryMedium;
            } else {
                const size_t kept = std::min(length, sizeof entry->name - 1);
                std::memcpy(entry->name, component, kept);
                entry->name[kept] = '\0';
                // For "DISK/DATA/SUB" with DISK a known medium, the medium raises the count to 1,
                // so DATA gets 1 and SUB gets 2.
                entry->size = static_cast<uint32_t>(draft.pathPartCount);
                entry->kind = kEntryPathPart;
            }
            entry->attribute = kEntryMediumOrPathPart;
            ++draft.pathPartCount;
        }
        component += length;
        if (*component != '\0') {
            ++component;
        }
    }
}

void TFileAccessor::SetNameFilter(const char* text)
{
    if (settings_ == nullptr) {
        return;
    }
    // Stays without a mutex when no listing is attached, so the filter can be set before there is
    // a listing to guard it.
    std::unique_lock<std::mutex> lock;
    if (listing_ != nullptr) {
        lock = std::unique_lock<std::mutex>(listing_->guard);
    }
    // Both forms mean no filter and are stored as the empty text, which GetFilterPattern turns
    // back into "*.*".
    if (text == nullptr || std::strcmp(text, "*.*") == 0) {
        settings_->nameFilter[0] = '\0';
    } else if (text[0] == '*' && text[1] == '.') {
        // Drops the '*' and keeps the dot: "*.sor" is stored as ".sor".
        CopyStringBounded(settings_->nameFilter, text + 1, sizeof settings_->nameFilter);
    } else {
        CopyStringBounded(settings_->nameFilter, text, sizeof settings_->nameFilter);
    }
}

void TFileAccessor::CopyNameFilter(char* buffer, size_t size) const
{
    if (settings_ == nullptr) {
        CopyStringBounded(buffer, "", size);
        return;
    }
    std::unique_lock<std::mutex> lock;
    if (listing_ != nullptr) {
        lock = std::unique_lock<std::mutex>(listing_->guard);
    }
    CopyStringBounded(buffer, settings_->nameFilter, size);
}

// The reverse of SetNameFilter: ".sor" becomes "*.sor", and a text that does not start with a dot
// is returned unchanged. CopyNameFilter locks the guard, so callers must not hold it.
void TFileAccessor::GetFilterPattern(char* buffer, size_t size) const
{
    if (buffer == nullptr || size == 0) {
        return;
    }
    char filter[kAccessorFilterSize];
    CopyNameFilter(filter, sizeof filter);
    if (filter[0] == '\0') {
        CopyStringBounded(buffer, "*.*", size);
    } else if (filter[0] == '.') {
        ComposeAccessorPath("*", filter, buffer, size, false);
    } else {
        CopyStringBounded(buffer, filter, size);
    }
}

// ---- Marks --------------------------------------------------------------------

uint16_t TFileAccessor::ToggleEntryMark(int32_t n)
{
    if (listing_ == nullptr || settings_ == nullptr) {
        return kAccessorNoListing;
    }
    std::lock_guard<std::mutex> lock(listing_->guard);
    return ToggleMarkGuarded(n);
}

// The caller must hold the guard. It is not taken here because std::mutex cannot be locked twice
// by one thread, and both ToggleEntryMark and SetEntryMark already have it.
uint16_t TFileAccessor::ToggleMarkGuarded(int32_t n)
{
    if (listing_->entries == nullptr) {
        return kAccessorNoListing;
    }
    if (n < 0 || n >= listing_->entryCount) {
        return kAccessorFailed;
    }
    TFileEntry& entry = listing_->entries[n];
    // The parent entry cannot be marked, yet the request counts as done, so a caller stepping
    // through the list is not stopped by it.
    if (IsAccessorParentEntry(entry)) {
        return kAccessorOk;
    }
    if (entry.kind == kEntryMedium || entry.kind == kEntryPathPart) {
        return kAccessorNoListing;
    }
    if (entry.mark == 1) {
        entry.mark = 0;
        --settings_->markedCount;
        return kAccessorOk;
    }
    // In single selection a second mark is refused, not moved: the marked entry has to be cleared
    // first. Clearing is handled above and therefore works in either mode.
    if (settings_->singleSelection == 1 && settings_->markedCount > 0) {
        return kAccessorFailed;
    }
    entry.mark = 1;
    ++settings_->markedCount;
    return kAccessorOk;
}

uint16_t TFileAccessor::SetEntryMark(int32_t n, int32_t mark)
{
    if (listing_ == nullptr || settings_ == nullptr) {
        return kAccessorNoListing;
    }
    std::lock_guard<std::mutex> lock(listing_->guard);
    if (listing_->entries == nullptr) {
        return kAccessorNoListing;
    }
    if (n < 0 || n >= listing_->entryCount || (mark != 0 && mark != 1)) {
        return kAccessorFailed;
    }
    // Toggles when the mark differs, which keeps the marked count right if the same mark is set
    // twice. Clearing an unmarked medium thus succeeds, while marking it returns
    // kAccessorNoListing.
    return listing_->entries[n].mark != mark ? ToggleMarkGuarded(n) : kAccessorOk;
}

void TFileAccessor::MarkAllEntries(int32_t mark)
{
    if (listing_ == nullptr || settings_ == nullptr) {
        return;
    }
    std::lock_guard<std::mutex> lock(listing_->guard);
    if (listing_->entries == nullptr) {
        return;
    }
    // Counts the entries that can carry a mark, so the total is set afresh instead of adjusted. In
    // a list of 12 with ".." and three media, marking gives 8 and clearing gives 0.
    int32_t marked = 0;
    for (int32_t i = 0; i < listing_->entryCount; ++i) {
        TFileEntry& entry = listing_->entries[i];
        if (entry.kind == kEntryMedium || entry.kind == kEntryPathPart || IsAccessorParentEntry(entry)) {
            continue;
        }
        entry.mark = mark;
        ++marked;
    }
    settings_->markedCount = mark != 0 ? marked : 0;
}

void TFileAccessor::MarkAllFiles(int32_t mark)
{
    if (listing_ == nullptr || settings_ == nullptr) {
        return;
    }
    std::lock_guard<std::mutex> lock(listing_->guard);
    if (listing_->entries == nullptr) {
        return;
    }
    int32_t marked = 0;
    for (int32_t i = 0; i < listing_->entryCount; ++i) {
        TFileEntry& entry = listing_->entries[i];
        if (entry.kind == kEntryFile && !IsAccessorParentEntry(entry)) {
            entry.mark = mark;
            ++marked;
        }
    }
    settings_->markedCount = mark != 0 ? marked : 0;
}

int32_t TFileAccessor::GetMarkedCount() const
{
    // The counter is atomic, so it can be polled without waiting for the guard.
    return settings_ != nullptr ? settings_->markedCount.load() : 0;
}

// ---- Sorting ----------------------------------------------------------------------

int32_t TFileAccessor::CompareEntries(const TFileEntry& a, const TFileEntry& b) const
{
    // Media first, then the parent entry and path parts, then directories, then files.
    static constexpr int32_t kRankOfKind[] = {3, 2, 0, 1};
    // The table is indexed by kind: kind 2 has rank 0 and comes first, kind 0 has rank 3. A kind
    // outside 0 to 3 gets 4 and sorts behind the rest.
    const int32_t rankA = a.kind >= 0 && a.kind <= 3 ? kRankOfKind[a.kind] : 4;
    const int32_t rankB = b.kind >= 0 && b.kind <= 3 ? kRankOfKind[b.kind] : 4;
    if (rankA != rankB) {
        return rankA < rankB ? -1 : 1;
    }
    // Decided by position before key and order are looked at, so media and path parts keep their
    // sequence however the files are sorted.
    if (a.kind == kEntryMedium || a.kind == kEntryPathPart) {
        return a.size < b.size ? -1 : (a.size > b.size ? 1 : 0);
    }
    const int32_t key = settings_ != nullptr ? settings_->sortKey.load() : 0;
    // Applied to the comparison within a rank, so a descending order still leaves directories
    // ahead of files.
    const int32_t sign = settings_ != nullptr && settings_->sortOrder == 1 ? -1 : 1;
    int32_t result = 0;
    switch (key) {
    case 0:
        result = std::strcmp(a.name, b.name);
        break;
    case 1: {
        // Joins the two halves into one number: high 1 and low 5 give 4294967301. Comparing the
        // low halves alone would misplace times with different high halves.
        const int64_t timeA = (static_cast<int64_t>(a.timeHigh) << 32) | a.timeLow;
        const int64_t timeB = (static_cast<int64_t>(b.timeHigh) << 32) | b.timeLow;
        // Equal times fall back to the name, because std::sort does not keep the previous order of
        // equal entries.
        result = timeA < timeB ? -1 : (timeA > timeB ? 1 : std::strcmp(a.name, b.name));
        break;
    }
    case 2:
        result = a.size < b.size ? -1 : (a.size > b.size ? 1 : std::strcmp(a.name, b.name));
        break;
    default:
        // An unknown key treats entries of one rank as equal, which leaves their order open.
        return 0;
    }
    // strcmp promises just a sign, so the result is reduced to -1, 0 or 1. The direction covers
    // the name tie-break too.
    return result < 0 ? -sign : (result > 0 ? sign : 0);
}

uint16_t TFileAccessor::SortEntries(int32_t key, int32_t order)
{
    if (listing_ == nullptr || settings_ == nullptr) {
        return kAccessorNoListing;
    }
    {
        std::lock_guard<std::mutex> lock(listing_->guard);
        if (listing_->entries == nullptr) {
            return kAccessorNoListing;
        }
        // Stored before sorting because CompareEntries reads key and order from the settings. They
        // stay in force for later listings, which BuildListing sorts the same way.
        settings_->sortKey = key;
        settings_->sortOrder = order;
        SortListing(*listing_);
    }
    MarkListingChanged();
    return kAccessorOk;
}

// Takes no lock: SortEntries holds the guard for the published listing, and a draft is private to
// its builder.
void TFileAccessor::SortListing(TFileListing& listing) const
{
    std::sort(listing.entries, listing.entries + listing.entryCount,
              [this](const TFileEntry& a, const TFileEntry& b) { return CompareEntries(a, b) < 0; });
}

int32_t TFileAccessor::ToggledSortOrder(int32_t key) const
{
    if (settings_ == nullptr) {
        return 0;
    }
    // Choosing the current key again flips the order, so key 0 with order 0 gives 1. Choosing
    // another key keeps the order in use.
    return settings_->sortKey == key ? (settings_->sortOrder == 1 ? 0 : 1) : settings_->sortOrder.load();
}

uint16_t TFileAccessor::ToggleSortKey(int32_t key)
{
    if (settings_ == nullptr) {
        return kAccessorNoListing;
    }
    return SortEntries(key, ToggledSortOrder(key));
}

// ---- Flags, exclusions, progress ----------------------------------------------------

bool TFileAccessor::IsListingChanged() const
{
    return settings_ != nullptr && settings_->listingChanged.load() != 0;
}

void TFileAccessor::ClearListingChanged()
{
    if (settings_ != nullptr) {
        settings_->listingChanged.store(0);
    }
}

// Raises a flag that stays up until ClearListingChanged, so several changes between two queries
// count as one.
void TFileAccessor::MarkListingChanged()
{
    if (settings_ != nullptr) {
        settings_->listingChanged.store(1);
    }
}

bool TFileAccessor::AddExcludedPath(const char* path)
{
    if (settings_ == nullptr || path == nullptr || settings_->excludedCount >= kMaxExcludedPaths) {
        return false;
    }
    // A path longer than the slot is cut, and a full table is refused above. Repeated paths are
    // not looked for, so each takes its own slot.
    CopyStringBounded(settings_->excludedPaths[settings_->excludedCount], path, kAccessorPathSize);
    ++settings_->excludedCount;
    return true;
}

void TFileAccessor::ListOnlyNames(std::vector<std::string> names)
{
    if (settings_ == nullptr) {
        return;
    }
    // std::unique removes neighbouring duplicates only, so the names are sorted first. Both steps
    // work on the caller's copy before the guard is taken, which keeps the lock short.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::unique_lock<std::mutex> lock;
    if (listing_ != nullptr) {
        lock = std::unique_lock<std::mutex>(listing_->guard);
    }
    settings_->listedNames = std::move(names);
    // Set for an empty list too, so "none of the names" stays distinct from "no restriction".
    settings_->listOnlyNamed = true;
}

bool TFileAccessor::CopyListedNames(std::vector<std::string>& names) const
{
    names.clear();
    if (settings_ == nullptr) {
        return false;
    }
    std::unique_lock<std::mutex> lock;
    if (listing_ != nullptr) {
        lock = std::unique_lock<std::mutex>(listing_->guard);
    }
    names = settings_->listedNames;
    // The return value tells whether the restriction is in force; the names cannot, as they may be
    // empty in both cases.
    return settings_->listOnlyNamed;
}

void TFileAccessor::ResetProgress()
{
    if (settings_ != nullptr) {
        settings_->progressTotal.store(0);
        settings_->progressDone.store(0);
    }
}

void TFileAccessor::SetProgressTotal(int32_t total)
{
    if (settings_ != nullptr) {
        settings_->progressTotal.store(total);
    }
}

// An atomic addition, so a display can read the progress while an operation runs and no step is
// lost.
void TFileAccessor::StepProgress()
{
    if (settings_ != nullptr) {
        settings_->progressDone.fetch_add(1);
    }
}

void TFileAccessor::TakeBackProgressStep()
{
    if (settings_ != nullptr) {
        settings_->progressDone.fetch_sub(1);
    }
}

// Asks the callback whether to go on, giving it the running operation's state and the code.
// Without settings or a callback the answer is yes, so operations also work unattended.
bool TFileAccessor::CheckAction(int32_t code) const
{
    if (settings_ == nullptr || settings_->actionCallback == nullptr) {
        return true;
    }
    return settings_->actionCallback(settings_->operationState.load(), code) != 0;
}

int32_t TFileAccessor::FileExists(const char* path)
{
    return path != nullptr && IsFile(path) ? 1 : 0;
}

// ---- Media names and root paths -----------------------------------------------------

int32_t TFileAccessor::MapMountNameToPath(const char* path, char* output, size_t size)
{
    if (path == nullptr) {
        path = "";
    }
    const int32_t medium = FindMediumOfMountName(path);
    if (medium < 0) {
        return ComposeAccessorPath(path, "", output, size, false);
    }
    const MediaEntry& entry = GetMediaTable()[medium];
    // A medium without a root path is addressed by its own name.
    const char* head = entry.rootPath[0] != '\0' ? entry.rootPath : entry.name;
    // Skips the same length that the prefix search matched. With name "DISK" and root "/mnt/disk",
    // "DISK/DATA" becomes "/mnt/disk/DATA" and "DISK/" becomes "/mnt/disk", as the trailing '/' is
    // dropped.
    return ComposeAccessorPath(head, path + LengthWithoutTrailingSeparator(entry.name, false), output, size, true);
}

int32_t TFileAccessor::MapPathToMountName(const char* path, char* output, size_t size)
{
    if (path == nullptr) {
        path = "";
    }
    const int32_t medium = FindMediumOfPath(path);
    // A path on no known medium is passed through unchanged apart from the cut to the output size.
    if (medium < 0) {
        return ComposeAccessorPath(path, "", output, size, false);
    }
    const MediaEntry& entry = GetMediaTable()[medium];
    // The way back from MapMountNameToPath: with the same medium "/mnt/disk/DATA" becomes
    // "DISK/DATA". A trailing '/' is kept in this direction.
    return ComposeAccessorPath(entry.name, path + LengthWithoutTrailingSeparator(entry.rootPath, false), output,
                             size, false);
}
