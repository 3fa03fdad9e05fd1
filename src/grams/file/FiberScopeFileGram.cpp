/*
 * Saves the end-face picture held by the probe manager, with the analysis result as a CSV file
 * beside it. Functions 4 and 12 share SaveEndFacePicture and differ in whether an existing picture
 * may be replaced. That method settles folder and name, checks them, copies pixels and palette,
 * writes the picture and then writes or removes the CSV. The CSV text is built row by row from a
 * class table, which ties each class to its label, its condition text and its criterion slots in
 * the manager.
 */
#include "grams/file/FiberScopeFileGram.h"

#include "engine/fiberscope/FiberScopeManager.h"
#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "grams/file/FileFileGram.h"
#include "grams/file/FileTextLines.h"
#include "grams/file/PictureFileWriter.h"
#include "grams/valid/MultiFiberValidGram.h"
#include "grams/valid/ValidGramSupport.h"
#include "params/Gram.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/SystemBaseGram.h"
#include "platform/messages/MessageIds.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/util/FileUtil.h"
#include "report/picture/BmpImage.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"

#include <cstdio>
#include <cstring>
#include <vector>

using namespace lumidoc::message_ids;

namespace {

constexpr int32_t kScopeFileFileExists = 7;
constexpr int32_t kScopeFileNoPicture = -1;
constexpr int32_t kScopeFileUnlimited = 1000;
constexpr int32_t kScopeFilePaletteEntries = 256;
constexpr uint16_t kScopeFileMultiFiberMenu = 7;
constexpr uint16_t kScopeFileFiberScopeMenu = 8;
constexpr size_t kScopeFilePathSize = 512;
constexpr char kScopeFileExifText[] = "1234567890ABC";

// One row of the result table. The label holds two CSV fields, area and kind. The two criterion
// numbers are slots in the manager's analysis parameters, picked by fibre type.
struct EndFaceClass {
    const char* label;
    const char* condition;
    const char* multiModeCondition;
    int32_t singleModeCriterion;
    int32_t multiModeCriterion;
};

// The row index is the class number used by ClassLimit, ClassCount and ClassConditionText, so the
// order here must stay in step with the switch in ClassCount. Rows 0 and 1, and 2 and 3, must
// remain pairs, because the condition text of one depends on the limit of the other.
constexpr EndFaceClass kScopeFileClasses[CFiberScopeFileGram::kClassCount] = {
    {"Core,Scratch1", "<=3um", "<=3um", 5, 16},
    {"Core,Scratch2", ">3um", ">3um", 8, 17},
    {"Core,Defect1", "<=3um", "<=5um", 10, 22},
    {"Core,Defect2", ">3um", ">5um", 14, 23},
    {"Cladding,Scratch1", "<=3um", "<=5um", 6, 18},
    {"Cladding,Scratch2", ">3um", ">5um", 7, 19},
    {"Cladding,Defect1", "<=2um", "<=2um", 11, 24},
    {"Cladding,Defect2", "2 to 5um", "2 to 5um", 12, 25},
    {"Cladding,Defect3", ">5um", ">5um", 13, 26},
    {"Contact,Scratch", "Any", "Any", 9, 21},
    {"Contact,Defect", ">=10um", ">=10um", 15, 28},
};

// Each text brings its own line end, so an unknown standard leaves the whole line out of the
// result instead of an empty one.
const char* EndFaceStandardText(int32_t standard)
{
    switch (standard) {
    case 0: return "Standard,UPC\n";
    case 1: return "Standard,SPC\n";
    case 2: return "Standard,APC\n";
    case 3: return "Standard,MM Default\n";
    case 4: return "Standard,User\n";
    default: return "";
    }
}

} // namespace

// Replaces what follows the last dot: "a.b.jpg" becomes "a.b.CSV", and a name without a dot, such
// as "scope", becomes "scope.CSV".
std::string CFiberScopeFileGram::ResultCsvName(const std::string& name)
{
    const size_t dot = name.rfind('.');
    return (dot == std::string::npos ? name : name.substr(0, dot)) + ".CSV";
}

// The manager is bound at construction from a reference, so the methods below use manager_ without
// a null test.
CFiberScopeFileGram::CFiberScopeFileGram(CGram* owner) : CFiberScopeValidGram(owner), manager_(&GetFiberScopeManager())
{
}

int32_t CFiberScopeFileGram::RunFunction(uint16_t function)
{
    switch (function) {
    case 4: return SaveInspectionPicture();
    case 12: return OverwriteInspectionPicture();
    default: return CFiberScopeValidGram::RunFunction(function);
    }
}

int32_t CFiberScopeFileGram::SaveInspectionPicture()
{
    return SaveEndFacePicture(false);
}

int32_t CFiberScopeFileGram::OverwriteInspectionPicture()
{
    // The name is checked before anything is touched, and an existing
    // picture is replaced by the new one, never deleted first.
    return SaveEndFacePicture(true);
}

