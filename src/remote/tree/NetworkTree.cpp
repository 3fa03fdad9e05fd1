// The NETWork file of the tree: the LAN settings, the remote-control login
// (administrator only) and the UPnP state and address.

#include "params/GramAreaId.h"
#include "params/GramFunctionRequest.h"
#include "params/areas/NetworkBaseGram.h"
#include "params/areas/NetworkFunction.h"
#include "platform/util/DottedAddress.h"
#include "remote/core/status/CommErrorNumbers.h"
#include "remote/core/CmdComponent.h"
#include "remote/core/CommMessage.h"
#include "remote/core/ParsedUnit.h"
#include "remote/core/values/CommVarItemNumberTypes.h"
#include "remote/core/values/CommVarItemTypes.h"
#include "remote/core/values/CommVarNumericTypes.h"
#include "remote/core/values/CommVarTextTypes.h"
#include "remote/core/values/LimitRecords.h"
#include "remote/core/values/ParsedNumber.h"
#include "remote/core/values/Variable.h"
#include "remote/tree/CommandTreeDeclarations.h"
#include "remote/tree/MiscNetworkCommandExecutors.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr uint32_t kNetworkFlags = 0x03;

// INFinite (0) or 1 to 7200 seconds, limited.
constexpr ItemEntry kNetworkTimeoutKeywords[] = {{0, "INFinite"}, {0, nullptr}};
constexpr IntLimitRecord kNetworkTimeoutSeconds{0, 7200, 1};
constexpr ItemOrNumberRecord kNetworkTimeoutRecord{kNetworkTimeoutKeywords, &kNetworkTimeoutSeconds};
// Replies only, in code order.
constexpr ItemEntry kNetworkUpnpStates[] = {{0, "INValid"}, {1, "NORMal"},   {2, "CONFiguring"},
                                            {3, "ERRor"},   {4, "NOTFound"}, {0, nullptr}};

// A dotted IPv4 address as a string; any other text is an illegal value.
class NetworkAddressType : public cQXCommVarStringType {
public:
    int Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const override
    {
        if (const int result = cQXCommVarStringType::Parse(limit, parameter, request); result != 0) {
            return result;
        }
        uint8_t octets[4];
        const auto* text = static_cast<const char*>(request.GetValuePointer());
        return text != nullptr && lumidoc::util::ParseDottedAddress(text, octets) == 0
                   ? 0
                   : remote_error::kIllegalParameterValue;
    }
};

// The user name and password of the login, as the login and CONFIG.INI can
// use them: 1 to 14 characters (the settings field), no control character
// (a line break would start another CONFIG.INI line), no "=" first (the file
// would drop it), and no space in the user name (it ends the name in the
// CRAM-MD5 answer). Anything else is an illegal value and nothing is stored.
class NetworkLoginTextType : public cQXCommVarStringType {
public:
    constexpr explicit NetworkLoginTextType(bool spaceAllowed) : spaceAllowed_(spaceAllowed) {}
    int Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const override
    {
        if (const int result = cQXCommVarStringType::Parse(limit, parameter, request); result != 0) {
            return result;
        }
        const std::string_view text(parameter.text.data(), parameter.textLength);
        const bool usable = !text.empty() && text.size() < sizeof(NetworkBlock::ControlUserName) &&
                            text.front() != '=' && std::none_of(text.begin(), text.end(), [this](char c) {
                                const auto byte = static_cast<unsigned char>(c);
                                return byte < 0x20 || byte == 0x7F || (c == ' ' && !spaceAllowed_);
                            });
        return usable ? 0 : remote_error::kIllegalParameterValue;
    }

private:
    bool spaceAllowed_;
};

// INFinite (0) or 1 to 7200 seconds. A number below 1 is refused rather than
// taken as 1 s: CONFIG.INI reads 0 as no limit, and 1 s closes every client.
class NetworkTimeoutType : public cQXCommVarItemIntType {
public:
    int Parse(const void* limit, ParsedParameter& parameter, GramFunctionRequest& request) const override
    {
        const bool decimalBelow = parameter.kind == kParameterDecimal &&
                                  ParsedNumberToInt(parameter, 0, true) < kNetworkTimeoutSeconds.minimum;
        const bool basedZero = (parameter.kind == kParameterBinary || parameter.kind == kParameterOctal ||
                                parameter.kind == kParameterHexadecimal) &&
                               parameter.mantissa == 0;
        if (decimalBelow || basedZero) {
            return remote_error::kDataOutOfRange;
        }
        return cQXCommVarItemIntType::Parse(limit, parameter, request);
    }
};

NetworkAddressType g_networkAddressType;
NetworkLoginTextType g_networkUserNameType(false);
NetworkLoginTextType g_networkPasswordType(true);
NetworkTimeoutType g_networkTimeoutType;
ActiveNetwork g_networkGuard;
ActiveNetworkState g_networkStateGuard;
cCommNetworkPasswordSequence g_networkPassword;
cCommMessageNetworkUpnpStatusQueryOnly g_networkUpnpStatus;
cCommMessageNetworkUpnpUrlQueryOnly g_networkUpnpUrl;

