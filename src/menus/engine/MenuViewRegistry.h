#pragma once
// The menu views that the menu kind's handlers open, close and compare, by
// role. The screen definitions register their static views here when they
// are built; a role nobody registered reads null and every handler treats it
// as a view that is not shown. Also the file listings the handlers re-read,
// installed by the layer that owns the file dialogs and accessors.

#include <cstddef>
#include <cstdint>

class TView;

enum class MenuViewRole : uint8_t {
    TopMenu,                // 3055 "Top Menu"
    OtdrMenu,               // 2143 "OTDR"
    PowerCheckerMenu,       // 3816 " Power\nChecker"
    LightSourceMenu,        // 2810 "Light Source"
    PowerMeterMenu,         // 3307 "Power Meter"
    VisibleLightSourceMenu, // 3331 "VLS"
    FaultLocatorMenu,       // 3427 " Fault\nLocator"
    RemoteControlMenu,      // 3085 "Control I/O"
    RealTimeMenu,           // 2806 "RealTime"
    OtdrAverageMenu,        // 2711 "Average"
    MultiFiberAverageMenu,  // 2711 "Average" of the multi-fibre project
    MultiFiberProjectMenu,  // 3351 "Multi Fiber\nProject"
    WarmUpMenu,             // 3342 "Warming Up"
    EventAnalysisMenu,      // 2936 "Event   \nAnalysis"
    LogResultSaveMenu,      // 3518 "Log Result\nFile Save"
    DisplayItemMenu,        // 3829 " Display\nItem Setup"
    FileMenu,               // 3023 "File"
    SecondFileMenu,         // 3023 "File"
    SaveDataMenu,           // 3443 "Save Data"
    AutoLossTestMenu,       // 3431 "Auto\nLoss Test"
    MultiCoreLossTestMenu,  // 3432 "Multi-Core\nLoss Test"
    SecondMultiCoreLossTestMenu,
    SystemSetupMenu,        // 2827 "System\nSetup" (its sub-view switch holds the selection byte)
    FiberInspectionMenu,    // 3536 "FiberInspec.\n   Probe"
    FibrographMenu,         // 3744 "OTDR\nFibrograph"
    ScheduleMenu,           // 3762 "Schedule\nMeasurement"
    LabelMenu,              // 2841 "Label"
    LabelKeyboard1,         // the six keyboards of the label texts
    LabelKeyboard2,
    LabelKeyboard3,
    LabelKeyboard4,
    LabelKeyboard5,
    LabelKeyboard6,
    MultiFiberKeyboard,     // the text entry of the multi-fibre menus
    CommentDialog,          // 3908 "Comment Setup"
    LabelDialog,            // 3334 "Label Setup"
    SetupDialog,            // 2712 "Setup"
    OverwriteDialog,
    YesNoDialog,
    MissingImageDialog,
    UpgradeDialog,
    DisplayItemDialog,
    AdvancedAnalysisDialog, // "Advanced Analysis" picture dialog (CBitmapImageDialogView)
    ErrorDialog,            // TErrorDialogView with a detail line
    SecondErrorDialog,      // TErrorDialogView with a detail line
    PlainErrorDialog,
    FileDialog,
    SecondFileDialog,
    FiberInUseAlert,        // 3265
    FiberConnectionAlert,   // 3236
    MissingImageAlert,      // 3866
    UncheckFiberAlert,      // MultiFiber function 37 under 3057
    PowerMeterLoggingMenu,  // the power-meter screen's logging menu
    PowerMeterSaveDataMenu,
    AutoLossTestSaveDataMenu,
    OpmTopMenu,             // the top menu whose first key opens the power meter and light source
    MultiFiberSetupMenu,
    MultiFiberInfoMenu,     // the project-information menu
    MultiFiberPowerMeterMenu,
    MultiFiberInspectionMenu,
    RouteSelectDialog,      // the fault locator's route selection
    RouteSetupMenu,         // the setup menu the route dialog's ESC looks for
    MeasurementSetupInfoMenu,
    ProductInfoMenu,
    TraceComparisonView,    // the view that blocks the comparison keys while open
    LightSourceAdjustMenu,  // the light source's power adjustment
    OpenedTraceMenu,        // the menu of an opened trace
    TouchScreenPanel,
    ScheduleZoomMenu,
    PresetMenu,
    EventEditMenu,
    EventMarkerEditMenu,
    TwoWayTraceAnalysisMenu,
    DifferenceTraceMarkerMenu,
    EscExitDialog,          // the dialog whose ESC runs its exit action
    // The PON analysis setup dialog with its detail rows closed and open,
    // and their open/close button.
    PonAnalysisSetupDialog,
    PonAnalysisSetupDetailDialog,
    PonDetailButton,
    // The UI frame's shared alerts: four "Confirm to execute" alerts, the
    // "Delete all measurement results" alert and eight notice panels.
    ConfirmAlert1,
    ConfirmAlert2,
    ConfirmAlert3,
    ConfirmAlert4,
    DeleteAllResultsAlert,
    NoticePanel1,
    NoticePanel2,
    NoticePanel3,
    NoticePanel4,
    NoticePanel5,
    NoticePanel6,
    NoticePanel7,
    NoticePanel8,
    // The setup dialogs and pictures that the menu callbacks open or compare.
    LabelApplyConfirmDialog, // 4071 "Set the label information to all fibers."
    LabelAbortConfirmDialog, // 4072 "Are you sure to abort to change the label information?"
    ProjectSetupDialog,      // 3364 "Project Setup"
    NewProjectDialog,        // 3709 "New Project"
    MarkerImageDialog,       // the marker picture dialog (CBitmapImageDialogView)
    ScheduleStopDialog,      // "Schedule Stop"
    PassFailJudgementDialog, // "Pass Fail Judgement"
    MacroBendingDialog,      // "Macro Bending"
    LaunchFiberSettingDialog, // "Launch Fiber Setting"
    // The operation lock: the lock settings behind the admin check and the
    // eight popped four-digit lock-code fields that the locked operations
    // open (mode change, light source on, power adjustment, a pending
    // action, a toggle key, START/STOP, the start and the setting lock mode).
    OperationLockSettingsDialog,
    LockCodeField1,
    LockCodeField2,
    LockCodeField3,
    LockCodeField4,
    LockCodeField5,
    LockCodeField6,
    LockCodeField7,
    LockCodeField8,
    // The marker clusters and their companions.
    TwoPointMarkerMenu,      // "2 Point\nMarkers"
    FourPointMarkerMenu,     // "4 Point\nMarkers"
    FivePointMarkerMenu,     // "5 Point\nMarkers"
    SixPointMarkerMenu,      // "6 Point\nMarkers"
    MarkerMoreMenu,          // "More"
    TwoPointMarkerSelectMenu, // "2 Point\nMarkers" of the line marker mode
    SixPointMarkerMoreMenu,  // "More…" of the six-point markers
    NewProjectMenu,          // the "New\nProject" key's cluster
    // The analysis screen: its setup cluster, scroll view and the first box
    // radio that ends the closing walk; the "Advanced Analysis" clusters.
    AnalysisSetupMenu,
    AnalysisScrollDialog,
    AnalysisBoxRadio,
    MultiTraceMenu,          // "MultiTrace"
    DifferenceTraceMenu,     // "Diff.Trace"
    SectionAnalysisMenu,     // "Section \nAnalysis"
    PowerMeterEscapeMenu,    // the power-meter view's escape cluster
    FibrographDialog,        // the event-map dialog
    IpTestMenu,              // "IP Test"
    ScheduleStartDialog,     // "Schedule Measurement Start"
    ScheduleSeriesSelector,  // the schedule screen's series rotary
    EventFixModeDialog,      // "Event Fix Mode"
    FactorySettingDialog,    // "Factory Setting"
    FactoryRestoreConfirmDialog,   // its "All": every setting back to the factory's
    MeasurementDefaultConfirmDialog, // its "Setup": the setup back to "Default"
    CompletionAlert,         // the alert of a finished power-meter operation
    // The power adjustment dialogs that the tool screens' touch handlers open.
    PowerMeterAdjustmentDialog,        // 2671 "Adjustment", two columns
    PowerMeterPanelAdjustmentDialog,   // 2671 "Adjustment", one column
    PowerMonitorAdjustmentDialog,      // 2808 "Power Monitor"
    PowerMonitorPanelAdjustmentDialog, // 2808 "Power Monitor", one column
    OtdrAdjustmentDialog,              // 3015 "Adjustment" of the OTDR unit
    MultiFiberOperatePanel,            // the multi-fibre screen's arrow-operated touch panel
    // The light-source menu's popped wavelength and modulation lists.
    LightSourceWavelengthList,
    LightSourceModulationList,
    // The "Measurement" confirmations that the OTDR screen's tool bar opens.
    RealtimeConfirmDialog,
    AverageConfirmDialog,
    Count,
};
inline constexpr size_t kMenuViewRoleCount = static_cast<size_t>(MenuViewRole::Count);

