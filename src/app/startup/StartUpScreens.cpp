#include "app/startup/StartUpScreens.h"

#include "app/peripheral/PingManager.h"
#include "app/peripheral/TaskOfWindow.h"
#include "app/startup/StartUpScreenServices.h"
#include "app/startup/SupportTasks.h"
#include "app/tasks/TaskOfFiberScope.h"
#include "app/tasks/TaskOfMenu.h"
#include "app/tasks/TaskOfTimer.h"
#include "app/tasks/TimerTaskScreen.h"
#include "app/tasks/WorkerProtocol.h"
#include "fileio/accessor/FileAccessor.h"
#include "fileio/accessor/FileAccessorSets.h"
#include "gfx/PlaneWindowTable.h"
#include "grams/display/DisplayGramServices.h"
#include "grams/file/FileTaskServices.h"
#include "grams/fiberscope/FiberScopeFiberScopeGram.h"
#include "measure/PowerMeterData.h"
#include "engine/fiberscope/FiberScopeManager.h"
#include "menus/callbacks/ToolMenuActions.h"
#include "menus/engine/MenuViewRegistry.h"
#include "menus/engine/MenuViewStash.h"
#include "menus/engine/OtdrMenuManager.h"
#include "menus/engine/UIEventHandler.h"
#include "params/GramAreaId.h"
#include "params/GramContainers.h"
#include "params/GramFunctionRequest.h"
#include "params/areas/FiberScopeFunction.h"
#include "screens/display/DisplayManager.h"
#include "screens/display/OverlayCursor.h"
#include "screens/display/SchemedRootContainer.h"
#include "screens/otdr/trace/OtdrRootContainer.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/display/StatusPullDownHooks.h"
#include "screens/menus/file/FileMenuActions.h"
#include "screens/menus/system/SystemSetupScreens.h"
#include "screens/tools/IPTestRootContainer.h"
#include "screens/tools/ModeLauncherTable.h"
#include "screens/tools/PowerMeterMemoryRootContainer.h"
#include "screens/tools/ToolPanelSupport.h"
#include "screens/tools/UtilToolPanel.h"
#include "widgets/filedialog/FileDialog.h"
#include "widgets/filedialog/FileScreens.h"
#include "widgets/input/KeyIconFaces.h"

#include <array>
#include <atomic>
#include <climits>
#include <cstring>
#include <mutex>

