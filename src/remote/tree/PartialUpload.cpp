#include "remote/tree/PartialUpload.h"

#include "platform/os/Os.h"
#include "platform/util/DirectoryTable.h"
#include "platform/util/FileUtil.h"
#include "platform/util/ReplacingFile.h"
#include "remote/tree/FileDirAccess.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace os = lumidoc::os;

namespace {

// The note's host path in the backup folder; empty when the folder has none.
std::string PartialUploadNotePath()
{
    char folder[lumidoc::util::kDirectoryPathSize] = {};
    lumidoc::util::ComposeBackupFolder(folder, sizeof folder);
    char note[lumidoc::util::kDirectoryPathSize] = {};
    const char* parts[] = {folder, "UPLOAD.PART", nullptr};
    std::string host;
    return lumidoc::util::JoinPath(parts, note, sizeof note) != 0 && lumidoc::util::HostPathOf(note, host) ? host
                                                                                                          : "";
}

// A temporary file of an upload is hidden (".NAME.XXXXXX"), regular and in a
// remote drive: a note edited to name any other file removes nothing.
void RemoveTemporaryFile(const std::string& path)
{
    os::FileInfo info;
    const std::string name = std::filesystem::path(path).filename().string();
    if (name.size() > 1 && name.front() == '.' && os::StatPath(path, info, false) == 0 && info.isRegular &&
        IsInsideRemoteDrive(path.c_str())) {
        os::RemoveFile(path);
    }
}

} // namespace

void PartialUpload::Begin(const std::string& temporaryPath)
{
    std::lock_guard hold(lock_);
    temporaryPath_ = temporaryPath;
    lumidoc::util::ReplaceHostFileContents(PartialUploadNotePath(), temporaryPath.data(), temporaryPath.size(),
                                           0600);
}

void PartialUpload::End()
{
    std::lock_guard hold(lock_);
    temporaryPath_.clear();
    os::RemoveFile(PartialUploadNotePath());
}

void PartialUpload::RemoveLeftover()
{
    std::lock_guard hold(lock_);
    const std::string notePath = PartialUploadNotePath();
    std::ifstream note(notePath, std::ios::binary);
    const std::string noted{std::istreambuf_iterator<char>(note), std::istreambuf_iterator<char>()};
    for (const std::string& path : {temporaryPath_, noted}) {
        if (!path.empty()) {
            RemoveTemporaryFile(path);
        }
    }
    temporaryPath_.clear();
    os::RemoveFile(notePath);
}

PartialUpload& GetPartialUpload()
{
    static auto* upload = new PartialUpload;
    return *upload;
}
