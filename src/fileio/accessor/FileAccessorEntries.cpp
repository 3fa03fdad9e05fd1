// The entry operations of TFileAccessor: copy, move, delete, rename,
// attributes and directories, on one named entry or on all marked entries.

#include "fileio/accessor/FileAccessor.h"

#include "fileio/accessor/AccessorPath.h"
#include "fileio/accessor/MediaTable.h"
#include "platform/values/MeasurementMath.h"

#include <cstring>
#include <string>

using lumidoc::fileaccess::CanonicalHostPath;
using lumidoc::fileaccess::FindMediumOfPath;
using lumidoc::fileaccess::IsInsideHostFolder;
using lumidoc::fileaccess::IsSingleComponentName;
using lumidoc::fileaccess::JoinPathName;
using lumidoc::fileaccess::LastPathComponent;
using lumidoc::fileaccess::ParentPathOf;
using lumidoc::values::CopyStringBounded;

namespace {

// The depth to which directory trees are counted, deleted and copied.
constexpr int32_t kEntryTreeDepthLimit = 10;

} // namespace

// ---- Paths of entries ---------------------------------------------------------------

bool TFileAccessor::StaysInsideMedium(const char* path, bool followName) const
{
    // The check compares canonical host paths on both sides, so a link anywhere along the way is
    // judged by where it really leads and not by how the path is spelled.
    if (listing_ == nullptr) {
        return false;
    }
    char current[kAccessorPathSize];
    CopyCurrentPath(current, sizeof current);
    const int32_t medium = FindMediumOfPath(current);
    std::string root;
    // The index is tested before the table is read, since a current path that belongs to no medium
    // gives a negative one. A root that cannot be resolved also answers false, so an unknown
    // medium refuses the name.
    if (medium < 0 || !CanonicalHostPath(GetMediaTable()[medium].rootPath, root)) {
        return false;
    }
    std::string resolved;
    // With followName the path itself is resolved first, and its folder is used only when that
    // fails, as for a name that does not exist yet. Without followName the entry is never
    // resolved, so a link counts as inside as long as the folder holding it is.
    if (!followName || !CanonicalHostPath(path, resolved)) {
        // The name is a single component: its folder decides.
        char folder[kAccessorPathSize];
        ParentPathOf(path, folder, sizeof folder);
        if (!CanonicalHostPath(folder, resolved)) {
            return false;
        }
    }
    return IsInsideHostFolder(resolved, root);
}

bool TFileAccessor::ResolveEntryPath(const char* name, int32_t fullPath, bool followName, char* path,
                                     size_t size) const
{
    // On a false result the buffer may be untouched or already hold a joined path, so callers must
    // not use it.
    if (name == nullptr || listing_ == nullptr) {
        return false;
    }
    if (fullPath == 1) {
        // The length is tested first so that a long path is refused and not cut into the path of
        // something else. The size includes the terminator: with a size of 8, a name of 7
        // characters fits and one of 8 is refused.
        if (name[0] == '\0' || std::strlen(name) >= size) {
            return false;
        }
        CopyStringBounded(path, name, size);
        return true;
    }
    char current[kAccessorPathSize];
    CopyCurrentPath(current, sizeof current);
    // The order matters: the name must be a single component before it is joined, and
    // StaysInsideMedium reads the path that JoinPathName has just written.
    return IsSingleComponentName(name) && JoinPathName(current, name, path, size) &&
           StaysInsideMedium(path, followName);
}

// The result of the listing is dropped, so callers report the outcome of their own operation even
// when the folder cannot be listed afterwards.
void TFileAccessor::ListFolderOfEntry(const char* name, int32_t fullPath)
{
    char folder[kAccessorPathSize];
    if (fullPath == 1) {
        ParentPathOf(name, folder, sizeof folder);
    } else {
        CopyCurrentPath(folder, sizeof folder);
    }
    ListDirectory(folder);
}

// ---- Copy, move and delete ------------------------------------------------------------

uint16_t TFileAccessor::RunEntryAction(EntryAction action, const char* path, TFileAccessor* destination)
{
    switch (action) {
    case EntryAction::Copy:
        // The kind is asked of the file system and not taken from the listing entry, so a marked
        // directory is copied as a tree by the same action as a file.
        return IsFile(path) ? CopyFileTo(path, destination) : CopyDirectoryTo(path, destination);
    case EntryAction::Move:
        return IsFile(path) ? MoveFileTo(path, destination) : CopyDirectoryTo(path, destination);
    case EntryAction::Delete:
        return DeleteFile(path);
    case EntryAction::DeleteDirectory:
        return DeleteDirectory(path);
    case EntryAction::CopyDirectory:
        return CopyDirectoryTo(path, destination);
    }
    return kAccessorFailed;
}

