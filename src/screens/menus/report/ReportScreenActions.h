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
// The PDF folder of the report run, chosen in the second file dialog: it is
// put on the first dialog's folder (the traces) as PrepareReportImageDialog
// puts the first, then the filter "PDF" and the cursor on entry 0. The first
// dialog keeps its folder and marks.
void PrepareReportFolderSelection();
// "Save" of the destination folder keys: File function 66 with 0 (the
// report run starts).
void SaveReportFolder();
// Picture selection: PrepareReportImageDialog, the filter "BMP", picture
// type 6, the cursor on entry 0; then ReportImageFileKeys open.
void OpenReportImageSelection();
// "Save" of ReportImageFileKeys: File function 68 = 1, the picture keys
// close, and so does the picture question when the active view holds it.
void OutputReportWithImage();
// "File Type" of the picture keys: 6 lists "BMP", any other type "JPG".
void ChangeReportImageFileType(int32_t type);

// "Yes" of "Print Setup": the active view closes, File function 69 = 1 is
// sent and the view opens again (it shows the applied setup).
void ConfirmPrintSetup();

// The report (action 14) and print (action 10) menus: File function 23 gets
// the action, the file screen is prepared (PrepareFileScreen); with an
// instrument function (Menu 21) other than 0 the common file-operation menu
// opens, else FileReportKeys / FilePrintKeys.
void OpenFileReportMenu();
void OpenFilePrintMenu();

// Key 26 while the first file dialog (the traces) is open, the second is not
// and the file action is 14: opens ReportSetupDialog and turns the key into 13.
// 1 when the key was taken.
int32_t HandleReportSetupKey(uint16_t* code);

// The shell's report bridge: opens FileReportKeys unless they are open
// (closing down to the stop mark first, under the menu lock); 1 when they
// were opened.
int32_t EnsureFileReportKeysOpen();
