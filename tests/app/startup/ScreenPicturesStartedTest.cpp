// The started application's screens as keys open them (the top menu, the
// OTDR screen with its marker pictures, the file
// screen, the setup menu, the multi-fibre project menu with its arrow panel
// and dialogs, an error dialog): every picture is drawn within the box its
// place gives it, and ESC from the File menu leaves no file screen.

#include "MenuKeyDriving.h"
#include "PresentedScreenPicture.h"
#include "support/FreshProcess.h"
#include "support/platform/util/UtilTestSupport.h"
#include "support/remote/ScreenPicture.h"

#include "app/peripheral/TaskOfWindow.h"
#include "app/tasks/TaskOfAnalysis.h"
#include "gfx/DisplaySurfaces.h"
#include "gfx/DrawingWindow.h"
#include "gfx/WindowManager.h"
#include "menus/callbacks/CallbackSettings.h"
#include "menus/callbacks/ProjectMenuActions.h"
#include "menus/callbacks/SystemScreenCallbacks.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "platform/drivers/DriverAccessDisplay.h"
#include "platform/values/FrontPanelKeys.h"
#include "screens/menus/file/FileMenuScreens.h"
#include "screens/menus/measurement/AnalysisMenuDialogs.h"
#include "screens/menus/measurement/OtdrMenuScreens.h"
#include "screens/menus/project/ProjectScreens.h"
#include "screens/menus/system/SystemSetupScreens.h"
#include "screens/tools/ModeLauncherTable.h"
#include "trace/multicore/MulticoreWaveformViewer.h"
#include "widgets/core/WidgetDisplay.h"
#include "widgets/dialogs/TouchScreenPanel.h"
#include "widgets/filedialog/FileScreens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace screen_pictures_started_test {
namespace {

using lumidoc::test::PresentedScreenPicture;

namespace menu_keys = lumidoc::test::menu_keys;
using menu_keys::ActiveView;
using menu_keys::PressMenuKey;
using menu_keys::PressMenuKeyUntil;
using menu_keys::RunOnMenuTask;
using menu_keys::StartInstrument;
using menu_keys::Tap;
using menu_keys::LaunchOtdr;
using menu_keys::WaitUntil;

constexpr uint16_t kEscKey = 1;
constexpr uint16_t kMarkerKey = 10;           // F1 of the OTDR menu
constexpr uint16_t kActionKey = 10;           // F1 of the File menu
constexpr uint16_t kSelectKey = 8;
constexpr uint16_t kProjectLoadFailed = 729;

// The pictures drawn outside their boxes, with the screen they were on.
struct PictureRecord {
    std::mutex lock;
    std::string screen = "start";
    std::vector<std::string> outside;
    int32_t drawn = 0;
};
PictureRecord& Pictures()
{
    static auto* record = new PictureRecord;
    return *record;
}

void NotePicture(int32_t imageId, const PictureBox& picture, const PictureBox& box)
{
    PictureRecord& record = Pictures();
    const std::lock_guard lock(record.lock);
    ++record.drawn;
    if (picture.left < box.left || picture.top < box.top || picture.right > box.right ||
        picture.bottom > box.bottom) {
        std::ostringstream text;
        text << record.screen << ": picture " << imageId << " (" << picture.left << "," << picture.top << ")-("
             << picture.right << "," << picture.bottom << ") in box (" << box.left << "," << box.top << ")-("
             << box.right << "," << box.bottom << ")";
        record.outside.push_back(text.str());
    }
}

void EnterScreen(const char* name)
{
    const std::lock_guard lock(Pictures().lock);
    Pictures().screen = name;
}

bool IsOpen(TView* view)
{
    MenuManager& menus = GetMenuManager();
    const std::lock_guard lock(menus.GetLock());
    return menus.IsViewOpen(view) != 0;
}


// Waits until the menu task has drawn what the last step changed and the
// window task has presented the screen since (kept for a look under the
// screen's name when LUMIDOC_SCREEN_PICTURES names a folder).
void DrawnByTheMenuTask() {}
void AwaitPresented()
{
    ASSERT_TRUE(RunOnMenuTask(&DrawnByTheMenuTask));
    cWMWindowManager* const manager = GetWindowManager();
    const int32_t before = manager->GetComposeCount();
    SignalWindowTask();
    EXPECT_TRUE(WaitUntil([&] { return manager->GetComposeCount() > before; }));
    std::string name;
    {
        const std::lock_guard lock(Pictures().lock);
        name = Pictures().screen;
    }
    std::replace(name.begin(), name.end(), ' ', '-');
    PresentedScreenPicture().SaveForALook("started-" + name);
}

// Waits (bounded) until the presented screen passes the check, for what a
// task draws after the condition the test waited on: each look asks the
// window task to present the screen again.
template <typename Check>
bool PresentedWhen(Check check)
{
    return WaitUntil([&check] {
        SignalWindowTask();
        return check(PresentedScreenPicture());
    });
}

// Opens a view on the menu task and draws the menus, as its key would.
std::atomic<TView*> gViewToOpen{nullptr};
void OpenViewToOpen()
{
    gViewToOpen.load()->Open(0);
    BeginWidgetDrawing();
    GetMenuManager().RedrawAll();
    EndWidgetDrawing();
}
bool OpenOnMenuTask(TView& view)
{
    gViewToOpen.store(&view);
    return RunOnMenuTask(&OpenViewToOpen) && WaitUntil([&view] { return ActiveView() == &view; });
}


void ShowProjectLoadError()
{
    PostMenuMessage(kProjectLoadFailed);
}

void RunEveryPictureLiesInItsBox()
{
    lumidoc::util::test::TempFolder folder;
    SetPictureDrawnObserver(&NotePicture);
    StartInstrument();
    EnterScreen("top menu");
    AwaitPresented();

    // The OTDR screen, and from its menu the marker dialog, the file screen
    // and the setup menu.
    struct OtdrStep {
        const char* screen;
        uint16_t key;
        TView* opened;
    };
    for (const OtdrStep& step : {OtdrStep{"marker dialog", kMarkerKey, &MarkerImageDialog.Get()},
                                 OtdrStep{"file screen", kKeyCodeFile, &FileMenuKeys.Get()},
                                 OtdrStep{"setup menu", kKeyCodeSetup, &OtdrSetupKeys.Get()}}) {
        EnterScreen("OTDR screen");
        ASSERT_TRUE(RunOnMenuTask(&LaunchOtdr));
        ASSERT_TRUE(WaitUntil([] { return ActiveView() == &OtdrKeys.Get(); }));
        AwaitPresented();
        EnterScreen(step.screen);
        EXPECT_TRUE(PressMenuKeyUntil(step.key, [&step] { return IsOpen(step.opened); })) << step.screen;
        AwaitPresented();
        PressMenuKey(kEscKey);
    }

    EnterScreen("project menu");
    ASSERT_TRUE(RunOnMenuTask(&EnterProjectMenu));
    ASSERT_TRUE(WaitUntil([] { return ActiveView() == &MultiCoreProjectKeys.Get(); }));
    ASSERT_TRUE(GetAnalysisTask().GetContainer()->GetMulticoreTraceRecord()->SetSelectedFiber(1));
    AwaitPresented();
    EnterScreen("project arrow panel");
    TView* const panel = GetMenuView(MenuViewRole::MultiFiberOperatePanel);
    EXPECT_TRUE(PressMenuKeyUntil(kSelectKey, [panel] { return ActiveView() == panel; }));
    AwaitPresented();
    PressMenuKey(kEscKey);
    for (TView* dialog : {&NewProjectDialog.Get(), &ProjectLabelDialog.Get()}) {
        EnterScreen(dialog == &NewProjectDialog.Get() ? "new project dialog" : "project label dialog");
        ASSERT_TRUE(WaitUntil([] { return ActiveView() == &MultiCoreProjectKeys.Get(); }));
        EXPECT_TRUE(OpenOnMenuTask(*dialog));
        AwaitPresented();
        PressMenuKey(kEscKey);
    }

    EnterScreen("error dialog");
    TView* const errorDialog = GetMenuView(MenuViewRole::ErrorDialog);
    ASSERT_TRUE(RunOnMenuTask(&ShowProjectLoadError));
    EXPECT_TRUE(WaitUntil([errorDialog] { return ActiveView() == errorDialog; }));
    AwaitPresented();
    SetPictureDrawnObserver(nullptr);

    const std::lock_guard lock(Pictures().lock);
    EXPECT_GT(Pictures().drawn, 0);
    for (const std::string& outside : Pictures().outside) {
        ADD_FAILURE() << outside;
    }
}

TEST(ScreenPicturesStartedTest, EveryPictureLiesInItsBox)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunEveryPictureLiesInItsBox());
}

