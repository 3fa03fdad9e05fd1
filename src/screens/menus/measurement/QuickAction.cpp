/*
 * Maps a user-key assignment number to a screen action: a save, a print preset, a launcher command
 * or the file-name keys. RunUserKeyQuickAction, installed as the frame's user-action callback,
 * reads the assignment from the display settings and passes it to RunQuickAction while the OTDR
 * root is current. The redraw and menu refresh after the switch also run for a number that matched
 * no case.
 */
#include "screens/menus/measurement/QuickAction.h"

#include "gfx/PlaneWindowTable.h"
#include "menus/callbacks/TraceMenuState.h"
#include "menus/engine/MenuManager.h"
#include "menus/engine/UiFrameKeys.h"
#include "params/GramAreaId.h"
#include "params/areas/FileFunction.h"
#include "params/areas/PrintFunction.h"
#include "platform/values/FrontPanelKeys.h"
#include "screens/display/DisplayManager.h"
#include "screens/display/RedrawingContainer.h"
#include "screens/display/ScreenPlanes.h"
#include "screens/menus/file/FileMenuActions.h"
#include "screens/menus/file/FileNamingScreens.h"
#include "screens/tools/UtilityLaunchPanel.h"
#include "widgets/core/UiEvent.h"
#include "widgets/core/WidgetRequests.h"

namespace {

// Launcher items of assignments 14 to 18.
constexpr int32_t kQuickActionLauncherItems[] = {0, 2, 3, 4, 1};

void QuickActionLauncherItem(CRedrawingContainer& root, int32_t item)
{
    // With the launcher already active, command 0 goes out and the item is ignored. Otherwise
    // command 1 goes first, and the panel is fetched after it and may still be null.
    if (root.IsLauncherActive(0)) {
        root.ForwardLauncherCommand(0);
        return;
    }
    root.ForwardLauncherCommand(1);
    if (CUtilityLaunchPanel* const panel = root.GetLauncherPanel()) {
        panel->SetToolShown(item, 1);
    }
}

} // namespace

void RunQuickAction(int32_t assignment)
{
    CDisplayManager& display = GetDisplayManager();
    CRedrawingContainer* const root = display.GetCurrentRoot();
    const auto displayValue = static_cast<int16_t>(display.GetDisplayMode());
    switch (assignment) {
    case 7: SaveTraceFromScreen(displayValue); break;
    case 8: SetGramShortPreset({kAreaPrint, PrintFunction::ExecutePrint, 0, 0, 0}); break;
    case 12: SaveMultiTraceFromScreen(displayValue); break;
    case 13:
        if (root != nullptr) {
            root->ForwardLauncherCommand(root->IsLauncherActive(1) ? 0 : 1);
        }
        break;
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
        if (root != nullptr) {
            // The case labels keep the index within the table: 14 gives entry 0, item 0, and 18
            // gives entry 4, item 1.
            QuickActionLauncherItem(*root, kQuickActionLauncherItems[assignment - 14]);
        }
        break;
    case 19:
        SetGramShortPreset({kAreaFile, FileFunction::FileOperation, 0, 0, 0});
        GetMenuManager().DispatchKey(UiEvent{1, kKeyCodeFile, 0});
        FileNameSaveKeys->Open(0);
        break;
    default: break;
    }
    if (root != nullptr) {
        AttachWindow(kRootPlane);
        root->Redraw();
        DetachWindow(kRootPlane);
    }
    display.SetRefreshRequest(1);
    RequestMenuRefresh();
}

int32_t RunUserKeyQuickAction()
{
    CDisplayManager& display = GetDisplayManager();
    // Without the null test two null roots would compare equal and run the action.
    if (display.GetOtdrRoot() != nullptr && display.GetCurrentRoot() == display.GetOtdrRoot()) {
        RunQuickAction(display.ReadSetting(DisplaySetting::UserKeyAssignment));
    }
    return 0;
}

void InstallUserKeyQuickAction()
{
    GetUiFrameKeys().userAction.SetAction(RunUserKeyQuickAction);
}
