#pragma once
// The file accessor: lists one directory at a time into a fixed array of
// entries, marks and sorts them, and runs copy, move, delete, rename,
// attribute and directory operations on single or on all marked entries,
// counting progress. This class holds everything that does not touch the
// file system; TFileAccessorLocal does the file-system operations and
// TFileAccessorFTP answers them with fixed values. Users hold a
// TFileAccessorProxy, which forwards to one of them by the medium listed.
//
// Paths begin with a medium's root path (the media table); both '/' and '\'
// separate components. Every result is an accessor result code
// (FileAccessorRecords.h). One task lists and runs operations at a time; a
// listing is built apart and published under the listing's guard, and the
// marks and the sort change under it, so other tasks may read the listing
// (GetEntryCount, CopyListEntry, TakeListingSnapshot) while it is redone. A
// cancel is a store of 0 into the settings' operation state.

#include "fileio/accessor/FileAccessorRecords.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

class TFileAccessor {
public:
    TFileAccessor() = default;
    TFileAccessor(TFileListing* listing, TFileAccessorSettings* settings);
    virtual ~TFileAccessor() = default;
    TFileAccessor(const TFileAccessor&) = delete;
    TFileAccessor& operator=(const TFileAccessor&) = delete;

    // ---- File-system operations (paths are full paths) ----
    virtual uint16_t CopyFileTo(const char* path, TFileAccessor* destination) = 0;
    virtual uint16_t MoveFileTo(const char* path, TFileAccessor* destination) = 0;
    virtual uint16_t RenamePath(const char* from, const char* to) = 0;
    virtual uint16_t DeleteFile(const char* path) = 0;
    virtual uint16_t SetFileAttribute(const char* path, int32_t mode) = 0;
    virtual uint16_t MakeDirectory(const char* path) = 0;
    virtual uint16_t DeleteDirectory(const char* path) = 0;
    virtual uint16_t CopyDirectoryTo(const char* path, TFileAccessor* destination) = 0;
    // 1 when the path exists; otherwise moves the current path of the listing
    // being built to a medium's root and answers 0.
    virtual int32_t CheckDirectory(const char* path, const char* mediumPath, TFileListing& draft) = 0;
    virtual uint64_t GetFreeSpace(const char* root) = 0;
    // Appends the entries of the folder of `pattern` (folder + "/*") to the
    // listing being built.
    virtual uint16_t ReadDirectory(const char* pattern, TFileListing& draft) = 0;
    virtual uint16_t CountFiles(const char* path, int32_t depth, int32_t& count) = 0;

    // ---- Entry operations: fullPath 1 = the name is a full path, 0 = a
    // single name in the current directory ----
    virtual uint16_t CopyEntry(const char* name, TFileAccessor* destination, int32_t fullPath);
    virtual uint16_t CopyMarkedEntries(TFileAccessor* destination);
    virtual uint16_t MoveEntry(const char* name, TFileAccessor* destination, int32_t fullPath);
    virtual uint16_t MoveMarkedEntries(TFileAccessor* destination);
    virtual uint16_t RenameEntry(const char* name, const char* newName, int32_t fullPath);
    virtual uint16_t RenameListEntry(int32_t n, const char* newName);
    virtual uint16_t DeleteEntry(const char* name, int32_t fullPath);
    virtual uint16_t DeleteMarkedEntries();
    virtual uint16_t SetEntryAttribute(const char* name, int32_t mode, int32_t fullPath);
    virtual uint16_t SetListEntryAttribute(int32_t n, int32_t mode);
    virtual uint16_t MakeDirectoryEntry(const char* name, int32_t fullPath);
    virtual uint16_t DeleteDirectoryEntry(const char* name, int32_t fullPath);
    virtual uint16_t DeleteMarkedDirectories();
    virtual uint16_t CopyDirectoryEntry(const char* name, TFileAccessor* destination, int32_t fullPath);
    virtual uint16_t CopyMarkedDirectories(TFileAccessor* destination);

    // ---- Single-file access (the destination side of copies) ----
    virtual bool Exists(const char* path) = 0;
    virtual bool IsFile(const char* path) = 0;
    virtual bool IsDirectory(const char* path) = 0;
    virtual uint16_t OpenFile(const char* path, int32_t forWrite, int32_t append) = 0;
    virtual uint16_t CloseFile() = 0;
    virtual bool IsEndOfFile() = 0;
    virtual int32_t Read(void* buffer, uint32_t length) = 0;
    virtual uint16_t ReadExact(void* buffer, uint32_t length, uint32_t& count) = 0;
    virtual int32_t Write(const void* data, uint32_t length) = 0;
    virtual uint16_t WriteExact(const void* data, uint32_t length, uint32_t& count) = 0;
    virtual uint16_t GetFileSize(const char* path, uint64_t& size) = 0;
    virtual uint16_t Seek(int64_t offset, int32_t origin) = 0;

    // Lists the directory: media and path parts first (as the settings say),
    // then its entries, sorted. 12 when the directory is missing and its
    // medium's root (or the first medium's) was listed instead.
    virtual uint16_t ListDirectory(const char* path);
    // Lists the current directory again (after a filter change).
    uint16_t RelistCurrentDirectory();