namespace {

struct StartMenuLauncher {
    uint16_t function;
    int32_t entry;
};
constexpr std::array<StartMenuLauncher, 7> kStartMenuLaunchers = {{
    {1, 0}, {2, 8}, {3, 6}, {8, 10}, {9, 5}, {13, 4}, {14, 2},
}};
constexpr uint16_t kStartMenuIpTest = 12;

std::atomic<bool> startUpPathRestorePending{true};

std::mutex& FileAccessorBackupLock()
{
    static auto* lock = new std::mutex;
    return *lock;
}

bool IsRootCurrent(const cGTContainer* root)
{
    return root != nullptr && GetDisplayManager().GetCurrentRoot() == root;
}

// Switches the overlay highlight off and clears its plane.
void EndOverlayHighlight()
{
    OverlayCursor& cursor = GetOverlayCursor();
    if (cursor.IsEnabled() != 0) {
        cursor.SetEnabled(0);
        cursor.Draw();
    }
}

TView* ActiveErrorDialog()
{
    TView* active = GetMenuManager().GetActiveView();
    return IsMenuView(active, MenuViewRole::ErrorDialog) || IsMenuView(active, MenuViewRole::SecondErrorDialog)
               ? active
               : nullptr;
}

// The timer task's questions over the display manager, the menu views and
// the power-meter data.
class CStartUpTimerScreen final : public ITimerTaskScreen {
public:
    bool IsOtdrRootCurrent() override { return IsRootCurrent(GetDisplayManager().GetOtdrRoot()); }
    bool IsFaultLocatorRootCurrent() override { return IsRootCurrent(GetDisplayManager().GetFaultLocatorRoot()); }
    bool IsPowerMeterMemoryRootCurrent() override
    {
        return IsRootCurrent(GetDisplayManager().GetPowerMeterMemoryRoot());
    }
    bool IsCalibrationViewCurrent() override { return GetDisplayManager().IsCalibrationView(); }
    void EndOtdrHighlight() override { EndOverlayHighlight(); }
    void EndFaultLocatorHighlight() override
    {
        EndOverlayHighlight();
        // The tool bar closed and the cursor bar hidden, under the root
        // plane that the display task holds while it draws them.
        if (CFaultLocatorRootContainer* root = GetDisplayManager().GetFaultLocatorRoot()) {
            AttachWindow(kRootPlane);
            root->SetHighlightsShown(0);
            DetachWindow(kRootPlane);
        }
    }
    // The menu task may hold the menu lock while it waits for another task:
    // with the lock taken the dialog counts as not shown (asked again at the
    // next tick) and stays open.
    bool IsErrorDialogActive() override
    {
        const std::unique_lock lock(GetMenuManager().GetLock(), std::try_to_lock);
        return lock.owns_lock() && ActiveErrorDialog() != nullptr;
    }
    void CloseErrorDialog() override
    {
        const std::unique_lock lock(GetMenuManager().GetLock(), std::try_to_lock);
        // The error dialogs are the modal view, not the top of the stack.
        if (TView* const dialog = lock.owns_lock() ? ActiveErrorDialog() : nullptr) {
            dialog->Close();
        }
    }
    bool IsLossTestFlagSet() override { return GetPowerMeterData().IsLossTestRunning(); }
};

// The file task's cursor is the first file screen's dialog. The file task
// only asks for a move (and the file grams for a listing reset): the menu
// task, the one task that touches the menu's views, makes it under the menu
// lock. Until then the file task reads the index it asked for.
class CStartUpFileDialogCursor final : public IFileDialogCursor {
public:
    int32_t GetCursor() override
    {
        const int32_t pending = pendingMove_.load();
        if (pending != kNoMove) {
            return pending;
        }
        const TFileDialog* dialog = GetFileScreenDialog(0);
        return dialog != nullptr ? dialog->GetCursor() : 0;
    }
    void SetCursor(int32_t index) override
    {
        pendingMove_.store(index);
        RaiseMenuPostedWork();
    }
    int32_t GetFirstMarkedIndex() override
    {
        const TFileDialog* dialog = GetFileScreenDialog(0);
        return dialog != nullptr ? dialog->GetFirstMarkedIndex() : -1;
    }
    // Any other task: the screen's listing starts again at the top.
    void AskRefresh(int32_t screen)
    {
        if (screen < 0 || screen >= kRefreshScreens) {
            return;
        }
        pendingRefresh_.fetch_or(1U << screen);
        RaiseMenuPostedWork();
    }
    // The menu task's part, under the menu lock: resets first, then a move
    // asked for after them.
    void MakePendingWork()
    {
        const uint32_t refresh = pendingRefresh_.exchange(0);
        for (int32_t screen = 0; screen < kRefreshScreens; ++screen) {
            TFileDialog* dialog = (refresh & (1U << screen)) != 0 ? GetFileScreenDialog(screen) : nullptr;
            if (dialog != nullptr) {
                dialog->ResetListing();
            }
        }
        int32_t index = pendingMove_.load();
        if (index == kNoMove) {
            return;
        }
        if (TFileDialog* dialog = GetFileScreenDialog(0)) {
            dialog->MoveCursorTo(index);
        }
        // A move asked for meanwhile stays pending for the next wake-up.
        pendingMove_.compare_exchange_strong(index, kNoMove);
    }

private:
    static constexpr int32_t kNoMove = INT32_MIN;
    static constexpr int32_t kRefreshScreens = 2;
    std::atomic<int32_t> pendingMove_{kNoMove};
    std::atomic<uint32_t> pendingRefresh_{0};
};

CStartUpFileDialogCursor& StartUpFileDialogCursor()
{
    static auto* const cursor = new CStartUpFileDialogCursor();
    return *cursor;
}

// A file dialog whose accessor changed medium or filter starts again at the
// top of its new listing; the menu task makes the reset like a move.
void StartUpRefreshFileDialog(int32_t screen)
{
    StartUpFileDialogCursor().AskRefresh(screen);
}

void MakeStartUpFileDialogWork()
{
    StartUpFileDialogCursor().MakePendingWork();
}

int32_t StartUpDisplayColourScheme()
{
    return GetDisplayManager().ReadSetting(DisplaySetting::ColourSchemeIndex);
}

void StartUpArmHighlightTimeout()
{
    GetTimerTask().ArmHighlightTimeout();
}

// FiberScope function 1 set straight on the fibre-scope task's container,
// under its guard (the launcher calls it from the menu task).
void StartUpSetFiberScopeFunction1(uint16_t value)
{
    CGramOfFiberScope* const container = GetFiberScopeTask().GetContainer();
    if (container == nullptr) {
        return;
    }
    const auto lock = container->LockGuard();
    GramFunctionRequest request = MakeLocalRequest(0, kAreaFiberScope, FiberScopeFunction::ProbeActive, value);
    request.valueType = kValueType16;
    container->Dispatch(&request);
}

// The multi-fibre project's end stops the probe from the display task: both
// steps under the fibre-scope container's guard.
void StartUpStopFiberScopeProbe()
{
    CGramOfFiberScope* const container = GetFiberScopeTask().GetContainer();
    if (container == nullptr) {
        return;
    }
    const auto lock = container->LockGuard();
    GramFunctionRequest request = MakeLocalRequest(0, kAreaFiberScope, FiberScopeFunction::ProbeActive, 0);
    request.valueType = kValueType16;
    container->Dispatch(&request);
    if (auto* fiberScope = dynamic_cast<CFiberScopeFiberScopeGram*>(container->GetFiberScopeGram())) {
        fiberScope->ResetDisplay();
    }
}

// The fibre-scope function's return to the live picture, which the display
// task's Menu gram asks for when the function opens: the display task must
// not wait for the synchronisation task, so the menu task sends it.
void SendLivePictureForced()
{
    SendFunction14_11ForFiberScope(1);
}
void SendLivePicture()
{
    SendFunction14_11ForFiberScope(0);
}
void HandFiberScopeCaptureEndToMenu(uint8_t force)
{
    HandActionToMenu(force != 0 ? &SendLivePictureForced : &SendLivePicture);
}

bool StartUpIsFiberScopeFullView()
{
    return IsLauncherFullLayout() != 0;
}

void StartUpRestorePath()
{
    RestoreFileAccessorBackupPath();
}

} // namespace

