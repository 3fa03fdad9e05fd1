// The OTDR screen's header in the started application: a trace loaded from
// the file screen by its keys shows its file name after "File Name :".

#include "FileListDriving.h"
#include "MenuKeyDriving.h"
#include "support/FreshProcess.h"
#include "support/platform/util/UtilTestSupport.h"

#include "gfx/toolkit/GTLabel.h"
#include "menus/engine/MenuManager.h"
#include "params/GramAreaId.h"
#include "params/areas/FileFunction.h"
#include "platform/values/FrontPanelKeys.h"
#include "screens/display/DisplayManager.h"
#include "screens/menus/measurement/OtdrMenuScreens.h"
#include "screens/otdr/trace/OtdrRootContainer.h"
#include "screens/otdr/trace/RecallFileNameContainer.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/filedialog/FileScreens.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>

namespace loaded_trace_header_started_test {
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

// Written to the file area's operation setting and then read back until it matches, so both steps
// share this one value.
constexpr int32_t kLoadAction = 1;
constexpr uint16_t kLoadKeyCode = 14; // F5 of the Load page
constexpr const char* kTraceName = "HEADER.SOR";

TFileDialog& FileList()
{
    return *GetFileScreenDialog(0);
}

void ChooseLoadAction()
{
    // Goes through the settings, not the menus, and is passed to RunOnMenuTask so that the write
    // happens on the menu task.
    PresetSetting(kAreaFile, FileFunction::FileOperation, kLoadAction);
}

std::string HeaderFileName()
{
    // Each link may still be null while the screens are being built. A gap gives an empty string,
    // so a poll simply looks again.
    COtdrRootContainer* root = GetDisplayManager().GetOtdrRoot();
    CRecallFileNameContainer* line = root != nullptr ? root->GetFileNameLabel() : nullptr;
    const char* text = line != nullptr && line->GetValue() != nullptr ? line->GetValue()->GetText() : nullptr;
    return text != nullptr ? std::string(text) : std::string();
}

void RunLoadedTraceNameIsInTheHeader()
{
    lumidoc::util::test::TempFolder folder;
    if (!SampleTracePresent()) {
        // Skipping returns from this function before the instrument is started.
        GTEST_SKIP() << "no public sample traces";
    }
    StartInstrument();
    ASSERT_TRUE(RunOnMenuTask(&LaunchOtdr));
    ASSERT_TRUE(WaitUntil([] { return ActiveView() == &OtdrKeys.Get(); }));
    ASSERT_TRUE(PlaceSampleTrace(kTraceName));
    ASSERT_TRUE(RunOnMenuTask(&ChooseLoadAction));
    // The File key waits until the setting reads back as 1, because kLoadKeyCode means F5 only on
    // the Load page.
    ASSERT_TRUE(WaitUntil(
        [] { return GetGramShortValue({kAreaFile, FileFunction::FileOperation, 0, 0}) == kLoadAction; }));
    ASSERT_TRUE(PressMenuKeyUntil(kKeyCodeFile, [] {
        // The lock is taken for each look and released on return, so it is not held between polls.
        const std::lock_guard lock(GetMenuManager().GetLock());
        return GetMenuManager().IsViewOpen(&FileList()) != 0;
    }));
    ASSERT_TRUE(TurnListCursorTo(kTraceName));
    PressMenuKey(kLoadKeyCode);
    // Comparing with a std::string compares characters, not pointers. On failure the message reads
    // the header afresh, so it shows the text after the wait.
    EXPECT_TRUE(WaitUntil([] { return HeaderFileName() == kTraceName; })) << "header: " << HeaderFileName();
}

TEST(LoadedTraceHeaderStartedTest, LoadedTraceNameIsInTheHeader)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunLoadedTraceNameIsInTheHeader());
}

} // namespace
} // namespace loaded_trace_header_started_test
