/*
 * Turns two network commands into requests for the network sequence; only the UPnP switch runs a
 * step first.
 */
#include "grams/seq/NetworkSeqGram.h"

int32_t CNetworkSeqGram::RunPing(uint16_t)
{
    return SwitchTo(0, kRequestNetwork, kAllSequenceTables);
}

int32_t CNetworkSeqGram::SetUpnpEnabled(uint16_t value)
{
    SwitchTo(CNetworkBaseGram::SetUpnpEnabled(value), kRequestNetwork, kAllSequenceTables);
    return 0;
}
