#pragma once
// The soft-key cluster under the fibre-scope picture: while the picture is
// shown (FiberScope function 0 reads 1 or 2) it draws nothing but clears its
// area, and a release that reaches it stops the fibre scope.

#include "widgets/controls/ControlCluster.h"

class TFiberScopeCluster : public TCluster2 {
public:
    explicit TFiberScopeCluster(ClusterDescriptor* descriptor);

    // While the picture is shown every event goes on unhandled (0).
    uint32_t HandleEvent(const UiEvent& event) override;
    void Draw() override;
    void Redraw() override;
    void DrawFocused() override;
    void DrawSelected() override;

private:
    // True (after clearing the area and caption band) while the picture is shown.
    bool ClearedForPicture();
};
