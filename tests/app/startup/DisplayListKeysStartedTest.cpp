// The "Display" list of the Event Analysis menu in the started application,
// driven by keys only: F1 opens it, the arrow keys move its highlight, EXEC
// commits the item and closes the list.

#include "MeasuredTraceDriving.h"
#include "MenuKeyDriving.h"
#include "support/FreshProcess.h"
#include "support/platform/util/UtilTestSupport.h"

#include "menus/callbacks/CallbackSettings.h"
#include "params/GramAreaId.h"
#include "params/areas/MenuFunction.h"
#include "platform/values/FrontPanelKeys.h"
#include "screens/menus/measurement/AnalysisMenuScreens.h"
#include "screens/menus/measurement/OtdrMenuScreens.h"
#include "widgets/keys/FuncKey.h"
#include "widgets/rotary/TouchPoppedRotaryRB.h"

#include <gtest/gtest.h>

#include <atomic>

namespace display_list_keys_started_test {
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

constexpr uint16_t kDisplayKey = 10;       // F1 of the Event Analysis menu
constexpr uint16_t kEventAnalysisKey = 11; // F2 of the OTDR menu
constexpr int32_t kTraceListView = 2;
constexpr int32_t kTraceSummaryView = 4;

std::atomic<int32_t> otdrView{-1};
void ReadOtdrView()
{
    otdrView.store(ReadSettingShort(kAreaMenu, MenuFunction::OtdrView));
}
int32_t OtdrView()
{
    return RunOnMenuTask(&ReadOtdrView) ? otdrView.load() : -1;
}

// The open Display list, or null.
TTouchPoppedRotaryRB* OpenDisplayList()
{
    return dynamic_cast<TTouchPoppedRotaryRB*>(ActiveView());
}

std::atomic<int32_t> pendingIndex{-1};
void ReadPendingIndex()
{
    TTouchPoppedRotaryRB* const list = dynamic_cast<TTouchPoppedRotaryRB*>(GetMenuManager().GetActiveView());
    pendingIndex.store(list != nullptr ? list->GetPendingIndex() : -1);
}
int32_t PendingIndex()
{
    return RunOnMenuTask(&ReadPendingIndex) ? pendingIndex.load() : -1;
}

void RunArrowsMoveAndExecCommitsTheDisplayList()
{
    lumidoc::util::test::TempFolder folder;
    menu_keys::StartInstrument();
    ASSERT_TRUE(RunOnMenuTask(&menu_keys::LaunchOtdr));
    ASSERT_TRUE(WaitUntil([] { return ActiveView() == &OtdrKeys.Get(); }));
    ASSERT_TRUE(RunOnMenuTask(&PresetFiveSecondAveraging));
    ASSERT_TRUE(PressMenuKeyUntil(kKeyCodeAverage, [] { return Measuring() || AnalysisOffered(); }));
    ASSERT_TRUE(WaitLong([] { return !Measuring() && AnalysisOffered(); }));
    ASSERT_TRUE(PressMenuKeyUntil(kEventAnalysisKey, [] { return ActiveView() == &EventAnalysisKeys.Get(); }));
    ASSERT_TRUE(WaitLong([] { return !AnalysisRunning(); }));

    ASSERT_EQ(OtdrView(), kTraceListView);

    // F1 opens the list as the active view, highlighting the current item.
    ASSERT_TRUE(PressMenuKeyUntil(kDisplayKey, [] { return OpenDisplayList() != nullptr; }));
    EXPECT_EQ(PendingIndex(), 0);
    // The down arrow moves the highlight to the next item, the up arrow back.
    PressMenuKey(kKeyCodeDown);
    EXPECT_EQ(PendingIndex(), 1);
    PressMenuKey(kKeyCodeDown);
    EXPECT_EQ(PendingIndex(), 2);
    PressMenuKey(kKeyCodeUp);
    EXPECT_EQ(PendingIndex(), 1);
    EXPECT_EQ(OtdrView(), kTraceListView) << "the value is written only when the list commits";
    EXPECT_EQ(menu_keys::ShownErrorCode(), 0u);

    // EXEC commits "Trace+Summary" and closes the list: the menu is back.
    PressMenuKey(kKeyCodeExec);
    EXPECT_TRUE(WaitUntil([] { return ActiveView() == &EventAnalysisKeys.Get(); }));
    EXPECT_EQ(OtdrView(), kTraceSummaryView);
}

TEST(DisplayListKeysStartedTest, ArrowsMoveAndExecCommitsTheDisplayList)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunArrowsMoveAndExecCommitsTheDisplayList());
}

} // namespace
} // namespace display_list_keys_started_test
