// Saving the current data to a named file by the File area's file type: the
// path, the medium, the file-exists stop, and the writer of the type.

#include "grams/file/FileFileGram.h"

#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "grams/file/FileTaskServices.h"
#include "params/Gram.h"
#include "params/areas/MenuBaseGram.h"
#include "platform/kernel/Kernel.h"
#include "platform/messages/MessageIds.h"

#include <cstdio>
#include <cstring>

using namespace lumidoc::message_ids;

namespace {

constexpr int32_t kSaveRouterNoWriter = 1;
// Returned for an existing target when no remote control is active; ExecuteSave compares against
// the same value to suspend its loop.
constexpr int32_t kSaveRouterFileExists = 7;
constexpr int32_t kSaveRouterNoCompanionPicture = 10;
constexpr uint16_t kSaveRouterMultiFiberMenu = 7;
constexpr int32_t kSaveRouterReportFlags = 3;
constexpr int32_t kSaveRouterPictureWaitMs = 100;

int32_t SaveRouterNoWriter(uint16_t type)
{
    std::fprintf(stderr, "file save: no writer for file type %u\n", static_cast<unsigned>(type));
    return kSaveRouterNoWriter;
}

} // namespace

// Looks for the dot behind the last slash, so a dot in a folder name does not count: "/a.BMP/file"
// has no extension. The extension is given without its dot and compared with case, so "x.bmp" does
// not match "BMP".
bool CFileFileGram::HasFileExtension(const char* path, const char* extension)
{
    if (path == nullptr || extension == nullptr) {
        return false;
    }
    const char* slash = std::strrchr(path, '/');
    const char* dot = std::strrchr(slash != nullptr ? slash : path, '.');
    return dot != nullptr && std::strcmp(dot + 1, extension) == 0;
}

bool CFileFileGram::IsRemoteControlActive()
{
    CMenuBaseGram* menu = GetOwner() != nullptr ? GetOwner()->GetMenuGram() : nullptr;
    return menu != nullptr && menu->GetRemoteMode() == 1;
}

// Returns 0 when the path may be written. Under remote control an existing file gives an ordinary
// error, which ends the save loop and restores its numbers; otherwise code 7 leaves the loop
// waiting for SetFunction42.
int32_t CFileFileGram::CheckExistingTarget(const char* path, bool confirmed)
{
    if (confirmed || overwriteFlag_ != 0 || GetFirstFileAccessor()->FileExists(path) != 1) {
        return 0;
    }
    return IsRemoteControlActive() ? kMsgDuplicateFileName : kSaveRouterFileExists;
}

