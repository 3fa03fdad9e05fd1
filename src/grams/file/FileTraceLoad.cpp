// Loading a file into the trace model by its file type.

#include "grams/file/FileFileGram.h"

#include "fileio/io/FileInterface.h"
#include "fileio/sor/FileIoSor.h"
#include "fileio/OtdrFileIo.h"
#include "fileio/sor/SorVer2.h"
#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "grams/file/FileTaskServices.h"
#include "params/AreaSetting.h"
#include "params/Gram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/MiscBaseGram.h"
#include "params/areas/SystemBaseGram.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/TaskMessaging.h"
#include "platform/messages/MessageIds.h"
#include "platform/os/Os.h"
#include "platform/status/InstrumentStatus.h"
#include "trace/managers/FixedWaveformManager.h"
#include "trace/managers/NormalWaveformManager.h"
#include "trace/model/IWaveform.h"
#include "trace/model/TraceDataLock.h"
#include "trace/view/IWaveformViewer.h"

#include <cctype>
#include <cstdio>
#include <cstring>

using namespace lumidoc::message_ids;

namespace {

constexpr int32_t kTraceLoadNeedsNewerFirmware = 39;
constexpr uint16_t kTraceLoadMenuEventMap = 13;
constexpr uint16_t kTraceLoadReportOperation = 14;
// The supplier name is compared over this many characters at most.
constexpr size_t kTraceLoadSupplierSpan = 30;

bool IsSetFileWithSetup(CSorVer2& sor)
{
    if (sor.GetDataPointsBlock()->GetDataPointCount() != 0) {
        return false;
    }
    CSorQuentaraSpecialBlock* special = sor.GetSpecialBlock();
    const char* setupName = special->GetSetupParametersBlock()->GetName();
    for (uint32_t i = 0; i < CSorQuentaraSpecialBlock::kMapBlockCapacity; ++i) {
        const CSorQuentaraSpecialMapBlock* entry = special->GetMapBlock(i);
        if (entry != nullptr && std::strcmp(entry->GetName(), setupName) == 0) {
            return entry->GetSize() > 0;
        }
    }
    return false;
}

} // namespace

CSorVer2& GetFileTaskSorFile()
{
    static CSorVer2 sorFile;
    return sorFile;
}

std::mutex& GetFileTaskSorFileLock()
{
    static std::mutex lock;
    return lock;
}

bool CFileFileGram::HoldsSettingsOnly(CSorVer2& sor)
{
    return sor.GetDataPointsBlock()->GetDataPointCount() == 0 &&
           sor.GetSpecialBlock()->GetSetupParametersBlock()->GetPointCount() > 0;
}

int32_t CFileFileGram::ReadFileData(IOtdrFileIo& io, const char* path)
{
    sorFile_->Initialize();
    CFileInterface file;
    io.Attach(GetSharedWorkBuffer(), GetSharedWorkBufferSize(), &file);
    int32_t error = 0;
    if (!io.Read(*sorFile_, path, error)) {
        return error != 0 ? error : kMsgFailedToOpenFile;
    }
    return 0;
}

int32_t CFileFileGram::CheckReadFileData()
{
    int32_t code = 0;
    if (!translate_.CheckFileData(sorFile_, code, 1)) {
        return code;
    }
    CGram* gram = GetOwner();
    if (ReadSetting(gram->GetSystemGram(), &CSystemBaseGram::GetQwjMode) == 0 &&
        !translate_.CheckFileDataLimits(sorFile_, code, gram, 1)) {
        return code;
    }
    return 0;
}

bool CFileFileGram::IsMakerSupplierName(const char* supplierName)
{
    if (supplierName == nullptr) {
        return false;
    }
    char upper[kTraceLoadSupplierSpan + 1];
    const size_t length = strnlen(supplierName, kTraceLoadSupplierSpan);
    for (size_t i = 0; i < length; ++i) {
        upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(supplierName[i])));
    }
    upper[length] = '\0';
    return std::strstr(upper, kSorMakerName) != nullptr;
}

int32_t CFileFileGram::ExecuteLoad()
{
    const int32_t valid = CFileValidGram::ExecuteLoad();
    if (valid != 0) {
        return valid;
    }
    char name[kNameCopyLimit + 1];
    if (!ListingEntryName(GetFileDialogCursor().GetCursor(), name, sizeof name)) {
        return kMsgUnknownFileOrFolder;
    }
    char folder[kPathBufferSize];
    GetFirstFileAccessor()->CopyCurrentPath(folder, sizeof folder);
    char path[kPathBufferSize];
    const int written = std::snprintf(path, sizeof path, "%s/%s", folder, name);
    if (written < 0 || static_cast<size_t>(written) >= sizeof path) {
        return 645;
    }
    return LoadFileByType(path, name);
}

