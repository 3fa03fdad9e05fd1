#include "app/state/FirmwareUpdate.h"

#include "app/state/SystemFileContainer.h"
#include "platform/drivers/DriverAccessPeripherals.h"
#include "platform/os/HostPath.h"
#include "platform/os/Os.h"
#include "platform/util/DirectoryTable.h"
#include "platform/util/FileNameCheck.h"
#include "platform/util/FileUtil.h"
#include "platform/util/KeyFile.h"
#include "platform/util/PathUtil.h"
#include "platform/util/TextUtil.h"
#include "platform/util/Wildcard.h"
#include "platform/util/ZipExtractor.h"
#include "platform/util/ZipListing.h"
#include "platform/util/ZipRecord.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

namespace os = lumidoc::os;
namespace util = lumidoc::util;

constexpr char kUpdateDescriptionPattern[] = "*/*.ini";
constexpr char kUpdateImageName[] = "KM5510_MAIN.MIF";
constexpr int32_t kUpdateMaxNamesPerItem = 30;
// Descriptions with more items are refused rather than walked key by key.
constexpr int32_t kUpdateMaxItems = 1000;
// Room for a listing just beyond the limit and one more line of the longest
// member name, so a listing cut short is always one that is too long.
constexpr size_t kUpdateListingRoom = kUpdateListingSize + 0xFFFF + 2;

// The caller's progress function, kept for the two relays while an update runs.
UpdateProgressFunction& FirmwareUpdateProgress()
{
    static UpdateProgressFunction progress;
    return progress;
}

// Joins the parts into a path of at most kUpdatePathSize - 1 characters, with
// every "/" turned into "\"; false when it does not fit.
bool JoinUpdatePath(const char* const* parts, char (&path)[kUpdatePathSize])
{
    if (util::JoinPath(parts, path, sizeof path) == 0) {
        return false;
    }
    util::ReplaceCharacters(path, "/", '\\');
    return true;
}

// A listed name stays in the description's folder: not empty, not absolute,
// no drive and no ".." among its parts.
bool UpdateListedNameIsSafe(const char* name)
{
    if (name[0] == '\0' || name[0] == '/' || name[0] == '\\' || std::strchr(name, ':') != nullptr) {
        return false;
    }
    const char* part = name;
    while (true) {
        const size_t length = std::strcspn(part, "/\\");
        if (length == 2 && part[0] == '.' && part[1] == '.') {
            return false;
        }
        if (part[length] == '\0') {
            return true;
        }
        part += length + 1;
    }
}

// The private folder below the user folder that one update extracts into;
// removed with everything in it when the update ends.
class UpdateWorkFolder {
public:
    UpdateWorkFolder()
    {
        std::string hostFolder;
        if (!util::HostPathOf(util::GetUserFolder(), hostFolder)) {
            return;
        }
        std::string pattern = hostFolder + "/update-XXXXXX";
        if (os::MakeUniqueDirectory(pattern) != 0) {
            return;
        }
        name_ = pattern.substr(pattern.rfind('/') + 1);
        made_ = true;
        if (!os::ToInstrumentPath(pattern, path_)) {
            path_.clear();
        }
    }
    ~UpdateWorkFolder()
    {
        if (made_) {
            RemoveExtractedFolder(name_.c_str(), util::GetUserFolder());
        }
    }
    UpdateWorkFolder(const UpdateWorkFolder&) = delete;
    UpdateWorkFolder& operator=(const UpdateWorkFolder&) = delete;

    // The folder as an instrument path; empty when it could not be made.
    const char* Path() const { return path_.c_str(); }

private:
    std::string name_;
    std::string path_;
    bool made_ = false;
};

