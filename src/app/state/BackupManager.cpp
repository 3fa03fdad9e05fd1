/*
 * Saves the registered blocks to a backup file and restores them from it or from a fallback file.
 * The public methods take the lock and hand the work to the private ones ending in Locked, which
 * expect it to be held. A restore checks the file size, then the header, then the records, while a
 * save builds the whole image in memory before it opens a file. Folder, names, identity texts and
 * blocks must be the same at restore as they were at save for the backup to be found and accepted.
 */
#include "app/state/BackupManager.h"

#include "platform/util/DirectoryTable.h"
#include "platform/util/FileUtil.h"
#include "platform/util/PathUtil.h"
#include "platform/util/ReplacingFile.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

namespace util = lumidoc::util;

// The backup holds the network settings: owner only.
constexpr uint32_t kBackupFileMode = 0600;

// Copies a text of at most size - 1 characters; false (nothing copied) for
// null or a longer text.
bool SetBackupName(char* field, size_t size, const char* text)
{
    // With a field of 256 bytes, 255 characters pass and 256 are refused, which leaves room for
    // the terminator. The scan stops at the field size, however long the text is.
    if (text == nullptr || strnlen(text, size) >= size) {
        return false;
    }
    std::snprintf(field, size, "%s", text);
    return true;
}

} // namespace

CBackupManager::CBackupManager()
{
    SetBackupName(folder_, sizeof folder_, util::GetUserFolder());
}

CBackupManager::~CBackupManager() = default;

int32_t CBackupManager::RegisterBlock(void* address, uint32_t size)
{
    std::lock_guard lock(mutex_);
    return blocks_.AddBlock(address, size) ? 0 : kBackupNoBlock;
}

int32_t CBackupManager::RegisterObject(IBackupRecordObject* object)
{
    std::lock_guard lock(mutex_);
    return blocks_.AddObject(object) ? 0 : kBackupNoBlock;
}

int32_t CBackupManager::SetFolder(const char* text)
{
    std::lock_guard lock(mutex_);
    return SetBackupName(folder_, sizeof folder_, text) ? 0 : kBackupTextTooLong;
}

int32_t CBackupManager::SetSubfolder(const char* text)
{
    std::lock_guard lock(mutex_);
    return SetBackupName(subfolder_, sizeof subfolder_, text) ? 0 : kBackupTextTooLong;
}

int32_t CBackupManager::SetFileNames(const char* name, const char* fallback)
{
    std::lock_guard lock(mutex_);
    // Both names are checked before either is stored, so a refused call cannot leave a new name
    // paired with an old fallback.
    if (name == nullptr || fallback == nullptr || strnlen(name, kNameSize) >= kNameSize ||
        strnlen(fallback, kNameSize) >= kNameSize) {
        return kBackupTextTooLong;
    }
    SetBackupName(fileName_, sizeof fileName_, name);
    SetBackupName(fallbackFileName_, sizeof fallbackFileName_, fallback);
    return 0;
}

int32_t CBackupManager::SetHeaderText1(const char* text)
{
    std::lock_guard lock(mutex_);
    header_.SetText1(text);
    return 0;
}

int32_t CBackupManager::SetHeaderText2(const char* text)
{
    std::lock_guard lock(mutex_);
    header_.SetText2(text);
    return 0;
}

int32_t CBackupManager::Restore()
{
    // The mutex is not recursive. Calling the public RestoreFrom or Delete from here would lock it
    // a second time, hence the Locked variants.
    std::lock_guard lock(mutex_);
    char path[util::kMaxPathSize] = {};
    JoinBackupPath(fileName_, path, sizeof path);
    if (RestoreFromLocked(path) == 0) {
        return 0;
    }
    // Each nonzero result leads here, not just kBackupRefused. The first file's result is dropped,
    // and the caller sees only how the fallback fared.
    DeleteLocked(path);
    JoinBackupPath(fallbackFileName_, path, sizeof path);
    const int32_t result = RestoreFromLocked(path);
    if (result != 0) {
        DeleteLocked(path);
    }
    return result;
}

int32_t CBackupManager::Save()
{
    std::lock_guard lock(mutex_);
    char folder[util::kMaxPathSize] = {};
    const char* folderParts[] = {folder_, subfolder_, nullptr};
    // The result of making the folder is not looked at; whether the save worked is told by
    // WriteToLocked alone.
    if (util::JoinPath(folderParts, folder, sizeof folder) != 0 && util::TestPathKind(folder, 4) == 0) {
        util::MakeDirectoryTree(folder);
    }
    char path[util::kMaxPathSize] = {};
    JoinBackupPath(fileName_, path, sizeof path);
    return WriteToLocked(path);
}

