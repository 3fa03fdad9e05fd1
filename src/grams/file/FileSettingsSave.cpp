// The settings files of the rerouting folder and of the multi-fibre backup:
// saved whole over an old file of the name, and the backup read back.

#include "grams/file/FileFileGram.h"

#include "fileio/io/FileErrorCode.h"
#include "fileio/OtdrFileIo.h"
#include "fileio/sor/SorVer2.h"
#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/areas/MiscBaseGram.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/TaskMessaging.h"
#include "platform/messages/MessageIds.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/util/DirectoryTable.h"

using namespace lumidoc::message_ids;

namespace {

constexpr const char* kReroutingSettingsName = "0000.SET";
constexpr const char* kBackupSettingsName = "MultiFiberBackUp.Set";

} // namespace

int32_t CFileFileGram::SaveReroutingSettings()
{
    char path[kPathBufferSize];
    if (const int32_t refused = FolderFilePath(lumidoc::util::GetReroutingFolder(), kReroutingSettingsName, path,
                                               sizeof path);
        refused != 0) {
        return refused;
    }
    return SaveSettingsFile(path);
}

int32_t CFileFileGram::BackupSettingsPath(const char* folder, char* path, size_t size)
{
    if (!IsAcceptableName(kBackupSettingsName)) {
        return kMsgInvalidFileName;
    }
    return FolderFilePath(folder, kBackupSettingsName, path, size);
}

int32_t CFileFileGram::SaveMultiFiberBackupSettings(const char* folder)
{
    char path[kPathBufferSize];
    if (const int32_t refused = BackupSettingsPath(folder, path, sizeof path); refused != 0) {
        return refused;
    }
    if (!CheckMedium()) {
        return kMsgMediumNotRecognized;
    }
    // Other tasks keep away from the medium while the backup is written.
    CInstrumentStatus& status = GetInstrumentStatus();
    status.SetFileAccessBusy(true);
    const int32_t result = SaveSettingsFile(path);
    status.SetFileAccessBusy(false);
    status.SetFileAccessFlag(0);
    return result;
}

int32_t CFileFileGram::LoadMultiFiberBackupSettings(const char* folder)
{
    char path[kPathBufferSize];
    if (const int32_t refused = BackupSettingsPath(folder, path, sizeof path); refused != 0) {
        return refused;
    }
    IOtdrFileIo* io = GetOtdrFileIo(kSettingsForm);
    CGram* gram = GetOwner();
    if (io == nullptr || gram == nullptr) {
        return kFileErrorIrregularFormat;
    }
    // The load stores into the trace in use: the trace-data lock (the
    // container's) before the file's data locks.
    const auto traceData = gram->LockGuard();
    FileDataLock held(GetSharedWorkBufferLock(), GetFileTaskSorFileLock());
    if (const int32_t failed = ReadFileData(*io, path); failed != 0) {
        return failed;
    }
    CSorVer2& sor = *sorFile_;
    if (!HoldsSettingsOnly(sor)) {
        OsTracePrintf("file load: %s is no settings file\n", path);
        return kFileErrorIrregularFormat;
    }
    if (const int32_t refused = CheckReadFileData(); refused != 0) {
        return refused;
    }
    const uint16_t language = ReadSetting(gram->GetMiscGram(), &CMiscBaseGram::GetLanguage);
    if (!translate_.LoadSettingsFromFile(&sor, gram, -1) ||
        !translate_.LoadTraceFromFile(&sor, gram->GetCurrentWaveformViewer(), "", language, kSettingsForm, gram)) {
        return kMsgFailedToOpenFile;
    }
    return 0;
}
