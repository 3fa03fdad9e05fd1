// The mode launchers of the first screen, and what the start hands the
// screens: the alerts, the timer task's screen, the file dialog's cursor,
// the overlay cursor's services and the first key release's display.

#include "MenuKeyDriving.h"
#include "support/app/tasks/ControlTaskTestSupport.h"
#include "support/app/power/PowerTestSupport.h"
#include "support/platform/util/UtilTestSupport.h"

#include "app/startup/ApplicationAlerts.h"
#include "app/startup/MenuTaskReady.h"
#include "app/startup/StartFirmware.h"
#include "app/startup/StartUpScreens.h"
#include "app/tasks/DisplayManagerScreen.h"
#include "app/tasks/TaskOfMenu.h"
#include "app/tasks/TaskOfTimer.h"
#include "grams/file/FileTaskServices.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/MenuViewRegistry.h"
#include "params/GramAreaId.h"
#include "params/areas/MultiFiberFunction.h"
#include "gfx/PlaneWindowTable.h"
#include "screens/display/DisplayManager.h"
#include "screens/display/OverlayCursor.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/tools/ActionIconPanel.h"
#include "screens/menus/file/FileMenuScreens.h"
#include "screens/tools/ModeLauncherTable.h"
#include "widgets/dialogs/AlertView.h"
#include "widgets/dialogs/ErrorDialogView.h"
#include "widgets/filedialog/FileDialog.h"
#include "widgets/filedialog/FileDialogCallbacks.h"
#include "widgets/filedialog/FileScreens.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace lumidoc::test {
namespace {

constexpr int32_t kScreensWaitMs = 10000;

TEST(ModeLauncherTableTest, EntriesCarryTheirTextsAndSize)
{
    const int32_t texts[kModeLauncherCount] = {2143, 3351, 3762, 0,    3744, 3427, 2810, 3307,
                                               3815, 3329, 3536, 3823, 3824, 3250, 0,    0};
    const ModeLauncherTable& table = GetModeLauncherTable();
    for (size_t i = 0; i < kModeLauncherCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table[i].textId, texts[i]);
        EXPECT_EQ(table[i].width, 80);
        EXPECT_EQ(table[i].height, 80);
    }
}

std::vector<int32_t>& LaunchedEntries()
{
    static std::vector<int32_t> launched;
    return launched;
}

template <int32_t Entry>
void RecordLaunch()
{
    LaunchedEntries().push_back(Entry);
}

void RunLaunchersFollowTheStartMenu()
{
    // Nothing registered: every start menu function falls back.
    for (uint16_t function : {1, 2, 3, 8, 9, 12, 13, 14}) {
        EXPECT_FALSE(LaunchStartMenuMode(function)) << function;
    }
    EXPECT_TRUE(RegisterModeLauncher(0, nullptr, &RecordLaunch<0>, nullptr));
    EXPECT_TRUE(RegisterModeLauncher(8, nullptr, &RecordLaunch<8>, nullptr));
    EXPECT_TRUE(RegisterModeLauncher(6, nullptr, &RecordLaunch<6>, nullptr));
    EXPECT_TRUE(RegisterModeLauncher(10, nullptr, &RecordLaunch<10>, nullptr));
    EXPECT_TRUE(RegisterModeLauncher(5, nullptr, &RecordLaunch<5>, nullptr));
    EXPECT_TRUE(RegisterModeLauncher(4, nullptr, &RecordLaunch<4>, &RecordLaunch<40>));
    EXPECT_TRUE(RegisterModeLauncher(2, nullptr, &RecordLaunch<2>, nullptr));
    RegisterIpTestLauncher(&RecordLaunch<100>);
    // Empty entries and entries outside the table take no routine.
    EXPECT_FALSE(RegisterModeLauncher(3, nullptr, &RecordLaunch<3>, nullptr));
    EXPECT_FALSE(RegisterModeLauncher(14, nullptr, &RecordLaunch<14>, nullptr));
    EXPECT_FALSE(RegisterModeLauncher(kModeLauncherCount, nullptr, &RecordLaunch<16>, nullptr));
    EXPECT_EQ(GetModeLauncherTable()[4].leave, &RecordLaunch<40>);

    struct Case {
        uint16_t function;
        int32_t entry;
    };
    for (const Case& c : {Case{1, 0}, Case{2, 8}, Case{3, 6}, Case{8, 10}, Case{9, 5}, Case{13, 4}, Case{14, 2},
                          Case{12, 100}}) {
        SCOPED_TRACE(c.function);
        LaunchedEntries().clear();
        EXPECT_TRUE(LaunchStartMenuMode(c.function));
        EXPECT_EQ(LaunchedEntries(), std::vector<int32_t>{c.entry});
    }
    LaunchedEntries().clear();
    for (uint16_t function : {0, 4, 5, 6, 7, 10, 11, 15}) {
        EXPECT_FALSE(LaunchStartMenuMode(function)) << function;
        EXPECT_EQ(ModeLauncherEntryOfStartMenu(function), -1) << function;
    }
    EXPECT_TRUE(LaunchedEntries().empty());
}

