// The connection check of a fresh instrument, driven by the AVERAGE key as
// the remote KEYCode command presses it: the simulated fibre on the port
// passes the check and the averaging runs; with the fibre taken off the port
// the check stops the start and asks whether to go on all the same.

#include "MenuKeyDriving.h"
#include "support/FreshProcess.h"
#include "support/platform/util/UtilTestSupport.h"

#include "engine/acquisition/AcqController.h"
#include "menus/callbacks/CallbackSettings.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/MenuFunction.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/values/FrontPanelKeys.h"
#include "widgets/core/WidgetRequests.h"

#include <gtest/gtest.h>

#include <mutex>

namespace plug_check_started_test {
namespace {

namespace menu_keys = lumidoc::test::menu_keys;

constexpr uint16_t kOtdrFunction = 1;
constexpr uint16_t kDetailSetting = 3;
constexpr uint16_t kPlugCheckOn = 1;

// The OTDR function in the Detail setting with the connection check on.
void ChooseTheConnectionCheck()
{
    PresetSetting(kAreaMenu, MenuFunction::InstrumentFunction, kOtdrFunction);
    PresetSetting(kAreaAcquisition, AcquisitionFunction::MeasurementSetting, kDetailSetting);
    PresetSetting(kAreaAcquisition, AcquisitionFunction::PlugCheck, kPlugCheckOn);
}

bool ConnectionCheckChosen()
{
    return GetGramShortValue({kAreaMenu, MenuFunction::InstrumentFunction, 0, 0}) == kOtdrFunction &&
           GetGramShortValue({kAreaAcquisition, AcquisitionFunction::PlugCheck, 0, 0}) == kPlugCheckOn;
}

bool AskedAboutTheFibre()
{
    MenuManager& menus = GetMenuManager();
    const std::lock_guard lock(menus.GetLock());
    return menus.GetActiveView() == GetMenuView(MenuViewRole::FiberConnectionAlert);
}

bool Averaging()
{
    return GetInstrumentStatus().IsAveragingRunning();
}

void RunTheCheckPassesOnlyWithTheFibre()
{
    lumidoc::util::test::TempFolder folder;
    menu_keys::StartInstrument();
    ASSERT_TRUE(menu_keys::RunOnMenuTask(&ChooseTheConnectionCheck));
    ASSERT_TRUE(menu_keys::WaitUntil(&ConnectionCheckChosen));

    ASSERT_TRUE(menu_keys::PressMenuKeyUntil(kKeyCodeAverage, &Averaging));
    // The averaging runs after the check: a question would hold it.
    ASSERT_TRUE(menu_keys::WaitUntil([] { return !GetInstrumentStatus().IsPlugCheckRunning(); }));
    EXPECT_FALSE(AskedAboutTheFibre()) << "the fibre passes the check";
    ASSERT_TRUE(menu_keys::PressMenuKeyUntil(kKeyCodeAverage, [] { return !Averaging(); }));

    CAcqController::SetSimulatedFiberConnected(false);
    EXPECT_TRUE(menu_keys::PressMenuKeyUntil(kKeyCodeAverage, &AskedAboutTheFibre)) << "an empty port fails it";
}

TEST(PlugCheckStartedTest, TheCheckPassesOnlyWithTheFibreOnThePort)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunTheCheckPassesOnlyWithTheFibre());
}

} // namespace
} // namespace plug_check_started_test
