#pragma once
// The display kind's Network gram: starting the IP test prepares the IP test
// screen (destination address, counters) and the status bar; stopping it
// puts the status bar back. The other Network settings touch no screen.

#include "grams/display/DisplayKindGram.h"
#include "grams/valid/NetworkValidGram.h"

#include <cstddef>
#include <cstdint>

// The IP test's destination address text ("%d.%d.%d.%d").
inline constexpr size_t kIpTestAddressTextSize = 40;

// The four octets of the container's IP test destination (Network function
// 106, index 0 first) as "%d.%d.%d.%d"; empty without a Network gram.
void FormatIpTestAddress(const CGram* container, char (&text)[kIpTestAddressTextSize]);

class CNetworkDisplayGram : public CDisplayKindGram<CNetworkValidGram> {
public:
    explicit CNetworkDisplayGram(CGram* owner) : CDisplayKindGram<CNetworkValidGram>(owner) {}

    // 46: 1 starts the IP test, any other value stops it.
    int32_t RunPing(uint16_t value) override;
};
