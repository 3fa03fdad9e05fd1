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
// How many report runs the file task has served, with or without an error.
// Status bit 54 is no end mark for a job: a run's end notice clears it once
// in the synchronisation task and again, later, in the menu task, so the
// second clear can fall into the next job's run.
uint32_t GetReportRunsServed();
// Counts one served report run and wakes the waiters.
void NoteReportRunServed();

} // namespace lumidoc::status
