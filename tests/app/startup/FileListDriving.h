#pragma once
// The first file list of the started application, as the started file tests
// drive it: a public sample trace placed in its folder as the maker's file,
// and the knob turned until a named entry is under its cursor. Used with
// MenuKeyDriving.h inside a fresh process.

#include "MenuKeyDriving.h"
#include "support/fileio/SorFileTestSupport.h"

#include "fileio/accessor/FileAccessor.h"
#include "fileio/sor/SorRelabel.h"
#include "fileio/sor/SorSupParams.h"
#include "menus/engine/MenuManager.h"
#include "platform/os/HostPath.h"
#include "widgets/filedialog/FileScreens.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace lumidoc::test::file_list {

inline constexpr const char* kSampleTrace = "trace-a.SOR";
inline constexpr uint16_t kKnobKeyCode = 2;

inline bool SampleTracePresent()
{
    return std::filesystem::exists(sortest::SampleFolder() / kSampleTrace);
}

inline std::string ListCursorName(int32_t screen)
{
    const std::lock_guard lock(GetMenuManager().GetLock());
    char name[kAccessorPathSize] = {};
    return GetFileScreenDialog(screen)->GetCursorEntryName(name, sizeof name) ? std::string(name) : std::string();
}

inline std::string ListFolder(int32_t screen)
{
    const std::lock_guard lock(GetMenuManager().GetLock());
    char path[kAccessorPathSize] = {};
    GetFileScreenDialog(screen)->GetAccessor()->CopyCurrentPath(path, sizeof path);
    return path;
}

inline std::filesystem::path ListHostFolder(int32_t screen)
{
    std::string host;
    return lumidoc::os::ToHostPath(ListFolder(screen).c_str(), host) ? std::filesystem::path(host)
                                                                      : std::filesystem::path();
}

// The public sample, relabelled as the maker's file, under the name in the
// first list's folder; false without the sample.
inline bool PlaceSampleTrace(const char* name)
{
    std::vector<uint8_t> relabelled;
    const std::filesystem::path folder = ListHostFolder(0);
    if (folder.empty() || !RelabelSorSupplier(sortest::LoadBytes(sortest::SampleFolder() / kSampleTrace),
                                              kSorMakerCompanyName, relabelled)) {
        return false;
    }
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(relabelled.data()), static_cast<std::streamsize>(relabelled.size()));
    return true;
}

// The knob turned until the entry is under the first list's cursor (the
// list holds a few entries).
inline bool TurnListCursorTo(const char* name)
{
    TFileDialog& list = *GetFileScreenDialog(0);
    for (int32_t turn = 0; turn < 8 && ListCursorName(0) != name; ++turn) {
        const int32_t before = list.GetCursor();
        menu_keys::PressMenuKey(kKnobKeyCode, 1);
        if (!menu_keys::WaitUntil([&list, before] { return list.GetCursor() != before; })) {
            return false;
        }
    }
    return ListCursorName(0) == name;
}

} // namespace lumidoc::test::file_list
