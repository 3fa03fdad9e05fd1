#include "grams/sync/NetworkSyncGram.h"

#include "grams/sync/SyncSystemManager.h"
#include "params/GramKindRegistry.h"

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
    const int32_t stored = CNetworkBaseGram::SetNetworkState(value);
    if (value > 1) {
        return stored;
    }
    return PushAcceptedToManager(stored, [this](ISyncSystemManager& m) { m.SetNetworkState(GetNetworkState() == 1); });
}

int32_t CNetworkSyncGram::SetDhcp(uint16_t value)
{
    return PushAcceptedToManager(CNetworkBaseGram::SetDhcp(value),
                                 [this](ISyncSystemManager& m) { m.SetDhcp(GetDhcp() != 0); });
}

int32_t CNetworkSyncGram::SetControlUserName(const char* text)
{
    return PushAcceptedToManager(CNetworkBaseGram::SetControlUserName(text), [this](ISyncSystemManager& m) {
        char stored[kNetworkSyncTextSize] = {};
        GetControlUserName(stored, sizeof stored);
        m.SetControlUserName(stored);
    });
}

int32_t CNetworkSyncGram::SetControlPassword(const char* text)
{
    return PushAcceptedToManager(CNetworkBaseGram::SetControlPassword(text), [this](ISyncSystemManager& m) {
        char stored[kNetworkSyncTextSize] = {};
        GetControlPassword(stored, sizeof stored);
        m.SetControlPassword(stored);
    });
}

int32_t CNetworkSyncGram::SetControlTimeout(int32_t value)
{
    return PushAcceptedToManager(CNetworkBaseGram::SetControlTimeout(value),
                                 [this](ISyncSystemManager& m) { m.SetControlTimeout(GetControlTimeout()); });
}

int32_t CNetworkSyncGram::SetFunction22(uint16_t value)
{
    return PushAcceptedToManager(CNetworkBaseGram::SetFunction22(value),
                                 [this](ISyncSystemManager& m) { m.SetNetworkFunction22(GetFunction22() != 0); });
}

int32_t CNetworkSyncGram::SetUpnpEnabled(uint16_t value)
{
    return PushAcceptedToManager(CNetworkBaseGram::SetUpnpEnabled(value),
                                 [this](ISyncSystemManager& m) { m.SetUpnpEnabled(GetUpnpEnabled() != 0, false); });
}

int32_t CNetworkSyncGram::PushAddress(int32_t stored, uint16_t (CNetworkBaseGram::*get)(uint16_t), SyncNetworkAddress which)
{
    return PushAcceptedToManager(stored, [this, get, which](ISyncSystemManager& m) {
        uint8_t octets[4] = {};
        for (uint16_t i = 0; i < 4; ++i) {
            const uint16_t octet = (this->*get)(i);
            if (octet > 255) {
                return;
            }
            octets[i] = static_cast<uint8_t>(octet);
        }
        m.SetNetworkAddress(which, octets);
    });
}

int32_t CNetworkSyncGram::SetIpAddressOctet(uint16_t index, uint16_t value)
{
    return PushAddress(CNetworkBaseGram::SetIpAddressOctet(index, value), &CNetworkBaseGram::GetIpAddressOctet,
                       SyncNetworkAddress::IpAddress);
}

int32_t CNetworkSyncGram::SetNetMaskOctet(uint16_t index, uint16_t value)
{
    return PushAddress(CNetworkBaseGram::SetNetMaskOctet(index, value), &CNetworkBaseGram::GetNetMaskOctet,
                       SyncNetworkAddress::NetMask);
}

int32_t CNetworkSyncGram::SetGatewayOctet(uint16_t index, uint16_t value)
{
    return PushAddress(CNetworkBaseGram::SetGatewayOctet(index, value), &CNetworkBaseGram::GetGatewayOctet,
                       SyncNetworkAddress::Gateway);
}
