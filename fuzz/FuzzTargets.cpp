/*
 * Holds the constant table that ties target names to entry points. Callers list it or look up an
 * exact name; both results point into the table itself.
 */
#include "FuzzTargets.h"

#include <array>

namespace lumidoc::fuzz {
namespace {

// The size must match the list: a larger one would leave entries with null names.
constexpr std::array<FuzzTarget, 13> kFuzzTargets = {{
    {"sor", &FuzzSorFile},
    {"trb", &FuzzTrbFile},
    {"trd", &FuzzTrdFile},
    {"lts", &FuzzLtsFile},
    {"mpj", &FuzzMulticoreProject},
    {"rerouting", &FuzzReroutingContainer},
    {"inspection_csv", &FuzzInspectionCsv},
    {"preset", &FuzzPresetFile},
    {"ini", &FuzzIniFile},
    {"keyfile", &FuzzKeyFile},
    {"zip", &FuzzZipArchive},
    {"bmp", &FuzzBmpFile},
    {"folder_tree", &FuzzFolderTreeXml},
}};

} // namespace

std::span<const FuzzTarget> GetFuzzTargets()
{
    return kFuzzTargets;
}

const FuzzTarget* FindFuzzTarget(std::string_view name)
{
    for (const FuzzTarget& target : kFuzzTargets) {
        if (name == target.name) {
            return &target;
        }
    }
    return nullptr;
}

} // namespace lumidoc::fuzz
