// The instrument's own File Report, driven by key codes posted to the menu
// task of the started application: the traces are marked in the file list,
// "Save" lets the user choose the PDF folder in the second list while the
// marks stay where the report run takes them, and its "Save" writes the PDF.
// The top menu's File Report tile shows the same, filled list.

#include "FileListDriving.h"
#include "MenuKeyDriving.h"
#include "support/FreshProcess.h"
#include "support/platform/util/UtilTestSupport.h"

#include "fileio/accessor/FileAccessor.h"
#include "menus/engine/MenuManager.h"
#include "params/GramAreaId.h"
#include "params/areas/FileFunction.h"
#include "platform/values/FrontPanelKeys.h"
#include "screens/menus/measurement/OtdrMenuScreens.h"
#include "screens/menus/report/ReportScreenActions.h"
#include "screens/menus/report/ReportScreenRefs.h"
#include "screens/menus/report/ReportScreens.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/filedialog/FileScreens.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>

namespace file_report_started_test {
namespace {

namespace menu_keys = lumidoc::test::menu_keys;
using menu_keys::ActiveView;
using menu_keys::LaunchOtdr;
using menu_keys::PressMenuKey;
using menu_keys::PressMenuKeyUntil;
using menu_keys::RunOnMenuTask;
using menu_keys::StartInstrument;
using menu_keys::WaitUntil;
using namespace lumidoc::test::file_list;

constexpr int32_t kFileReportAction = 14;
constexpr uint16_t kEnterKeyCode = 19;
constexpr uint16_t kSoftKey5Code = 14;
constexpr const char* kTraceName = "REPORTME.SOR";
constexpr const char* kReportName = "REPORTME.PDF";

TFileDialog& Dialog(int32_t screen)
{
    return *GetFileScreenDialog(screen);
}

bool IsOpen(TView* view)
{
    MenuManager& menus = GetMenuManager();
    const std::lock_guard lock(menus.GetLock());
    return menus.IsViewOpen(view) != 0;
}

int32_t MarkedCount()
{
    const std::lock_guard lock(GetMenuManager().GetLock());
    return Dialog(0).GetAccessor()->GetMarkedCount();
}

void ChooseFileReportAction()
{
    PresetSetting(kAreaFile, FileFunction::FileOperation, kFileReportAction);
}

void RunMarkedTraceIsReportedIntoTheChosenFolder()
{
    lumidoc::util::test::TempFolder folder;
    if (!SampleTracePresent()) {
        GTEST_SKIP() << "no public sample traces";
    }
    StartInstrument();
    ASSERT_TRUE(RunOnMenuTask(&LaunchOtdr));
    ASSERT_TRUE(WaitUntil([] { return ActiveView() == &OtdrKeys.Get(); }));
    ASSERT_TRUE(PlaceSampleTrace(kTraceName));
    ASSERT_TRUE(RunOnMenuTask(&ChooseFileReportAction));
    ASSERT_TRUE(WaitUntil([] {
        return GetGramShortValue({kAreaFile, FileFunction::FileOperation, 0, 0}) == kFileReportAction;
    }));
    ASSERT_TRUE(PressMenuKeyUntil(kKeyCodeFile, [] { return IsOpen(&Dialog(0)); }));
    const std::string traces = ListFolder(0);
    ASSERT_TRUE(TurnListCursorTo(kTraceName));
    PressMenuKey(kEnterKeyCode);
    ASSERT_TRUE(WaitUntil([] { return MarkedCount() == 1; }));

    // "Save": the folder for the PDF files is chosen in the second list.
    ASSERT_TRUE(PressMenuKeyUntil(kSoftKey5Code, [] { return IsOpen(&ReportFolderKeys.Get()); }));
    EXPECT_TRUE(IsOpen(&Dialog(1))) << "the destination is chosen in the second list";
    EXPECT_EQ(ListFolder(0), traces) << "the trace list stays on its folder";
    EXPECT_EQ(MarkedCount(), 1) << "the marked trace stays marked";
    EXPECT_EQ(ListFolder(1), traces) << "the destination starts on the traces' folder";

    // Its "Save" runs the report of the marked trace into that folder.
    const std::filesystem::path report = ListHostFolder(1) / kReportName;
    PressMenuKey(kSoftKey5Code);
    EXPECT_TRUE(WaitUntil([&report] { return std::filesystem::exists(report); })) << report;
    EXPECT_TRUE(WaitUntil([&report] {
        std::error_code error;
        return std::filesystem::file_size(report, error) > 0;
    }));
}

TEST(FileReportStartedTest, MarkedTraceIsReportedIntoTheChosenFolder)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunMarkedTraceIsReportedIntoTheChosenFolder());
}

// The top menu's tile: the report keys stand beside the list the file screen
// was prepared on, the one the report run takes its marked traces from.
void RunTopMenuTileShowsTheTraceList()
{
    lumidoc::util::test::TempFolder folder;
    StartInstrument();
    ASSERT_TRUE(RunOnMenuTask(&OpenFileReportMenu));
    ASSERT_TRUE(WaitUntil([] { return IsOpen(&FileReportKeys.Get()); }));
    EXPECT_TRUE(IsOpen(&Dialog(0))) << "the traces are listed in the first list";
    EXPECT_FALSE(IsOpen(&Dialog(1)));
}

TEST(FileReportStartedTest, TopMenuTileShowsTheTraceList)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunTopMenuTileShowsTheTraceList());
}

} // namespace
} // namespace file_report_started_test
