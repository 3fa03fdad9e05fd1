// The OTDR unit's service "Adjustment" dialog in the started application,
// driven by key codes posted to the menu task as the remote KEYCode command
// posts them: opened by key 5 of the OTDR menu in service mode, its filter
// rows change the values the measurement reads and the remote calibration
// query answers.

#include "MenuKeyDriving.h"
#include "RemoteWiringClient.h"

#include "support/FreshProcess.h"
#include "support/platform/util/UtilTestSupport.h"

#include "analysis/filters/FilterServiceSettings.h"
#include "app/startup/RemoteControlWiring.h"
#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/ServiceAdjustmentCallbacks.h"
#include "menus/engine/MenuManager.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/MenuFunction.h"
#include "screens/menus/measurement/OtdrMenuScreens.h"
#include "screens/menus/system/AdjustmentScreens.h"
#include "screens/tools/ModeLauncherTable.h"
#include "widgets/core/WidgetRequests.h"

#include <gtest/gtest.h>

namespace service_adjustment_started_test {
namespace {

namespace menu_keys = lumidoc::test::menu_keys;
using menu_keys::ActiveView;
using menu_keys::PressMenuKey;
using menu_keys::PressMenuKeyUntil;
using menu_keys::RunOnMenuTask;
using menu_keys::StartInstrument;
using menu_keys::WaitUntil;

constexpr uint16_t kRotaryKey = 2;
constexpr uint16_t kEnterKey = 19;
constexpr uint16_t kSoftKey5 = 14;
constexpr size_t kOtdrEntry = 0;
constexpr int32_t kMostOpenViews = 16;
constexpr uint16_t kFilterPage = 5;
// The controls of the filter page after its page switch.
constexpr int32_t kFilterAdjustRow = 1;
constexpr int32_t kMuraFilterRow = 4;

// Every menu closed, service mode on, then the OTDR function launched as the
// top menu does.
void LaunchOtdrInServiceMode()
{
    for (int32_t open = 0; open < kMostOpenViews && GetMenuManager().GetActiveView() != nullptr; ++open) {
        CloseTopView();
    }
    SetQwjModeOn(1);
    RunModeLaunch(kOtdrEntry);
}

uint16_t ShownPage()
{
    return GetGramShortValue({kAreaMenu, MenuFunction::PageNumber, 0, 0});
}

// The knob turned by `steps` and ENTER pressed on the control it reaches.
void StepRowBy(int32_t steps)
{
    for (int32_t step = 0; step < steps; ++step) {
        PressMenuKey(kRotaryKey, 1);
    }
    PressMenuKey(kEnterKey);
}

void RunFilterRowsReachTheMeasurement()
{
    lumidoc::util::test::TempFolder folder;
    SetRemoteListenPort(0);
    InstallRemoteControl();
    StartInstrument();
    GetFilterServiceValues().SetTwoPassPermission(0);
    ASSERT_EQ(ReadFilterAdjust(), 0);
    ASSERT_TRUE(RunOnMenuTask(&LaunchOtdrInServiceMode));
    ASSERT_TRUE(WaitUntil([] { return ActiveView() == &OtdrKeys.Get(); }));
    ASSERT_TRUE(PressMenuKeyUntil(kSoftKey5, [] { return ActiveView() == &OtdrAdjustmentDialog.Get(); }));
    // ENTER on the page switch steps the pages up to the filter page.
    ASSERT_TRUE(PressMenuKeyUntil(kEnterKey, [] { return ShownPage() == kFilterPage; }));

    StepRowBy(kFilterAdjustRow);
    EXPECT_TRUE(WaitUntil([] { return ReadFilterAdjust() == 1; }));
    EXPECT_EQ(GetFilterAdjust(), 1);
    StepRowBy(kMuraFilterRow - kFilterAdjustRow);
    EXPECT_TRUE(WaitUntil([] { return GetFilterServiceValues().GetTwoPassPermission() == 1; }));

    remote_wiring_test::OpenWiringServer();
    remote_wiring_test::WiringClient client;
    client.LogIn();
    EXPECT_EQ(client.Query("CAL:OTDR:FILT:STAT?"), ":CAL:OTDR:FILT:STAT 1\n");
}

TEST(ServiceAdjustmentStartedTest, FilterRowsReachTheMeasurement)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunFilterRowsReachTheMeasurement());
}

} // namespace
} // namespace service_adjustment_started_test
