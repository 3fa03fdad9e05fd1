#include "screens/tools/ToolLauncherRootContainer.h"

#include "screens/display/ScreenPlanes.h"
#include "screens/tools/ToolPanelSupport.h"
#include "screens/tools/UtilityLaunchPanel.h"

int32_t CToolLauncherRootContainer::DispatchPointer(GtPointerEvent& event)
{
    CUtilityLaunchPanel* launcher = GetLauncherPanel();
    if (launcher != nullptr && launcher->DispatchPointer(event) == 1) {
        RedrawLauncher(1);
        ToolSignalWindowTask();
        return 1;
    }
    return cGTContainer::DispatchPointer(event);
}

void CToolLauncherRootContainer::BuildLauncher()
{
    if (GetLauncherPanel() != nullptr) {
        return;
    }
    auto* launcher = new CUtilityLaunchPanel(53, 0, 0, 800, 600, GetLabelSet(), GetColourScheme(), nullptr);
    launcher->SetPlaneId(kLauncherPlane);
    SetLauncherPanel(launcher);
}
