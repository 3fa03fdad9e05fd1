#include "grams/valid/FileValidGram.h"

#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "fileio/accessor/MediaTable.h"
#include "grams/file/ProjectAreaNames.h"
#include "grams/system/SyncSystemManager.h"
#include "grams/valid/FileMenuPages.h"
#include "params/Gram.h"
#include "params/GramFunctionRequest.h"
#include "params/GramKindRegistry.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/FiberScopeBaseGram.h"
#include "params/areas/FileFunction.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/MultiFiberBaseGram.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace {

constexpr uint16_t kFileReportOperation = 14;
constexpr int32_t kFileValidMediaCount = 4;

bool FileValidOneOf(uint16_t value, std::initializer_list<uint16_t> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

bool FileValidInRange(uint16_t value, uint16_t first, uint16_t last)
{
    return value >= first && value <= last;
}

bool FileValidPageOpen(FileMenuPage page)
{
    return GetFileMenuPages().IsPageOpen(page);
}

// A type that the report road keeps: SOR or FGM, else SOR.
uint16_t FileValidReportType(uint16_t type)
{
    return type == 1 || type == 21 ? type : 1;
}

} // namespace

bool CFileValidGram::IsGroupAMenuFunction(uint16_t menuFunction)
{
    return FileValidOneOf(menuFunction, {1, 7, 8, 9, 12, 13, 14});
}

uint16_t CFileValidGram::MenuFunction() const
{
    CMenuBaseGram* menu = GetOwner() != nullptr ? GetOwner()->GetMenuGram() : nullptr;
    return menu != nullptr ? menu->GetMenuFunction() : 0;
}

int32_t CFileValidGram::RunLocalFileFunction(uint16_t function)
{
    GramFunctionRequest request{};
    request.origin = kOriginLocal;
    request.operation = kOperationSet;
    request.area = kAreaFile;
    request.function = function;
    return Dispatch(&request);
}

// ---- Operation code ----

uint16_t CFileValidGram::GetOperation()
{
    const uint16_t code = CFileBaseGram::GetFunction23();
    switch (MenuFunction()) {
    case 0:
        if (FileValidOneOf(code, {0, 1, 2, 3, 4, 5, 6, 8, 9})) {
            return code;
        }
        if (code == 10) {
            return FileValidPageOpen(FileMenuPage::SecondOperation) ? 0 : 10;
        }
        if (code == kFileReportOperation) {
            return FileValidPageOpen(FileMenuPage::Report) ? kFileReportOperation : 0;
        }
        return 0;
    case 1:
        return FileValidInRange(code, 0, 10) || code == 13 || code == 14 ? code : 0;
    case 9:
        return FileValidOneOf(code, {0, 2, 3, 4, 5, 6, 8, 9, 10}) ? code : 0;
    case 13: {
        if (code == 1) {
            CMenuBaseGram* menu = GetOwner() != nullptr ? GetOwner()->GetMenuGram() : nullptr;
            return menu != nullptr && menu->GetFunction29() == 2 ? 0 : 1;
        }
        return code == 0 || FileValidInRange(code, 2, 10) || code == 13 || code == 14 ? code : 0;
    }
    case 14:
        return FileValidOneOf(code, {1, 2, 3, 4, 5, 6, 8, 9}) ? code : 1;
    case 7:
        if (FileValidOneOf(code, {2, 3, 4, 5, 6, 8, 9, 11, 12})) {
            return code;
        }
        return code == 1 ? 12 : 11;
    default:
        return FileValidInRange(code, 0, 9) ? code : 0;
    }
}

int32_t CFileValidGram::SetOperation(uint16_t value)
{
    const int32_t result = CFileBaseGram::SetFunction23(value);
    if (result == kGramDone && value == 9) {
        CFileBaseGram::SetDrive(GetCurrentMedium());
    }
    return result;
}

// ---- File type ----