// Reads the image, deletes the settings backup and writes the image to the
// flash driver: header first, ending where the body begins, then the body
// with progress.
int32_t WriteUpdateImage(const char* imagePath, const UpdatePhaseFunction& phase)
{
    ContainerHeader header{};
    if (const int32_t result = ReadContainerHeader(imagePath, header); result != 0) {
        return result;
    }
    std::unique_ptr<uint8_t[]> image;
    uint32_t size = 0;
    if (const int32_t result = ReadContainerFile(imagePath, nullptr, image, size, true); result != 0) {
        return result;
    }
    const int64_t load = header.loadAddress;
    const int64_t bodyOffset = header.bodyOffset;
    const int64_t bodyBytes = int64_t{size} - bodyOffset;
    // Nothing is written when the image does not fit the program area.
    if (bodyOffset > load || bodyBytes > int64_t{kFlashImageBytes} - load) {
        return kFlashEraseFailed;
    }

    char backupPath[util::kMaxPathSize] = {};
    const char* backupParts[] = {util::GetUserFolder(), "BACKUP", "backup.bin", nullptr};
    if (util::JoinPath(backupParts, backupPath, sizeof backupPath) != 0 && util::TestPathKind(backupPath, 16) != 0 &&
        util::RemoveFile(backupPath) != 0) {
        return kUpdateDeleteFailed;
    }
    if (phase) {
        phase(2);
    }

    const auto* bytes = image.get();
    if (const int32_t result = FlashRomProgram(bytes, static_cast<int32_t>(load - bodyOffset),
                                               static_cast<int32_t>(bodyOffset), nullptr);
        result != 0) {
        return result;
    }
    if (const int32_t result = FlashRomProgram(bytes + bodyOffset, static_cast<int32_t>(load),
                                               static_cast<int32_t>(bodyBytes), ReportFlashProgress);
        result != 0) {
        return result;
    }
    return VerifyContainer({bytes, size}, nullptr);
}

// The update after the description member was found: extraction into the
// work folder, the checks and the flash write.
int32_t RunUpdateFromDescription(const char* archivePath, const char* member, const UpdatePhaseFunction& phase,
                                 const UpdateVersionFunction& version, const char* model)
{
    const UpdateWorkFolder work;
    if (work.Path()[0] == '\0') {
        return util::kZipErrOpen;
    }
    char descriptionPath[kUpdatePathSize] = {};
    const char* descriptionParts[] = {work.Path(), member, nullptr};
    if (!JoinUpdatePath(descriptionParts, descriptionPath)) {
        return kUpdateMissing;
    }
    const std::string password = util::GetUpdateArchivePassword();
    if (const int32_t result = util::ZipExtractOneMember(archivePath, work.Path(), nullptr, member, password.c_str());
        result != 0) {
        return result;
    }

    util::CKeyFile description;
    description.LoadFile(descriptionPath);
    const char* updateModel = description.GetString("Title", "Model", "");
    if (model != nullptr && model[0] != '\0' && (updateModel == nullptr || std::strcmp(updateModel, model) != 0)) {
        return kUpdateWrongModel;
    }
    const char* updateVersion = description.GetString("Title", "Version", "");
    if (version) {
        version(updateVersion != nullptr ? updateVersion : "");
    }
    if (phase) {
        phase(6);
    }

    if (const int32_t result =
            util::ZipExtractArchiveEx(archivePath, work.Path(), ReportExtractionProgress, password.c_str());
        result != 0) {
        return result;
    }
    if (phase) {
        phase(3);
    }
    if (const int32_t result = CheckUpdateFileList(description, descriptionPath); result != 0) {
        return result;
    }

    char descriptionFolder[kUpdatePathSize] = {};
    char imagePath[kUpdatePathSize] = {};
    util::GetDirectoryPart(descriptionPath, descriptionFolder, sizeof descriptionFolder);
    const char* imageParts[] = {descriptionFolder, kUpdateImageName, nullptr};
    if (!JoinUpdatePath(imageParts, imagePath)) {
        return kUpdateMissing;
    }
    return WriteUpdateImage(imagePath, phase);
}

} // namespace

int32_t RunFirmwareUpdate(const char* archivePath, const UpdatePhaseFunction& phase,
                          const UpdateLocationFunction& location, const UpdateProgressFunction& progress,
                          const UpdateVersionFunction& version, const char* model)
{
    if (phase) {
        phase(1);
    }
    if (archivePath == nullptr || archivePath[0] == '\0') {
        return kUpdateMissing;
    }
    char folder[util::kMaxPathSize] = {};
    char name[util::kMaxPathSize] = {};
    util::GetDirectoryPart(archivePath, folder, sizeof folder);
    if (util::GetFileNamePart(archivePath, name, sizeof name - 1) == 0) {
        std::snprintf(name, sizeof name, "%s", archivePath);
    }
    if (location) {
        location(folder, name);
    }
    FirmwareUpdateProgress() = progress;

    const auto listing = std::make_unique<char[]>(kUpdateListingRoom);
    const int32_t listed = util::ZipListEntryNames(archivePath, listing.get(), kUpdateListingRoom);
    char member[kUpdatePathSize] = {};
    int32_t result = kUpdateMissing;
    if (listed > 0 && static_cast<size_t>(listed) <= kUpdateListingSize &&
        FindMatchingLine(member, sizeof member, listing.get(), kUpdateDescriptionPattern) == 1) {
        result = RunUpdateFromDescription(archivePath, member, phase, version, model);
    }
    FirmwareUpdateProgress() = nullptr;
    return result;
}

