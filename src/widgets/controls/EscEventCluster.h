#pragma once
// A soft-key cluster that tells the menu layer whenever it closes, and never
// asks for a full-screen redraw.

#include "widgets/controls/ControlCluster.h"

#include <cstdint>

class TEscEventCluster;

// Called with the closing cluster, before it leaves the view stack.
using ClusterEscapeCallback = void (*)(TEscEventCluster* cluster);

class TEscEventCluster : public TCluster2 {
public:
    TEscEventCluster(ClusterDescriptor* descriptor, ClusterEscapeCallback escapeCallback,
                     const SubViewSwitch* subViews);
    // The form without a sub-view switch.
    TEscEventCluster(ClusterDescriptor* descriptor, ClusterEscapeCallback escapeCallback);

    // The escape callback (when set), then the view's close.
    void Close() override;
    // The cluster's answer, a full redraw (1) turned into a partial one (2).
    int32_t GetRedrawMode(uint8_t phase, uint16_t key) override;

    ClusterEscapeCallback GetEscapeCallback() const { return escapeCallback_; }

private:
    ClusterEscapeCallback escapeCallback_;
};