int32_t CBackupManager::Delete()
{
    std::lock_guard lock(mutex_);
    char path[util::kMaxPathSize] = {};
    if (JoinBackupPath(fileName_, path, sizeof path)) {
        DeleteLocked(path);
    }
    return 0;
}

int32_t CBackupManager::RestoreFrom(const char* path)
{
    std::lock_guard lock(mutex_);
    return RestoreFromLocked(path);
}

int32_t CBackupManager::WriteTo(const char* path)
{
    std::lock_guard lock(mutex_);
    return WriteToLocked(path);
}

bool CBackupManager::JoinBackupPath(const char* name, char* path, size_t size) const
{
    const char* parts[] = {folder_, subfolder_, name, nullptr};
    return util::JoinPath(parts, path, size) != 0;
}

int32_t CBackupManager::RestoreFromLocked(const char* path)
{
    uint64_t fileSize = 0;
    if (!util::GetRegularFileSize(path, fileSize)) {
        return kBackupFileMissing;
    }
    const uint64_t expected = kBackupHeaderSize + blocks_.GetTotalSize();
    // One block of 100 bytes needs 68 + 16 + 100 = 184 bytes. Comparing sizes before allocating
    // keeps the buffer bound to the registered blocks, whatever the size of the file found.
    if (fileSize != expected) {
        return kBackupRefused;
    }
    std::unique_ptr<uint8_t[]> image(new (std::nothrow) uint8_t[expected]);
    if (!image) {
        return kBackupShortRead;
    }
    util::FilePtr file = util::OpenFile(path, "rb");
    if (!file) {
        return kBackupOpenFailed;
    }
    // The size was read before the file was opened, so the file may have become shorter since; the
    // count read settles it.
    const bool complete = std::fread(image.get(), 1, expected, file.get()) == expected;
    file.reset();
    if (!complete) {
        return kBackupShortRead;
    }
    // The header is parsed first, and a mismatch there ends the test before any record is looked
    // at. Blocks change only inside RestoreBlocks, after all of its own checks.
    if (!header_.Parse(image.get(), expected) ||
        !blocks_.RestoreBlocks({image.get() + kBackupHeaderSize, expected - kBackupHeaderSize})) {
        return kBackupRefused;
    }
    return 0;
}

int32_t CBackupManager::WriteToLocked(const char* path)
{
    const uint64_t total = blocks_.GetTotalSize();
    if (total == 0) {
        return kBackupNoBlock;
    }
    const size_t size = kBackupHeaderSize + total;
    // A save of unchanged size reuses the buffer and needs no new memory. Old contents do no harm,
    // because the header and the records together overwrite every byte.
    if (saveImageSize_ != size) {
        saveImage_.reset(new (std::nothrow) uint8_t[size]);
        // A failed allocation sets the size to 0, so the next save tries to allocate again instead
        // of using a null buffer.
        saveImageSize_ = saveImage_ ? size : 0;
        if (!saveImage_) {
            return kBackupBuildFailed;
        }
    }
    uint32_t headerLength = 0;
    header_.Serialize(saveImage_.get(), size, headerLength);
    if (headerLength != kBackupHeaderSize ||
        !blocks_.SerializeBlocks({saveImage_.get() + kBackupHeaderSize, size - kBackupHeaderSize})) {
        return kBackupBuildFailed;
    }
    // The image is complete by now, so a failure to build it never reaches the disk.
    util::ReplacingFile file;
    if (!file.Open(path, kBackupFileMode)) {
        return kBackupOpenFailed;
    }
    // Commit runs only after the full image was written; a failed Write skips it, so a partial
    // file is not put in place of the old backup.
    return file.Write(saveImage_.get(), size) && file.Commit() ? 0 : kBackupShortWrite;
}

void CBackupManager::DeleteLocked(const char* path)
{
    if (util::TestPathKind(path, 16) != 0 && util::TestPathKind(path, 4) == 0) {
        util::RemoveFile(path);
    }
}

CBackupManager& GetBackupManager()
{
    // A local static is constructed once even when several tasks make the first call together.
    static CBackupManager manager;
    return manager;
}
