/*
 * Builds the declared screens once, group by group, and then enters them in the menu engine's
 * sets. The file dialogs come first because later groups fetch their pointers while building.
 */
#include "screens/menus/ScreenDeclarations.h"

#include "screens/menus/framework/ScreenDeclaration.h"
#include "widgets/filedialog/FileScreens.h"

#include <mutex>

// Descriptors of several groups hold this address as their index byte, so a write through one of
// them would show in the others.
constinit uint8_t gScreenSharedZeroByte = 0;

void BuildScreenDeclarations()
{
    static std::once_flag once;
    // Callers that arrive during the first run wait here until it has finished.
    std::call_once(once, [] {
        // The file dialogs that file clusters show beside their keys.
        BuildFileScreens();
        BuildFileMenuScreens();
        BuildFileScreenRows();
        BuildReportScreens();
        BuildFileNamingScreens();
        BuildFiberProbeScreens();
        BuildTopMenuScreens();
        BuildMeasurementMenuScreens();
        BuildDetailSetupScreens();
        BuildOtdrMenuScreens();
        BuildAdjustmentScreens();
        BuildPowerMeterScreens();
        BuildLossTestMenuScreens();
        BuildOtdrPreferenceScreens();
        BuildAnalysisMenuScreens();
        BuildScheduleScreens();
        BuildFaultLocatorScreens();
        BuildPonSetupScreens();
        BuildProjectScreens();
        BuildSystemSetupScreens();
        BuildFactorySettingScreens();
        BuildFirmwareUpdateScreens();
        BuildInformationScreens();
        BuildNetworkSetupScreens();
        BuildOperationLockScreens();
        BuildMenuViewSetMembers();
    });
}