// Fills folder and name from the project in the multi-fibre menu, and from the image name and the
// accessor's current path elsewhere. The owner is used unchecked, so the caller must have tested
// it. False means no project data or a path that is too long.
bool CFiberScopeFileGram::EndFaceFolderAndName(std::string& folder, std::string& name)
{
    CGram* owner = GetOwner();
    char text[kScopeFilePathSize] = {};
    if (MenuFunctionOf(*owner) == kScopeFileMultiFiberMenu) {
        auto* multiFiber = dynamic_cast<CMultiFiberValidGram*>(owner->GetMultiFiberGram());
        const CMulticoreFiberProjectDataBase* project = owner->GetMulticoreProjectDataBase();
        if (multiFiber == nullptr || project == nullptr) {
            return false;
        }
        char fiberName[CMultiFiberValidGram::kFiberFileNameSize] = {};
        multiFiber->BuildFiberFileName(fiberName, sizeof fiberName);
        name = fiberName;
        folder = std::string(project->GetRootPath()) + "/" + project->GetFolder() + "/" + project->GetProjectName();
    } else {
        BuildImageFileName(text, sizeof text);
        name = text;
        GetFirstFileAccessor()->CopyCurrentPath(text, sizeof text);
        folder = text;
    }
    // Leaves room for the longer of the two paths. The 2 covers the slash and the closing null,
    // and .CSV takes 4 for a name that has no extension to replace, so folder and name may have
    // 506 characters together: 506 + 4 + 2 = 512.
    return folder.size() + name.size() + std::strlen(".CSV") + 2 <= kScopeFilePathSize;
}

// Common path of functions 4 and 12. Everything that can refuse the request, from the name to the
// image and palette, is tested before the first write, so a refusal leaves the files on disk as
// they were.
int32_t CFiberScopeFileGram::SaveEndFacePicture(bool replaceExisting)
{
    CGram* owner = GetOwner();
    auto* file = owner != nullptr ? dynamic_cast<CFileFileGram*>(owner->GetFileGram()) : nullptr;
    if (file == nullptr) {
        return kMsgInvalidFileName;
    }
    const int32_t kind = GetImageFileType();
    CInstrumentStatus& status = GetInstrumentStatus();
    // Lives until the function returns, so its scope covers the early returns as well as the
    // writing.
    const CFileAccessBusyScope busy;
    std::string folder;
    std::string name;
    if (!EndFaceFolderAndName(folder, name) || !file->IsAcceptableName(name.c_str())) {
        return kMsgInvalidFileName;
    }
    const std::string picturePath = folder + "/" + name;
    const std::string csvPath = folder + "/" + ResultCsvName(name);
    // Checked only when replacing is not allowed. An operator in menu 7 or 8 gets the file-exists
    // code, while remote mode or another menu gets the duplicate-name message.
    if (!replaceExisting && GetFirstFileAccessor()->FileExists(picturePath.c_str()) == 1) {
        const uint16_t menu = MenuFunctionOf(*owner);
        CMenuBaseGram* menuGram = owner->GetMenuGram();
        const bool remote = menuGram != nullptr && menuGram->GetRemoteMode() == 1;
        return !remote && (menu == kScopeFileMultiFiberMenu || menu == kScopeFileFiberScopeMenu)
                   ? kScopeFileFileExists
                   : kMsgDuplicateFileName;
    }

    int32_t width = 0;
    int32_t height = 0;
    const uint8_t* image = manager_->GetImage(width, height);
    if (image == nullptr || width <= 0 || height <= 0) {
        return kScopeFileNoPicture;
    }
    // One byte per pixel, each an index into the 256-entry palette filled below. The descriptor is
    // built on this copy and not on the manager's own buffer.
    std::vector<uint8_t> pixels(image, image + static_cast<size_t>(width) * static_cast<size_t>(height));
    BmpImageDesc desc = EightBitPicture(pixels.data(), width, height);
    for (int32_t i = 0; i < kScopeFilePaletteEntries; ++i) {
        uint8_t* entry = desc.palette[i];
        // Palette bytes are in BMP order, blue first, so the manager's first value goes to byte 2
        // and its third to byte 0.
        if (manager_->GetPaletteEntry(i, entry[2], entry[1], entry[0]) < 0) {
            return kScopeFileNoPicture;
        }
    }
    char model[CSystemBaseGram::kTextSize] = {};
    char software[CSystemBaseGram::kTextSize] = {};
    if (CSystemBaseGram* system = owner->GetSystemGram()) {
        system->GetModel(model, sizeof model);
        system->GetFirmwareVersion(software, sizeof software);
    }
    // Only BMP and JPEG pictures are written; a failed write is told and
    // leaves no new picture.
    if (kind == kPictureKindBmp || kind == kPictureKindJpeg) {
        // A failed write returns here, before the CSV step, so a CSV from an earlier picture is
        // neither replaced nor removed.
        if (const int32_t written = WritePictureFile(kind, desc, picturePath.c_str(),
                                                     PictureExifTexts{model, software, kScopeFileExifText});
            written != 0) {
            return written;
        }
    }
    if (manager_->GetAnalysisState() == CFiberScopeManager::kAnalysisDone) {
        WriteInspectionResult(csvPath.c_str(), name.c_str());
    } else if (lumidoc::util::TestPathKind(csvPath.c_str(), 16) != 0) {
        // The result of an older picture of the name no longer belongs to it.
        lumidoc::util::RemoveFile(csvPath.c_str());
    }
    status.SetFileAccessFlag(0);
    return 0;
}

