#pragma once
// What the report and print screens do around the file dialogs: the
// destination folder and picture selections, the opening of the report and
// print menus, and the key hook that opens the report settings.

#include <cstdint>

class TView;

// Puts the first file dialog on the trace list's folder when the destination
// drive (File function 38) exists and holds it; otherwise File function 38
// becomes the trace drive (File function 37). Then the filter "NoSelect" and
// the cursor on entry 0.
void PrepareReportImageDialog();
// PrepareReportImageDialog, then the filter "PDF" and the cursor on entry 0.
void PrepareReportFolderSelection();
// "Save" of the destination folder keys: File function 66 with 0 (the
// report run starts).
void SaveReportFolder();
// Picture selection: PrepareReportImageDialog, the filter "BMP", picture
// type 6, the cursor on entry 0; then the picture keys open.
void OpenReportImageSelection(TView* imageKeys);
// "File Type" of the picture keys: 6 lists "BMP", any other type "JPG".
void ChangeReportImageFileType(int32_t type);

// The report (action 14) and print (action 10) menus: File function 23 gets
// the action; with an instrument function (Menu 21) other than 0 the own
// cluster opens, else the file-operation menu.
void OpenFileReportMenu(TView* reportKeys, TView* fileMenu);
void OpenFilePrintMenu(TView* printKeys, TView* fileMenu);

// Key 26 while the second file dialog is open, the first is not and the
// file action is 14: opens the report settings and turns the key into 13.
// 1 when the key was taken.
int32_t HandleReportSetupKey(uint16_t* code, TView* reportSetup);

// The shell's report bridge: opens the report keys unless they are open
// (closing down to the stop mark first); 1 when they were opened.
int32_t EnsureFileReportKeysOpen(TView* reportKeys);
