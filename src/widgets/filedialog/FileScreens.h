#pragma once
// The two static file screens around the file dialogs: the file manager
// (first) and the destination chooser of copies and moves (second). Each
// screen has its own accessor set, its choices of sort order, filter and
// drive, and a permission callback that refuses operations on a medium that
// is gone. Built once by an explicit, ordered start-up call and never
// destroyed (task threads may still use them at exit).

#include "widgets/filedialog/FileDialog.h"

#include <cstddef>
#include <cstdint>

namespace lumidoc::os {
struct BrokenDownTime;
}

inline constexpr int32_t kFileScreenCount = 2;
inline constexpr int32_t kFileSortChoiceCount = 6;

// What each screen remembers of its selectors.
struct FileScreenChoices {
    char sort[kFileDialogTextSize];
    char filter[kFileDialogTextSize];
    char drive[kFileDialogTextSize];
};

// The sort choices: name, size and date, each ascending (image 10002) and
// descending (image 10003).
const char* const* GetFileSortChoices();

// Builds both screens (their descriptors, rows and dialogs) over the two
// accessor sets; later calls do nothing.
void BuildFileScreens();
// The screen's dialog (0 first, 1 second), null before BuildFileScreens.
TFileDialog* GetFileScreenDialog(int32_t screen);
FileScreenChoices& GetFileScreenChoices(int32_t screen);
// Installs the screen's operation row (its controls are declared with the
// menu screens); the dialog reads the row at every use.
void SetFileScreenRow(int32_t screen, const FileDialogRow& row);
const FileDialogRow& GetFileScreenRow(int32_t screen);

// Start-up of the file dialogs: builds the screens, hands the accessors their
// permission callbacks and the date formatter, fills the drive and filter
// tables, sets each dialog's options and sorts both by date, descending.
void InitFileDialogs();

// The permission rule: operations 0 and 13 always; else allowed while the
// accessor's path lies outside the root of the drive that File function
// `driveFunction` selects, or that root exists; otherwise message 646 is
// sent (Menu function 2) and the operation refused (0).
int32_t CheckFileScreenPermission(TFileAccessor& accessor, int32_t driveFunction, int32_t operation);

// Selector callbacks. The set callbacks do nothing for an unchanged text.
void SetFileSortChoice(FileScreenChoices& choices, TFileAccessor& accessor, const char* text);
void ChangeFileDialogFilter(FileScreenChoices& choices, TFileAccessor& accessor, const char* name);
void SetFileDriveChoice(FileScreenChoices& choices, TFileAccessor& accessor, const char* text);

// The listing's date text by the Menu area's date format (function 51).
void FormatFileDialogDate(char* text, size_t size, const lumidoc::os::BrokenDownTime& time);
// The first screen's column weights for a date format (0-4).
void ApplyFileDialogDateWeights(FileDialogDescriptor& descriptor, int32_t format);
