/*
 * Passes network settings on to the system manager after the Valid gram has dealt with them. Each
 * setter first runs its Valid version, then gives the result and a push step to
 * PushAcceptedToManager. The push steps read the value back from the gram instead of using the
 * argument, so the manager receives what was stored. Address octets take a longer path through
 * PushAddress, which gathers all four before the manager is called.
 */
#include "grams/sync/NetworkSyncGram.h"

#include "grams/system/SyncSystemManager.h"
#include "params/GramKindRegistry.h"

#include <cstring>

namespace {

// Room for the longest Network text field and its terminator.
constexpr size_t kNetworkSyncTextSize = 64;

} // namespace

void RegisterNetworkSyncGram()
{
    RegisterGramKind(kAreaNetwork, GramKind::Sync, &MakeGram<CNetworkSyncGram>);
}

int32_t CNetworkSyncGram::SetNetworkState(uint16_t value)
{
    // The Valid setter runs before the range test, so a value such as 2 still goes through it and
    // its result is returned.
    const int32_t stored = CNetworkValidGram::SetNetworkState(value);
    if (value > 1) {
        return stored;
    }
    return PushAcceptedToManager(stored,
                                 [this](ISyncSystemManager& m) { m.SetNetworkState(CNetworkBaseGram::GetNetworkState() == 1); });
}

int32_t CNetworkSyncGram::SetDhcp(uint16_t value)
{
    // The argument is evaluated before the call, so the store is done when the push step reads it.
    // The qualified getter avoids the override in the Valid gram, which would show the manager's
    // value.
    return PushAcceptedToManager(CNetworkValidGram::SetDhcp(value),
                                 [this](ISyncSystemManager& m) { m.SetDhcp(CNetworkBaseGram::GetDhcp() != 0); });
}

int32_t CNetworkSyncGram::SetControlUserName(const char* text)
{
    return PushAcceptedToManager(CNetworkValidGram::SetControlUserName(text), [this](ISyncSystemManager& m) {
        char stored[kNetworkSyncTextSize] = {};
        CNetworkBaseGram::GetControlUserName(stored, sizeof stored);
        m.SetControlUserName(stored);
    });
}

int32_t CNetworkSyncGram::SetControlPassword(const char* text)
{
    return PushAcceptedToManager(CNetworkValidGram::SetControlPassword(text), [this](ISyncSystemManager& m) {
        char stored[kNetworkSyncTextSize] = {};
        CNetworkBaseGram::GetControlPassword(stored, sizeof stored);
        m.SetControlPassword(stored);
        std::memset(stored, 0, sizeof stored);
    });
}

int32_t CNetworkSyncGram::SetControlTimeout(int32_t value)
{
    return PushAcceptedToManager(CNetworkValidGram::SetControlTimeout(value), [this](ISyncSystemManager& m) {
        m.SetControlTimeout(CNetworkBaseGram::GetControlTimeout());
    });
}

int32_t CNetworkSyncGram::SetFunction22(uint16_t value)
{
    return PushAcceptedToManager(CNetworkValidGram::SetFunction22(value),
                                 [this](ISyncSystemManager& m) { m.SetNetworkFunction22(GetFunction22() != 0); });
}

int32_t CNetworkSyncGram::SetUpnpEnabled(uint16_t value)
{
    return PushAcceptedToManager(CNetworkValidGram::SetUpnpEnabled(value), [this](ISyncSystemManager& m) {
        m.SetUpnpEnabled(CNetworkBaseGram::GetUpnpEnabled() != 0, false);
    });
}

// Runs after every single octet. Setting a new address octet by octet therefore hands over
// intermediate addresses that mix new and old octets.
int32_t CNetworkSyncGram::PushAddress(int32_t stored, SyncNetworkAddress which)
{
    return PushAcceptedToManager(stored, [this, which](ISyncSystemManager& m) {
        uint8_t octets[4] = {};
        for (uint16_t i = 0; i < 4; ++i) {
            const uint16_t octet = StoredOctet(which, i);
            // Tested before the cast, since a stored 300 would wrap to 44 in a byte. The push step
            // returns nothing, so the setter's result does not tell that the address was held
            // back.
            if (octet > 255) {
                return;
            }
            octets[i] = static_cast<uint8_t>(octet);
        }
        m.SetNetworkAddress(which, octets);
    });
}

uint16_t CNetworkSyncGram::StoredOctet(SyncNetworkAddress which, uint16_t index)
{
    switch (which) {
    case SyncNetworkAddress::IpAddress: return CNetworkBaseGram::GetIpAddressOctet(index);
    case SyncNetworkAddress::NetMask: return CNetworkBaseGram::GetNetMaskOctet(index);
    case SyncNetworkAddress::Gateway: return CNetworkBaseGram::GetGatewayOctet(index);
    }
    // Reached only for a value outside the three enumerators.
    return 0;
}

int32_t CNetworkSyncGram::SetIpAddressOctet(uint16_t index, uint16_t value)
{
    return PushAddress(CNetworkValidGram::SetIpAddressOctet(index, value), SyncNetworkAddress::IpAddress);
}

int32_t CNetworkSyncGram::SetNetMaskOctet(uint16_t index, uint16_t value)
{
    return PushAddress(CNetworkValidGram::SetNetMaskOctet(index, value), SyncNetworkAddress::NetMask);
}

int32_t CNetworkSyncGram::SetGatewayOctet(uint16_t index, uint16_t value)
{
    return PushAddress(CNetworkValidGram::SetGatewayOctet(index, value), SyncNetworkAddress::Gateway);
}
