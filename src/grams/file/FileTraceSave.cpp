// Trace files (SOR) and settings files (SET) of the trace in use, to a file
// or composed in memory for the event-map set and the remote transfer.

#include "grams/file/FileFileGram.h"

#include "fileio/io/FileErrorCode.h"
#include "fileio/io/FileInterface.h"
#include "fileio/io/FileInterfaceMemory.h"
#include "fileio/OtdrFileIo.h"
#include "fileio/io/ReplacingFileInterface.h"
#include "fileio/sor/SorSupParams.h"
#include "fileio/sor/SorVer2.h"
#include "grams/valid/AcquisitionValidGram.h"
#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/TaskMessaging.h"
#include "platform/messages/MessageIds.h"

#include <cstring>

using namespace lumidoc::message_ids;

bool CFileFileGram::HasMakerIdentity(CSorVer2& sor)
{
    const CSorSupplierParametersBlock& supplier = *sor.GetSupplierParametersBlock();
    return std::strcmp(supplier.GetSupplierName(), kSorMakerCompanyName) == 0 &&
           std::strcmp(supplier.GetMainframeId(), kSorMakerModelName) == 0;
}

int32_t CFileFileGram::ComposeFileData(uint16_t kind)
{
    CGram* owner = GetOwner();
    IWaveformViewer* viewer = owner != nullptr ? owner->GetCurrentWaveformViewer() : nullptr;
    CSorVer2& sor = *sorFile_;
    sor.Initialize();
    const int32_t distanceUnit = ReadSetting(owner != nullptr ? owner->GetAnalysisGram() : nullptr,
                                             &CAnalysisBaseGram::GetDistanceUnit);
    if (!translate_.StoreSettingsToFile(owner, &sor, viewer, kind) ||
        !translate_.StoreTraceToFile(viewer, &sor, distanceUnit, kind)) {
        return kFileErrorWrite;
    }
    if (kind == kTraceForm) {
        if (!HasMakerIdentity(sor)) {
            OsTracePrintf("file save: sor refused, the trace was not measured by this instrument\n");
            return kMsgNotTakenWithInstrument;
        }
        return 0;
    }
    auto* acquisition = dynamic_cast<CAcquisitionValidGram*>(owner->GetAcquisitionGram());
    if (acquisition != nullptr && acquisition->HasZeroCondition() != 0) {
        OsTracePrintf("file save: set refused, a measurement condition is not set\n");
        return kMsgConditionsNotSpecified;
    }
    return 0;
}

int32_t CFileFileGram::WriteFileData(IFileInterface& file, const char* path)
{
    IOtdrFileIo* io = GetOtdrFileIo(kTraceForm);
    if (io == nullptr) {
        return kFileErrorWrite;
    }
    io->Attach(GetSharedWorkBuffer(), GetSharedWorkBufferSize(), &file);
    int32_t error = 0;
    if (io->Write(*sorFile_, path, error)) {
        return 0;
    }
    return error != 0 ? error : kFileErrorWrite;
}

int32_t CFileFileGram::SaveTraceOrSettingsFile(uint16_t kind, const char* path)
{
    FileDataLock held(GetSharedWorkBufferLock(), GetFileTaskSorFileLock());
    if (const int32_t refused = ComposeFileData(kind); refused != 0) {
        return refused;
    }
    // A new file is created exclusively; a file the user chose to overwrite
    // is replaced only by a complete new one. The writer abandons a failed
    // file either way.
    CFileInterface created;
    if (!created.Exists(path)) {
        return WriteFileData(created, path);
    }
    CReplacingFileInterface replacing;
    return WriteFileData(replacing, path);
}

int32_t CFileFileGram::ComposeTraceImage(const FileDataLock& /*held*/, const uint8_t*& address, int32_t& length)
{
    if (const int32_t refused = ComposeFileData(kTraceForm); refused != 0) {
        return refused;
    }
    CFileInterfaceMemory memory;
    if (const int32_t failed = WriteFileData(memory, ""); failed != 0) {
        return failed;
    }
    address = static_cast<const uint8_t*>(memory.GetLastData());
    length = memory.GetTotalSize();
    return 0;
}

int32_t CFileFileGram::ComposeTraceImageForTransfer()
{
    composedImageAddress_.store(nullptr);
    composedImageLength_.store(0);
    // The image is one trace: the stores into the live trace objects wait
    // until it is composed. The trace-data lock comes before the data locks.
    const auto traceData = GetOwner()->LockGuard();
    FileDataLock held(GetSharedWorkBufferLock(), GetFileTaskSorFileLock());
    const uint8_t* address = nullptr;
    int32_t length = 0;
    if (const int32_t failed = ComposeTraceImage(held, address, length); failed != 0) {
        return failed;
    }
    transferImage_.assign(address, address + length);
    composedImageAddress_.store(transferImage_.data());
    composedImageLength_.store(length);
    return 0;
}