// The trace panel's background without a trace, in the factory colour scheme.
const std::string kEmptyTracePanelRgb{"\x00\x00\x33", 3};

// ESC on the File menu closes the file screen under it: the OTDR menu is
// active again and the file list's white no longer covers the trace panel.
void RunEscFromTheFileMenuLeavesNoFileScreen()
{
    lumidoc::util::test::TempFolder folder;
    StartInstrument();
    ASSERT_TRUE(RunOnMenuTask(&LaunchOtdr));
    ASSERT_TRUE(WaitUntil([] { return ActiveView() == &OtdrKeys.Get(); }));
    // The OTDR screen is drawn by the display task after the menu changed:
    // its empty trace panel is awaited, not taken from the first picture.
    const auto tracePanelShown = [](const remote_test::ScreenPicture& screen) {
        return screen.palette.compare(size_t{screen.At(300, 300)} * 3, 3, kEmptyTracePanelRgb) == 0;
    };
    ASSERT_TRUE(PresentedWhen(tracePanelShown)) << "the OTDR screen's empty trace panel";
    TView* const fileScreen = GetFileScreenDialog(0);
    ASSERT_TRUE(PressMenuKeyUntil(kKeyCodeFile, [] { return ActiveView() == &FileMenuKeys.Get(); }));
    AwaitPresented();
    EXPECT_TRUE(IsOpen(fileScreen));
    EXPECT_TRUE(PresentedWhen(std::not_fn(tracePanelShown))) << "the file list covers the trace panel";
    PressMenuKey(kEscKey);
    EXPECT_TRUE(WaitUntil([] { return ActiveView() == &OtdrKeys.Get(); }));
    EXPECT_FALSE(IsOpen(fileScreen));
    EXPECT_TRUE(PresentedWhen(tracePanelShown)) << "the trace panel drawn again";
}

