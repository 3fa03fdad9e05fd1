#pragma once
// The trace panel's settings read from a table the test fills.

#include "screens/otdr/WaveManagementContainer.h"

#include <array>

namespace lumidoc::screens::test {

inline std::array<int32_t, static_cast<size_t>(TracePanelSetting::Count)>& TracePanelTestSettings()
{
    static std::array<int32_t, static_cast<size_t>(TracePanelSetting::Count)> settings{};
    return settings;
}

inline int32_t ReadTracePanelTestSetting(const CGram*, TracePanelSetting setting)
{
    return TracePanelTestSettings()[static_cast<size_t>(setting)];
}

inline void SetTracePanelTestSetting(TracePanelSetting setting, int32_t value)
{
    TracePanelTestSettings()[static_cast<size_t>(setting)] = value;
}

} // namespace lumidoc::screens::test