int32_t ModeLauncherEntryOfStartMenu(uint16_t startMenuFunction)
{
    for (const StartMenuLauncher& launcher : kStartMenuLaunchers) {
        if (launcher.function == startMenuFunction) {
            return launcher.entry;
        }
    }
    return -1;
}

bool LaunchStartMenuMode(uint16_t startMenuFunction)
{
    if (startMenuFunction == kStartMenuIpTest) {
        return RunIpTestLaunch();
    }
    const int32_t entry = ModeLauncherEntryOfStartMenu(startMenuFunction);
    return entry >= 0 && RunModeLaunch(static_cast<size_t>(entry));
}

FileAccessorBackupRecord& GetFileAccessorBackup()
{
    static auto* record = new FileAccessorBackupRecord{};
    return *record;
}

void StoreFileAccessorBackupPath()
{
    TFileAccessor* accessor = GetFirstFileAccessor();
    if (accessor == nullptr) {
        return;
    }
    std::lock_guard guard(FileAccessorBackupLock());
    FileAccessorBackupRecord& record = GetFileAccessorBackup();
    accessor->CopyCurrentPath(record.path, sizeof record.path);
}

void RestoreFileAccessorBackupPath()
{
    std::lock_guard guard(FileAccessorBackupLock());
    if (!startUpPathRestorePending.exchange(false)) {
        return;
    }
    TFileAccessor* accessor = GetFirstFileAccessor();
    FileAccessorBackupRecord& record = GetFileAccessorBackup();
    // A block read from another file may lack its terminator.
    record.path[sizeof record.path - 1] = '\0';
    // Nothing kept (a fresh or refused backup): the accessor keeps its path.
    if (accessor != nullptr && record.path[0] != '\0') {
        accessor->SetCurrentPath(record.path);
    }
}

