#pragma once
// The process-wide stop-averaging byte: the synchronisation side sets it to
// stop an averaging run early, the measurement starts clear it, and the
// averaging step skips its work while it reads 1.

#include <atomic>
#include <cstdint>

extern std::atomic<uint8_t> AveragingStopRequested;