uint16_t CFileValidGram::GetFileType()
{
    const uint16_t menuFunction = MenuFunction();
    CGram* owner = GetOwner();
    uint16_t type;
    if (menuFunction == 0) {
        type = GetTopFileType();
    } else if (menuFunction == 8 && owner != nullptr && owner->GetFiberScopeGram() != nullptr) {
        type = owner->GetFiberScopeGram()->GetImageFileType();
    } else if (IsGroupAMenuFunction(menuFunction)) {
        type = GetOtdrFileType();
    } else {
        type = GetOtherFileType();
    }
    const uint16_t operation = GetOperation();
    if (FileValidInRange(operation, 2, 4)) {
        return 23;
    }
    switch (menuFunction) {
    case 0:
        if (operation <= 1) {
            return 10;
        }
        if (operation == 10) {
            return 1;
        }
        return operation == kFileReportOperation ? FileValidReportType(type) : type;
    case 1:
    case 9:
    case 13:
    case 14: {
        const bool multiTrace = menuFunction == 13 && owner != nullptr &&
                                owner->GetAcquisitionGram() != nullptr &&
                                owner->GetAcquisitionGram()->GetStepRun() == 1;
        if (operation == 0) {
            if (menuFunction == 14) {
                return FileValidPageOpen(FileMenuPage::FileDialog) ? 4 : 1;
            }
            if (multiTrace) {
                return FileValidOneOf(type, {6, 7, 8}) ? type : 21;
            }
            return FileValidOneOf(type, {0, 1, 4, 5, 6, 7, 8, 19, 20}) ? type : 1;
        }
        if (operation == 1) {
            if (menuFunction == 14) {
                return FileValidPageOpen(FileMenuPage::FileDialog) ? 4 : 1;
            }
            if (menuFunction == 13) {
                return type == 0 ? 0 : (multiTrace ? 21 : 1);
            }
            return type <= 1 ? type : 1;
        }
        if (operation == 10) {
            return 1;
        }
        if (operation == 13) {
            return 18;
        }
        return operation == kFileReportOperation ? FileValidReportType(type) : type;
    }
    case 8:
    case 12:
        if (operation == 0) {
            return FileValidOneOf(type, {6, 7, 8, 10, 11}) ? type : 6;
        }
        if (operation == 1) {
            return type == 10 || type == 11 ? type : 10;
        }
        return operation == 10 ? 1 : type;
    case 7: {
        CMultiFiberBaseGram* multiFiber = owner != nullptr ? owner->GetMultiFiberGram() : nullptr;
        const bool openProject = multiFiber != nullptr && multiFiber->GetProjectState() == 0;
        if (operation == 11) {
            return openProject ? (type == 22 ? 22 : 17) : 1;
        }
        if (operation == 12) {
            return openProject ? 12 : 1;
        }
        return type;
    }
    default:
        if (operation == 0) {
            return FileValidOneOf(type, {4, 6, 7, 8, 10, 11, 14, 15}) ? type : 4;
        }
        if (operation == 1) {
            return FileValidOneOf(type, {4, 10, 11, 14, 15}) ? type : 4;
        }
        if (operation == 10) {
            return type == 14 ? 14 : 1;
        }
        return type;
    }
}

int32_t CFileValidGram::SetFileType(uint16_t value)
{
    const uint16_t menuFunction = MenuFunction();
    if (menuFunction == 0) {
        return SetTopFileType(value);
    }
    return IsGroupAMenuFunction(menuFunction) ? SetOtdrFileType(value) : SetOtherFileType(value);
}

uint16_t CFileValidGram::GetFunction60()
{
    if (GetOtdrFileType() != 1) {
        SetOtdrFileType(1);
    }
    return 1;
}

// ---- Settings and runs ----

int32_t CFileValidGram::SetFunction1(uint16_t value)
{
    SetFileType(6);
    return CFileBaseGram::SetFunction1(value);
}

int32_t CFileValidGram::SetFunction26(uint16_t value)
{
    return value <= 1 ? CFileBaseGram::SetFunction26(value) : kGramDone;
}

uint16_t CFileValidGram::GetFunction33()
{
    return static_cast<uint16_t>(ReadSyncConfigValue(SyncConfigKey::FileListLabelDisplay));
}

int32_t CFileValidGram::SetFunction33(uint16_t value)
{
    return value <= 1 ? CFileBaseGram::SetFunction33(value) : kGramDone;
}

