#pragma once
// Shared helpers of the utility tests: a fresh temporary folder (also set as
// LUMIDOC_HOME) seen both as a host path and as an instrument path, host-side
// file access, and a check for the Debian zip tools.

#include "platform/os/HostPath.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

namespace lumidoc::util::test {

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumidoc-util-XXXXXX").string();
        host_ = mkdtemp(pattern.data());
        setenv("LUMIDOC_HOME", host_.c_str(), 1);
        os::ToInstrumentPath(host_, instrument_);
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::permissions(host_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(host_, ignored);
        unsetenv("LUMIDOC_HOME");
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // "relative/name" below the folder, as a host path.
    std::string Host(std::string_view relative = {}) const
    {
        return relative.empty() ? host_ : host_ + "/" + std::string(relative);
    }
    // The same place as an instrument path ("C:\...\relative\name").
    std::string Path(std::string_view relative = {}) const
    {
        std::string path = relative.empty() ? instrument_ : instrument_ + "\\" + std::string(relative);
        for (char& c : path) {
            c = c == '/' ? '\\' : c;
        }
        return path;
    }

private:
    std::string host_;
    std::string instrument_;
};

// Lowers the file-size limit of the process so that writes beyond it fail as
// on a full disk; restores it when it goes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

inline void WriteHostFile(const std::string& hostPath, std::string_view content)
{
    std::filesystem::create_directories(std::filesystem::path(hostPath).parent_path());
    std::ofstream(hostPath, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
}

inline std::string ReadHostFile(const std::string& hostPath)
{
    std::ifstream in(hostPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The number of entries in a host folder (a temporary left behind shows here).
inline size_t CountEntries(const std::string& hostFolder)
{
    return static_cast<size_t>(
        std::distance(std::filesystem::directory_iterator(hostFolder), std::filesystem::directory_iterator()));
}

inline bool HaveTool(const char* name)
{
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs a command line built from the tests' own temporary paths.
inline int RunCommand(const std::string& command)
{
    return std::system(command.c_str());
}

inline std::string Quoted(const std::string& text)
{
    return "'" + text + "'";
}

} // namespace lumidoc::util::test
