#pragma once
// The named sets of static views that the menu engine treats specially. The
// screen definitions fill them at start-up (AddMenuSetView); the engine asks
// by role. The root soft-key set matches through Contains, the others by
// identity.

#include <cstddef>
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
    ConfirmViews,        // the "Confirm to execute" alerts and one dialog: arrows and select only
    TraceComparisonMenus, // the eight multi, two-way, difference and macro-bending menus
    MultiFiberProjectDialogs, // the two project dialogs that refuse keys 20 to 26
    MeasurementMenus,    // the seven menus the start/stop key closes down to
    AnalysisEscMenus,    // the twelve analysis menus whose ESC runs Menu function 5
    AnalysisResetMenus,  // multi, two-way, difference and section analysis: ESC sets Analysis 56 to 0
    PointMarkerEscMenus, // the 2, 4, 5 and 6 point marker, preset and auxiliary menus: ESC cancels twice
    EscClosingDialogs,   // the two dialogs that ESC asks to close
    FileSaveMenus,       // the two file-save menus whose ESC reloads the file dialog
    FileScreenMenus,     // the three File menus: ESC closes the file screen under them too
    EscExclusions,       // the clusters whose ESC the general cancel leaves alone
    StepKeySubViewClusters, // clusters whose selected sub-view does not block the arrows
    ArrowBlockingMenus,  // the two clusters that block the right/left keys while their word is 1
    Count,
};

// The knob value controls that the knob and the arrow keys steer, in the
// order of the knob menu's table.
enum class KnobControl : uint8_t {
    TraceCursor,      // knob 1
    Knob2,            // Analysis function 2
    Knob3,            // Display function 11
    DivideDistance,   // knob 4
    Knob5,            // Display function 12
    CurrentEvent,     // knob 6: Analysis function 44
    Knob7,            // Analysis function 79
    DistanceScale,
    LevelScale,
    PowerMeter1,
    PowerMeter2,
    PowerMeter3,
    PowerMeter4,
    PowerMeterList1,
    PowerMeterList2,
    MultiFiber1,
    MultiFiber2,
    MultiFiber3,
    Rerouting1,
    Rerouting2,
    Rerouting3,
    Schedule1,
    Schedule2,
    Schedule3,
    Count,
};

// Null removes the control.
void RegisterKnobControl(KnobControl knob, TView* control);
TView* GetKnobControl(KnobControl knob);

void AddMenuSetView(MenuViewSet set, TView* view);
bool IsMenuSetView(MenuViewSet set, const TView* view);
// How many views the set holds.
size_t CountMenuSetViews(MenuViewSet set);
// Empties every set and the knob controls.
void ClearMenuViewSets();

// The selected sub-view of a cluster; installed by the cluster classes.
using ClusterSubViewQuery = TView* (*)(TView* cluster);
void SetClusterSubViewQuery(ClusterSubViewQuery query);
// Null without a query or for a view that is not a cluster (type 0 or 15).
TView* GetClusterSelectedSubView(TView* view);
