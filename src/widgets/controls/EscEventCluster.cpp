#include "widgets/controls/EscEventCluster.h"

TEscEventCluster::TEscEventCluster(ClusterDescriptor* descriptor, ClusterEscapeCallback escapeCallback,
                                   const SubViewSwitch* subViews)
    : TCluster2(descriptor, subViews), escapeCallback_(escapeCallback)
{
}

TEscEventCluster::TEscEventCluster(ClusterDescriptor* descriptor, ClusterEscapeCallback escapeCallback)
    : TCluster2(descriptor), escapeCallback_(escapeCallback)
{
}

void TEscEventCluster::Close()
{
    if (escapeCallback_ != nullptr) {
        escapeCallback_(this);
    }
    TCluster2::Close();
}

int32_t TEscEventCluster::GetRedrawMode(uint8_t phase, uint16_t key)
{
    const int32_t mode = TCluster2::GetRedrawMode(phase, key);
    return mode == kRedrawAll ? kRedrawInvalidated : mode;
}
