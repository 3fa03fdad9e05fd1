#pragma once
// The firmware upgrade's display state and the callbacks of the "Confirm the
// upgrade" dialog. The file task reports the upgrade through the update
// progress view's notices (menus/engine/UpdateProgressView.h), which store
// the file name and the done and total counts here, while the menu and
// display tasks draw them: the counts and the started flag are atomics, the name is copied
// in and out whole under a small lock. Every progress report asks the
// display task to redraw the menus.

#include <cstddef>
#include <cstdint>

// The longest upgrade file name kept (the 32-byte field less its end).
inline constexpr size_t kUpgradeNameLimit = 31;

// ---- Menu task ----
// "Execute" of the system menu: the done count and the started flag cleared,
// the dialog opened.
void OpenUpgradeConfirm();
// "Execute" of the dialog: the counts and name as BeginFirmwareUpgrade
// leaves them, then File function 53 = 1. The started flag waits for the
// file task's first progress.
void ExecuteUpgrade();
// Page selector of the dialog: 1 once the upgrade has started, else 0.
uint8_t IsUpgradeRunning();
// "  %3d %%   " and ten places, the k-th ">" while k x 10 is below the
// percentage, else "-". The percentage is done x 100 / total, held to 0 to
// 100; a total of 0 or less counts as 0 %.
int32_t FormatUpgradeProgress(char* buffer);
// "FW Ver." (at most 10 bytes), " : " and the upgrade file name.
int32_t FormatUpgradeVersion(char* buffer);

// ---- File task ----
// The start of an upgrade: done 1, total 100, the name emptied.
void BeginFirmwareUpgrade();
// Copies at most kUpgradeNameLimit characters; null empties the name.
void OnUpgradeFileName(const char* name);
// Stores both counts, sets the started flag and asks for a menu redraw.
void OnUpgradeProgress(int32_t done, int32_t total);

// The stored name, terminated, at most size - 1 bytes.
void CopyUpgradeFileName(char* buffer, size_t size);
