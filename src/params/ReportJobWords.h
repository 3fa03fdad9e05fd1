#pragma once
// The words of a PC report job beside FileAreaResult: the shell sets the
// job marks before the make-reports request (JobStartFlag 1 for a job's first
// run, JobEndFlag 1 for its last) and clears ReportCount; the composer counts
// each finished report file in ReportCount while the shell's thread reads it.

#include <atomic>
#include <cstdint>

extern std::atomic<uint8_t> JobStartFlag;
extern std::atomic<uint8_t> JobEndFlag;
extern std::atomic<uint32_t> ReportCount;
