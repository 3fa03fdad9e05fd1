#pragma once
// The Notify area in the menu task's container. The menu side learns the end
// of a file operation here: a finished one (notification 20) and a failed one
// (25, the shared Valid body) each end the pending file operation.

#include "grams/sync/NotifyValidGram.h"

#include <cstdint>

class CNotifyMenuGram : public CNotifyValidGram {
public:
    using CNotifyValidGram::CNotifyValidGram;

    // A file operation finished: status bit 54 cleared. 0.
    int32_t OnNotification20() override;
};

// Registers the Notify gram of the menu kind.
void RegisterNotifyMenuGram();
