#pragma once
// The Network area (4) on the master copy: every value the Valid gram
// accepts is read back as stored (not as the system manager's getters show
// it) and handed to the system manager, which keeps it in CONFIG.
// The host's own network configuration is never touched.

#include "grams/system/SyncSystemManager.h"
#include "grams/valid/NetworkValidGram.h"

#include <cstdint>

class CNetworkSyncGram : public CNetworkValidGram {
public:
    using CNetworkValidGram::CNetworkValidGram;

    // Values 0 and 1 reach the system manager; others are only stored.
    int32_t SetNetworkState(uint16_t value) override;
    int32_t SetDhcp(uint16_t value) override;
    int32_t SetControlUserName(const char* text) override;
    int32_t SetControlPassword(const char* text) override;
    int32_t SetControlTimeout(int32_t value) override;
    int32_t SetFunction22(uint16_t value) override;
    int32_t SetUpnpEnabled(uint16_t value) override;
    // The four stored octets, the new one in its place, as one address; an
    // address with a stored octet above 255 is not passed on.
    int32_t SetIpAddressOctet(uint16_t index, uint16_t value) override;
    int32_t SetNetMaskOctet(uint16_t index, uint16_t value) override;
    int32_t SetGatewayOctet(uint16_t index, uint16_t value) override;

private:
    int32_t PushAddress(int32_t stored, SyncNetworkAddress which);
    // The stored octet, not the manager's that the Valid getter reads.
    uint16_t StoredOctet(SyncNetworkAddress which, uint16_t index);
};

// Registers the Sync gram of the Network area.
void RegisterNetworkSyncGram();
