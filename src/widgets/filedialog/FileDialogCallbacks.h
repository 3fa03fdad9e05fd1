#pragma once
// The callbacks of the two file dialogs (A: the file manager, the first file
// screen; B: the destination chooser, the second): sorting, mark tests, the
// shared input and selection buffers, the copy/move choice, the confirmation
// alert's receivers and their answers. The file operations themselves are
// left to hooks that stay empty here: an answer only records the operation
// in the accessor's pending word. Menu task only; no locks.

#include <cstddef>
#include <cstdint>

class TAlertView;
class TFileAccessor;
class TReceiveAlert;

inline constexpr size_t kFileCallbackBufferBytes = 768;

// Remembers key and order and sorts the accessor's listing by them.
void SelectFileAccessorLocation(int32_t key, int32_t order, TFileAccessor* accessor);
int32_t GetRememberedSortKey();
int32_t GetRememberedSortOrder();

// Marked entries of accessor A or B: more than 0, more than 1.
int32_t FileDialogAHasMarks();
int32_t FileDialogAHasSeveralMarks();
int32_t FileDialogBHasMarks();
int32_t FileDialogBHasSeveralMarks();

// Get callbacks of text boxes: the shared buffer into the caller's buffer.
void CopyFileInputBuffer(char* buffer, size_t size);
void CopyFileSelectionBuffer(char* buffer, size_t size);
void ClearFileInputBuffer();
// Set callbacks: the text into the input buffer, then the hook.
void SetInputAndNotify(const char* text);
void SetInputAndNotifyPath(const char* text);
// Set callbacks: the text into the selection buffer, then the dialog's
// select hook with its first marked index.
void SetFileDialogASelection(const char* text);
void SetFileDialogBSelection(const char* text);
// Get callbacks: the dialog's selected entry name into the selection buffer.
void TakeFileDialogASelection(char* buffer, size_t size);
void TakeFileDialogBSelection(char* buffer, size_t size);

// The copy and move choices: the flag (0 copy, 1 move), then accessor B
// opens accessor A's current directory.
void ChooseFileCopy();
void ChooseFileMove();
uint8_t GetFileCopyMoveFlag();

// The view switch of each dialog (the two-state icon button, values 0 and
// 1): set turns the dialog's thumbnail mode on for 1 and off otherwise; get
// reads 1 while it is on.
void SetFileDialogAViewSwitch(uint16_t value);
uint16_t GetFileDialogAViewSwitch();
void SetFileDialogBViewSwitch(uint16_t value);
uint16_t GetFileDialogBViewSwitch();

// The confirmation alert ("Confirm to execute"), built with the static
// screens and installed here; the action buttons open it.
void SetFileConfirmationAlert(TAlertView* alert);
void ConfirmDeleteInDialogA();
void ConfirmDeleteInDialogB();
void ConfirmCopyExec();
void ConfirmMoveExec();

// The twelve receivers (0 to 11) of the confirmation alert; null outside.
inline constexpr int32_t kFileConfirmReceiverCount = 12;
TReceiveAlert* GetFileConfirmReceiver(int32_t index);
// The answer callback (1 to 11) of a receiver index.
int32_t GetFileConfirmAnswerNumber(int32_t receiver);
// The answer of the file dialogs' descriptor: on OK, accessor A's word 4 with
// its current directory.
void AnswerDeleteCurrentDirectory(uint16_t answer);

// Shared buffers, for the views that show them and for tests.
const char* GetFileInputBuffer();
const char* GetFileSelectionBuffer();

// The file-operation hooks: empty.
void FileDialogSelectHook(int32_t index, const char* name);
void SecondFileDialogSelectHook(int32_t index, const char* name);
void FileDialogPathHook(const char* path);
void FileOperationHook(const char* path);