ParameterRecord NetworkAddress(int32_t function)
{
    return TreeRecord(kAreaNetwork, function, value_code::kText, nullptr, &g_networkAddressType);
}

ParameterRecord NetworkBoolean(int32_t function)
{
    return TreeRecord(kAreaNetwork, function, value_code::kUint16, nullptr, &g_commVarBooleanType);
}

struct NetworkNodes {
    explicit NetworkNodes(cQXCmdComponent* mainRoot)
        : network(&g_networkGuard, "NETWork", kNetworkFlags, std::data(networkChildren), mainRoot),
          control(nullptr, "CONTrol", kNetworkFlags | kNodeAdminCommands, std::data(controlChildren), &network),
          userName(&g_networkStateGuard, "USERname", kNetworkFlags, &userNameRecord, &g_commMessageOneParam, &control),
          password(&g_networkStateGuard, "PASSword", kNetworkFlags, &passwordRecord, &g_networkPassword, &control),
          timeout(&g_networkStateGuard, "TIMeout", kNetworkFlags, &timeoutRecord, &g_commMessageOneParam, &control),
          dhcp(&g_networkStateGuard, "DHCP", kNetworkFlags, &dhcpRecord, &g_commMessageOneParam, &network),
          gateway(&g_networkStateGuard, "GATeway", kNetworkFlags, &gatewayRecord, &g_commMessageOneParam, &network),
          ipAddress(&g_networkStateGuard, "IPADdress", kNetworkFlags, &ipAddressRecord, &g_commMessageOneParam,
                    &network),
          netMask(&g_networkStateGuard, "NETMask", kNetworkFlags, &netMaskRecord, &g_commMessageOneParam, &network),
          state(nullptr, "STATe", kNetworkFlags, &stateRecord, &g_commMessageOneParam, &network),
          upnp(nullptr, "UPNP", kNetworkFlags, std::data(upnpChildren), &network),
          upnpEnable(nullptr, "ENABle", kNetworkFlags, &upnpEnableRecord, &g_commMessageOneParam, &upnp),
          upnpStatus(nullptr, "STATus", kNetworkFlags, &upnpStatusRecord, &g_networkUpnpStatus, &upnp),
          upnpUrl(nullptr, "URL", kNetworkFlags, &upnpUrlRecord, &g_networkUpnpUrl, &upnp),
          networkChildren{&control, &dhcp, &gateway, &ipAddress, &netMask, &state, &upnp, nullptr},
          controlChildren{&userName, &password, &timeout, nullptr},
          upnpChildren{&upnpEnable, &upnpStatus, &upnpUrl, nullptr}
    {
    }

    ParameterRecord userNameRecord =
        TreeRecord(kAreaNetwork, NetworkFunction::ControlUserName, value_code::kText, nullptr, &g_networkUserNameType);
    ParameterRecord passwordRecord =
        TreeRecord(kAreaNetwork, NetworkFunction::ControlPassword, value_code::kText, nullptr, &g_networkPasswordType);
    ParameterRecord timeoutRecord = TreeRecord(kAreaNetwork, NetworkFunction::ControlTimeout, value_code::kInt32,
                                               &kNetworkTimeoutRecord, &g_networkTimeoutType);
    ParameterRecord dhcpRecord = NetworkBoolean(NetworkFunction::Dhcp);
    ParameterRecord gatewayRecord = NetworkAddress(NetworkFunction::Gateway);
    ParameterRecord ipAddressRecord = NetworkAddress(NetworkFunction::IpAddress);
    ParameterRecord netMaskRecord = NetworkAddress(NetworkFunction::NetMask);
    ParameterRecord stateRecord = NetworkBoolean(NetworkFunction::NetworkState);
    ParameterRecord upnpEnableRecord = NetworkBoolean(NetworkFunction::UpnpEnabled);
    ParameterRecord upnpStatusRecord =
        TreeRecord(0, 0, value_code::kUint16, kNetworkUpnpStates, &g_commVarItemSelectType);
    ParameterRecord upnpUrlRecord = TreeRecord(0, 0, value_code::kText, nullptr, &g_commVarStringType);
    cQXCmdComposite network;
    cQXCmdComposite control;
    cQXCmdLeaf userName;
    cQXCmdLeaf password;
    cQXCmdLeaf timeout;
    cQXCmdLeaf dhcp;
    cQXCmdLeaf gateway;
    cQXCmdLeaf ipAddress;
    cQXCmdLeaf netMask;
    cQXCmdLeaf state;
    cQXCmdComposite upnp;
    cQXCmdLeaf upnpEnable;
    cQXCmdLeaf upnpStatus;
    cQXCmdLeaf upnpUrl;
    std::array<cQXCmdComponent*, 8> networkChildren;
    std::array<cQXCmdComponent*, 4> controlChildren;
    std::array<cQXCmdComponent*, 4> upnpChildren;
};

} // namespace

cQXCmdComponent* DeclareNetworkBranch(cQXCmdComponent* mainRoot)
{
    static auto* nodes = new NetworkNodes(mainRoot);
    return &nodes->network;
}
