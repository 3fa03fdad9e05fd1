// The OTDR screen's header in the started application: a trace loaded from
// the file screen by its keys shows its file name after "File Name :".

#include "MenuKeyDriving.h"
#include "support/FreshProcess.h"
#include "support/fileio/SorFileTestSupport.h"
#include "support/platform/util/UtilTestSupport.h"

#include "fileio/accessor/FileAccessor.h"
#include "fileio/sor/SorRelabel.h"
#include "fileio/sor/SorSupParams.h"
#include "gfx/toolkit/GTLabel.h"
#include "menus/engine/MenuManager.h"
#include "params/GramAreaId.h"
#include "params/areas/FileFunction.h"
#include "platform/os/HostPath.h"
#include "platform/values/FrontPanelKeys.h"
#include "screens/display/DisplayManager.h"
#include "screens/menus/measurement/OtdrMenuScreens.h"
#include "screens/otdr/trace/OtdrRootContainer.h"
#include "screens/otdr/trace/RecallFileNameContainer.h"
#include "widgets/core/WidgetRequests.h"
#include "widgets/filedialog/FileScreens.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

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

constexpr int32_t kLoadAction = 1;
constexpr uint16_t kKnobKeyCode = 2;
constexpr uint16_t kLoadKeyCode = 14; // F5 of the Load page
constexpr const char* kTraceName = "HEADER.SOR";

TFileDialog& FileList()
{
    return *GetFileScreenDialog(0);
}

std::string CursorName()
{
    const std::lock_guard lock(GetMenuManager().GetLock());
    char name[kAccessorPathSize] = {};
    return FileList().GetCursorEntryName(name, sizeof name) ? std::string(name) : std::string();
}

bool PlaceTrace()
{
    char folder[kAccessorPathSize] = {};
    FileList().GetAccessor()->CopyCurrentPath(folder, sizeof folder);
    std::string host;
    std::vector<uint8_t> relabelled;
    if (!lumidoc::os::ToHostPath(folder, host) ||
        !RelabelSorSupplier(sortest::LoadBytes(sortest::SampleFolder() / "trace-a.SOR"), kSorMakerCompanyName,
                            relabelled)) {
        return false;
    }
    std::ofstream(std::filesystem::path(host) / kTraceName, std::ios::binary)
        .write(reinterpret_cast<const char*>(relabelled.data()), static_cast<std::streamsize>(relabelled.size()));
    return true;
}

void ChooseLoadAction()
{
    PresetSetting(kAreaFile, FileFunction::FileOperation, kLoadAction);
}

std::string HeaderFileName()
{
    COtdrRootContainer* root = GetDisplayManager().GetOtdrRoot();
    CRecallFileNameContainer* line = root != nullptr ? root->GetFileNameLabel() : nullptr;
    const char* text = line != nullptr && line->GetValue() != nullptr ? line->GetValue()->GetText() : nullptr;
    return text != nullptr ? std::string(text) : std::string();
}

void RunLoadedTraceNameIsInTheHeader()
{
    lumidoc::util::test::TempFolder folder;
    if (!std::filesystem::exists(sortest::SampleFolder() / "trace-a.SOR")) {
        GTEST_SKIP() << "no public sample traces";
    }
    StartInstrument();
    ASSERT_TRUE(RunOnMenuTask(&LaunchOtdr));
    ASSERT_TRUE(WaitUntil([] { return ActiveView() == &OtdrKeys.Get(); }));
    ASSERT_TRUE(PlaceTrace());
    ASSERT_TRUE(RunOnMenuTask(&ChooseLoadAction));
    ASSERT_TRUE(WaitUntil(
        [] { return GetGramShortValue({kAreaFile, FileFunction::FileOperation, 0, 0}) == kLoadAction; }));
    ASSERT_TRUE(PressMenuKeyUntil(kKeyCodeFile, [] {
        const std::lock_guard lock(GetMenuManager().GetLock());
        return GetMenuManager().IsViewOpen(&FileList()) != 0;
    }));
    for (int32_t turn = 0; turn < 8 && CursorName() != kTraceName; ++turn) {
        const int32_t before = FileList().GetCursor();
        PressMenuKey(kKnobKeyCode, 1);
        ASSERT_TRUE(WaitUntil([before] { return FileList().GetCursor() != before; }));
    }
    ASSERT_EQ(CursorName(), kTraceName);
    PressMenuKey(kLoadKeyCode);
    EXPECT_TRUE(WaitUntil([] { return HeaderFileName() == kTraceName; })) << "header: " << HeaderFileName();
}

TEST(LoadedTraceHeaderStartedTest, LoadedTraceNameIsInTheHeader)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunLoadedTraceNameIsInTheHeader());
}

} // namespace
} // namespace loaded_trace_header_started_test
