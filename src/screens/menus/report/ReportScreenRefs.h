#pragma once
// The report and print screens the file menu's keys open. Their group
// defines and builds them (BuildReportScreens).

#include "screens/menus/framework/ScreenDeclaration.h"
#include "widgets/controls/ControlCluster.h"
#include "widgets/dialogs/DialogView.h"

extern ScreenObject<TDialogView> ReportSetupDialog;
extern ScreenObject<TDialogView> PrintSetupDialog;
extern ScreenObject<TCluster2> ReportFolderKeys;
extern ScreenObject<TCluster2> ReportImageFileKeys;
