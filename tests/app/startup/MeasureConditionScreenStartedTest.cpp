// The measurement-condition screen in the started application, opened the
// way a user opens it: a measurement on the simulated unit, the Event
// Analysis menu, its "List" display, then the "Measure Conditions" key.
// The screen shows the headings and the conditions of the trace just
// measured; ESC brings the trace view back.

#include "MeasuredTraceDriving.h"
#include "MenuKeyDriving.h"
#include "PresentedScreenPicture.h"
#include "support/FreshProcess.h"
#include "support/platform/util/UtilTestSupport.h"
#include "support/remote/ScreenPicture.h"

#include "app/peripheral/TaskOfWindow.h"
#include "gfx/DisplaySurfaces.h"
#include "gfx/WindowManager.h"
#include "menus/callbacks/CallbackSettings.h"
#include "params/Gram.h"
#include "params/GramAreaId.h"
#include "params/areas/AcquisitionFunction.h"
#include "params/areas/MenuFunction.h"
#include "platform/drivers/DriverAccessDisplay.h"
#include "platform/status/InstrumentStatus.h"
#include "platform/values/FrontPanelKeys.h"
#include "screens/display/DisplayManager.h"
#include "screens/menus/measurement/AnalysisMenuScreens.h"
#include "screens/menus/measurement/OtdrMenuScreens.h"
#include "screens/otdr/status/MeasureConditionRootContainer.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/core/WidgetRequests.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace measure_condition_screen_started_test {
namespace {

namespace menu_keys = lumidoc::test::menu_keys;
using menu_keys::ActiveView;
using menu_keys::PressMenuKey;
using menu_keys::PressMenuKeyUntil;
using menu_keys::RunOnMenuTask;
using menu_keys::WaitUntil;
using lumidoc::test::measured_trace::AnalysisOffered;
using lumidoc::test::measured_trace::AnalysisRunning;
using lumidoc::test::measured_trace::Measuring;
using lumidoc::test::measured_trace::PresetFiveSecondAveraging;
using lumidoc::test::measured_trace::WaitLong;

constexpr uint16_t kEscKey = 1;
constexpr uint16_t kEventAnalysisKey = 11; // F2 of the OTDR menu
constexpr uint16_t kMeasureConditionsKey = 13; // F4 of the Event Analysis menu's list page
constexpr int32_t kListView = 1;
constexpr int32_t kTraceAndListLayout = 1;

// The "List" item of the Event Analysis menu's Display list, as a touch on
// it sends it.
void ChooseListDisplay()
{
    SetGramShort(GramFunctionKey{kAreaMenu, MenuFunction::OtdrView, 0, 0}, kListView);
}

// Once the menu side reads the list view, the menus redrawn: the Event
// Analysis menu then shows its list page.
std::atomic<bool> listPageDrawn{false};
void DrawListPage()
{
    if (ReadSettingShort(kAreaMenu, MenuFunction::OtdrView) == kListView) {
        BeginWidgetDrawing();
        GetMenuManager().RedrawAll();
        EndWidgetDrawing();
        listPageDrawn.store(true);
    }
}
bool ListPageDrawn()
{
    return RunOnMenuTask(&DrawListPage) && listPageDrawn.load();
}

// "List" chosen, and chosen again, as a user taps again, until the menu
// side reads it and shows the list page; false when it never did.
bool ChooseListUntilDrawn()
{
    constexpr int32_t kAttempts = 15;
    constexpr auto kAttemptWait = std::chrono::seconds(2);
    for (int32_t attempt = 0; attempt < kAttempts; ++attempt) {
        if (!RunOnMenuTask(&ChooseListDisplay)) {
            return false;
        }
        const auto deadline = std::chrono::steady_clock::now() + kAttemptWait;
        while (std::chrono::steady_clock::now() < deadline) {
            if (!AnalysisRunning() && ListPageDrawn() && GetDisplayManager().GetOtdrView() == kListView) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    return false;
}

CMeasureConditionRootContainer* ConditionRoot()
{
    return static_cast<CMeasureConditionRootContainer*>(GetDisplayManager().GetRoot(RootSlot::MeasureCondition));
}

bool ShowsRoot(CRedrawingContainer* root)
{
    return GetDisplayManager().GetCurrentRoot() == root;
}

// Text of item `item` of row `row` of the page.
std::string RowItem(int32_t row, int32_t item)
{
    const char* text = ConditionRoot()->GetPage()->GetRow(row)->GetItem(item)->GetText();
    return text != nullptr ? text : "";
}

// The screen as the window task presents it next.
remote_test::ScreenPicture Presented()
{
    cWMWindowManager* const manager = GetWindowManager();
    const int32_t before = manager->GetComposeCount();
    SignalWindowTask();
    EXPECT_TRUE(WaitUntil([&] { return manager->GetComposeCount() > before; }));
    return lumidoc::test::PresentedScreenPicture();
}

void RunConditionsKeyShowsTheMeasuredTraceAndEscReturns()
{
    lumidoc::util::test::TempFolder folder;
    menu_keys::StartInstrument();
    ASSERT_TRUE(RunOnMenuTask(&menu_keys::LaunchOtdr));
    ASSERT_TRUE(WaitUntil([] { return ActiveView() == &OtdrKeys.Get(); }));
    ASSERT_TRUE(RunOnMenuTask(&PresetFiveSecondAveraging));

    // AVG, again while the menus refuse it, until a measurement runs or has
    // ended with its trace.
    ASSERT_FALSE(AnalysisOffered());
    ASSERT_TRUE(PressMenuKeyUntil(kKeyCodeAverage, [] { return Measuring() || AnalysisOffered(); }));
    ASSERT_TRUE(WaitLong([] { return !Measuring() && AnalysisOffered(); }));
    ASSERT_TRUE(PressMenuKeyUntil(kEventAnalysisKey, [] { return ActiveView() == &EventAnalysisKeys.Get(); }));
    // Event Analysis opens on Trace+List (the trace above the list panel).
    CDisplayManager& display = GetDisplayManager();
    ASSERT_TRUE(WaitUntil([&] { return display.GetOtdrRoot()->GetLayoutMode() == kTraceAndListLayout; }));
    ASSERT_TRUE(WaitLong([] { return !AnalysisRunning(); }));
    ASSERT_TRUE(ChooseListUntilDrawn());
    ASSERT_TRUE(WaitUntil([&] { return display.GetOtdrView() == kListView; }));
    ASSERT_TRUE(WaitUntil([] { return ActiveView() == &EventAnalysisKeys.Get(); }));
    const remote_test::ScreenPicture list = Presented();

    ASSERT_TRUE(PressMenuKeyUntil(kMeasureConditionsKey, [&] { return display.GetOtdrView() == 2; }));
    EXPECT_TRUE(ShowsRoot(ConditionRoot()));
    EXPECT_TRUE(GetInstrumentStatus().IsBit32Set());
    // The page drawn: its headings, and the conditions of the trace in use.
    const remote_test::ScreenPicture shown = Presented();
    shown.SaveForALook("measure-conditions");
    {
        // The display grams redraw under the lock of the display task's container.
        const auto lock = display.GetSettingsContainer()->LockGuard();
        CMeasureConditionContainer* page = ConditionRoot()->GetPage();
        ASSERT_NE(page, nullptr);
        EXPECT_STREQ(page->GetHeading(0)->GetText(), "Measure Conditions");
        EXPECT_STREQ(page->GetHeading(3)->GetText(), "Event Search Result");
        EXPECT_EQ(RowItem(3, 0), "Wavelength");
        EXPECT_EQ(RowItem(5, 0), "Pulse Width");
        for (const int32_t row : {2, 3, 4, 5}) {
            EXPECT_FALSE(RowItem(row, 2).empty()) << "row " << row;
        }
        // Wavelength and pulse width with their units.
        EXPECT_NE((RowItem(3, 2) + RowItem(3, 3)).find("nm"), std::string::npos) << RowItem(3, 2);
        const std::string pulse = RowItem(5, 2) + RowItem(5, 3);
        EXPECT_TRUE(!pulse.empty() && pulse.back() == 's') << pulse;
    }
    // The headings' fill stands where the list was drawn before.
    constexpr int32_t kHeadingX = 10 + 40 + 5;
    constexpr int32_t kHeadingY = 23 + 80 + 10;
    EXPECT_NE(shown.ColoursIn(kHeadingX, kHeadingY, kHeadingX + 150, kHeadingY + 5),
              list.ColoursIn(kHeadingX, kHeadingY, kHeadingX + 150, kHeadingY + 5));

    PressMenuKey(kEscKey);
    EXPECT_TRUE(WaitUntil([&] { return display.GetOtdrView() == 0 && ShowsRoot(display.GetOtdrRoot()); }));
    Presented().SaveForALook("measure-conditions-esc");
}

TEST(MeasureConditionScreenStartedTest, ConditionsKeyShowsTheMeasuredTraceAndEscReturns)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunConditionsKeyShowsTheMeasuredTraceAndEscReturns());
}

} // namespace
} // namespace measure_condition_screen_started_test
