#pragma once
// The file menu's screens: FileMenuKeys (one page of keys per file action),
// the keys they share (some also serve the report and print screens), the
// copy destination keys, the rename and folder-name keyboards, the overwrite
// question, the two empty "File" menus, the file-menu and top-menu switchers
// and keys, and the confirmation alert of delete, copy and format.

#include "screens/menus/framework/ScreenDeclaration.h"
#include "widgets/controls/Button.h"
#include "widgets/controls/ControlCluster.h"
#include "widgets/dialogs/AlertView.h"
#include "widgets/dialogs/DialogView.h"
#include "widgets/input/KeyboardCluster.h"
#include "menus/engine/OtdrMenuEventKey.h"
#include "menus/engine/MenuUserActionKey.h"
#include "widgets/controls/PopUp.h"
#include "widgets/rotary/TouchPoppedRotaryRB.h"
#include "widgets/controls/Switcher.h"
#include "widgets/controls/TextBox.h"

// Clusters, dialogs and alerts.
extern ScreenObject<TCluster2> FileMenuKeys;
extern ScreenObject<TCluster2> CopyDestinationKeys;
extern ScreenObject<TKeyboardCluster> FileRenameKeyboard;
extern ScreenObject<TKeyboardCluster> FolderNameKeyboard;
extern ScreenObject<TDialogView> FileOverwriteConfirmDialog;
extern ScreenObject<TCluster2> FileWaitKeys;
extern ScreenObject<TCluster2> FileIdleKeys;
extern ScreenObject<TAlertView> FileConfirmAlert;
extern ScreenObject<TReceiveAlert> FileConfirmReceiver;
// The switchers the two menu keys open, and the keys.
extern ScreenObject<TSwitcher> FileMenuSwitch;
extern ScreenObject<TSwitcher> TopMenuSwitch;
extern ScreenObject<TOtdrMenuEventKey> FileMenuKey;
extern ScreenObject<TMenuUserActionKey> TopMenuKey;

// Keys shared by several pages (and by the report and print menus).
extern ScreenObject<TPopUp> FileActionKey;         // "Action" on File function 23
extern ScreenObject<TPopUp> FileDriveKey;          // "Drive" on File function 37, key 3
extern ScreenObject<TPopUp> FileReportTypeKey;     // "File Type": "*.SOR" 1, "*.FGM" 21, key 2
extern ScreenObject<TSwitcher> FileReportSetupSwitch; // key 4: "Setup" / Select-Clear All / ReportFolderKeys
extern ScreenObject<TActionButton> FileSelectReportKey; // Select/Clear All of the report files
extern ScreenObject<TActionPopUp> FileReportSaveKey;  // "Save": folder selection, ReportFolderKeys
extern ScreenObject<TPopUp> FilePrintSetupKey;     // "Print Setup" -> PrintSetupDialog, key 2
extern ScreenObject<TSwitcher> FilePrintFilesSwitch;  // "Print" of the selected files (busy twins), key 5

// The popped lists behind the keys (their descriptors are written when the
// lists are rebuilt).
extern ScreenObject<TTouchPoppedRotaryRB> FileActionList;
extern ScreenObject<TTouchPoppedRotaryRB> FileDriveList;

// The file dialogs and accessors as the menu kind reaches them.
void InstallFileMenuListings();
