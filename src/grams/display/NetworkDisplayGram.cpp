/*
 * Starts or stops the IP test through CNetworkValidGram and brings the IP test screen and the
 * status mode in line. RunPing formats the destination with FormatIpTestAddress, which reads the
 * octets from the container's Network gram.
 */
#include "grams/display/NetworkDisplayGram.h"

#include "params/Gram.h"
#include "screens/tools/IPTestRootContainer.h"

#include <cstdio>

namespace {

constexpr int32_t kNetworkGramPingMode = 13;

} // namespace

void FormatIpTestAddress(const CGram* container, char (&text)[kIpTestAddressTextSize])
{
    // Set first, so the early return leaves a valid empty string.
    text[0] = '\0';
    CNetworkBaseGram* network = container != nullptr ? container->GetNetworkGram() : nullptr;
    if (network == nullptr) {
        return;
    }
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", network->GetPingTargetOctet(0), network->GetPingTargetOctet(1),
                  network->GetPingTargetOctet(2), network->GetPingTargetOctet(3));
}

int32_t CNetworkDisplayGram::RunPing(uint16_t value)
{
    return RunDisplayRefresh(GetDisplayContext(), [&] { return CNetworkValidGram::RunPing(value); },
                             [this, value](CDisplayManager& manager) {
                                 auto* root = static_cast<CIPTestRootContainer*>(manager.GetIPTestRoot());
                                 if (value == 1) {
                                     manager.SetStatusMode(kNetworkGramPingMode);
                                     char address[kIpTestAddressTextSize];
                                     FormatIpTestAddress(GetOwner(), address);
                                     if (root != nullptr) {
                                         // Text and counters are prepared before the Redraw below,
                                         // so that a start is drawn with the new values.
                                         root->SetResultText(address);
                                         root->ResetCounters();
                                     }
                                 } else {
                                     manager.SetStatusMode(0);
                                 }
                                 TellRoot(root, &CIPTestRootContainer::Redraw);
                             });
}
