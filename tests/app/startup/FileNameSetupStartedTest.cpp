// The "File Name Setup" dialog of the started application, driven by key
// codes posted to the menu task as the remote KEYCode command posts them:
// each of the ten name cells reads and writes its own item of the file name.

#include "MenuKeyDriving.h"
#include "support/FreshProcess.h"
#include "support/platform/util/UtilTestSupport.h"

#include "menus/engine/MenuManager.h"
#include "params/GramAreaId.h"
#include "params/areas/FileFunction.h"
#include "platform/values/FrontPanelKeys.h"
#include "screens/menus/file/FileNamingScreens.h"
#include "screens/menus/measurement/OtdrMenuScreens.h"
#include "widgets/core/WidgetRequests.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>

namespace file_name_setup_started_test {
namespace {

namespace menu_keys = lumidoc::test::menu_keys;
using menu_keys::ActiveView;
using menu_keys::LaunchOtdr;
using menu_keys::PressMenuKey;
using menu_keys::PressMenuKeyUntil;
using menu_keys::RunOnMenuTask;
using menu_keys::StartInstrument;
using menu_keys::WaitUntil;

// Key codes as KEYCode sends them.
constexpr uint16_t kKeyF1 = 10;
constexpr uint16_t kKeyF4 = 13;
constexpr uint16_t kKeyEnter = 19;
constexpr uint16_t kKeyDown = 6;
// The default name: item 1 "Wavelength", item 2 "Comment 1"; the list of
// item 2 offers "Comment 2" right after it.
constexpr uint16_t kWavelength = 1;
constexpr uint16_t kComment1 = 18;
constexpr uint16_t kComment2 = 19;

uint16_t NameItem(int32_t position)
{
    return GetGramShortValue({kAreaFile, FileFunction::NameItem, 0, position});
}

bool IsOpen(TView* view)
{
    MenuManager& menus = GetMenuManager();
    const std::lock_guard lock(menus.GetLock());
    return menus.IsViewOpen(view) != 0;
}

// The second cell's list, opened from its line, moves one item on and
// commits it: the second item of the name changes, the first stays.
void RunSecondCellSetsTheSecondItem()
{
    lumidoc::util::test::TempFolder folder;
    StartInstrument();
    ASSERT_TRUE(RunOnMenuTask(&LaunchOtdr));
    ASSERT_TRUE(WaitUntil([] { return ActiveView() == &OtdrKeys.Get(); }));
    PressMenuKey(kKeyF1);
    ASSERT_TRUE(PressMenuKeyUntil(kKeyCodeFile, [] { return ActiveView() != nullptr; }));
    ASSERT_TRUE(PressMenuKeyUntil(kKeyF4, [] { return IsOpen(&FileNameSetupDialog.Get()); }));
    ASSERT_EQ(NameItem(0), kWavelength);
    ASSERT_EQ(NameItem(1), kComment1);

    PressMenuKey(kKeyDown);
    PressMenuKey(kKeyEnter);
    PressMenuKey(kKeyDown);
    PressMenuKey(kKeyEnter);
    EXPECT_TRUE(WaitUntil([] { return NameItem(1) == kComment2; })) << "second item " << NameItem(1);
    EXPECT_EQ(NameItem(0), kWavelength) << "the first item is left alone";
}

TEST(FileNameSetupStartedTest, SecondCellSetsTheSecondItemOfTheName)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunSecondCellSetsTheSecondItem());
}

} // namespace
} // namespace file_name_setup_started_test
