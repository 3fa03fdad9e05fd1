// The file kind's system files: the update of the instrument's system files
// from an archive (the instrument data file or the file under the cursor)
// with the restart that follows it, the configuration file, and the copies of
// the input method's history and of the multi-fibre backup's configuration.

#include "grams/file/FileFileGram.h"

#include "fileio/io/FileInterface.h"
#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "grams/file/FileTaskServices.h"
#include "menus/engine/UpdateProgressView.h"
#include "platform/messages/MessageIds.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/util/DirectoryTable.h"
#include "platform/util/FileUtil.h"

#include <atomic>
#include <cerrno>
#include <cstdio>

using namespace lumidoc::message_ids;

namespace {

constexpr int32_t kSystemUpdateNeedsAcAdapter = 925;
constexpr const char* kInstrumentDataFileName = "KM5510.QVX";
constexpr const char* kInputHistoryFileName = "histories.txt";
constexpr const char* kBackupConfigFileName = "MultiFiberBackUp.CFG";

// Set before an update; the power-status hook answers it as the "busy" byte
// so that the power manager neither sleeps nor powers off during the update.
std::atomic<uint8_t> systemUpdateMarker{0};

void SystemUpdatePowerStatus(bool* measuring, bool* printing)
{
    if (measuring != nullptr) {
        *measuring = systemUpdateMarker.load() != 0;
    }
    if (printing != nullptr) {
        *printing = false;
    }
}

// "histories.txt" of the input method's folder; false when it does not fit.
bool InputHistoryPath(char* path, size_t size)
{
    char folder[CFileFileGram::kPathBufferSize] = {};
    lumidoc::util::GetDirectoryByKey("user_input_dir", folder, sizeof folder);
    const char* const parts[] = {folder, kInputHistoryFileName, nullptr};
    return folder[0] != '\0' && lumidoc::util::JoinPath(parts, path, size) != 0;
}

} // namespace

// ---- System update ----

int32_t CFileFileGram::RunSystemUpdate(const char* path)
{
    IFileTaskServices& services = GetFileTaskServices();
    if (!services.IsAcAdapterConnected()) {
        return kSystemUpdateNeedsAcAdapter;
    }
    systemUpdateMarker.store(1);
    CInstrumentStatus& status = GetInstrumentStatus();
    status.SetBit13(true);
    const FilePowerStatusHook previous = services.SetPowerStatusHook(&SystemUpdatePowerStatus);
    SystemRestoreNotices notices;
    notices.start = &OnUpdateStart;
    notices.files = &OnUpdateFiles;
    notices.progress = &OnUpdateProgress;
    notices.message = &OnUpdateMessage;
    const int32_t restored = services.RestoreSystemArchive(path, kUpdateModelName, notices);
    services.SetPowerStatusHook(previous);
    status.SetBit13(false);
    return restored == 0 ? 0 : kMsgCannotLoadFile;
}

int32_t CFileFileGram::LoadInstrumentDataFile()
{
    char path[kPathBufferSize];
    const int written = std::snprintf(path, sizeof path, "%s/%s", lumidoc::util::GetDataFolder(),
                                      kInstrumentDataFileName);
    if (written < 0 || static_cast<size_t>(written) >= sizeof path) {
        return kMsgPathNameTooLong;
    }
    ResetUpdateProgressView();
    GetFileTaskServices().OpenUpdateProgress();
    const int32_t result = RunSystemUpdate(path);
    if (result == 0) {
        GetFileTaskServices().RequestReboot();
    }
    return result;
}

int32_t CFileFileGram::LoadCursorUpdateFile()
{
    char name[kNameCopyLimit + 1];
    char path[kPathBufferSize];
    if (!CursorEntryPath(name, sizeof name, path, sizeof path)) {
        return kMsgInvalidPathName;
    }
    const int32_t result = RunSystemUpdate(path);
    if (result == 0) {
        GetFileTaskServices().RequestReboot();
    }
    return result;
}

int32_t CFileFileGram::ExecuteVersionUp()
{
    const int32_t valid = CFileValidGram::ExecuteVersionUp();
    return valid != 0 ? valid : LoadInstrumentDataFile();
}

int32_t CFileFileGram::RunFunction53()
{
    const int32_t valid = CFileValidGram::RunFunction53();
    return valid != 0 ? valid : LoadCursorUpdateFile();
}

// ---- Configuration file ----

int32_t CFileFileGram::SaveConfigurationFile(const char* path)
{
    if (GetFileTaskServices().SaveConfigurationTo(path)) {
        return 0;
    }
    // The configuration replaces a file of the name only when it is whole,
    // so a failure leaves the file there as it was: nothing is deleted.
    const int error = errno;
    CFileInterface file;
    errno = error;
    return file.GetWriteErrorCode();
}

// ---- History and backup configuration copies ----

int32_t CFileFileGram::ExportInputHistory(const char* destination)
{
    char history[kPathBufferSize];
    if (destination == nullptr || !InputHistoryPath(history, sizeof history)) {
        return kMsgFailedToWriteFile;
    }
    return lumidoc::util::CopyFileBlocks(history, destination) == 0 ? 0 : kMsgFailedToWriteFile;
}

int32_t CFileFileGram::ImportInputHistory(const char* source)
{
    char history[kPathBufferSize];
    if (source == nullptr || !InputHistoryPath(history, sizeof history)) {
        return kMsgFailedToReadFile;
    }
    return lumidoc::util::CopyFileBlocks(source, history) == 0 ? 0 : kMsgFailedToReadFile;
}

int32_t CFileFileGram::FolderFilePath(const char* folder, const char* name, char* path, size_t size)
{
    const int written = std::snprintf(path, size, "%s\\%s", folder != nullptr ? folder : "", name);
    return written < 0 || static_cast<size_t>(written) >= size ? kMsgPathNameTooLong : 0;
}

int32_t CFileFileGram::SaveMultiFiberBackupConfig(const char* folder)
{
    char path[kPathBufferSize];
    if (const int32_t refused = FolderFilePath(folder, kBackupConfigFileName, path, sizeof path); refused != 0) {
        return refused;
    }
    return GetFileTaskServices().SaveConfigurationTo(path) ? 0 : kMsgFailedToWriteFile;
}

int32_t CFileFileGram::LoadMultiFiberBackupConfig(const char* folder)
{
    char path[kPathBufferSize];
    if (const int32_t refused = FolderFilePath(folder, kBackupConfigFileName, path, sizeof path); refused != 0) {
        return refused;
    }
    return GetFileTaskServices().LoadConfigurationFile(path) ? 0 : kMsgIrregularFileFormat;
}
