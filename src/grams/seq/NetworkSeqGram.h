#pragma once
// The Network area (4) in the sequence container: the UPnP switch and the IP
// (ping) test start the network sequence. The LAN and login settings only
// store their values here (the system manager was told by the
// synchronisation container), so the gram sequence runs for them.

#include "grams/seq/SeqKindGram.h"
#include "grams/valid/NetworkValidGram.h"

#include <cstdint>

class CNetworkSeqGram : public CSeqKindGram<CNetworkValidGram> {
public:
    using CSeqKindGram::CSeqKindGram;

    // 46: no area step; the network sequence. 0.
    int32_t RunPing(uint16_t value) override;
    // 47: the plain store, then the network sequence; 0 whatever the store
    // answered.
    int32_t SetUpnpEnabled(uint16_t value) override;
};
