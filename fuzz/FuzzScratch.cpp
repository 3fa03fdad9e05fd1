/*
 * Gives the fuzz targets real files to read. A function-local static owns the process's folder,
 * and the helpers build their paths below it. Failures to write a file or convert a path come back
 * as an empty string, which callers test before running a reader.
 */
#include "FuzzScratch.h"

#include "platform/os/HostPath.h"
#include "platform/os/Os.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace lumidoc::fuzz {
namespace {

class FuzzScratchFolder {
public:
    FuzzScratchFolder()
    {
        std::error_code error;
        // The unique name is taken back from this same string after the call; on failure path_
        // stays empty and the destructor removes nothing.
        std::string pattern = (std::filesystem::temp_directory_path(error) / "lumidoc-fuzz-XXXXXX").string();
        if (!error && os::MakeUniqueDirectory(pattern) == 0) {
            path_ = pattern;
        }
    }
    ~FuzzScratchFolder()
    {
        std::error_code ignored;
        if (!path_.empty()) {
            std::filesystem::remove_all(path_, ignored);
        }
    }
    // A copy's destructor would delete the folder while the original still used it.
    FuzzScratchFolder(const FuzzScratchFolder&) = delete;
    FuzzScratchFolder& operator=(const FuzzScratchFolder&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

const std::string& FuzzScratchPath()
{
    static const FuzzScratchFolder folder;
    return folder.Path();
}

} // namespace

std::string WriteFuzzScratchFile(const char* name, const uint8_t* data, size_t size)
{
    if (FuzzScratchPath().empty()) {
        return {};
    }
    const std::string path = FuzzScratchPath() + "/" + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return {};
    }
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    // fclose comes first so the file is closed even after a short write, and its flush can still
    // report failure.
    return std::fclose(file) == 0 && written ? path : std::string();
}

std::string FreshFuzzScratchFolder(const char* name)
{
    const std::string path = FuzzScratchPath() + "/" + name;
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
    std::filesystem::create_directories(path, ignored);
    return path;
}

std::string FuzzInstrumentPath(const std::string& hostPath)
{
    std::string path;
    return os::ToInstrumentPath(hostPath, path) ? path : std::string();
}

} // namespace lumidoc::fuzz