// Null removes the role's view.
void RegisterMenuView(MenuViewRole role, TView* view);
TView* GetMenuView(MenuViewRole role);
// False for a null view or an unregistered role.
bool IsMenuView(const TView* view, MenuViewRole role);
void ClearMenuViews();
// True when the role's view is on the menu manager's stack (IsViewOpen);
// false for an unregistered role.
bool IsMenuViewOpen(MenuViewRole role);
// True when the view is on the menu manager's stack, for any task under any
// lock: read under the menu lock when it is free at once, else from the
// published snapshot (which the first answer under the lock made watch the
// view). False for null.
bool IsStackedViewOpen(const TView* view);

// The file dialogs and file accessors as the menu kind uses them.
class IMenuFileListings {
public:
    virtual ~IMenuFileListings() = default;
    // Clears and re-reads the listing of the file dialog (0) or the second
    // file dialog (1).
    virtual void ReloadFileDialog(int32_t dialog) = 0;
    // The first file accessor's current folder (terminated, cut to size).
    virtual void GetFirstAccessorFolder(char* folder, size_t size) = 0;
    // The number of entries the first accessor lists in its current folder.
    virtual int32_t CountFirstAccessorEntries() = 0;
    virtual void RereadFirstAccessorFolder() = 0;
    // The second accessor goes back to the folder saved before a print.
    virtual void RereadSecondAccessorSavedFolder() = 0;
    // The file menus' shared pending-entry index back to 0xFFFF (none).
    virtual void ResetPendingEntryIndex() = 0;
    // The listing of the file dialog (0) with the first accessor, or of the
    // second file dialog (1) with the second accessor: shows or hides a
    // column after the name (1 size, 2 date, 3 the fourth), sorts the
    // accessor's listing by key and order, and sets listing option 1 (fetch
    // each entry's size or time) or 3 (path components listed) of the dialog
    // and its accessor.
    virtual void ShowListingColumn(int32_t dialog, int32_t column, bool shown) = 0;
    virtual void SortListing(int32_t dialog, int32_t key, int32_t order) = 0;
    virtual void SetListingOption1(int32_t dialog, bool on) = 0;
    virtual void SetListingOption3(int32_t dialog, bool on) = 0;
};
// Null removes them; the handlers then skip the listings.
void SetMenuFileListings(IMenuFileListings* listings);
IMenuFileListings* GetMenuFileListings();
