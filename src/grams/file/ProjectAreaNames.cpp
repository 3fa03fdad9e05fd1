#include "grams/file/ProjectAreaNames.h"

#include "grams/file/ProjectPaths.h"
#include "params/areas/MultiFiberBaseGram.h"
#include "trace/multicore/MulticoreFiberProjectDataBase.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

constexpr size_t kAreaDriveLength = 2; // "C:"
constexpr size_t kAreaFolderSize = sizeof(MultiFiberBlock::MultiFiberText46);
constexpr size_t kAreaFileNameSize = sizeof(MultiFiberBlock::MultiFiberText47);

bool StartsWithDrive(const char* path)
{
    return std::isalpha(static_cast<unsigned char>(path[0])) != 0 && path[1] == ':';
}

void SetAreaNames(CMultiFiberBaseGram& area, const char* drive, const char* folder, const char* fileName)
{
    area.SetFunction45(drive);
    area.SetFunction46(folder);
    area.SetFunction47(fileName);
}

} // namespace

void NameProjectInArea(CMultiFiberBaseGram& area, const CMulticoreFiberProjectDataBase& project)
{
    char path[kProjectPathSize];
    if (!BuildProjectFilePath(project.GetRootPath(), project.GetFolder(), project.GetProjectFileName(), path)) {
        SetAreaNames(area, "", "", "");
        return;
    }
    const char* const base = std::strrchr(path, '\\');
    const char* const fileName = base != nullptr ? base + 1 : path;
    const size_t driveLength = StartsWithDrive(path) ? kAreaDriveLength : 0;
    const char* const folderStart = path + driveLength;
    const size_t folderLength = base != nullptr && base > folderStart ? static_cast<size_t>(base - folderStart) : 0;
    if (folderLength >= kAreaFolderSize || std::strlen(fileName) >= kAreaFileNameSize) {
        SetAreaNames(area, "", "", "");
        return;
    }
    const std::string drive(path, driveLength);
    const std::string folder(folderStart, folderLength);
    SetAreaNames(area, drive.c_str(), folder.c_str(), fileName);
}
