#pragma once
// Callbacks of the file menus beside the action and type lists: the route
// choice of the route-select dialog and its route line, the file-list setup
// predicates and tape number, the project file test and project folder
// callbacks, and the fibre-scope picture menus' capture state. Menu task
// only.

#include <cstddef>
#include <cstdint>

// Route choice (box radio): set selects the route in the route-select
// dialog, get returns the selected one (0 without the dialog).
void SetRouteChoice(uint16_t route);
uint16_t GetRouteChoice();
// The route line: messages 3692 to 3696 for routes 0 to 4, else empty.
int32_t FormatRouteLine(char* buffer);

// The File List line: the first accessor's current path as its mount name;
// from 36 bytes on only its last 34, one fewer when the cut would split a
// two-byte character.
int32_t FormatFileListPathLine(char* buffer);

// "Size", "Date" and "Date Format" of the file-list setup: Menu 48 is 2.
int32_t IsFileListDetailEnabled();
// "Tape No": the low 16 bits of File 31 (int).
uint16_t GetFileListTapeNumber();

// 1 when "<project folder>/<name>.MPJ" exists (an unsafe name: 0).
int32_t ProjectFileExists(const char* name);
// The first file screen lists the current project's measurement folder;
// 1 when it could be formed.
int32_t ListProjectFolder();
// 1 when the project folder exists and holds a file other than "*.MPJ".
int32_t ProjectFolderHoldsMeasurementFiles();
// The project name text box: MultiFiber text 28.
int32_t FormatProjectNameBox(char* buffer);

// The fibre-scope picture menus' capture state (FiberScopeMenuState, kept by
// the capture actions): 0 nothing captured, 1 or 2 captured.
// "Save" buttons: enabled while a picture is captured.
int32_t IsFiberScopeSaveEnabled();
// The box radio: 1 while captured, else 0.
uint16_t GetFiberScopeCaptured();
// "Judge" and "Result": always enabled.
int32_t IsFiberScopeJudgeEnabled();