int32_t CFileFileGram::LoadFileByType(const char* path, const char* name)
{
    if (!CheckMedium()) {
        return kMsgMediumNotRecognized;
    }
    const uint16_t type = GetFileType();
    if (type == 21) {
        return LoadEventMapSet(path);
    }
    if (type == 12) {
        return LoadMultiFiberProject(path);
    }
    if (type == 17) {
        return OpenPackedMultiFiberProject(path);
    }
    if (path == nullptr || GetFirstFileAccessor()->FileExists(path) != 1) {
        return kMsgUnknownFileOrFolder;
    }
    switch (type) {
    case 4: {
        const uint16_t menu = MenuFunction();
        if (menu == 5 || menu == 11) {
            return ReadPowerMeterCsvFile(path, menu);
        }
        return menu == 14 ? ReadScheduleFile(path) : 0;
    }
    case 10: return GetFileTaskServices().LoadConfigurationFile(path) ? 0 : kMsgIrregularFileFormat;
    case 15: return LoadLtsFile(path);
    default: return LoadTraceFile(path, name, type);
    }
}

int32_t CFileFileGram::LoadTraceFile(const char* path, const char* name, uint16_t type)
{
    IOtdrFileIo* io = type <= 3 ? GetOtdrFileIo(static_cast<int16_t>(type)) : nullptr;
    if (io == nullptr) {
        return kMsgIrregularFileFormat;
    }
    CGram* gram = GetOwner();
    if (gram == nullptr) {
        return kMsgFailedToOpenFile;
    }
    // Other tasks load traces too: the work buffer and the one SOR file
    // object are held for the whole load.
    FileDataLock held(GetSharedWorkBufferLock(), GetFileTaskSorFileLock());
    if (const int32_t failed = ReadFileData(*io, path); failed != 0) {
        return failed;
    }
    CSorVer2& sor = *sorFile_;
    if (!IsMakerSupplierName(sor.GetSupplierParametersBlock()->GetSupplierName())) {
        return kMsgIrregularFileFormat;
    }
    if (type == 0 && !IsSetFileWithSetup(sor)) {
        OsTracePrintf("file load: %s is no settings file (data points, or no setup data)\n",
                      name != nullptr ? name : "");
        return kMsgIrregularFileFormat;
    }
    if (const int32_t refused = CheckReadFileData(); refused != 0) {
        return refused;
    }
    CAcquisitionBaseGram* acquisition = gram->GetAcquisitionGram();
    if (MenuFunction() == kTraceLoadMenuEventMap && acquisition != nullptr && acquisition->GetStepRun() == 1) {
        acquisition->SetStepRun(0);
    }
    const uint16_t wavelength = sor.GetGeneralParametersBlock()->GetNominalWavelength();
    // Drawing tasks read the live trace objects: the stores into them are
    // made under the trace-data lock, after the file is read and checked.
    const std::lock_guard traceData(GetTraceDataLock());
    const int32_t slot = gram->FindTraceSlotById(wavelength);
    if (CNormalWaveformManager* manager = gram->GetNormalWaveformManager()) {
        manager->SetMasterIndex(slot >= 4 ? 4 : slot, false);
    }
    IWaveformViewer* viewer = gram->GetWaveformViewerAt(slot >= 4 ? 4 : slot);
    if (slot >= 4) {
        if (CFixedWaveformManager* fixed = gram->GetFixedWaveformManager()) {
            fixed->SetFixedMode(false);
        }
        if (viewer != nullptr && viewer->GetWaveform() != nullptr) {
            viewer->GetWaveform()->SetWavelength(wavelength);
        }
    }
    if (!translate_.LoadSettingsFromFile(&sor, gram, -1)) {
        return kMsgFailedToOpenFile;
    }
    const uint16_t language = ReadSetting(gram->GetMiscGram(), &CMiscBaseGram::GetLanguage);
    if (!translate_.LoadTraceFromFile(&sor, viewer, name, language, type, gram)) {
        return kMsgFailedToOpenFile;
    }
    // The screen's header and the trace information show the loaded file's name.
    viewer->SetLabelText(name);
    const auto* sorIo = dynamic_cast<const CFileIoSor*>(io);
    if (!GetInstrumentStatus().IsFilePrinting() && GetFunction23() != kTraceLoadReportOperation && type == 1 &&
        sorIo != nullptr && sorIo->HasBlockSizeMismatch()) {
        return kTraceLoadNeedsNewerFirmware;
    }
    return 0;
}