void RunMenuStartUpDisplay()
{
    RunAnalysisDisplayToggle();
    AttachWindow(kRootPlane);
    if (COtdrRootContainer* otdr = GetDisplayManager().GetOtdrRoot()) {
        otdr->RefreshAllTraceRows();
        otdr->Redraw();
    }
    DetachWindow(kRootPlane);
    SignalWindowTask();
}

void InstallScreenHooks()
{
    SetMenuModeLauncher(&LaunchStartMenuMode);
    SetMenuPathRestore(&StartUpRestorePath);
    SetMenuStartUpDisplayHook(&RunMenuStartUpDisplay);
    static auto* const timerScreen = new CStartUpTimerScreen();
    GetTimerTask().SetScreen(timerScreen);
    SetMenuPostedWork(&MakeStartUpFileDialogWork);
    SetFileDialogCursor(&StartUpFileDialogCursor());
    SetFileDialogRefresh(&StartUpRefreshFileDialog);
    SetKeyScreenModeQuery(&StartUpDisplayColourScheme);
    SetMenuStashWindowSignal(&SignalWindowTask);
    OverlayCursorServices services;
    services.armHighlightTimeout = &StartUpArmHighlightTimeout;
    services.signalWindowTask = &SignalWindowTask;
    services.displayColourSetting = &StartUpDisplayColourScheme;
    SetOverlayCursorServices(services);
    LauncherToolServices tools;
    tools.signalWindowTask = &SignalWindowTask;
    tools.armHighlightTimeout = &StartUpArmHighlightTimeout;
    tools.setFiberScopeFunction1 = &StartUpSetFiberScopeFunction1;
    // The tool bar's save cell makes the report of the screen as the file
    // menu's Report page does; its quick save is the Save key's save.
    tools.prepareSave = &PutAsideFileOperationForReport;
    tools.runSaveStep = &SaveReportFile;
    tools.quickSave = &SaveCurrentFile;
    SetLauncherToolServices(tools);
    // The launcher's power panels open the one-column adjustment dialogs.
    LauncherToolViews views = GetLauncherToolViews();
    views.opmAdjustment = GetMenuView(MenuViewRole::PowerMeterPanelAdjustmentDialog);
    views.opcDialog = GetMenuView(MenuViewRole::PowerMonitorPanelAdjustmentDialog);
    views.vlsAdjustment = GetMenuView(MenuViewRole::PowerMeterAdjustmentDialog);
    // The light-source screens open the light-source menu's lists and the
    // unit's adjustment dialog.
    views.lsWavelength = GetMenuView(MenuViewRole::LightSourceWavelengthList);
    views.lsModulation = GetMenuView(MenuViewRole::LightSourceModulationList);
    views.lsAdjustment = GetMenuView(MenuViewRole::OtdrAdjustmentDialog);
    // The OTDR screen's tool bar asks before a real-time or averaged measurement.
    views.measurementDialog = GetMenuView(MenuViewRole::RealtimeConfirmDialog);
    views.measurementDialog2 = GetMenuView(MenuViewRole::AverageConfirmDialog);
    SetLauncherToolViews(views);
    // The status bar's pull-down draws the function's Setup cluster as a
    // curtain (composed by the window task) and opens it.
    static const StatusPullDownHooks pullDownHooks{&GetPullDownClusterRect, &OpenPullDownCluster, nullptr,
                                                   &SignalWindowTask};
    SetStatusPullDownHooks(&pullDownHooks);
    SetFiberScopeFullViewQuery(&StartUpIsFiberScopeFullView);
    SetFiberScopeCaptureSender(&HandFiberScopeCaptureEndToMenu);
    SetFiberScopeProbeStopper(&StartUpStopFiberScopeProbe);
    IPTestPingCounters pings;
    pings.sent = [] { return GetPingManager().GetSentCount(); };
    pings.received = [] { return GetPingManager().GetAnsweredCount(); };
    SetIPTestPingCounters(pings);
    InstallScreenServices();
}
