// The system manager's network and remote-control settings: stored in CONFIG
// and handed to the network control, which only keeps them (it never
// reconfigures the host). The password is never traced.

#include "app/state/SystemManager.h"

#include "app/peripheral/NetworkControl.h"
#include "params/GramContainers.h"
#include "params/areas/NetworkBaseGram.h"
#include "platform/util/DottedAddress.h"

#include <cstring>

namespace {

namespace util = lumidoc::util;

using NetworkAddressSetter = int32_t (NetworkControl::*)(const uint8_t octets[4]);
using NetworkAddressGetter = int32_t (NetworkControl::*)(uint8_t octets[4]) const;

// Copies at most length - 1 characters of the text and terminates the buffer.
int32_t CopyNetworkText(const char* text, char* buffer, uint32_t length)
{
    if (buffer == nullptr || length == 0) {
        return -1;
    }
    const size_t count = strnlen(text, length - 1);
    std::memcpy(buffer, text, count);
    buffer[count] = '\0';
    return 0;
}

// The four octets of a stored address: the network control's with DHCP on,
// else the stored text's (0.0.0.0 when it is not a dotted address).
void ReadNetworkAddress(bool dhcp, const NetworkControl& network, NetworkAddressGetter live, const char* stored,
                        uint8_t& a, uint8_t& b, uint8_t& c, uint8_t& d)
{
    uint8_t octets[4] = {};
    if (dhcp) {
        (network.*live)(octets);
    } else {
        util::ParseDottedQuad(stored, octets);
    }
    a = octets[0];
    b = octets[1];
    c = octets[2];
    d = octets[3];
}

void WriteNetworkAddress(CConfigInformationBlock& config, int32_t (CConfigInformationBlock::*store)(const char*),
                         NetworkControl& network, NetworkAddressSetter apply, const uint8_t (&octets)[4])
{
    char text[util::kDottedAddressSize] = {};
    util::FormatDottedQuad(octets, text, sizeof text);
    (config.*store)(text);
    (network.*apply)(octets);
}

} // namespace

int32_t CSystemManager::SetHostName(const char* text)
{
    config_->SetHostName(text != nullptr ? text : "");
    return 0;
}

int32_t CSystemManager::SetNetworkState(bool on)
{
    config_->SetNetworkState(on);
    parts_.network->SetNetworkEnabled(on ? 1 : 0);
    return 0;
}

int32_t CSystemManager::GetNetworkLinkState()
{
    return parts_.network->IsNetworkEnabled();
}

int32_t CSystemManager::SetDhcp(bool on)
{
    config_->SetTcpIpDhcp(on);
    parts_.network->SetNetworkDhcp(on ? 1 : 0);
    return 0;
}

int32_t CSystemManager::SetIpAddress(uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    const uint8_t octets[4] = {a, b, c, d};
    WriteNetworkAddress(*config_, &CConfigInformationBlock::SetTcpIpIpAddr, *parts_.network,
                        &NetworkControl::SetNetworkIpAddress, octets);
    return 0;
}

int32_t CSystemManager::GetIpAddress(uint8_t& a, uint8_t& b, uint8_t& c, uint8_t& d)
{
    ReadNetworkAddress(GetDhcp(), *parts_.network, &NetworkControl::GetNetworkIpAddress, config_->GetTcpIpIpAddr(),
                       a, b, c, d);
    return 0;
}

int32_t CSystemManager::SetNetMask(uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    const uint8_t octets[4] = {a, b, c, d};
    WriteNetworkAddress(*config_, &CConfigInformationBlock::SetTcpIpNetMask, *parts_.network,
                        &NetworkControl::SetNetworkMask, octets);
    return 0;
}

int32_t CSystemManager::GetNetMask(uint8_t& a, uint8_t& b, uint8_t& c, uint8_t& d)
{
    ReadNetworkAddress(GetDhcp(), *parts_.network, &NetworkControl::GetNetworkMask, config_->GetTcpIpNetMask(), a,
                       b, c, d);
    return 0;
}

int32_t CSystemManager::SetGateway(uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    const uint8_t octets[4] = {a, b, c, d};
    WriteNetworkAddress(*config_, &CConfigInformationBlock::SetTcpIpGateWay, *parts_.network,
                        &NetworkControl::SetNetworkGateway, octets);
    return 0;
}

int32_t CSystemManager::GetGateway(uint8_t& a, uint8_t& b, uint8_t& c, uint8_t& d)
{
    ReadNetworkAddress(GetDhcp(), *parts_.network, &NetworkControl::GetNetworkGateway, config_->GetTcpIpGateWay(),
                       a, b, c, d);
    return 0;
}

