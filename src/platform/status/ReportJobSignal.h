#pragma once
// Wakes the threads that follow a report job. The words of a job (the
// File-area result, the composer's counters, status bit 54) are written by
// the file task while the shell's threads wait for them to change; each
// writer signals here after its store, and a waiter re-checks its condition
// on every signal and at a short interval, never spinning.

#include <chrono>
#include <cstdint>
#include <functional>

namespace lumidoc::status {

// Wakes every waiter.
void SignalReportJobChange();
// Waits until `done` answers true (checked at once, after every signal and
// every `slice`); false when `timeout` ran out first.
bool WaitForReportJob(const std::function<bool()>& done, std::chrono::milliseconds timeout,
                      std::chrono::milliseconds slice = std::chrono::milliseconds(100));
// How many file operations have ended (status bit 54 cleared after being set).
uint32_t GetFileOperationEndCount();
// Counts one ended file operation and wakes the waiters.
void NoteFileOperationEnd();

} // namespace lumidoc::status