namespace {

// Deletions work on an entry itself, never on what a link entry points to.
bool EntryActionFollowsLinks(uint16_t state)
{
    // The state covers both delete actions. A link that leads out of the medium can therefore be
    // deleted by its single name, while copying or moving it is refused.
    return state != kAccessorDeleting;
}

} // namespace

uint16_t TFileAccessor::RunOnOneEntry(uint16_t state, EntryAction action, const char* name,
                                      TFileAccessor* destination, int32_t fullPath)
{
    // Only the delete actions come with a null destination; the others hand it on to the copy and
    // move operations.
    if (settings_ == nullptr || (destination == nullptr && state != kAccessorDeleting)) {
        return kAccessorNoListing;
    }
    char path[kAccessorPathSize];
    if (!ResolveEntryPath(name, fullPath, EntryActionFollowsLinks(state), path, sizeof path)) {
        return kAccessorFailed;
    }
    ResetProgress();
    int32_t total = 1;
    // The file actions count as one step. The directory actions take the number of files in the
    // tree as their total, so it has to be counted before the work starts; a failed count returns
    // while the operation state is still unchanged.
    if (action == EntryAction::DeleteDirectory || action == EntryAction::CopyDirectory) {
        total = 0;
        const uint16_t counted = CountFiles(path, kEntryTreeDepthLimit, total);
        if (counted != kAccessorOk) {
            return counted;
        }
    }
    SetProgressTotal(total);
    settings_->operationState.store(state);
    const uint16_t result = RunEntryAction(action, path, destination);
    // A deletion lists the folder again even when it failed, because a tree may be partly gone.
    // The state returns to idle only after that, so whoever waits for idle finds the listing
    // already redone.
    if (state == kAccessorDeleting) {
        ListFolderOfEntry(name, fullPath);
    } else {
        MarkListingChanged();
    }
    settings_->operationState.store(kAccessorIdle);
    return result;
}

uint16_t TFileAccessor::RunOverMarked(uint16_t state, EntryAction action, TFileAccessor* destination)
{
    if (listing_ == nullptr || settings_ == nullptr || listing_->entries == nullptr) {
        return kAccessorNoListing;
    }
    if (destination == nullptr && state != kAccessorDeleting) {
        return kAccessorFailed;
    }
    ResetProgress();
    // For the file actions each marked entry is one step, so three marked entries give a total of
    // 3. For the directory actions CountMarkedFiles starts again from 0 and replaces this value.
    int32_t total = settings_->markedCount;
    if (action == EntryAction::DeleteDirectory || action == EntryAction::CopyDirectory) {
        const uint16_t counted = CountMarkedFiles(total);
        if (counted != kAccessorOk) {
            return counted;
        }
    }
    SetProgressTotal(total);
    settings_->operationState.store(state);
    uint16_t result = kAccessorOk;
    char path[kAccessorPathSize];
    TFileEntry entry;
    // The state is read before each entry, so a cancel takes effect here between two entries; the
    // result then stays that of the last finished entry, or kAccessorOk when none was started. The
    // loop works on a copy of the entry and holds no guard while the file operation runs.
    for (int32_t i = 0; settings_->operationState.load() != kAccessorIdle && CopyListEntry(i, entry); ++i) {
        if (entry.mark != 1) {
            continue;
        }
        result = ResolveEntryPath(entry.name, 0, EntryActionFollowsLinks(state), path, sizeof path)
                     ? RunEntryAction(action, path, destination)
                     : kAccessorFailed;
        if (result != kAccessorOk) {
            break;
        }
    }
    // This runs after success, failure and cancel alike, since entries before the stop may already
    // be deleted. Publishing the new listing also clears the marks.
    if (state == kAccessorDeleting) {
        char folder[kAccessorPathSize];
        CopyCurrentPath(folder, sizeof folder);
        ListDirectory(folder);
    } else {
        MarkListingChanged();
    }
    settings_->operationState.store(kAccessorIdle);
    return result;
}

