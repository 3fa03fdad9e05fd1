#include "remote/tree/PartialUpload.h"

#include "platform/os/HostPath.h"
#include "platform/os/Os.h"
#include "platform/util/ReplacingFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace os = lumidoc::os;

namespace {

std::string PartialUploadNotePath()
{
    return (std::filesystem::path(os::UserFolder()) / "BACKUP" / "UPLOAD.PART").string();
}

// A temporary file of an upload is hidden (".NAME.XXXXXX") and regular.
void RemoveTemporaryFile(const std::string& path)
{
    os::FileInfo info;
    const std::string name = std::filesystem::path(path).filename().string();
    if (name.size() > 1 && name.front() == '.' && os::StatPath(path, info, false) == 0 && info.isRegular) {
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
