#pragma once
// The Network area's gram in the UPnP task's container: the UPnP switch
// (function 47). Turning it on resets the service's status word and asks the
// display task for a redraw.

#include "grams/valid/NetworkValidGram.h"

class CNetworkUpnpGram : public CNetworkValidGram {
public:
    using CNetworkValidGram::CNetworkValidGram;

    // Stores the switch; always 0.
    int32_t SetUpnpEnabled(uint16_t value) override;
};

// Registers the gram for the Network area of the UPnP kind.
void RegisterUpnpKindGrams();
