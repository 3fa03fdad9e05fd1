// The members of the menu engine's view sets and the roles that no screen
// group registers itself: which declared menus the engine treats as
// root, top-level, key-held, analysis, file-save, project and confirmation
// menus. Run once the groups are built; the groups register the sets that
// only their own menus form.

#include "screens/menus/ScreenDeclarations.h"

#include "menus/engine/MenuViewRegistry.h"
#include "menus/engine/MenuViewSets.h"
#include "screens/menus/file/FileMenuScreens.h"
#include "screens/menus/file/FileNamingScreens.h"
#include "screens/menus/measurement/AnalysisMenuScreens.h"
#include "screens/menus/measurement/FaultLocatorScreens.h"
#include "screens/menus/measurement/FiberProbeScreens.h"
#include "screens/menus/measurement/MeasurementMenuKeys.h"
#include "screens/menus/measurement/OtdrMenuScreens.h"
#include "screens/menus/measurement/ScheduleScreens.h"
#include "screens/menus/measurement/TopMenuScreens.h"
#include "screens/menus/power/LossTestMenuScreens.h"
#include "screens/menus/power/PowerMeterScreens.h"
#include "screens/menus/project/ProjectScreens.h"
#include "screens/menus/report/ReportScreenRefs.h"
#include "screens/menus/system/FirmwareUpdateScreens.h"
#include "screens/menus/system/InformationScreens.h"
#include "screens/menus/system/SystemSetupScreens.h"
#include "widgets/filedialog/FileScreens.h"

#include <initializer_list>

namespace {

void AddMembers(MenuViewSet set, std::initializer_list<TView*> views)
{
    for (TView* view : views) {
        AddMenuSetView(set, view);
    }
}

// The setup, system-setup, file, scale and firmware-update menus, the tool
// screens' main menus and the information menus; the top menus and the
// OTDR menu enter the set with their groups.
void AddRootSoftKeyMenus()
{
    AddMembers(MenuViewSet::RootSoftKeySet,
               {&SetupMenuKeys, &OtdrSetupKeys, &SecondSetupKeys, &PowerMeterSetupKeys, &PowerCheckerSetupKeys,
                &OpmSetupKeys, &ProbeSetupKeys, &FaultLocatorSetupKeys, &SetupScreenKeys, &SystemSetupKeys,
                &FileMenuKeys, &FileWaitKeys, &FileIdleKeys, &ProjectFileKeys, &ProbeFileKeys, &ScaleKeys,
                &FirmwareUpdateKeys, &PowerCheckerKeys, &LightSourceKeys, &PowerMeterKeys, &VlsKeys,
                &FaultLocatorKeys, &FibrographKeys, &FiberProbeKeys, &MultiCoreProjectKeys, &ScheduleKeys,
                &IpTestKeys, &AutoLossTestKeys, &LossTestProjectKeys, &ProductInfoKeys, &BatteryInfoKeys,
                &BatteryRegisterKeys, &ProjectInfoKeys});
    // With the two top menus and the OTDR menu: fourteen menus that start
    // the stack depth again.
    AddMembers(MenuViewSet::TopLevelMenus,
               {&SetupMenuKeys, &SystemSetupKeys, &OtdrSetupKeys, &FileMenuKeys, &FileWaitKeys, &FileIdleKeys,
                &ScaleKeys, &PowerMeterKeys, &ProductInfoKeys, &FirmwareUpdateKeys, &LogResultSaveKeys});
}

void AddKeyMenus()
{
    // A held key on the top menus, the power meter, its save-data menus and
    // the automatic loss test defers the redraw until its release.
    AddMembers(MenuViewSet::KeyHeldMenus, {&TopMenuKeys, &OpmTopMenuKeys, &PowerMeterKeys, &PowerMeterSaveDataKeys,
                                           &LossTestSaveDataKeys, &AutoLossTestKeys});
    AddMembers(MenuViewSet::FileDialogs, {GetFileScreenDialog(0), GetFileScreenDialog(1)});
    // The marker image and the preset dialog beside these keys leave the
    // pointer and the arrow keys to the trace.
    AddMembers(MenuViewSet::PointerOnSubViewSet, {&MarkerKeys, &MarkerPresetKeys});
    AddMembers(MenuViewSet::StepKeySubViewClusters, {&MarkerKeys, &MarkerPresetKeys});
    // In the line marker mode the right/left keys leave these markers alone.
    AddMembers(MenuViewSet::ArrowBlockingMenus, {&DiffAnalysisKeys, &EventMarkerEditKeys});
    AddMembers(MenuViewSet::MultiFiberProjectMenu, {&MultiCoreProjectKeys});
    // The start/stop key closes views down to one of these measurement menus
    // (the averaging and real-time menus enter with their groups), so a
    // measurement started from the project keeps the project open.
    AddMembers(MenuViewSet::MeasurementMenus, {&OtdrKeys, &FibrographKeys, &FaultLocatorKeys, &MultiCoreProjectKeys,
                                                &ScheduleKeys, &ScheduleItemKeys});
    AddMembers(MenuViewSet::MultiFiberProjectDialogs, {&NewProjectDialog, &ProjectLabelDialog});
    // The project's "Confirm to execute" dialog beside the shared alerts.
    AddMembers(MenuViewSet::ConfirmViews, {&ProjectSaveConfirmDialog});
    AddMembers(MenuViewSet::TraceComparisonMenus, {&TraceFileLoadKeys});
}

void AddEscMenus()
{
    // ESC on these steps the screen back (Menu function 5).
    AddMembers(MenuViewSet::AnalysisEscMenus,
               {&EventAnalysisKeys, &PowerMeterSaveDataKeys, &LossTestSaveDataKeys, &MarkerKeys, &ProjectInfoKeys,
                &MultiTraceKeys, &SectionAnalysisKeys, &DiffTraceKeys, &DiffAnalysisKeys, &TwoWayTraceKeys,
                &TwoWayAnalysisKeys, &AdvancedAnalysisKeys});
    // The comment and label dialogs of the Average menu.
    AddMembers(MenuViewSet::EscClosingDialogs, {&CommentSetupDialog, &LabelSetupDialog});
    // The report folder and picture choices change the file dialog's listing.
    AddMembers(MenuViewSet::FileSaveMenus, {&ReportFolderKeys, &ReportImageFileKeys});
    // The File key opens the file screen with one of these menus over it.
    AddMembers(MenuViewSet::FileScreenMenus, {&FileMenuKeys, &ProjectFileKeys, &ProbeFileKeys});
}

} // namespace

void BuildMenuViewSetMembers()
{
    AddRootSoftKeyMenus();
    AddKeyMenus();
    AddEscMenus();
    // The project information shows the measurement setup of the project.
    RegisterMenuView(MenuViewRole::MeasurementSetupInfoMenu, &ProjectInfoKeys);
    // While the advanced-analysis chooser is open its analyses keep the
    // measurement and file keys away.
    RegisterMenuView(MenuViewRole::TraceComparisonView, &AdvancedAnalysisKeys);
    // A measurement-mode change closes the views above the popped mode
    // selector, and the selector itself.
    RegisterMenuView(MenuViewRole::AnalysisBoxRadio, &MeasurementModeSelector);
}
