#pragma once
// "CommToSyncEvent": the one group through which the synchronisation task
// tells the execution gate that the remote set it posted has been processed
// (bit 0x1). Made by name on first use by whichever side comes first.

#include <cstdint>

inline constexpr uint32_t kCommToSyncFinished = 0x1;

int32_t GetCommToSyncEventId();
