#pragma once
// The trace panel's settings read from a table the test fills.

#include "screens/otdr/trace/WaveManagementContainer.h"

#include <gtest/gtest.h>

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

// A trace panel with its marker panels built, reading the table above.
class TracePanelOverlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TracePanelTestSettings().fill(0);
        panel_.SetSettingReader(&ReadTracePanelTestSetting);
        panel_.BuildMarkerPanels();
    }
    void TearDown() override { TracePanelTestSettings().fill(0); }

    CWaveManagementContainer panel_{3, 20, 55, 650, 310, nullptr, &GetScreenColourScheme(), nullptr};
};

} // namespace lumidoc::screens::test
