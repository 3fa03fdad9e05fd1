#include "widgets/controls/EscEventCluster.h"

#include "widgets/core/MenuHost.h"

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
        IMenuHost& host = GetMenuHost();
        TView* const active = host.GetActiveView();
        escapeCallback_(this);
        // A callback that opened a view (a question on leaving) keeps the
        // cluster under it: the top view now is that question, which the
        // close would remove at once. The question's answers close both.
        if (host.GetActiveView() != active) {
            return;
        }
    }
    TCluster2::Close();
}

int32_t TEscEventCluster::GetRedrawMode(uint8_t phase, uint16_t key)
{
    const int32_t mode = TCluster2::GetRedrawMode(phase, key);
    return mode == kRedrawAll ? kRedrawInvalidated : mode;
}
