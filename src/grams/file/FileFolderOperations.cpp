// The file kind's operations on files and folders of the current medium:
// make a folder, rename the entry under the cursor, copy files or a folder to
// the second accessor, and delete files or folders.

#include "grams/file/FileFileGram.h"

#include "fileio/accessor/AccessorPath.h"
#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "grams/file/FileTaskServices.h"
#include "platform/messages/MessageIds.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/util/DirectoryTable.h"

#include <cstdio>
#include <cstring>
#include <string>

using namespace lumidoc::message_ids;

namespace {

// The operation kinds of the accessor error mapping.
constexpr int32_t kFolderKindFile = 0;
// Passed by the three folder deletions in this group. Making a folder, renaming and deleting files
// all go with kFolderKindFile instead.
constexpr int32_t kFolderKindDeleteFolder = 1;
constexpr int32_t kFolderKindCopy = 2;

// The frame of every operation: the Valid step's refusal, the medium, and
// status bit 2 while the work runs; at the end bit 2 and the file-access
// flag are cleared, whatever the work answered.
template <typename Work>
int32_t RunFolderOperation(CFileFileGram& gram, int32_t valid, Work work)
{
    // The argument is evaluated before this call, so the Valid step has already run by the time
    // the medium is looked at. A nonzero answer goes back unchanged and the status is never
    // touched.
    if (valid != 0) {
        return valid;
    }
    if (!gram.CheckMedium()) {
        return kMsgMediumNotRecognized;
    }
    CInstrumentStatus& status = GetInstrumentStatus();
    status.SetFileAccessBusy(true);
    // A return inside the work leaves only the lambda, so an early refusal there still reaches the
    // lines below that clear the status.
    const int32_t result = work();
    status.SetFileAccessBusy(false);
    status.SetFileAccessFlag(0);
    return result;
}

// Zero stays zero and does not go through the mapping. The kind goes along with the error so that
// the mapping can tell a copy or a folder deletion from the other operations.
int32_t MapFolderResult(uint16_t error, int32_t kind)
{
    return error != 0 ? CFileFileGram::MapAccessorError(error, kind) : 0;
}

// Compares whole components, not substrings. In a path made of data, .. and x the second component
// has length 2 and matches, while a name such as a..b has length 4 and passes. The path must not
// be null.
bool HasParentComponent(const char* path)
{
    for (const char* component = path; *component != '\0';) {
        size_t length = 0;
        while (component[length] != '\0' && !lumidoc::fileaccess::IsPathSeparator(component[length])) {
            ++length;
        }
        if (length == 2 && component[0] == '.' && component[1] == '.') {
            return true;
        }
        component += length;
        // Skips a whole run of separators, so doubled ones give no empty component. It also moves
        // past a leading separator, where the length above is 0; without this step the outer loop
        // would never advance there.
        while (lumidoc::fileaccess::IsPathSeparator(*component)) {
            ++component;
        }
    }
    return false;
}

} // namespace

// Answers whether a path lies on one of the four drive roots, compared in resolved form. Null,
// empty and parent-component paths are refused before anything is resolved.
bool CFileFileGram::IsInsideInstrumentMedia(const char* path)
{
    using lumidoc::fileaccess::CanonicalHostPath;
    if (path == nullptr || path[0] == '\0' || HasParentComponent(path)) {
        return false;
    }
    std::string resolved;
    // A path that does not resolve is taken as one still to be made, and its parent folder is
    // resolved in its place. This reaches up one level only: a new name in an existing folder can
    // pass, but a name below a folder that does not resolve is refused.
    bool existing = CanonicalHostPath(path, resolved);
    if (!existing) {
        char folder[kPathBufferSize];
        lumidoc::fileaccess::ParentPathOf(path, folder, sizeof folder);
        if (folder[0] == '\0' || !CanonicalHostPath(folder, resolved)) {
            return false;
        }
    }
    const char* roots[] = {lumidoc::util::GetInternalDriveRoot(), lumidoc::util::GetSdCardRoot(),
                           lumidoc::util::GetUsbMemory1Root(), lumidoc::util::GetUsbMemory2Root()};
    for (const char* root : roots) {
        std::string resolvedRoot;
        // A root that is unset or does not resolve is skipped rather than ending the search, so
        // one absent drive does not hide the others.
        if (root == nullptr || root[0] == '\0' || !CanonicalHostPath(root, resolvedRoot) ||
            !lumidoc::fileaccess::IsInsideHostFolder(resolved, resolvedRoot)) {
            continue;
        }
        // A path that exists must lie below the root; one still to be made
        // lies below its folder, which may be the root itself.
        if (!existing || resolved != resolvedRoot) {
            return true;
        }
    }
    return false;
}

