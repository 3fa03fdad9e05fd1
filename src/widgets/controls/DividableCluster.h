#pragma once
// A soft-key cluster whose column is drawn as two rounded panels, divided
// after a key position: the upper panel carries the caption, the lower none.

#include "widgets/controls/ControlCluster.h"

#include <cstdint>

class TDividableCluster : public TCluster2 {
public:
    // divisionIndex: the last key position of the upper panel, 0 to 4; any
    // other value draws one panel of five keys over the whole rectangle.
    TDividableCluster(ClusterDescriptor* descriptor, const SubViewSwitch* subViews, int32_t divisionIndex);
    TDividableCluster(ClusterDescriptor* descriptor, int32_t divisionIndex);

    int32_t GetDivisionIndex() const { return divisionIndex_; }

protected:
    // Both panels; for Draw and DrawFocused (state 0) over the cleared rectangle.
    void DrawListPanel(int32_t state) override;

private:
    int32_t divisionIndex_;
};
