#pragma once
// Shared fixtures of the launcher, tool-panel and action-bar tests: the
// settings they read (menu function through the display manager's reader,
// area functions through the tool reader), recorded requests and refusals,
// a selector that records where it opened, and cleared status bits.

#include "platform/status/InstrumentStatus.h"
#include "screens/display/ScreenInputHooks.h"
#include "support/screens/display/ScreenTestSupport.h"
#include "support/screens/menus/ScreenRulesTestSupport.h"
#include "screens/tools/ToolPanelSupport.h"
#include "screens/tools/UtilToolPanel.h"
#include "widgets/core/View.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

namespace lumidoc::screens::test {

using ToolRequests = std::vector<std::tuple<int32_t, int32_t, int32_t>>;

inline std::map<std::pair<int32_t, int32_t>, int32_t>& ToolSettings()
{
    static std::map<std::pair<int32_t, int32_t>, int32_t> settings;
    return settings;
}

inline int32_t ReadToolTestSetting(int32_t area, uint16_t function, uint16_t, bool)
{
    const auto found = ToolSettings().find({area, function});
    return found != ToolSettings().end() ? found->second : 0;
}

inline std::vector<int32_t>& ToolRefusals()
{
    static std::vector<int32_t> refusals;
    return refusals;
}

inline void RecordToolRefusal(int32_t messageId)
{
    ToolRefusals().push_back(messageId);
}

// A selector or dialog that records its rectangle and its openings.
class ToolRecordingView : public TView {
public:
    void Erase() override {}
    void SetRect(uint32_t topLeft, uint32_t bottomRight) override
    {
        this->topLeft = topLeft;
        this->bottomRight = bottomRight;
    }
    void Open(uint32_t) override { ++opened; }

    uint32_t topLeft = 0;
    uint32_t bottomRight = 0;
    int32_t opened = 0;
};

class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The views a screen build installed come back after the test; each
        // test starts without any.
        keptViews_ = GetLauncherToolViews();
        SetLauncherToolViews({});
        CDisplayManager& manager = GetDisplayManager();
        manager.SetSettingReader(&ReadScreenTestSetting);
        manager.SetSettingsContainer(nullptr);
        ScreenTestSettings().fill(0);
        SetScreenTestSetting(DisplaySetting::MenuFunction, 4);
        ToolSettings().clear();
        ToolRefusals().clear();
        SetToolSettingReader(&ReadToolTestSetting);
        SetMenuEventTimerArmer(&RecordToolRefusal);
        LauncherToolServices services;
        services.delay = [](int32_t) {};
        SetLauncherToolServices(services);
        LauncherFullLayout.store(1);
        ClearToolStatus();
    }
    void TearDown() override
    {
        SetToolSettingReader(nullptr);
        SetMenuEventTimerArmer(nullptr);
        SetLauncherToolServices({});
        SetLauncherToolViews(keptViews_);
        LauncherFullLayout.store(1);
        // The tools the test started leave no running bit for the next.
        ClearToolStatus();
        // Views of the next fixture read the settings while they are built,
        // before its SetUp: they find them as the process started.
        ScreenTestSettings().fill(0);
        ToolSettings().clear();
    }
    static const ToolRequests& Requests() { return ScreenGrams().sets; }
    static void ClearRequests() { ScreenGrams().sets.clear(); }

    ScreenGramScope grams;

private:
    // The measurement, tool and light bits the launcher's rules read.
    static void ClearToolStatus()
    {
        CInstrumentStatus& status = GetInstrumentStatus();
        for (const uint32_t bit : {0u, 1u, 2u, 8u, 16u, 39u, 40u, 46u, 53u}) {
            status.ClearBit(bit);
        }
    }

    LauncherToolViews keptViews_;
};

} // namespace lumidoc::screens::test
