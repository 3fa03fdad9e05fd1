#pragma once
// Direct reads of the synchronisation task's settings for executors and
// value types: a get dispatched at once through the instrument services,
// without the execution gate and without changing anything.

#include <cstdint>

// The 32-bit value of the function (at the index), or fallback while no
// instrument services are installed.
int32_t ReadSyncInt32(int32_t area, uint32_t function, uint32_t index, int32_t fallback);