// Fills both the bare name and the full path, or answers false when the cursor has no listing
// entry or the join fails. Callers test the path, but hand the bare name to the accessor with a
// last argument of 0; operations that start from a given text hand over the full path with 1.
bool CFileFileGram::CursorEntryPath(char* name, size_t nameSize, char* path, size_t pathSize) const
{
    if (!ListingEntryName(GetFileDialogCursor().GetCursor(), name, nameSize)) {
        return false;
    }
    char folder[kPathBufferSize];
    GetFirstFileAccessor()->CopyCurrentPath(folder, sizeof folder);
    return lumidoc::fileaccess::JoinPathName(folder, name, path, pathSize);
}

// Returns 0 with the path filled in, or the message to answer. The join must come first, because
// the media check needs the complete path.
int32_t CFileFileGram::ResolveDeletePath(const char* text, char* path, size_t size)
{
    if (const int32_t joined = JoinCurrentFolder(text, path, size); joined != 0) {
        return joined;
    }
    // An existing path equal to a drive root fails this check, so a deletion by text cannot name a
    // whole drive.
    return IsInsideInstrumentMedia(path) ? 0 : kMsgInvalidPathName;
}

int32_t CFileFileGram::MakeFolder(const char* text)
{
    return RunFolderOperation(*this, CFileValidGram::MakeFolder(text), [&]() -> int32_t {
        // The folder gets the name as the area keeps it (at most 20 characters).
        char name[kFileFolderNameSize];
        // From here on the stored name is used and not the text, so a name the area has shortened
        // is also the one that gets created.
        GetFolderName(name, sizeof name);
        char path[kPathBufferSize];
        if (const int32_t joined = JoinCurrentFolder(name, path, sizeof path); joined != 0) {
            return joined;
        }
        if (IsAbsolutePath(name) && !IsInsideInstrumentMedia(path)) {
            return kMsgInvalidPathName;
        }
        char folder[kPathBufferSize];
        TFileAccessor* accessor = GetFirstFileAccessor();
        // The current folder is saved before the entry is made and listed again after a success,
        // so the listing picks up the new folder. On an error the listing stays as it was.
        accessor->CopyCurrentPath(folder, sizeof folder);
        const uint16_t made = accessor->MakeDirectoryEntry(path, 1);
        if (made == 0) {
            accessor->ListDirectory(folder);
        }
        return MapFolderResult(made, kFolderKindFile);
    });
}

int32_t CFileFileGram::RenameSelected(const char* text)
{
    return RunFolderOperation(*this, CFileValidGram::RenameSelected(text), [&]() -> int32_t {
        if (!IsAcceptableName(text)) {
            return kMsgInvalidFileName;
        }
        TFileAccessor* accessor = GetFirstFileAccessor();
        char folder[kPathBufferSize];
        accessor->CopyCurrentPath(folder, sizeof folder);
        char target[kPathBufferSize];
        if (!lumidoc::fileaccess::JoinPathName(folder, text, target, sizeof target)) {
            return kMsgInvalidFileName;
        }
        // Also refuses a rename to the name the entry already has, since that target exists.
        if (accessor->Exists(target)) {
            return kMsgSameNameExists;
        }
        // The entry is chosen by its list position, not by name, so the list must not be rebuilt
        // between reading the cursor and this call. The folders are listed again only after a
        // success.
        const uint16_t renamed = accessor->RenameListEntry(GetFileDialogCursor().GetCursor(), text);
        if (renamed == 0) {
            ListAccessorFolders(false);
        }
        return MapFolderResult(renamed, kFolderKindFile);
    });
}

int32_t CFileFileGram::CopyFolder()
{
    return RunFolderOperation(*this, CFileValidGram::CopyFolder(), [&]() -> int32_t {
        char name[kNameCopyLimit + 1];
        char path[kPathBufferSize];
        TFileAccessor* accessor = GetFirstFileAccessor();
        // The path is filled by the first test, so the order of the two matters. A file under the
        // cursor is refused here; CopyFiles handles those.
        if (!CursorEntryPath(name, sizeof name, path, sizeof path) || !accessor->IsDirectory(path)) {
            return kMsgInvalidPathName;
        }
        const uint16_t copied = accessor->CopyDirectoryEntry(name, GetSecondFileAccessor(), 0);
        // Runs after a failed copy too; the error is kept in copied and mapped afterwards.
        ListAccessorFolders(true);
        return MapFolderResult(copied, kFolderKindCopy);
    });
}