// Settles everything that can refuse the save before a writer is called: path, medium, then
// existing files. ExecuteSave calls it once per trace, and a result other than 0 stops that loop.
int32_t CFileFileGram::SaveFileByType(const char* target)
{
    // The multi-fiber menu leaves here before the path, medium and file-exists checks below are
    // reached; types 17 and 22 take the normal route.
    if (MenuFunction() == kSaveRouterMultiFiberMenu && GetFileType() != 17 && GetFileType() != 22) {
        return SaveEntryTrace(1);
    }
    char path[kPathBufferSize];
    if (const int32_t joined = JoinCurrentFolder(target, path, sizeof path); joined != 0) {
        return joined;
    }
    if (!CheckMedium()) {
        return kMsgMediumNotRecognized;
    }
    // The path the user confirmed to overwrite passes once, with its picture.
    const bool confirmed = confirmedPath_[0] != '\0' && std::strcmp(confirmedPath_, path) == 0;
    // Cleared before the check, so the confirmation covers one file. A later trace of the same
    // loop that meets an existing file raises the question again.
    confirmedPath_[0] = '\0';
    if (const int32_t exists = CheckExistingTarget(path, confirmed); exists != 0) {
        return exists;
    }
    // The display task's type, as the user sees it; a report of the screen
    // set here alone (REPOrt:EXECute) is written as the report its name says.
    CGram* display = GetFileTaskServices().GetDisplayContainer();
    CFileBaseGram* displayFile = display != nullptr ? display->GetFileGram() : nullptr;
    const uint16_t type = displayFile != nullptr && GetFunction23() != kScreenReportOperation
                              ? displayFile->GetFileType()
                              : GetFileType();
    char picture[kPathBufferSize] = {};
    if (type == 19 || type == 20) {
        if (!ReplaceFileExtension(path, type == 19 ? "BMP" : "JPG", picture, sizeof picture)) {
            return kMsgPathNameTooLong;
        }
        // The picture is checked before the trace is written, so a stop here leaves neither file
        // touched. If "A.SOR" is new but its picture exists, the user confirms the name of the
        // trace; that confirmation lets both through on the resumed save.
        if (const int32_t exists = CheckExistingTarget(picture, confirmed); exists != 0) {
            return exists;
        }
    }
    switch (type) {
    case 0: return SaveSettingsFile(path);
    case 1: return SaveTraceFile(path);
    case 4:
    case 5:
        switch (MenuFunction()) {
        case 5:
        case 11: return SavePowerMeterCsvByMenu(path);
        // The path checked above is not used here: SaveScheduleFile builds its own from the
        // schedule's start time.
        case 14: return SaveScheduleFile();
        default: return SaveCsvByType(type, path);
        }
    case 6:
    case 7:
    case 8: OsDelay(kSaveRouterPictureWaitMs); return SaveScreenPicture(type, path);
    case 10: return SaveConfigurationFile(path);
    case 11: return ExportInputHistory(path);
    // Reports success without writing, unlike an unknown type, which ends in the error of the
    // default case.
    case 12: return 0;
    case 13: return SaveReroutingProject(path);
    case 14: return WriteLoggingCsv(path);
    case 15: return SaveLtsFile(path);
    case 17: return PackProjectArchive(path);
    case 18: return SaveReportFile(path);
    case 21: return SaveEventMapSet(path);
    case 22: return SaveResultText(path);
    case 19:
    case 20: {
        // The trace first; its screen picture of the same name (replaced
        // whole when the user confirmed it) only when the trace was saved.
        if (const int32_t saved = SaveTraceFile(path); saved != 0) {
            return saved;
        }
        OsDelay(kSaveRouterPictureWaitMs);
        return SaveScreenPicture(type == 19 ? kPictureBmp : kPictureJpeg, picture);
    }
    default: return SaveRouterNoWriter(type);
    }
}

// Picks the picture that goes into the report, then builds it. Fiber setting 2 looks for a picture
// that belongs to the report's path, setting 1 takes the one under the second accessor's cursor,
// and any other setting passes an empty picture path.
int32_t CFileFileGram::SaveReportFile(const char* path)
{
    char picture[kPathBufferSize] = {};
    bool chosenPicture = false;
    switch (GetReportFiber()) {
    case 2:
        if (!FindCompanionPicture(picture, sizeof picture, path)) {
            // Without a companion picture the report is refused, unless the screen report flag is
            // set. Then the cursor's picture is used if dialogEntryFlag_ is set; otherwise no
            // picture is chosen.
            if (screenReportFlag_ == 0) {
                return kSaveRouterNoCompanionPicture;
            }
            chosenPicture = dialogEntryFlag_ != 0;
        }
        break;
    case 1: chosenPicture = true; break;
    default: break;
    }
    if (chosenPicture) {
        // An empty path has no extension, so a cursor without a usable file ends in the format
        // error below. Upper and lower case are accepted, mixed case such as "Bmp" is not.
        if (!SecondAccessorCursorPath(picture, sizeof picture)) {
            picture[0] = '\0';
        }
        if (!HasFileExtension(picture, "BMP") && !HasFileExtension(picture, "bmp") &&
            !HasFileExtension(picture, "JPG") && !HasFileExtension(picture, "jpg")) {
            return kMsgIrregularFileFormat;
        }
    }
    return MakeReport(path, picture, 0, kSaveRouterReportFlags);
}