// Gives the limit of one class as a whole number. Adding 0.5 before the cast rounds to nearest,
// which is valid because negative values are taken out first: 2.6 gives 3, and -1 gives kNoLimit.
// A class outside the table gives 0.
int32_t CFiberScopeFileGram::ClassLimit(int32_t fiberType, int32_t cls)
{
    if (cls < 0 || cls >= kClassCount) {
        return 0;
    }
    const EndFaceClass& entry = kScopeFileClasses[cls];
    const double criterion =
        manager_->GetAnalysisParameter(fiberType == 0 ? entry.singleModeCriterion : entry.multiModeCriterion);
    return criterion < 0 ? kNoLimit : static_cast<int32_t>(criterion + 0.5);
}

int32_t CFiberScopeFileGram::ClassCount(int32_t cls)
{
    const EndFaceResult result = manager_->GetAnalysisResult();
    switch (cls) {
    case 0: return result.coreScratch1;
    case 1: return result.coreScratch2;
    case 2: return result.coreDefect1;
    case 3: return result.coreDefect2;
    case 4: return result.claddingScratch1;
    case 5: return result.claddingScratch2;
    case 6: return result.claddingDefect1;
    case 7: return result.claddingDefect2;
    case 8: return result.claddingDefect3;
    case 9:
        // Contact scratches have no count of their own and are what remains of the total. With 10
        // scratches, 1 and 2 in the core and 3 and 1 in the cladding, 10 - 1 - 2 - 3 - 1 = 3 are
        // left.
        return result.scratches - result.coreScratch1 - result.coreScratch2 - result.claddingScratch1 -
               result.claddingScratch2;
    case 10: return result.contactDefects;
    default: return 0;
    }
}

// Bad arguments leave the buffer untouched, so callers should clear it first, as
// ComposeEndFaceResult does. Longer texts are cut to the buffer size.
void CFiberScopeFileGram::ClassConditionText(int32_t fiberType, int32_t cls, char* buffer, size_t size)
{
    if (cls < 0 || cls >= kClassCount || buffer == nullptr || size == 0) {
        return;
    }
    const EndFaceClass& entry = kScopeFileClasses[cls];
    const char* text = fiberType == 0 ? entry.condition : entry.multiModeCondition;
    // The small/large split of the core zone disappears when the large class
    // has no limit.
    if ((cls == 0 || cls == 2) && ClassLimit(fiberType, cls + 1) == kNoLimit) {
        text = "Any";
    } else if ((cls == 1 || cls == 3) && ClassLimit(fiberType, cls) == kNoLimit) {
        text = "---";
    }
    std::snprintf(buffer, size, "%s", text);
}

// Builds the whole CSV text in memory: the header lines, the column titles, then one row per
// class. A null picture name is written as an empty field.
std::string CFiberScopeFileGram::ComposeEndFaceResult(const char* pictureName)
{
    const EndFaceResult result = manager_->GetAnalysisResult();
    const int32_t fiberType = manager_->GetAnalysisMode();
    std::string text = "BMP File," + std::string(pictureName != nullptr ? pictureName : "") + "\n";
    text += result.pass == 1 ? "Result,PASS\n" : "Result,FAIL\n";
    text += fiberType == 0 ? "Fiber Type,SM\n" : "Fiber Type,MM\n";
    text += EndFaceStandardText(manager_->GetCriteriaStandard());
    text += "Area,Kind, Condition,Setting,Result,Judge\n";
    for (int32_t cls = 0; cls < kClassCount; ++cls) {
        const int32_t limit = ClassLimit(fiberType, cls);
        const int32_t count = ClassCount(cls);
        char condition[32] = {};
        ClassConditionText(fiberType, cls, condition, sizeof condition);
        char setting[64];
        // Both kinds of missing limit print as NoLimit, but they are judged differently below:
        // 1000 is still compared with the count, while kNoLimit leaves the Judge field empty.
        if (limit == kScopeFileUnlimited || limit == kNoLimit) {
            std::snprintf(setting, sizeof setting, "NoLimit,%d,", count);
        } else {
            std::snprintf(setting, sizeof setting, "%d,%d,", limit, count);
        }
        text += std::string(kScopeFileClasses[cls].label) + "," + condition + "," + setting;
        if (limit != kNoLimit) {
            // A count equal to the limit passes. In class 7, limit 2 and count 3 give
            // "Cladding,Defect2,2 to 5um,2,3,Fail"; with count 2 the row ends in Pass.
            text += limit >= count ? "Pass" : "Fail";
        }
        text += "\n";
    }
    return text;
}

int32_t CFiberScopeFileGram::WriteInspectionResult(const char* csvPath, const char* pictureName)
{
    const std::string text = ComposeEndFaceResult(pictureName);
    // Any error of the writer is reduced to -1.
    return WriteWholeTextFile(csvPath, text.data(), text.size()) == 0 ? 0 : -1;
}
