#pragma once
// The result word of the PC shell's report jobs: the shell clears it before a
// job and reads it when the job's run has ended; the report composer stores
// its own result there after each report.
//
// Only the results that a report job waits for may be stored here: the report
// runs (File 62 and 66 to 69) dispatched on the file task's container
// (CGramOfFile, see CFileBaseGram::Dispatch) and the refusals of a run by the
// synchronisation kind's start check, which keep the run from ever reaching
// the file task. Any other File request must leave the word alone, or an
// unrelated request (a late report setting of the same job) could erase a
// report error or plant a false one.

#include <atomic>
#include <cstdint>

extern std::atomic<int32_t> FileAreaResult;

// The report runs that have ended, refused ones included. A shell job reads
// it before it posts its run and waits until it moves: the end it then sees
// is its own run's, however late the instrument tells the end of the file
// operation (status bit 54) of an earlier one.
extern std::atomic<uint32_t> ReportRunEnds;

// The end of a report run with its result: a failure already in the result
// word (the composer's, stored while the run went on) stays, as the run's
// first failure; then the run is counted and the waiters are woken.
void RecordReportRunEnd(int32_t result);
