#pragma once
// What start-up hands the menu engine, the widgets, the display framework and
// the timer and file tasks so that they reach the screens: the first-screen
// launchers, the saved file-accessor path, the start-up display of the first
// key release, the timer task's screen questions, the file dialog's cursor,
// the key faces' screen mode and the overlay cursor's services.

#include <cstddef>
#include <cstdint>

// The menu task's launcher: start menu functions 1, 2, 3, 8, 9, 13 and 14 run
// the launch routines of the utility screen's entries 0, 8, 6, 10, 5, 4 and
// 2, function 12 the IP test's. False when there is no such routine.
bool LaunchStartMenuMode(uint16_t startMenuFunction);
// The utility entry of a start menu function; -1 for a function without one.
int32_t ModeLauncherEntryOfStartMenu(uint16_t startMenuFunction);

// The file accessor's saved state in the settings backup: the first file
// accessor's current path (1,024 bytes, terminated).
struct FileAccessorBackupRecord {
    char path[1024];
};
static_assert(sizeof(FileAccessorBackupRecord) == 1024);
FileAccessorBackupRecord& GetFileAccessorBackup();
// Keeps the first file accessor's current path for the next backup.
void StoreFileAccessorBackupPath();
// Once per process (the menu task's first wake): a kept path becomes the
// first file accessor's current path again.
void RestoreFileAccessorBackupPath();

// The first key release's display: Display function 11 with 1 and then -1 on
// the analysis task's container, the OTDR root redrawn with its trace panel,
// the window task woken.
void RunMenuStartUpDisplay();

// The hooks above and the screen questions of the timer task, the file
// dialog cursor, the key faces' screen mode (the Display area's colour
// scheme) and the overlay cursor's services.
void InstallScreenHooks();