int32_t CSystemManager::SetUserName(const char* text)
{
    const char* name = text != nullptr && text[0] != '\0' ? text : "anonymous";
    if (std::strchr(name, ' ') != nullptr) {
        return -1;
    }
    config_->SetUsername(name);
    parts_.network->SetCommandServerUserName(config_->GetUsername());
    return 0;
}

int32_t CSystemManager::GetUserName(char* buffer, uint32_t length)
{
    return CopyNetworkText(config_->GetUsername(), buffer, length);
}

int32_t CSystemManager::SetPassword(const char* text)
{
    config_->SetPassword(text != nullptr ? text : "");
    parts_.network->SetCommandServerPassword(config_->GetPassword());
    return 0;
}

int32_t CSystemManager::GetPassword(char* buffer, uint32_t length)
{
    return CopyNetworkText(config_->GetPassword(), buffer, length);
}

int32_t CSystemManager::SetControlTimeout(int32_t value)
{
    parts_.network->SetCommandServerValue(value);
    config_->SetControlTimeout(value);
    return 0;
}

int32_t CSystemManager::SetUpnpEnable(bool on, bool push)
{
    config_->SetUpnpEnable(on);
    if (push && upnpContainer_ != nullptr) {
        if (CNetworkBaseGram* gram = upnpContainer_->GetNetworkGram()) {
            gram->SetUpnpEnabled(on ? 1 : 0);
        }
    }
    return 0;
}

void CSystemManager::SetUpnpAddress(uint8_t a, uint8_t b, uint8_t c, uint8_t d)
{
    upnpAddress_.store(static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(b) << 16 |
                       static_cast<uint32_t>(c) << 8 | d);
}

void CSystemManager::GetUpnpAddress(uint8_t& a, uint8_t& b, uint8_t& c, uint8_t& d)
{
    const uint32_t address = upnpAddress_.load();
    a = static_cast<uint8_t>(address >> 24);
    b = static_cast<uint8_t>(address >> 16);
    c = static_cast<uint8_t>(address >> 8);
    d = static_cast<uint8_t>(address);
}

void CSystemManager::ApplyNetworkSettings()
{
    SetUsbFunction(config_->GetUsbFunction());
    SetDhcp(config_->GetTcpIpDhcp());
    // One octet buffer for the three texts: a text that does not parse
    // leaves what the one before it gave.
    uint8_t octets[4] = {};
    util::ParseDottedQuad(config_->GetTcpIpIpAddr(), octets);
    SetIpAddress(octets[0], octets[1], octets[2], octets[3]);
    util::ParseDottedQuad(config_->GetTcpIpNetMask(), octets);
    SetNetMask(octets[0], octets[1], octets[2], octets[3]);
    util::ParseDottedQuad(config_->GetTcpIpGateWay(), octets);
    SetGateway(octets[0], octets[1], octets[2], octets[3]);
    // Copies: the setters store into the fields these come from.
    char login[sizeof(ConfigInformationValues::username)] = {};
    CopyNetworkText(config_->GetUsername(), login, sizeof login);
    SetUserName(login);
    CopyNetworkText(config_->GetPassword(), login, sizeof login);
    SetPassword(login);
    std::memset(login, 0, sizeof login);
    SetControlTimeout(config_->GetControlTimeout());
    parts_.network->SetCommandServerBindAddress(config_->GetRemoteBindAddress());
    parts_.network->SetCommandServerAnonymous(config_->GetRemoteAnonymous());
    parts_.network->SetCommandServerAdmin(config_->GetRemoteAdmin());
    parts_.network->SetCommandServerPlainPassword(config_->GetRemotePlainPassword());
    SetNetworkFunction22Flag(config_->GetNetworkFunction22Flag());
    SetNetworkState(config_->GetNetworkState());
    SetUpnpEnable(config_->GetUpnpEnable(), true);
}

void CSystemManager::SetNetworkDefaults()
{
    SetNetworkDefaultsKeepingAccount();
    config_->SetUsername("anonymous");
    config_->SetPassword("");
    config_->SetRemoteBindAddress("127.0.0.1");
    config_->SetRemoteAnonymous(false);
    config_->SetRemoteAdmin(false);
    config_->SetRemotePlainPassword(false);
}

void CSystemManager::SetNetworkDefaultsKeepingAccount()
{
    config_->SetUsbFunction(0);
    config_->SetTcpIpDhcp(false);
    config_->SetTcpIpIpAddr("192.168.0.2");
    config_->SetTcpIpNetMask("255.255.255.0");
    config_->SetTcpIpGateWay("192.168.0.1");
    config_->SetControlTimeout(900);
    config_->SetNetworkFunction22Flag(true);
    config_->SetNetworkState(true);
}
