#pragma once
// The report and print screens: the report and print file-menu clusters, the
// report settings dialog with its format sub-dialog, the destination-folder
// keys, the print settings dialog, and the missing-picture question with the
// keys that pick a picture. Built by BuildReportScreens.

#include "screens/menus/framework/ScreenDeclaration.h"
#include "screens/menus/report/ReportScreenRefs.h"
#include "widgets/controls/ControlCluster.h"
#include "widgets/dialogs/DialogView.h"

extern ScreenObject<TCluster2> FileReportKeys;
extern ScreenObject<TCluster2> FilePrintKeys;
extern ScreenObject<TDialogView> ReportFormatDialog;
extern ScreenObject<TDialogView> ReportImageConfirmDialog;
