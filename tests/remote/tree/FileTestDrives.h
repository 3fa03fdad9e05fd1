/*
 * Gives the FILE tests a throwaway pair of drives and the means to look at them from the host
 * side. Constructing RemoteFileDrives creates the folders, points the drive roots at them and
 * clears the remote state; destroying it removes the tree. The helpers write and read host files
 * directly, so a test can compare what a remote command did with what is really on disk.
 */
#pragma once
// A temporary folder (also LUMIDOC_HOME) that plays the internal drive (with
// DATA and IMAGE) and the USB memory of the FILE tests, the remote browser
// and file name reset, and host-side file helpers.

#include "fileio/accessor/MediaTable.h"
#include "platform/os/HostPath.h"
#include "platform/util/DirectoryTable.h"
#include "remote/tree/FileCommandExecutors.h"
#include "remote/tree/FileDirAccess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace remote_file_test {

namespace fs = std::filesystem;

inline std::string InstrumentPathOf(const fs::path& host)
{
    std::string path;
    // A failed conversion marks the test as failed but does not stop it.
    EXPECT_TRUE(lumidoc::os::ToInstrumentPath(host.string(), path));
    return path;
}

// Bytes of a fixed pseudo-random sequence.
inline std::string Pattern(size_t size, uint32_t seed)
{
    std::string data(size, '\0');
    for (size_t i = 0; i < size; ++i) {
        // The unsigned arithmetic wraps by definition, so a seed gives the same bytes on every
        // host.
        seed = seed * 1103515245u + 12345u;
        data[i] = static_cast<char>(seed >> 16);
    }
    return data;
}

inline void WriteHostFile(const fs::path& path, const std::string& data)
{
    // The temporary stream closes at the end of this statement, so the data is visible to the next
    // command.
    std::ofstream(path, std::ios::binary) << data;
}

inline std::string ReadHostFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The data as a definite-length block.
inline std::string Block(const std::string& data)
{
    // For 52480 bytes this gives #552480 and the data; for none it gives #10.
    const std::string digits = std::to_string(data.size());
    return "#" + std::to_string(digits.size()) + digits + data;
}

class RemoteFileDrives {
public:
    RemoteFileDrives()
    {
        // mkdtemp writes the final name over the X characters, so it needs a modifiable buffer.
        std::string pattern = (fs::temp_directory_path() / "lumidoc-file-XXXXXX").string();
        root = mkdtemp(pattern.data());
        setenv("LUMIDOC_HOME", root.c_str(), 1);
        fs::create_directories(root / "INTERNAL" / "DATA");
        fs::create_directories(root / "INTERNAL" / "IMAGE");
        fs::create_directories(root / "USB");
        lumidoc::util::SetInternalDriveRoot(InstrumentPathOf(root / "INTERNAL").c_str());
        lumidoc::util::SetUsbMemory1Root(InstrumentPathOf(root / "USB").c_str());
        FillHostDriveMedia();
        // The browser folder and file name outlive a fixture and would carry over into the next
        // test.
        cCommFileDirAccess::ResetBrowser();
        ResetRemoteFileName();
    }
    ~RemoteFileDrives()
    {
        // The overloads with an error code do not throw on file system errors, so cleaning up
        // cannot end the test run from a destructor.
        std::error_code ignored;
        fs::permissions(root, fs::perms::owner_all, ignored);
        fs::remove_all(root, ignored);
        unsetenv("LUMIDOC_HOME");
    }
    RemoteFileDrives(const RemoteFileDrives&) = delete;
    RemoteFileDrives& operator=(const RemoteFileDrives&) = delete;

    fs::path root;
};

} // namespace remote_file_test
