#pragma once
// The result word of the PC shell's report jobs: the shell clears it before a
// job and waits until it turns non-zero (an error code); the report composer
// stores its own result there after each report.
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
