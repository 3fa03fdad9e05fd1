/*
 * Defines the job words, starting as one uncancelled single-run job.
 */
#include "params/ReportJobWords.h"

std::atomic<uint8_t> JobStartFlag{1};
std::atomic<uint8_t> JobEndFlag{1};
std::atomic<uint32_t> ReportCount{0};
std::atomic<uint8_t> JobCancelFlag{0};
