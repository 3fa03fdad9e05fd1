#pragma once
// The kind of acquisition run in progress: the acquisition-kind grams set it
// to the kind they start (1, 2, 3, 4, 8 or 9), and the run's reset, the
// acquisition task and the acquisition states clear it to 0 (none). The
// timer task ticks the acquisition task while it is non-zero.

#include <atomic>
#include <cstdint>

extern std::atomic<int32_t> AcquisitionRunKind;