    // ---- Listing ----
    void ShareRecords(TFileListing* listing, TFileAccessorSettings* settings);
    TFileListing* GetListing() const { return listing_; }
    TFileAccessorSettings* GetSettings() const { return settings_; }
    void SetCurrentPath(const char* path);
    void CopyCurrentPath(char* destination, size_t size) const;
    int32_t GetEntryCount() const;
    bool CopyListEntry(int32_t n, TFileEntry& destination) const;
    // True when the last listing found more entries than it holds.
    bool IsListingCut() const;
    uint16_t OpenDirectory(const char* path);
    // ".." lists the parent of the current directory, any other single name
    // the subdirectory; 1 for a name that is no single component or would
    // leave the current medium.
    uint16_t EnterDirectory(const char* name);
    // "*.*" clears the filter, "*.EXT" keeps ".EXT", any other text is kept whole.
    void SetNameFilter(const char* text);
    void GetFilterPattern(char* buffer, size_t size) const;
    // The stored filter (".EXT", a whole text, or "" for none).
    void CopyNameFilter(char* buffer, size_t size) const;

    // ---- Marks ----
    uint16_t ToggleEntryMark(int32_t n);
    uint16_t SetEntryMark(int32_t n, int32_t mark);
    void MarkAllEntries(int32_t mark);
    void MarkAllFiles(int32_t mark);
    int32_t GetMarkedCount() const;

    // ---- Sorting ----
    uint16_t SortEntries(int32_t key, int32_t order);
    uint16_t ToggleSortKey(int32_t key);
    // The order ToggleSortKey sorts by: the other order for the stored key,
    // else the stored order.
    int32_t ToggledSortOrder(int32_t key) const;
    // Below 0 when a sorts before b under the stored key and order.
    int32_t CompareEntries(const TFileEntry& a, const TFileEntry& b) const;

    bool IsListingChanged() const;
    void ClearListingChanged();
    bool AddExcludedPath(const char* path);
    // A report job's listings: from the next listing on, only the named
    // entries of a folder are listed, each looked up by itself, so a listing
    // costs the same beside any number of other files and holds the job's
    // files whatever the folder holds; an empty list lists no entry (a
    // destination whose path alone is needed). The shell's report road sets
    // it; the instrument's own file screens never do.
    void ListOnlyNames(std::vector<std::string> names);
    // The names a listing is restricted to; false when it lists every entry.
    bool CopyListedNames(std::vector<std::string>& names) const;

    // ---- Progress and actions ----
    void ResetProgress();
    void SetProgressTotal(int32_t total);
    void StepProgress();
    bool CheckAction(int32_t code) const;

    // 1 when the full path names an existing regular file, else 0 (the
    // question the settings areas ask).
    int32_t FileExists(const char* path);

    // The operation a confirmed file-dialog action asks of the file task
    // (0 none, 1 to 4 as the dialogs set it); the file task takes and clears it.
    void SetPendingOperation(int32_t operation) { pendingOperation_.store(operation); }
    int32_t GetPendingOperation() const { return pendingOperation_.load(); }

    static void InitSettings(TFileAccessorSettings& settings, FileAccessorActionCallback action,
                             FileAccessorListingCallback listing, FileAccessorTimeFormatter formatter);
    // Medium name -> root path, and back; the result's length.
    static int32_t MapMountNameToPath(const char* path, char* output, size_t size);
    static int32_t MapPathToMountName(const char* path, char* output, size_t size);

protected:
    void MarkListingChanged();
    void TakeBackProgressStep();
    // Appends an entry to a listing being built; null when it is full.
    static TFileEntry* AppendEntry(TFileListing& draft);
    // The path an entry operation works on: the name itself (fullPath 1), or
    // the current path joined with a single name that stays inside the
    // current medium (fullPath 0; followName also resolves a link the name
    // is). False when the name is refused or the path does not fit.
    bool ResolveEntryPath(const char* name, int32_t fullPath, bool followName, char* path, size_t size) const;
    // True when the path (or, when it is missing or followName is false, its
    // folder) resolves inside the root of the current directory's medium.
    bool StaysInsideMedium(const char* path, bool followName) const;
    // Lists again the folder of a full-path name, or the current directory.
    void ListFolderOfEntry(const char* name, int32_t fullPath);
    // Changes entry n under the guard while it still has that name.
    template <typename Change>
    void UpdateListEntry(int32_t n, const char* name, Change change)
    {
        std::lock_guard<std::mutex> lock(listing_->guard);
        if (n >= 0 && n < listing_->entryCount && std::strcmp(listing_->entries[n].name, name) == 0) {
            change(listing_->entries[n]);
        }
    }

    TFileListing* listing_ = nullptr;
    TFileAccessorSettings* settings_ = nullptr;

private:
    enum class EntryAction { Copy, Move, Delete, DeleteDirectory, CopyDirectory };
    uint16_t RunEntryAction(EntryAction action, const char* path, TFileAccessor* destination);
    // Runs the action on every marked entry while the operation state is not
    // idle; stops at the first failure.
    uint16_t RunOverMarked(uint16_t state, EntryAction action, TFileAccessor* destination);
    uint16_t RunOnOneEntry(uint16_t state, EntryAction action, const char* name, TFileAccessor* destination,
                           int32_t fullPath);
    uint16_t CountMarkedFiles(int32_t& total);
    void AddMediaAndPathParts(const char* mountedPath, TFileListing& draft) const;
    // Builds the listing of draft.currentPath into the draft, sorted (media
    // present); 12 when another folder was listed.
    uint16_t BuildListing(TFileListing& draft);
    // Copies the draft into the listing under its guard; the marks are cleared.
    void PublishListing(const TFileListing& draft);
    void SortListing(TFileListing& listing) const;
    // Under the guard.
    uint16_t ToggleMarkGuarded(int32_t n);

    std::atomic<int32_t> pendingOperation_{0};
};