int32_t CFileFileGram::CopyFiles()
{
    return RunFolderOperation(*this, CFileValidGram::CopyFiles(), [&]() -> int32_t {
        TFileAccessor* accessor = GetFirstFileAccessor();
        uint16_t copied = 0;
        // Marked entries win over the cursor: with three marked, the entry under the cursor counts
        // only if it is one of them. With none marked, the cursor must stand on a file.
        if (accessor->GetMarkedCount() > 0) {
            copied = accessor->CopyMarkedEntries(GetSecondFileAccessor());
        } else {
            char name[kNameCopyLimit + 1];
            char path[kPathBufferSize];
            if (!CursorEntryPath(name, sizeof name, path, sizeof path) || !accessor->IsFile(path)) {
                return kMsgInvalidPathName;
            }
            copied = accessor->CopyEntry(name, GetSecondFileAccessor(), 0);
        }
        ListAccessorFolders(true);
        if (copied != 0) {
            return MapFolderResult(copied, kFolderKindCopy);
        }
        // Set only after a successful copy. RunFolderOperation clears the busy and access flags
        // but not this one, so it is still set when the operation returns.
        GetInstrumentStatus().SetFileOperationPending(true);
        return 0;
    });
}

// Deletes the entry under the cursor as a folder, whatever entries are marked.
int32_t CFileFileGram::SetFunction15()
{
    return RunFolderOperation(*this, CFileValidGram::SetFunction15(), [&]() -> int32_t {
        char name[kNameCopyLimit + 1];
        char path[kPathBufferSize];
        if (!CursorEntryPath(name, sizeof name, path, sizeof path)) {
            return kMsgInvalidPathName;
        }
        return MapFolderResult(GetFirstFileAccessor()->DeleteDirectoryEntry(name, 0), kFolderKindDeleteFolder);
    });
}

int32_t CFileFileGram::ExecuteDelete()
{
    return RunFolderOperation(*this, CFileValidGram::ExecuteDelete(), [&]() -> int32_t {
        TFileAccessor* accessor = GetFirstFileAccessor();
        // As in CopyFiles, marks take precedence and the cursor entry is used only when the count
        // is 0.
        if (accessor->GetMarkedCount() > 0) {
            return MapFolderResult(accessor->DeleteMarkedEntries(), kFolderKindFile);
        }
        char name[kNameCopyLimit + 1];
        char path[kPathBufferSize];
        if (!CursorEntryPath(name, sizeof name, path, sizeof path)) {
            return kMsgInvalidPathName;
        }
        return MapFolderResult(accessor->DeleteEntry(name, 0), kFolderKindFile);
    });
}

int32_t CFileFileGram::ExecuteDeleteForRemote(const char* text)
{
    // Works from the given text and ignores both cursor and marks. The type found on the medium
    // picks the deletion and its error kind; a path that is neither file nor folder is answered as
    // an invalid path name.
    return RunFolderOperation(*this, CFileValidGram::ExecuteDeleteForRemote(text), [&]() -> int32_t {
        char path[kPathBufferSize];
        if (const int32_t refused = ResolveDeletePath(text, path, sizeof path); refused != 0) {
            return refused;
        }
        TFileAccessor* accessor = GetFirstFileAccessor();
        if (accessor->IsFile(path)) {
            return MapFolderResult(accessor->DeleteEntry(path, 1), kFolderKindFile);
        }
        if (accessor->IsDirectory(path)) {
            return MapFolderResult(accessor->DeleteDirectoryEntry(path, 1), kFolderKindDeleteFolder);
        }
        return kMsgInvalidPathName;
    });
}

int32_t CFileFileGram::DeleteFolderByName(const char* text)
{
    // The 0 takes the place of a Valid step's answer, so the frame starts with the medium check.
    return RunFolderOperation(*this, 0, [&]() -> int32_t {
        char path[kPathBufferSize];
        if (const int32_t refused = ResolveDeletePath(text, path, sizeof path); refused != 0) {
            return refused;
        }
        return MapFolderResult(GetFirstFileAccessor()->DeleteDirectoryEntry(path, 1), kFolderKindDeleteFolder);
    });
}