int32_t FindMatchingLine(char* destination, size_t size, const char* text, const char* pattern)
{
    if (destination == nullptr || size == 0 || text == nullptr || pattern == nullptr) {
        return 0;
    }
    destination[0] = '\0';
    const char* line = text;
    while (*line != '\0') {
        const char* end = std::strchr(line, '\n');
        const size_t length = end != nullptr ? static_cast<size_t>(end - line) : std::strlen(line);
        if (length >= size) {
            return -1;
        }
        std::memcpy(destination, line, length);
        destination[length] = '\0';
        if (util::MatchWildcard(pattern, destination) == 1) {
            return 1;
        }
        if (end == nullptr) {
            break;
        }
        line = end + 1;
    }
    return 0;
}

int32_t CheckUpdateFileList(util::CKeyFile& description, const char* descriptionPath)
{
    const int32_t count = description.GetInt("TargetNum", "Num", 0);
    if (count <= 0) {
        return kUpdateNothingListed;
    }
    char folder[kUpdatePathSize] = {};
    if (count > kUpdateMaxItems || descriptionPath == nullptr ||
        util::GetDirectoryPart(descriptionPath, folder, sizeof folder) == 0) {
        return kUpdateMissing;
    }
    bool tested = false;
    for (int32_t item = 1; item <= count; ++item) {
        char key[32];
        std::snprintf(key, sizeof key, "check%d", item);
        if (!description.HasKey("CheckData", key) || description.GetInt("CheckData", key, 0) == 0) {
            continue;
        }
        std::snprintf(key, sizeof key, "FileName%d", item);
        if (!description.HasKey("SourceName", key) || !description.HasKey("SaveName", key)) {
            return kUpdateMissing;
        }
        const char* sources = description.GetString("SourceName", key, "");
        const char* target = description.GetString("SaveName", key, "");
        if (sources == nullptr || target == nullptr || target[0] == '\0') {
            return kUpdateMissing;
        }
        const util::TextList names = util::SplitText(sources, ",", 0);
        int32_t tried = 0;
        for (char** name = names.get(); name != nullptr && *name != nullptr; ++name, ++tried) {
            char path[kUpdatePathSize] = {};
            const char* parts[] = {folder, *name, nullptr};
            if (tried == kUpdateMaxNamesPerItem || !UpdateListedNameIsSafe(*name) || !JoinUpdatePath(parts, path) ||
                util::TestPathKind(path, 16) == 0) {
                return kUpdateMissing;
            }
        }
        if (tried == 0) {
            return kUpdateMissing;
        }
        tested = true;
    }
    return tested ? 0 : kUpdateNothingListed;
}

int32_t RemoveExtractedFolder(const char* folderName, const char* baseFolder)
{
    if (baseFolder == nullptr || !util::IsPlainFileName(folderName)) {
        return kUpdateDeleteFailed;
    }
    char path[util::kMaxPathSize] = {};
    const char* parts[] = {baseFolder, folderName, nullptr};
    if (util::JoinPath(parts, path, sizeof path) == 0) {
        return kUpdateDeleteFailed;
    }
    if (util::TestPathKind(path, 4) == 0) {
        return 0;
    }
    return util::RemoveTree(path) == 0 ? 0 : kUpdateDeleteFailed;
}

void ReportExtractionProgress(const char* folder, const char* member, uint64_t done, uint64_t total)
{
    const UpdateProgressFunction& progress = FirmwareUpdateProgress();
    if (progress) {
        const uint64_t percent = total == 0 ? 0 : std::min(done, total) * 20 / total;
        progress(folder, member, static_cast<int32_t>(percent), 100);
    }
}

void ReportFlashProgress(int32_t done, int32_t total)
{
    const UpdateProgressFunction& progress = FirmwareUpdateProgress();
    if (progress) {
        const int64_t percent = total <= 0 ? 100 : std::min<int64_t>(done, total) * 80 / total + 20;
        progress(nullptr, nullptr, static_cast<int32_t>(percent), 100);
    }
}
