#pragma once
// The named sets of static views that the menu engine treats specially. The
// screen definitions fill them at start-up (AddMenuSetView); the engine asks
// by role. The root soft-key set matches through Contains, the others by
// identity.

#include <cstdint>

class TView;

enum class MenuViewSet : uint8_t {
    RealTimeMenu,        // opening it does not end the start-up gate
    AveragingMenu,       // likewise
    MultiFiberProjectMenu,
    AdvancedAnalysisMenus, // closing one makes the new top the flagged view
    KeyHeldMenus,        // the six menus whose held keys defer their redraw
    FileDialogs,
    TopMenuClusters,     // not counted by the stack depth
    TopLevelMenus,       // reset the stack depth to 0
    RootSoftKeySet,      // stack depth 0
    PointerOnSubViewSet, // clusters whose selected sub-view does not block pointer input
    MarkerMenu,
    SetupStripSet,       // setup menus with the 20-pixel strip along their sub-view
    Count,
};

void AddMenuSetView(MenuViewSet set, TView* view);
bool IsMenuSetView(MenuViewSet set, const TView* view);
// Empties every set.
void ClearMenuViewSets();

// The selected sub-view of a cluster; installed by the cluster classes.
using ClusterSubViewQuery = TView* (*)(TView* cluster);
void SetClusterSubViewQuery(ClusterSubViewQuery query);
// Null without a query or for a view that is not a cluster (type 0 or 15).
TView* GetClusterSelectedSubView(TView* view);