// CountFiles gets the same total for every entry and has to add to it: two marked directories with
// 3 and 4 files give 7. A name that is refused or a failed count ends the whole run before any
// entry has been changed.
uint16_t TFileAccessor::CountMarkedFiles(int32_t& total)
{
    total = 0;
    char path[kAccessorPathSize];
    TFileEntry entry;
    for (int32_t i = 0; CopyListEntry(i, entry); ++i) {
        if (entry.mark != 1) {
            continue;
        }
        if (!ResolveEntryPath(entry.name, 0, true, path, sizeof path)) {
            return kAccessorFailed;
        }
        const uint16_t counted = CountFiles(path, kEntryTreeDepthLimit, total);
        if (counted != kAccessorOk) {
            return counted;
        }
    }
    return kAccessorOk;
}

uint16_t TFileAccessor::CopyEntry(const char* name, TFileAccessor* destination, int32_t fullPath)
{
    return RunOnOneEntry(kAccessorCopying, EntryAction::Copy, name, destination, fullPath);
}

uint16_t TFileAccessor::CopyMarkedEntries(TFileAccessor* destination)
{
    return RunOverMarked(kAccessorCopying, EntryAction::Copy, destination);
}

uint16_t TFileAccessor::MoveEntry(const char* name, TFileAccessor* destination, int32_t fullPath)
{
    return RunOnOneEntry(kAccessorMoving, EntryAction::Move, name, destination, fullPath);
}

uint16_t TFileAccessor::MoveMarkedEntries(TFileAccessor* destination)
{
    return RunOverMarked(kAccessorMoving, EntryAction::Move, destination);
}

uint16_t TFileAccessor::DeleteEntry(const char* name, int32_t fullPath)
{
    return RunOnOneEntry(kAccessorDeleting, EntryAction::Delete, name, nullptr, fullPath);
}

uint16_t TFileAccessor::DeleteMarkedEntries()
{
    return RunOverMarked(kAccessorDeleting, EntryAction::Delete, nullptr);
}

uint16_t TFileAccessor::DeleteDirectoryEntry(const char* name, int32_t fullPath)
{
    return RunOnOneEntry(kAccessorDeleting, EntryAction::DeleteDirectory, name, nullptr, fullPath);
}

// The marked entries are not filtered by kind: DeleteDirectory is called for each one until a
// failure or a cancel.
uint16_t TFileAccessor::DeleteMarkedDirectories()
{
    return RunOverMarked(kAccessorDeleting, EntryAction::DeleteDirectory, nullptr);
}

uint16_t TFileAccessor::CopyDirectoryEntry(const char* name, TFileAccessor* destination, int32_t fullPath)
{
    return RunOnOneEntry(kAccessorCopying, EntryAction::CopyDirectory, name, destination, fullPath);
}

uint16_t TFileAccessor::CopyMarkedDirectories(TFileAccessor* destination)
{
    return RunOverMarked(kAccessorCopying, EntryAction::CopyDirectory, destination);
}

// ---- Rename, attributes, new directories ------------------------------------------------

namespace {

// The listing entry of that name; null when there is none. Under the guard.
TFileEntry* FindAccessorEntryNamed(TFileListing& listing, const char* name)
{
    // The caller must hold the guard for as long as it uses the returned pointer, because a newly
    // published listing overwrites the entries. Names are compared exactly, including case, and
    // the first match wins.
    if (listing.entries == nullptr) {
        return nullptr;
    }
    for (int32_t i = 0; i < listing.entryCount; ++i) {
        if (std::strcmp(listing.entries[i].name, name) == 0) {
            return &listing.entries[i];
        }
    }
    return nullptr;
}

} // namespace

uint16_t TFileAccessor::RenameEntry(const char* name, const char* newName, int32_t fullPath)
{
    if (listing_ == nullptr || !IsSingleComponentName(newName)) {
        return kAccessorFailed;
    }
    char path[kAccessorPathSize];
    // The entry's folder is listed first so that the listing holds the entry whose name is changed
    // below. The current directory therefore moves to that folder.
    if (fullPath == 1 && name != nullptr) {
        char folder[kAccessorPathSize];
        ParentPathOf(name, folder, sizeof folder);
        ListDirectory(folder);
    }
    if (!ResolveEntryPath(name, fullPath, false, path, sizeof path)) {
        return kAccessorFailed;
    }
    char folder[kAccessorPathSize];
    char target[kAccessorPathSize];
    // The target is built from the folder of the old path, so the entry stays where it is and only
    // its last component changes: a/b/old with the new name c becomes a/b/c.
    ParentPathOf(path, folder, sizeof folder);
    if (!JoinPathName(folder, newName, target, sizeof target)) {
        return kAccessorNameTooLong;
    }
    const uint16_t renamed = RenamePath(path, target);
    if (renamed != kAccessorOk) {
        return renamed;
    }
    MarkListingChanged();
    // The search and the change share one hold of the guard, so no listing can be published
    // between them. The rename on the medium is already done here; a failure below means that the
    // listing has no entry of the old name.
    std::lock_guard<std::mutex> lock(listing_->guard);
    TFileEntry* entry = FindAccessorEntryNamed(*listing_, LastPathComponent(path));
    if (entry == nullptr) {
        return kAccessorFailed;
    }
    // The name is changed in place without sorting again, so the entry keeps its position.
    CopyStringBounded(entry->name, newName, sizeof entry->name);
    return kAccessorOk;
}

