#pragma once
// The shell's tests run with LUMIDOC_HOME set to a fresh folder; the shell's
// files are then read and written there as host files.

#include "support/platform/util/UtilTestSupport.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace lumidoc::test {

inline void WriteShellHostFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadShellHostFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace lumidoc::test
