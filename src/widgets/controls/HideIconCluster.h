#pragma once
// A soft-key cluster that marks its caption band with a small right-pointing
// triangle (the hide mark) after every normal drawing.

#include "widgets/controls/ControlCluster.h"

class THideIconCluster : public TCluster2 {
public:
    explicit THideIconCluster(ClusterDescriptor* descriptor);

    // Redraw ends in Draw, so it gets the mark too; DrawSelected goes without.
    void Draw() override;
    void DrawFocused() override;

private:
    void DrawHideMark();
};