TEST(ModeLauncherTableTest, StartMenuFunctionsRunTheirEntriesLaunchRoutines)
{
    EXPECT_IN_FRESH_PROCESS(RunLaunchersFollowTheStartMenu());
}

// The analysis kind's Display gram records what the start-up display runs.
void RegisterStartUpDisplayGrams()
{
    RegisterGramKind(kAreaDisplay, GramKind::Analysis,
                     &MakeGram<KindRecordingGram<CDisplayBaseGram, GramKind::Analysis>>);
}

void StartForScreens(util::test::TempFolder& folder)
{
    (void)folder;
    UseQuickStartUp();
    SetGramRegistrationOverride(&RegisterStartUpDisplayGrams);
    StartFirmware();
    ASSERT_TRUE(WaitMenuTaskReady(kScreensWaitMs));
}

void RunStartRegistersTheAlerts()
{
    util::test::TempFolder folder;
    StartForScreens(folder);
    struct Case {
        MenuViewRole role;
        TAlertView* alert;
        uint32_t title;
        uint32_t message;
    };
    for (const Case& c : {Case{MenuViewRole::FiberInUseAlert, &GetFiberInUseAlert(), 2076, 3265},
                          Case{MenuViewRole::FiberConnectionAlert, &GetFiberConnectionAlert(), 2076, 3236},
                          Case{MenuViewRole::MissingImageAlert, &GetMissingImageAlert(), 2076, 3866},
                          Case{MenuViewRole::UncheckFiberAlert, &GetUncheckFiberAlert(), 3057, 0}}) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(GetMenuView(c.role), c.alert);
        EXPECT_EQ(c.alert->GetDescriptor()->titleId, c.title);
        EXPECT_EQ(c.alert->GetDescriptor()->messageId, c.message);
        EXPECT_EQ(c.alert->GetDescriptor()->firstLabelId, 2803u);
        EXPECT_EQ(c.alert->GetDescriptor()->secondLabelId, 3058u);
    }
    // The check-mark question reads its text from the project's MultiFiber area.
    const GramFunctionKey* question = GetUncheckFiberAlert().GetGramRequest();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->area, kAreaMultiFiber);
    EXPECT_EQ(question->function, MultiFiberFunction::UncheckQuestion);
    // The file dialogs' copy opens the file screens' confirmation alert.
    std::lock_guard lock(GetMenuManager().GetLock());
    TAlertView& confirmation = FileConfirmAlert.Get();
    EXPECT_EQ(confirmation.GetDescriptor()->titleId, 2076u);
    EXPECT_EQ(confirmation.GetDescriptor()->messageId, 2077u);
    ConfirmCopyExec();
    EXPECT_EQ(GetMenuManager().GetActiveView(), &confirmation);
    confirmation.Close();
}

TEST(StartUpScreensTest, StartRegistersTheAlerts)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunStartRegistersTheAlerts());
}

// The values of the Display 11 requests the analysis container ran.
std::vector<uint16_t> StartUpDisplayValues()
{
    std::vector<uint16_t> values;
    for (const GramFunctionRequest& executed : KindGramScript::Get().Of(GramKind::Analysis)) {
        if (executed.area == kAreaDisplay && executed.Function16() == 11) {
            values.push_back(executed.GetValue16());
        }
    }
    return values;
}