void RunFullKeyboardShowsItsCaptionsAndCurrentKey()
{
    lumidoc::util::test::TempFolder folder;
    StartInstrument();
    ASSERT_TRUE(RunOnMenuTask(&LaunchOtdr));
    ASSERT_TRUE(WaitUntil([] { return ActiveView() == &OtdrKeys.Get(); }));
    ASSERT_TRUE(PressMenuKeyUntil(kKeyCodeFile, [] { return ActiveView() == &FileMenuKeys.Get(); }));
    EnterScreen("full keyboard");
    ASSERT_TRUE(OpenOnMenuTask(FileRenameKeyboard.Get()));
    AwaitPresented();
    // Every row of keys shows its captions in white on the keys' dark faces,
    // and the current key its outline.
    const remote_test::ScreenPicture screen = PresentedScreenPicture();
    constexpr uint8_t kCaption = 215;
    for (const int32_t rowTop : {205, 270, 335, 400}) {
        EXPECT_GE(screen.CountIn(35, rowTop, 755, rowTop + 59, kCaption), 200) << "keys from y " << rowTop;
        EXPECT_NE(screen.At(40, rowTop + 10), kCaption) << "a key's face";
    }
    const auto outline = static_cast<uint8_t>(GetSchemeColor(WidgetSchemeColour::FocusOutline));
    EXPECT_GT(screen.CountIn(0, 130, 799, 599, outline), 0);
}

TEST(ScreenPicturesStartedTest, FullKeyboardShowsItsCaptionsAndCurrentKey)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunFullKeyboardShowsItsCaptionsAndCurrentKey());
}

