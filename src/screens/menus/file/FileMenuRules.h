#pragma once
// The callbacks of the file menu's soft keys: the page chosen for each file
// action, the busy twins of the action buttons, the Action and File Type
// lists of each instrument function, the name checks of the rename and
// folder-name keyboards and the file name the overwrite question shows.
// Callbacks are plain functions; they read and send through the gram keys.

#include "widgets/rotary/RadioButton.h"

#include <cstddef>
#include <cstdint>

inline constexpr int32_t kFileMenuPages = 15;
inline constexpr int32_t kFileMenuMaxItems = 13;
// Bytes of the rename buffer (511 characters and the terminator).
inline constexpr size_t kRenameTextSize = 512;

// The page of FileMenuKeys for the action in File function 23; switching to
// File Print (10) from another action first sends File 25 = 1 and File 38 = 0.
int32_t SelectFileMenuPage();
// The page of an action (0 for an action outside 0-14).
int32_t FileMenuPageOfAction(int32_t action);

// 1 (the disabled twin) while a file access or file operation is pending
// (status bits 2 and 54), else 0.
int32_t IsFileBusy();

// Item lists rebuilt for the instrument function (Menu function 21); the
// count of items written (0: no dynamic list, the static one stands).
int32_t BuildFileActionItems(RadioItem* items, int32_t capacity);
int32_t BuildSaveFileTypeItems(RadioItem* items, int32_t capacity);
int32_t BuildLoadFileTypeItems(RadioItem* items, int32_t capacity);
// The save File Type key is enabled in instrument functions 1, 8, 9 and 13.
int32_t IsSaveTypeSelectable();

// The check of the name a file gets: installed from the File area (null:
// every non-empty name passes).
using FileNameCheck = int32_t (*)(const char* name);
void SetFileNameCheck(FileNameCheck check);
// 0 when accepted; else the message sent through Menu function 2 (608 for
// an empty name, 725 for a refused one).
int32_t ValidateNewFileName(const char* text);
// Folder names, comments and label fields: empty is accepted, else the 725 check.
int32_t ValidateNamePart(const char* text);

// The rename buffer; LoadRenameText copies a name in, cut at 511 characters
// (null empties it).
char* GetRenameText();
void LoadRenameText(const char* name);

// What the overwrite question's file name is made of.
struct OverwriteNameInputs {
    int32_t fileState;        // 14: no name is shown
    int32_t instrumentFunction;
    int32_t multiFiberState;  // 3: a picture of the multi-fibre test
    int32_t fibreNumber;
    int32_t tapeLetter;       // 0 none, else 1-8 ("a"-"h")
    int32_t fileType;         // 19 and 20 add the picture's extension
    const char* fiberScopeName;
    const char* fileName;
};
void FormatOverwriteFileName(const OverwriteNameInputs& inputs, char* text, size_t size);

// FileMenuSwitch: 1 the project File menu (function 7 with MultiFiber
// function 13 = 1), 2 the probe's (function 8), else 0.
int32_t SelectFileMenu();
// TopMenuSwitch: 1 for an instrument without OTDR unit (System function 6 = 1).
int32_t SelectTopMenu();
