/*
 * Draws a cluster's background as two stacked panels that share five soft-key rows at a fixed
 * division, while lists, focus, events and sub-views stay with the base cluster, whose draw
 * methods call DrawListPanel before they draw the controls.
 */
#include "widgets/controls/DividableCluster.h"

#include "widgets/paint/WidgetDrawingSupport.h"

#include <array>

namespace {

struct ClusterDivision {
    int16_t upperBottom;
    int16_t lowerTop;
    int32_t upperKeys;
};

// Per division index: the panels meet between two soft-key rows.
constexpr std::array<ClusterDivision, 5> kClusterDivisions{{
    {142, 143, 1},
    {222, 223, 2},
    {302, 303, 3},
    {382, 383, 4},
    {462, 463, 5},
}};
constexpr int32_t kDividedClusterKeys = 5;

} // namespace

TDividableCluster::TDividableCluster(ClusterDescriptor* descriptor, const SubViewSwitch* subViews,
                                     int32_t divisionIndex)
    : TCluster2(descriptor, subViews), divisionIndex_(divisionIndex)
{
}

TDividableCluster::TDividableCluster(ClusterDescriptor* descriptor, int32_t divisionIndex)
    : TCluster2(descriptor), divisionIndex_(divisionIndex)
{
}

void TDividableCluster::DrawListPanel(int32_t state)
{
    WidgetRect rect{};
    if (GetBoundList() == nullptr || GetScreenRect(&rect, nullptr) == 0) {
        return;
    }
    // Only state 0 clears the area first; state 2 paints over what is there.
    if (state == 0) {
        ClearMenuRect(rect);
    }
    WidgetRect upper = rect;
    WidgetRect lower = rect;
    int32_t upperKeys = kDividedClusterKeys;
    // Index 1 ends the upper panel at 222 with 2 keys and starts the lower one at 223 with 3. An
    // index outside 0 to 4 leaves a single panel over the whole rectangle with all 5 keys.
    if (divisionIndex_ >= 0 && divisionIndex_ < static_cast<int32_t>(kClusterDivisions.size())) {
        const ClusterDivision& division = kClusterDivisions[static_cast<size_t>(divisionIndex_)];
        upper.bottom = division.upperBottom;
        lower.top = division.lowerTop;
        upperKeys = division.upperKeys;
    }
    PaintListPanel(upper, upperKeys, true, state);
    // A lower panel without keys would only paint over the upper one.
    if (upperKeys < kDividedClusterKeys) {
        PaintListPanel(lower, kDividedClusterKeys - upperKeys, false, state);
    }
}