void RunPoppedListShowsItsItems()
{
    lumidoc::util::test::TempFolder folder;
    StartInstrument();
    ASSERT_TRUE(RunOnMenuTask(&LaunchOtdr));
    ASSERT_TRUE(WaitUntil([] { return ActiveView() == &OtdrKeys.Get(); }));
    ASSERT_TRUE(PressMenuKeyUntil(kKeyCodeFile, [] { return ActiveView() == &FileMenuKeys.Get(); }));
    EnterScreen("action list");
    TView& list = FileActionList.Get();
    ASSERT_TRUE(PressMenuKeyUntil(kActionKey, [&list] { return ActiveView() == &list; }));
    AwaitPresented();
    // The list opens at its key in the soft-key column, one row per action.
    WidgetRect rect{};
    {
        MenuManager& menus = GetMenuManager();
        const std::lock_guard lock(menus.GetLock());
        ASSERT_NE(list.GetScreenRect(&rect, nullptr), 0);
    }
    EXPECT_GE(rect.left, 600);
    EXPECT_GE(rect.top, 40);
    EXPECT_GE(rect.bottom - rect.top, 150);
    const remote_test::ScreenPicture screen = PresentedScreenPicture();
    EXPECT_GE(screen.CountIn(rect.left, rect.top, rect.right, rect.bottom, 215), 300) << "the items' texts";
}

TEST(ScreenPicturesStartedTest, PoppedListShowsItsItems)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunPoppedListShowsItsItems());
}

TTouchScreenPanel* TouchPanel()
{
    return dynamic_cast<TTouchScreenPanel*>(GetMenuView(MenuViewRole::TouchScreenPanel));
}

// Opens the touch-panel test in a mode on the menu task, as its button does,
// and waits as a user does while the guide it then shows over the panel (in
// the error dialog, which closes itself) is up: a tap meanwhile is the
// guide's. The guide comes after the panel, through the settings' echo.
void StartTouchPanelTestPastItsGuide(void (*start)(), int32_t mode)
{
    TTouchScreenPanel* const panel = TouchPanel();
    TView* const guide = GetMenuView(MenuViewRole::ErrorDialog);
    ASSERT_NE(guide, nullptr);
    ASSERT_TRUE(RunOnMenuTask(start));
    ASSERT_TRUE(WaitUntil([guide] { return ActiveView() == guide; }));
    ASSERT_TRUE(WaitUntil([panel, mode] { return ActiveView() == panel && panel->GetMode() == mode; }));
}

// The touch-panel test takes the pointer's taps as touches: in the target
// test a tap on target 1 (40, 30) fills it; in the raw-data test the
// caption shows the point tapped.
void RunTapsReachTheTouchPanelTest()
{
    lumidoc::util::test::TempFolder folder;
    StartInstrument();
    TTouchScreenPanel* const panel = TouchPanel();
    ASSERT_NE(panel, nullptr);
    EnterScreen("touch panel targets");
    ASSERT_NO_FATAL_FAILURE(StartTouchPanelTestPastItsGuide(&StartTouchPanelTest3, kTouchModeTargets));
    EXPECT_FALSE(panel->IsTargetHit(0));
    Tap(40, 30);
    EXPECT_TRUE(WaitUntil([panel] { return panel->IsTargetHit(0); }));
    EXPECT_FALSE(panel->IsTargetHit(1));
    // The gesture task stores the hit before it posts the touch on which the
    // menu task draws the target filled (a post that waits while "MenuQ"
    // still holds the tap's release). Read inside the target beside the tap:
    // the gesture task marks the tapped point itself, before or after the fill.
    EXPECT_TRUE(PresentedWhen([](const remote_test::ScreenPicture& screen) { return screen.At(48, 38) == 5; }))
        << "target 1 filled";
    AwaitPresented();

    EnterScreen("touch panel raw data");
    PressMenuKey(kEscKey);
    ASSERT_NO_FATAL_FAILURE(StartTouchPanelTestPastItsGuide(&StartTouchPanelTest1, kTouchModeRawData));
    Tap(123, 234);
    EXPECT_TRUE(WaitUntil([panel] {
        TouchPanelTexts texts{};
        panel->GetTexts(&texts);
        return std::string(texts.caption) == "Raw Data : (123, 234)";
    }));
    EXPECT_GE(panel->GetPointCount(), 1u);
    AwaitPresented();
}

TEST(ScreenPicturesStartedTest, TapsReachTheTouchPanelTest)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunTapsReachTheTouchPanelTest());
}

TEST(ScreenPicturesStartedTest, EscFromTheFileMenuLeavesNoFileScreen)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunEscFromTheFileMenuLeavesNoFileScreen());
}

} // namespace
} // namespace screen_pictures_started_test
