#pragma once
// The Notify area (7) as every kind shares it: the work that follows a
// finished step in the container that runs the notification. For now it
// holds the end of a failed file operation (notification 25).

#include "params/areas/NotifyBaseGram.h"

#include <cstdint>

class CNotifyValidGram : public CNotifyBaseGram {
public:
    using CNotifyBaseGram::CNotifyBaseGram;

    // A file operation ended with the message id `value`: unless the base
    // refuses or the value is 7, the schedule measurement goes off while the
    // menu function is 14; then the file operation is no longer pending
    // (status bit 54 cleared), so a waiting report run ends. 0.
    int32_t OnNotification25(int32_t value) override;
};

// Registers the Valid gram of the Notify area.
void RegisterNotifyValidGram();
