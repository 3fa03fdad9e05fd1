#pragma once
// The actions behind the file menu's keys: save, load, delete, copy, print
// and format, the overwrite question's answer and file name, the rename
// commit, the copy destination, the load file type, the opening of the file
// screen and the return to the top menu. They post File, Print, Menu and
// Notify requests and move the two file screens; the file operations run in
// the file task. Menu task only.

#include <cstddef>
#include <cstdint>

// Save of pages 0 and 13: a PDF (type 18) opens the picture selection when
// the report asks for a fibre picture (File function 63), else runs File
// function 62; types 6, 7, 8, 19 and 20 first stash the open menu clusters;
// then File function 0 runs.
void SaveCurrentFile();
// Save of the report page: the PDF branch alone.
void SaveReportFile();
// The tool bar's report of the screen puts the File operation (File 23) aside
// before it sets 13; the end of the saved file sets it back.
void PutAsideFileOperationForReport();
// Runs File function 4.
void LoadSelectedFile();

// Nothing marked with the cursor on a folder (files), or the cursor not on a
// folder (folder): error 608 in the current language; otherwise the
// confirmation alert whose "OK" runs the operation (File 14 delete files,
// 15 delete folder, 10 copy files, 12 copy folder, 20 format).
void DeleteSelectedFiles();
void DeleteSelectedFolder();
void CopySelectedFiles();
void CopySelectedFolder();
void ConfirmFormatMedia();
// The File function the confirmation alert runs on "OK" (-1: none open).
int32_t GetPendingFileConfirmation();
// The confirmation alert's answer: 0 runs the pending operation.
void AnswerFileConfirmation(uint16_t answer);

// Print of pages 9 and 10: colour scheme 3 for a colour print (Print
// function 11 = 1), else 0; the destination listing's folder becomes the
// print folder; the open clusters are stashed; after 100 ms Print function 2
// (page 9) or 3 (page 10) runs.
void PrintFromFileMenu();
void PrintSelectedFiles();
// The folder the last print took (the second listing returns to it).
const char* GetPrintFolder();

// "OK" of the overwrite question: the cluster on top is kept, the top view
// closed, the pending save continued (File 67 = 1 for a file report, FiberScope
// 12 = 0 for probe and project pictures, else File 42 = 1), the cluster
// reopened.
void ConfirmOverwrite();

// The overwrite question's file name: instrument function (Menu 21) and the
// project state (MultiFiber 13) are read here; names, fibre and tape letter
// come from the source the File side installs (null: empty names).
struct OverwriteNameSource {
    int32_t (*fileState)();
    void (*fileName)(char* text, size_t size);
    void (*fiberScopeName)(char* text, size_t size);
    int32_t (*fibreNumber)();
    int32_t (*tapeLetter)();
};
void SetOverwriteNameSource(const OverwriteNameSource* source);
void GetOverwriteFileName(char* text, size_t size);

// The rename keyboard's commit: a refused name (608, 725) keeps the keyboard
// open (0); an accepted one goes to the rename buffer (cut at 511
// characters) and to File function 17 (1).
int32_t CommitRename(const char* text);
// The folder-name keyboard's commit: the 725 check, then File function 18.
int32_t CommitFolderName(const char* text);

// The copy destination keys' page: 0 after the files' "Dest. Folder", 1
// after the folder's.
uint8_t GetCopyDestinationMode();
// "Dest. Folder" of the copy pages (mode 0 and 1): the destination drive
// (File 38) moves off the source drive (to 0, or 2 when both were 0), the
// second listing shows the destination and its cursor goes to entry 0.
void PrepareFileCopyDestination();
void PrepareFolderCopyDestination();
// "Dest. Folder" of the save screens: the destination drive (File 38) is
// followed without the same-drive rule, the second listing shows every file
// ("NoSelect") and its cursor goes to entry 0.
void SelectSaveDestination();
// 1 after a copy screen's "Dest. Folder", 0 after a save screen's.
uint8_t IsDestinationSelected();
// Enable callback of the folder's "Dest. Folder": the second listing back on
// its folder; 1.
int32_t RefreshDestinationFolder();

// The load File Type list: File function 25; in instrument function 13 with
// the load action, type 21 also sends Acquisition 96 = 1 and type 1 = 0.
uint16_t GetLoadFileType();
void SetLoadFileType(uint16_t type);
// Enabled in instrument functions 1 and 13.
int32_t IsLoadTypeSelectable();

// Run first by every entry key of the file screens: the remembered display
// value becomes -1, File 25 from 14 to 4, outside instrument function 7 a
// project action falls back (11 -> 0, 12 -> 1), the first listing follows
// the drive of File 37 (listed again when it still lies on that drive's
// root) and, the first time only, the first file dialog's cursor goes to 0.
void PrepareFileScreen();
// The display value a trace save started from (-1 after a preparation).
int16_t GetRememberedDisplayValue();
// 1 once the first file screen has been prepared.
uint8_t IsFileScreenListed();

// The file menu key: clears the pending entry index, prepares and opens the
// file dialog (the key then opens the menu the file-menu switch picks); 0.
int32_t OpenFileScreen();

// Trace save from a trace screen: prepare, remember the display value, File
// 23 = 0 and 25 = 1, after 40 ms File 0 runs.
void SaveTraceFromScreen(int16_t displayValue);
// Trace save of file-screen kind 13: prepare, remember the display value,
// File 23 = 13, after 40 ms the save dispatch (SaveCurrentFile).
void SaveMultiTraceFromScreen(int16_t displayValue);
// The keys of the "Log Result\nFile Save" cluster: prepare, File 25 = 14,
// the cluster opens; the second key first sends PowerMeter 36 = 0; the
// third prepares, sends File 25 = 14 and, after 100 ms, PowerMeter 36 = 1.
void OpenLogResultSave();
void ReopenLogResultSave();
void StartLogResultSave();
// Fibre-scope files: prepare, FiberScope 1 = 1, Menu 21 = 8, the
// fibre-scope cluster opens.
void OpenFiberScopeFiles();
// A file screen waits behind a marker screen (set by the key that asked for
// it there).
void SetPendingFileScreen(uint8_t pending);
// Leaving a marker screen for the file screen: Menu 37 = 0; with a file
// screen waiting, File 25 is sent again with its own value, the screen is
// prepared and the wait cleared.
void LeaveMarkerScreenForFiles();
// The save screen's listing: the first listing's marks cleared, prepare,
// File 25 = 16.
void ListSaveScreen();
// The file screen's project files: File 23 = 1, 25 = 4, prepare.
void ListProjectFiles();
// "File Name Setup" items: File 31 (int) = the item value.
void SetFileNameItem(uint16_t value);
// "Screen Image Save" keys: File 1 = the kind of the screen (4, 3 or 1).
void SaveScreenImage(uint16_t kind);
// "Execute" of the save screen: File 0 = 0.
void ExecuteSave();

int32_t GetPendingEntryIndex();
void ResetPendingEntryIndex();

// The top-menu key: in instrument function 1 Menu functions 5 and 120 run
// first; then Menu function 9 = 1.
void ReturnToTopMenu(uint16_t argument);
