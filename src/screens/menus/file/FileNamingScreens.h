#pragma once
// The file setup, file-name, comment and label screens and the report setup
// of the Report file action: FileSetupDialog (automatic saving, drive,
// folder and naming), the "Save" keys beside the two file-name dialogs, the
// comment and label dialogs with the quick label dialog and its keys, the
// probe's file menu with its file-name dialog and comment keyboard, and
// TraceReportSetupDialog. Built by BuildFileNamingScreens.

#include "screens/menus/framework/ScreenDeclaration.h"
#include "widgets/controls/ControlCluster.h"
#include "widgets/dialogs/DialogView.h"
#include "widgets/input/KeyboardCluster.h"

extern ScreenObject<TDialogView> FileSetupDialog;
extern ScreenObject<TCluster2> FileNameSaveKeys;
extern ScreenObject<TDialogView> FileNameSetupDialog;
extern ScreenObject<TDialogView> FileNameBasicSetupDialog;
extern ScreenObject<TDialogView> CommentSetupDialog;
extern ScreenObject<TDialogView> LabelSetupDialog;
extern ScreenObject<TDialogView> LabelQuickSetupDialog;
extern ScreenObject<TCluster2> LabelDefaultKeys;
extern ScreenObject<TCluster2> ProbeFileKeys;
extern ScreenObject<TDialogView> ProbeFileNameDialog;
extern ScreenObject<TKeyboardCluster> ProbeCommentKeyboard;
extern ScreenObject<TDialogView> TraceReportSetupDialog;
