#pragma once
// The one entry point of the screen declarations: builds every declared
// screen, group by group in a fixed order, and registers the views the menu
// kind reaches by role. Start-up calls it once, after the gram containers and
// before the user-interface frame initialises the menu manager; later calls
// do nothing. Each screen group adds its build function here.

// Every group, in order.
void BuildScreenDeclarations();

// The groups, in the order BuildScreenDeclarations runs them.
void BuildFileMenuScreens();
void BuildFileScreenRows();
void BuildReportScreens();
void BuildFileNamingScreens();
void BuildFiberProbeScreens();
void BuildTopMenuScreens();
void BuildMeasurementMenuScreens();
void BuildDetailSetupScreens();
void BuildOtdrMenuScreens();
void BuildAdjustmentScreens();
void BuildPowerMeterScreens();
void BuildLossTestMenuScreens();
void BuildOtdrPreferenceScreens();
void BuildAnalysisMenuScreens();
void BuildScheduleScreens();
void BuildFaultLocatorScreens();
void BuildPonSetupScreens();
void BuildProjectScreens();
void BuildSystemSetupScreens();
void BuildFactorySettingScreens();
void BuildFirmwareUpdateScreens();
void BuildInformationScreens();
void BuildNetworkSetupScreens();
void BuildOperationLockScreens();
// Last: the menu engine's view sets and roles over the built groups.
void BuildMenuViewSetMembers();
