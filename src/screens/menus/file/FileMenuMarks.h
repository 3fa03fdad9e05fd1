#pragma once
// The select/clear keys of the file menu and the answers of the overwrite
// question that need no view: marks of the listing on view.

#include <cstdint>

class TFileAccessor;

// 1 when at least one entry is marked (caption "Clear All").
int32_t AreFilesMarked(const TFileAccessor& accessor);
// 1 when the listing has files and every one is marked (folders not counted).
int32_t AreAllFilesMarked(const TFileAccessor& accessor);
// No mark: every file is marked; else every mark is cleared.
void ToggleMarkAllFiles(TFileAccessor& accessor);
// All files marked: the marks are cleared; else every file is marked.
void ToggleMarkAllReportFiles(TFileAccessor& accessor);

// The same on the first file screen's listing (the key callbacks).
int32_t AreFilesMarked();
int32_t IsAnyFileMarked();
int32_t AreAllFilesMarked();
void ToggleMarkAllFiles();
void ToggleMarkAllReportFiles();

// "Cancel" of the overwrite question: Notify function 21 = 0.
void CancelOverwrite();
