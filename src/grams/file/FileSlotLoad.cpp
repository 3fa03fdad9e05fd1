// Loading a trace file into one numbered position of a trace manager: a
// trace of the manager in use (File 6), of the two-trace merge manager
// (File 7) or of the differential manager (File 8).

#include "grams/file/FileFileGram.h"

#include "fileio/sor/FileIoSor.h"
#include "fileio/OtdrFileIo.h"
#include "fileio/sor/SorVer2.h"
#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "grams/file/FileTaskServices.h"
#include "grams/file/FileTextLines.h"
#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/MiscBaseGram.h"
#include "platform/kernel/TaskMessaging.h"
#include "platform/messages/MessageIds.h"
#include "trace/managers/DifferentialWaveformManager.h"
#include "trace/managers/TwoWaveformMergeManager.h"
#include "trace/model/TraceDataLock.h"
#include "trace/view/IWaveformViewer.h"
#include "trace/view/NormalWaveformViewer.h"

using namespace lumidoc::message_ids;

namespace {

constexpr int32_t kSlotLoadNeedsNewerFirmware = 39;
constexpr uint16_t kSlotLoadSorKind = 1;

IOtdrFileIo* SlotLoadReader(uint16_t kind)
{
    return kind <= 3 ? GetOtdrFileIo(static_cast<int16_t>(kind)) : nullptr;
}

} // namespace

bool CFileFileGram::GetSelectedFileName(char* name, size_t size) const
{
    char path[kPathBufferSize];
    return CursorEntryPath(name, size, path, sizeof path);
}

bool CFileFileGram::GetSelectedFilePath(char* path, size_t size) const
{
    char name[kNameCopyLimit + 1];
    return CursorEntryPath(name, sizeof name, path, size);
}

int32_t CFileFileGram::RunFunction6WithType(uint16_t type)
{
    const int32_t valid = CFileValidGram::RunFunction6WithType(type);
    return valid != 0 ? valid : LoadSelectedTraceIntoSlot(type);
}

int32_t CFileFileGram::RunFunction7WithType(uint16_t type)
{
    const int32_t valid = CFileValidGram::RunFunction7WithType(type);
    return valid != 0 ? valid : LoadMergeTrace(type);
}

int32_t CFileFileGram::RunFunction8WithType(uint16_t type)
{
    const int32_t valid = CFileValidGram::RunFunction8WithType(type);
    return valid != 0 ? valid : LoadDifferentialTrace(type);
}

int32_t CFileFileGram::LoadSelectedTraceIntoSlot(int32_t n)
{
    const CFileAccessBusyScope busy;
    if (!CheckMedium()) {
        return kMsgMediumNotRecognized;
    }
    char path[kPathBufferSize];
    if (!GetSelectedFilePath(path, sizeof path)) {
        return kMsgUnknownFileOrFolder;
    }
    return LoadTraceIntoSlot(path, n);
}

int32_t CFileFileGram::LoadTraceIntoSlot(const char* path, int32_t n, const char* name)
{
    CGram* gram = GetOwner();
    const bool current =
        gram != nullptr && n == ReadSetting(gram->GetAnalysisGram(), &CAnalysisBaseGram::GetFunction55);
    return LoadTraceIntoViewer(path, kSlotLoadSorKind, gram != nullptr ? gram->GetWaveformViewerAt(n) : nullptr,
                               current, n, name);
}

int32_t CFileFileGram::LoadMergeTrace(int32_t n)
{
    const CFileAccessBusyScope busy;
    if (!CheckMedium()) {
        return kMsgMediumNotRecognized;
    }
    CGram* gram = GetOwner();
    CTwoWaveformMergeManager* merge = gram != nullptr ? gram->GetTwoWaveformMergeManager() : nullptr;
    char path[kPathBufferSize];
    if (!GetSelectedFilePath(path, sizeof path)) {
        return kMsgUnknownFileOrFolder;
    }
    return LoadTraceIntoViewer(path, GetFileType(), merge != nullptr ? merge->GetViewerForFlag(n) : nullptr,
                               merge != nullptr && merge->GetShownSide() == n, n, nullptr);
}

int32_t CFileFileGram::LoadDifferentialTrace(int32_t n)
{
    const CFileAccessBusyScope busy;
    CGram* gram = GetOwner();
    CDifferentialWaveformManager* differential = gram != nullptr ? gram->GetDifferentialWaveformManager() : nullptr;
    char path[kPathBufferSize];
    if (!GetSelectedFilePath(path, sizeof path)) {
        return kMsgUnknownFileOrFolder;
    }
    return LoadTraceIntoViewer(path, GetFileType(), differential != nullptr ? differential->GetViewer(n) : nullptr,
                               differential != nullptr && differential->GetCurrentIndex() == n, n, nullptr);
}

int32_t CFileFileGram::LoadTraceIntoViewer(const char* path, uint16_t kind, IWaveformViewer* viewer, bool current,
                                           int32_t n, const char* name)
{
    const CFileAccessBusyScope busy;
    if (path == nullptr || GetFirstFileAccessor()->FileExists(path) != 1) {
        return kMsgUnknownFileOrFolder;
    }
    IOtdrFileIo* io = SlotLoadReader(kind);
    if (io == nullptr) {
        return kMsgIrregularFileFormat;
    }
    CGram* gram = GetOwner();
    if (gram == nullptr) {
        return kMsgFailedToOpenFile;
    }
    char selected[kNameCopyLimit + 1] = {};
    if (name == nullptr) {
        GetSelectedFileName(selected, sizeof selected);
        name = selected;
    }
    const FileDataLock held(GetSharedWorkBufferLock(), GetFileTaskSorFileLock());
    if (const int32_t failed = ReadFileData(*io, path); failed != 0) {
        return failed;
    }
    if (const int32_t refused = CheckReadFileData(); refused != 0) {
        return refused;
    }
    if (viewer == nullptr) {
        return kMsgFailedToOpenFile;
    }
    // The stores into the live trace objects, under the lock drawing reads them by.
    const std::lock_guard traceData(GetTraceDataLock());
    // Only the position in use takes the file's settings; others the trace.
    if (current && !translate_.LoadSettingsFromFile(sorFile_, gram, n)) {
        return kMsgFailedToOpenFile;
    }
    const uint16_t language = ReadSetting(gram->GetMiscGram(), &CMiscBaseGram::GetLanguage);
    if (!translate_.LoadTraceFromFile(sorFile_, viewer, name, language, kind, gram)) {
        return kMsgFailedToOpenFile;
    }
    const auto* sorIo = dynamic_cast<const CFileIoSor*>(io);
    if (kind == kSlotLoadSorKind && sorIo != nullptr && sorIo->HasBlockSizeMismatch()) {
        return kSlotLoadNeedsNewerFirmware;
    }
    return 0;
}