int32_t CFileValidGram::ResetToLoadOperation(int32_t stored)
{
    if (stored == kGramDone) {
        SetFunction23(1);
        SetFileType(1);
    }
    return stored;
}

int32_t CFileValidGram::SetFunction39(uint16_t value)
{
    return ResetToLoadOperation(CFileBaseGram::SetFunction39(value));
}

int32_t CFileValidGram::SetFunction40(uint16_t value)
{
    return ResetToLoadOperation(CFileBaseGram::SetFunction40(value));
}

int32_t CFileValidGram::SetFunction41(uint16_t value)
{
    return ResetToLoadOperation(CFileBaseGram::SetFunction41(value));
}

int32_t CFileValidGram::SetFunction46(uint16_t value)
{
    const int32_t result = CFileBaseGram::SetFunction46(value);
    return result == kGramDone && value == 1 ? RunLocalFileFunction(FileFunction::ExecuteDelete) : result;
}

int32_t CFileValidGram::SetFunction49(uint16_t value)
{
    const int32_t result = CFileBaseGram::SetFunction49(value);
    return result == kGramDone && value == 1 ? RunLocalFileFunction(FileFunction::DeleteFolder) : result;
}

int32_t CFileValidGram::RunFunction52()
{
    const int32_t result = CFileBaseGram::RunFunction52();
    return result == kGramDone ? CopyProjectNamesToMultiFiber() : result;
}

int32_t CFileValidGram::CopyProjectNamesToMultiFiber()
{
    CGram* owner = GetOwner();
    CMultiFiberBaseGram* multiFiber = owner != nullptr ? owner->GetMultiFiberGram() : nullptr;
    const CMulticoreFiberProjectDataBase* project =
        owner != nullptr ? owner->GetMulticoreProjectDataBase() : nullptr;
    if (multiFiber == nullptr || project == nullptr) {
        return kGramDone;
    }
    NameProjectInArea(*multiFiber, *project);
    return kGramDone;
}

int32_t CFileValidGram::RunFunction61()
{
    const int32_t result = CFileBaseGram::RunFunction61();
    return result == kGramDone ? RunLocalFileFunction(FileFunction::ExecuteSave) : result;
}

uint16_t CFileValidGram::GetReportFiberImage()
{
    const uint16_t stored = CFileBaseGram::GetReportFiber();
    return GetOperation() == kFileReportOperation && stored == 1 ? 0 : stored;
}

// ---- Media and accessor errors ----

int32_t CFileValidGram::MapAccessorError(int32_t code, int32_t kind)
{
    switch (code) {
    case 5:
    case 12:
    case 14: return 612;
    case 6: return 623;
    case 8: return 605;
    case 11: return 620;
    case 15: return kind == 1 ? 636 : 641;
    case 17: return 629;
    default: return 602;
    }
}

uint16_t CFileValidGram::MediumOfAccessorPath(const char* path) const
{
    const MediaEntry* media = GetMediaTable();
    const int32_t count = std::min(GetMediaCount(), kFileValidMediaCount);
    const size_t pathLength = std::strlen(path);
    for (int32_t i = 0; i < count; ++i) {
        const size_t rootLength = strnlen(media[i].rootPath, sizeof media[i].rootPath);
        if (rootLength == 0) {
            continue; // an empty root would match every path
        }
        if (std::strncmp(path, media[i].rootPath, std::min(pathLength, rootLength)) == 0) {
            return static_cast<uint16_t>(i);
        }
    }
    return 0;
}

uint16_t CFileValidGram::GetCurrentMedium()
{
    char path[kMediaTextSize];
    GetFirstFileAccessor()->CopyCurrentPath(path, sizeof path);
    return MediumOfAccessorPath(path);
}

uint16_t CFileValidGram::GetSecondMedium()
{
    char path[kMediaTextSize];
    GetSecondFileAccessor()->CopyCurrentPath(path, sizeof path);
    return MediumOfAccessorPath(path);
}

void RegisterFileValidGram()
{
    RegisterGramForKinds(kAreaFile, {GramKind::Valid, GramKind::Seq, GramKind::File, GramKind::Display},
                         &MakeGram<CFileValidGram>);
}
