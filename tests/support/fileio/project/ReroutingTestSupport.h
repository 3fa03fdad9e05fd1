#pragma once
// Helpers of the rerouting container tests: a project folder with its
// settings file and SOR files beside the container. The block walk of the
// multicore tests walks a container too.

#include "fileio/project/FileIoDazUrarUvod.h"

#include "support/platform/util/UtilTestSupport.h"
#include "support/fileio/project/MpjTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace rrtest {

inline std::vector<uint8_t> ReadHostFile(const std::string& hostPath)
{
    std::ifstream in(hostPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteHostFile(const std::string& hostPath, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// size bytes that differ from file to file.
inline std::vector<uint8_t> Pattern(size_t size, uint8_t seed)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<uint8_t>(seed + i * 7 + i / 251);
    }
    return bytes;
}

// A project folder below a temporary home, with the container beside it.
class ReroutingFolder {
public:
    ReroutingFolder() { std::filesystem::create_directory(home.Host("PROJ")); }

    std::string Folder() const { return home.Path("PROJ"); }
    std::string Host(const std::string& name) const { return home.Host("PROJ/" + name); }
    std::string Container() const { return home.Path("R.RPJ"); }
    std::string ContainerHost() const { return home.Host("R.RPJ"); }
    void Put(const std::string& name, const std::vector<uint8_t>& bytes) const { WriteHostFile(Host(name), bytes); }
    std::vector<uint8_t> Get(const std::string& name) const { return ReadHostFile(Host(name)); }
    bool Has(const std::string& name) const { return std::filesystem::exists(Host(name)); }
    void Empty() const
    {
        std::filesystem::remove_all(home.Host("PROJ"));
        std::filesystem::create_directory(home.Host("PROJ"));
    }
    size_t FilesInHome() const
    {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(home.Host()),
                                                 std::filesystem::directory_iterator()));
    }

    lumidoc::util::test::TempFolder home;
};

} // namespace rrtest
