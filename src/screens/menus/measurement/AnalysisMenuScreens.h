#pragma once
// The soft-key menus of the OTDR trace analysis: the "Marker" menu and the
// menus of its 2, 4, 5 and 6 point methods with their "More" and auxiliary
// keys, the "Advanced Analysis" menu with the section, differential and
// two-way trace menus and their load keys, and the "Event Analysis" menu
// with the event edit and event marker edit keys. Every cluster is owned by
// the base window.

#include "screens/menus/framework/ScreenDeclaration.h"
#include "widgets/controls/ControlCluster.h"
#include "widgets/controls/EscEventCluster.h"
#include "widgets/dialogs/DialogView.h"

// "Marker" and its methods.
extern ScreenObject<TCluster2> MarkerKeys;
extern ScreenObject<TCluster2> FourPointMarkerKeys;
extern ScreenObject<TCluster2> MarkerMoreKeys;
extern ScreenObject<TCluster2> FivePointMarkerKeys;
extern ScreenObject<TCluster2> MarkerAuxKeys;
extern ScreenObject<TCluster2> MarkerPresetKeys;
extern ScreenObject<TCluster2> SixPointMarkerKeys;
extern ScreenObject<TCluster2> SixPointMarkerMoreKeys;
extern ScreenObject<TCluster2> TwoPointMarkerKeys;
extern ScreenObject<TCluster2> TwoPointMarkerSelectKeys;
// "Advanced\nAnalysis" and the analyses it chooses.
extern ScreenObject<TCluster2> AdvancedAnalysisKeys;
extern ScreenObject<TCluster2> SectionAnalysisKeys;
extern ScreenObject<TCluster2> SectionMoreKeys;
extern ScreenObject<TCluster2> DiffTraceKeys;
extern ScreenObject<TCluster2> DiffAnalysisKeys;
extern ScreenObject<TCluster2> DiffTraceLoadKeys;
extern ScreenObject<TCluster2> TwoWayTraceKeys;
extern ScreenObject<TCluster2> TwoWayAnalysisKeys;
extern ScreenObject<TCluster2> TwoWayTraceLoadKeys;
// "Event   \nAnalysis" and its editing keys.
extern ScreenObject<TCluster2> EventAnalysisKeys;
extern ScreenObject<TEscEventCluster> EventTwoPointMarkerKeys;
extern ScreenObject<TCluster2> EventEditKeys;
extern ScreenObject<TEscEventCluster> EventMarkerEditKeys;
// One event's distance, return loss, section IOR and type.
extern ScreenObject<TDialogView> ListEditDialog;

void BuildAnalysisMenuScreens();
