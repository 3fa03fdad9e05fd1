/*
 * Puts the utility launcher in front of the container's own pointer handling: an event the
 * launcher reports as taken (result 1) ends here, and other events go on to cGTContainer.
 */
#include "screens/tools/ToolLauncherRootContainer.h"

#include "screens/display/ScreenPlanes.h"
#include "screens/tools/ToolPanelSupport.h"
#include "screens/tools/UtilityLaunchPanel.h"

CToolLauncherRootContainer::~CToolLauncherRootContainer() = default;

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
    // The registered pointer doubles as the built flag, so a repeated call keeps the existing
    // panel.
    if (GetLauncherPanel() != nullptr) {
        return;
    }
    launcher_ = std::make_unique<CUtilityLaunchPanel>(53, 0, 0, 800, 600, GetLabelSet(), GetColourScheme(), nullptr);
    launcher_->SetPlaneId(kLauncherPlane);
    SetLauncherPanel(launcher_.get());
}