uint16_t TFileAccessor::RenameListEntry(int32_t n, const char* newName)
{
    if (listing_ == nullptr || listing_->entries == nullptr) {
        return kAccessorNoListing;
    }
    TFileEntry entry;
    if (!CopyListEntry(n, entry) || !IsSingleComponentName(newName)) {
        return kAccessorFailed;
    }
    char path[kAccessorPathSize];
    char target[kAccessorPathSize];
    if (!ResolveEntryPath(entry.name, 0, false, path, sizeof path) ||
        !ResolveEntryPath(newName, 0, false, target, sizeof target)) {
        return kAccessorFailed;
    }
    const uint16_t renamed = RenamePath(path, target);
    if (renamed == kAccessorOk) {
        // The guard was free during the rename, so the entry is changed only if position n still
        // holds the old name. If another listing was published meanwhile and n now names a
        // different file, that entry is left alone.
        UpdateListEntry(n, entry.name, [newName](TFileEntry& listed) {
            CopyStringBounded(listed.name, newName, sizeof listed.name);
        });
        MarkListingChanged();
    }
    return renamed;
}

uint16_t TFileAccessor::SetEntryAttribute(const char* name, int32_t mode, int32_t fullPath)
{
    if (listing_ == nullptr) {
        return kAccessorNoListing;
    }
    if (fullPath == 1 && name != nullptr) {
        char folder[kAccessorPathSize];
        ParentPathOf(name, folder, sizeof folder);
        ListDirectory(folder);
    }
    char path[kAccessorPathSize];
    // Links are followed here, unlike in a rename, so a single name whose link leads out of the
    // medium is refused.
    if (!ResolveEntryPath(name, fullPath, true, path, sizeof path)) {
        return kAccessorFailed;
    }
    const uint16_t result = SetFileAttribute(path, mode);
    if (result != kAccessorOk) {
        return result;
    }
    MarkListingChanged();
    std::lock_guard<std::mutex> lock(listing_->guard);
    TFileEntry* entry = FindAccessorEntryNamed(*listing_, LastPathComponent(path));
    if (entry == nullptr) {
        return kAccessorFailed;
    }
    entry->attribute = mode;
    return kAccessorOk;
}

uint16_t TFileAccessor::SetListEntryAttribute(int32_t n, int32_t mode)
{
    if (listing_ == nullptr || listing_->entries == nullptr) {
        return kAccessorNoListing;
    }
    TFileEntry entry;
    if (!CopyListEntry(n, entry)) {
        return kAccessorFailed;
    }
    char path[kAccessorPathSize];
    if (!ResolveEntryPath(entry.name, 0, true, path, sizeof path)) {
        return kAccessorFailed;
    }
    const uint16_t result = SetFileAttribute(path, mode);
    if (result == kAccessorOk) {
        // The stored attribute changes only after the file system accepted the mode, and only
        // while n still has the same name.
        UpdateListEntry(n, entry.name, [mode](TFileEntry& listed) { listed.attribute = mode; });
        MarkListingChanged();
    }
    return result;
}

uint16_t TFileAccessor::MakeDirectoryEntry(const char* name, int32_t fullPath)
{
    char path[kAccessorPathSize];
    // The new directory does not exist yet, so the folder that will hold it decides whether the
    // name is allowed. A missing listing is refused here too.
    if (!ResolveEntryPath(name, fullPath, false, path, sizeof path)) {
        return kAccessorFailed;
    }
    const uint16_t made = MakeDirectory(path);
    if (made != kAccessorOk) {
        return made;
    }
    // Listing again is what makes the new directory appear as an entry; once it is made, the
    // answer is kAccessorOk whatever the listing gives.
    ListFolderOfEntry(name, fullPath);
    return kAccessorOk;
}
