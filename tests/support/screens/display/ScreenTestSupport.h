#pragma once
// Shared helpers of the screen-layer tests: a settings reader over a table
// the test fills and the instrument status bits the root choice reads.

#include "platform/status/InstrumentStatus.h"
#include "screens/display/DisplayManager.h"

#include <array>
#include <vector>

namespace lumidoc::screens::test {

// A screen a test builds lives to the end of the process, as the
// instrument's roots do; kept reachable here so that the leak checker does
// not count it.
template <class Screen>
Screen* KeepForTheProcess(Screen* screen)
{
    static auto* const kept = new std::vector<const void*>(); // never freed: it keeps the screens reachable
    kept->push_back(screen);
    return screen;
}

inline std::array<int32_t, static_cast<size_t>(DisplaySetting::Count)>& ScreenTestSettings()
{
    static std::array<int32_t, static_cast<size_t>(DisplaySetting::Count)> settings{};
    return settings;
}

inline int32_t ReadScreenTestSetting(const CGram*, DisplaySetting setting)
{
    return ScreenTestSettings()[static_cast<size_t>(setting)];
}

inline void SetScreenTestSetting(DisplaySetting setting, int32_t value)
{
    ScreenTestSettings()[static_cast<size_t>(setting)] = value;
}

// A manager with its roots built, reading the test settings (all 0).
inline CDisplayManager& MakeScreenTestManager()
{
    ScreenTestSettings().fill(0);
    static CDisplayManager* manager = nullptr;
    if (manager == nullptr) {
        manager = new CDisplayManager(); // roots live for the process
        manager->SetSettingReader(&ReadScreenTestSetting);
        manager->BuildRoots();
    }
    return *manager;
}

// The one display manager, its roots built, reading the test settings (all
// 0) without a settings container.
inline CDisplayManager& UseGlobalScreenTestManager()
{
    CDisplayManager& manager = GetDisplayManager();
    manager.SetSettingReader(&ReadScreenTestSetting);
    manager.SetSettingsContainer(nullptr);
    if (manager.GetOtdrRoot() == nullptr) {
        manager.BuildRoots();
    }
    ScreenTestSettings().fill(0);
    return manager;
}

inline void ClearScreenTestStatus()
{
    CInstrumentStatus& status = GetInstrumentStatus();
    status.SetWarmUpRunning(false);
    status.SetFilePrinting(false);
    status.SetFileListUpdating(false);
}

} // namespace lumidoc::screens::test
