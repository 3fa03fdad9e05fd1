/*
 * Resets the internal drive and starts report runs of the File area, with small helpers for its
 * folder listings. Each operation asks the Valid gram's step first and goes on only when that
 * answers 0. The report runs share three flags that tell the later steps how to work, so a flag
 * must be set or cleared before control passes to MakeReports or ExecuteSave.
 */
#include "grams/file/FileFileGram.h"

#include "fileio/sor/SorVer2.h"
#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "fileio/project/MulticoreProjectRecords.h"
#include "fileio/project/ReroutingProjectRecords.h"
#include "grams/file/FileTaskServices.h"
#include "platform/messages/MessageIds.h"
#include "platform/util/DirectoryTable.h"
#include "platform/util/FileUtil.h"
#include "platform/util/PrivateFolder.h"

#include <cstring>
#include <string>

using namespace lumidoc::message_ids;

namespace {

// The instrument answers a finished reset with 19 ("Success").
constexpr int32_t kFileGramSuccess = 19;

// The internal drive folder may be emptied only where the directory table
// says the user folder's internal drive lies, and never when it is a root.
bool IsUserInternalDrive(const char* root)
{
    std::string hostRoot;
    std::string hostUser;
    if (root == nullptr || !lumidoc::util::HostPathOf(root, hostRoot) ||
        !lumidoc::util::HostPathOf(lumidoc::util::GetUserFolder(), hostUser)) {
        return false;
    }
    // Trailing slashes are dropped so that "/u/drive/" and "/u/drive" compare equal. A lone "/" is
    // kept, so the root test below can still recognise it.
    while (hostRoot.size() > 1 && hostRoot.back() == '/') {
        hostRoot.pop_back();
    }
    while (hostUser.size() > 1 && hostUser.back() == '/') {
        hostUser.pop_back();
    }
    if (hostRoot == "/" || hostUser.empty() || hostUser == "/") {
        return false;
    }
    return hostRoot == hostUser + "/" + lumidoc::util::kInternalDriveFolderName;
}

} // namespace

CFileFileGram::CFileFileGram(CGram* owner)
    : CFileValidGram(owner), sorFile_(&GetFileTaskSorFile()),
      projectRecord_(std::make_unique<CMulticoreFiberProject>()), reroutingRecord_(std::make_unique<CReroutingProject>())
{
}

// The destructor is defined here because the header only declares the classes behind the
// unique_ptr members, and deleting them needs their full definitions.
CFileFileGram::~CFileFileGram() = default;

void CFileFileGram::ClearReportFlags()
{
    overwriteFlag_ = 0;
    screenReportFlag_ = 0;
    dialogEntryFlag_ = 0;
}

bool CFileFileGram::ListingEntryName(int32_t n, char* name, size_t size) const
{
    if (name == nullptr || size == 0) {
        return false;
    }
    name[0] = '\0';
    TFileEntry entry{};
    if (n < 0 || !GetFirstFileAccessor()->CopyListEntry(n, entry)) {
        return false;
    }
    const size_t length = strnlen(entry.name, sizeof entry.name);
    // A name that does not fit is refused, not cut: 12 characters need 13 bytes with the
    // terminator. The caller's buffer then holds an empty name.
    if (length == 0 || length >= size) {
        return false;
    }
    std::memcpy(name, entry.name, length);
    name[length] = '\0';
    return true;
}

void CFileFileGram::ListAccessorFolders(bool both)
{
    char path[kPathBufferSize];
    TFileAccessor* first = GetFirstFileAccessor();
    first->CopyCurrentPath(path, sizeof path);
    first->ListDirectory(path);
    if (both) {
        TFileAccessor* second = GetSecondFileAccessor();
        second->CopyCurrentPath(path, sizeof path);
        second->ListDirectory(path);
    }
}

int32_t CFileFileGram::RunFunction20()
{
    const int32_t valid = CFileValidGram::RunFunction20();
    if (valid != 0) {
        return valid;
    }
    const char* root = lumidoc::util::GetInternalDriveRoot();
    // This test must stay ahead of RemoveTree, which deletes the whole folder. The listing comes
    // last, so it shows the folders made anew.
    if (!IsUserInternalDrive(root)) {
        return kMsgInvalidPathName;
    }
    lumidoc::util::RemoveTree(root);
    GetFileTaskServices().WriteSettingsBackup();
    lumidoc::util::MakeInternalDriveFolders();
    GetFirstFileAccessor()->ListDirectory(lumidoc::util::GetDataFolder());
    return kFileGramSuccess;
}

int32_t CFileFileGram::RunFunction66()
{
    ClearReportFlags();
    const int32_t valid = CFileValidGram::RunFunction66();
    if (valid != 0) {
        return valid;
    }
    return MakeReports();
}

int32_t CFileFileGram::SetFunction67(uint16_t value)
{
    const int32_t valid = CFileValidGram::SetFunction67(value);
    // Only the value 1 starts a run, and a refused call leaves the overwrite flag as it was.
    if (valid != 0 || value != 1) {
        return valid;
    }
    overwriteFlag_ = 1;
    return MakeReports();
}

int32_t CFileFileGram::RunFunction69()
{
    const int32_t valid = CFileValidGram::RunFunction69();
    if (valid != 0) {
        return valid;
    }
    screenReportFlag_ = 1;
    dialogEntryFlag_ = 0;
    return ExecuteSave();
}

int32_t CFileFileGram::ExecuteReport()
{
    const int32_t valid = CFileValidGram::ExecuteReport();
    if (valid != 0) {
        return valid;
    }
    uint16_t none = kNoPutAsideFileOperation;
    // The operation is put aside only while none is kept yet. If 1 is kept and a second report
    // starts with File 23 already at 13, the exchange fails and 1 stays; storing 13 would lose it.
    PutAsideFileOperation.compare_exchange_strong(none, GetFunction23());
    SetFunction23(kScreenReportOperation);
    ClearReportFlags();
    return ExecuteSave();
}
