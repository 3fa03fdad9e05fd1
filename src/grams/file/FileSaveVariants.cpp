// The save into the folder of the day (File function 3).

#include "grams/file/FileFileGram.h"

#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "fileio/accessor/MediaTable.h"
#include "params/Gram.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "platform/messages/MessageIds.h"

using namespace lumidoc::message_ids;

namespace {

constexpr uint16_t kDayFolderScheduleMenu = 14;
constexpr uint16_t kDayFolderKind = 0;
constexpr uint16_t kDayFolderDefaultType = 1;

// The file types File 3 saves as they are; every other becomes SOR.
bool DayFolderKeepsType(uint16_t type)
{
    switch (type) {
    case 1:
    case 4:
    case 6:
    case 7:
    case 8:
    case 18:
    case 19:
    case 20: return true;
    default: return false;
    }
}

} // namespace

int32_t CFileFileGram::SetFunction3()
{
    LocalSaveRequested.store(0);
    CAcquisitionBaseGram* acquisition = GetOwner() != nullptr ? GetOwner()->GetAcquisitionGram() : nullptr;
    const bool inCurrentFolder = MenuFunction() == kDayFolderScheduleMenu ||
                                 (acquisition != nullptr && acquisition->GetSetting() != 0 &&
                                  acquisition->GetSaveFolderMode() != 0);
    if (!inCurrentFolder) {
        if (!CheckMedium()) {
            return kMsgMediumNotRecognized;
        }
        GetFirstFileAccessor()->ListDirectory(GetMediaTable()[GetDrive()].rootPath);
        // Without the day's folder the save goes into the root folder.
        MakeNamedFolder(kDayFolderKind);
    }
    if (!DayFolderKeepsType(GetFileType())) {
        SetFileType(kDayFolderDefaultType);
    }
    return ExecuteSave();
}