void RunStartInstallsTheScreenHooks()
{
    util::test::TempFolder folder;
    StartForScreens(folder);
    // The timer task asks the screens.
    EXPECT_NE(GetTimerTask().GetInstalledScreen(), nullptr);
    // The file task's cursor is the first file screen's dialog; the menu
    // task, once it holds the menu lock, makes the moves the file task asks
    // for, and until then the file task reads the index it asked for.
    TFileDialog* dialog = GetFileScreenDialog(0);
    ASSERT_NE(dialog, nullptr);
    const int32_t before = dialog->GetCursor();
    {
        std::lock_guard lock(GetMenuManager().GetLock());
        GetFileDialogCursor().SetCursor(before + 5);
        EXPECT_EQ(GetFileDialogCursor().GetCursor(), before + 5);
        EXPECT_EQ(dialog->GetCursor(), before);
        EXPECT_EQ(GetFileDialogCursor().GetFirstMarkedIndex(), dialog->GetFirstMarkedIndex());
    }
    // The move made (the dialog keeps its cursor inside its listing), the
    // file task reads the dialog's cursor again.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (GetFileDialogCursor().GetCursor() != dialog->GetCursor() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    EXPECT_EQ(GetFileDialogCursor().GetCursor(), dialog->GetCursor());
    // Switching the overlay cursor on arms the timer task's highlight
    // countdown (3, counted down once a second).
    GetTimerTask().SetHighlightCountdown(-1);
    GetOverlayCursor().SetEnabled(1);
    EXPECT_GE(GetTimerTask().GetHighlightCountdown(), 2);
    GetOverlayCursor().SetEnabled(0);
    // The fault locator's highlight ends with its cursor bar hidden, its
    // tool bar closed and the trace panel's cursor off.
    CFaultLocatorRootContainer* const faultLocator = GetDisplayManager().GetFaultLocatorRoot();
    ASSERT_NE(faultLocator, nullptr);
    AttachWindow(kRootPlane);
    faultLocator->SetHighlightsShown(1);
    faultLocator->GetToolBar()->SetOpen(1);
    DetachWindow(kRootPlane);
    GetTimerTask().GetInstalledScreen()->EndFaultLocatorHighlight();
    EXPECT_EQ(faultLocator->GetCursorBar()->IsVisible(), 0);
    EXPECT_EQ(faultLocator->GetToolBar()->IsOpen(), 0);
    EXPECT_FALSE(GetOverlayCursor().IsActive());
    // The first key release's display runs Display 11 with 1 and -1 on the
    // analysis container: once for the first screen's key pair, once more
    // when run again.
    EXPECT_EQ(StartUpDisplayValues(), (std::vector<uint16_t>{1, 0xFFFF}));
    RunMenuStartUpDisplay();
    EXPECT_EQ(StartUpDisplayValues(), (std::vector<uint16_t>{1, 0xFFFF, 1, 0xFFFF}));
    // The UI frame's error dialog is the menu manager's modal view; the timer
    // task's close takes it away and leaves the stacked menus.
    auto* const errorDialog = dynamic_cast<TErrorDialogView*>(GetMenuView(MenuViewRole::ErrorDialog));
    ASSERT_NE(errorDialog, nullptr);
    TView* top = nullptr;
    {
        std::lock_guard lock(GetMenuManager().GetLock());
        top = GetMenuManager().GetTopView();
        errorDialog->Open(0);
    }
    // The timer task's questions give way while the menu task holds the
    // menu lock: asked again until the menu task lets it go.
    ITimerTaskScreen* const screen = GetTimerTask().GetInstalledScreen();
    EXPECT_TRUE(menu_keys::WaitUntil([screen] { return screen->IsErrorDialogActive(); }));
    EXPECT_TRUE(menu_keys::WaitUntil([screen] {
        screen->CloseErrorDialog();
        const std::lock_guard lock(GetMenuManager().GetLock());
        return GetMenuManager().GetModalView() == nullptr;
    }));
    std::lock_guard lock(GetMenuManager().GetLock());
    EXPECT_EQ(GetMenuManager().GetModalView(), nullptr);
    EXPECT_EQ(GetMenuManager().GetTopView(), top);
}

TEST(StartUpScreensTest, StartInstallsTheScreenHooks)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunStartInstallsTheScreenHooks());
}

// The menu task waiting (for the synchronisation task) while it holds the
// menu lock: stood in for by posted work that waits under the lock.
struct MenuTaskWait {
    std::mutex mutex;
    std::condition_variable changed;
    bool waiting = false;
    bool released = false;
};

MenuTaskWait& HeldMenuTask()
{
    static MenuTaskWait wait;
    return wait;
}

void WaitOnTheMenuTask()
{
    MenuTaskWait& held = HeldMenuTask();
    std::unique_lock lock(held.mutex);
    held.waiting = true;
    held.changed.notify_all();
    held.changed.wait(lock, [&held] { return held.released; });
}

void ReleaseTheMenuTask()
{
    MenuTaskWait& held = HeldMenuTask();
    const std::lock_guard lock(held.mutex);
    held.released = true;
    held.changed.notify_all();
}

// The display task's menu redraw and the timer task's error-dialog check
// return at once while the menu task waits with the menu lock held.
void RunDisplaySideReadersNeverWaitForTheMenuTask()
{
    util::test::TempFolder folder;
    UseQuickStartUp();
    StartFirmware();
    ASSERT_TRUE(WaitMenuTaskReady(kScreensWaitMs));
    SetMenuPostedWork(&WaitOnTheMenuTask);
    RaiseMenuPostedWork();
    {
        MenuTaskWait& held = HeldMenuTask();
        std::unique_lock lock(held.mutex);
        ASSERT_TRUE(held.changed.wait_for(lock, std::chrono::milliseconds(kScreensWaitMs),
                                          [&held] { return held.waiting; }));
    }
    CDisplayManagerScreen display;
    ITimerTaskScreen* const timer = GetTimerTask().GetInstalledScreen();
    auto readers = std::async(std::launch::async, [&display, timer] {
        display.RedrawMenuViews();
        const bool active = timer->IsErrorDialogActive();
        timer->CloseErrorDialog();
        return active;
    });
    const bool returned =
        readers.wait_for(std::chrono::milliseconds(kScreensWaitMs)) == std::future_status::ready;
    ReleaseTheMenuTask();
    ASSERT_TRUE(returned);
    EXPECT_FALSE(readers.get()) << "the dialog counts as not shown while the lock is taken";
}

TEST(StartUpScreensTest, DisplaySideReadersNeverWaitForTheMenuTask)
{
    EXPECT_IN_FRESH_PROCESS_WITH_TASKS(RunDisplaySideReadersNeverWaitForTheMenuTask());
}

} // namespace
} // namespace lumidoc::test
