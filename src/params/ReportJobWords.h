#pragma once
// The words of a PC report job beside FileAreaResult: the shell sets the
// job marks before the make-reports request (JobStartFlag 1 for a job's first
// run, JobEndFlag 1 for its last) and clears ReportCount; the composer counts
// each finished report file in ReportCount while the shell's thread reads it.
// JobCancelFlag 1 asks the file task to end its run after the report in
// progress (the shell sets it while a job runs and clears it at the job's end).

#include <atomic>
#include <cstdint>

extern std::atomic<uint8_t> JobStartFlag;
extern std::atomic<uint8_t> JobEndFlag;
extern std::atomic<uint32_t> ReportCount;
extern std::atomic<uint8_t> JobCancelFlag;
