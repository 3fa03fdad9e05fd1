#pragma once
// The views the analysis menus show beside their keys or pop: the marker
// methods' pictures (MarkerImageDialog, the sub-view of "Marker"), the
// stored marker presets (MarkerPresetDialog, the sub-view of "Preset"), the
// advanced analyses' pictures (AdvancedAnalysisDialog, the sub-view of
// "Advanced\nAnalysis") and the event note keyboard. A picture opens the
// menu of its method or analysis.

#include "screens/menus/framework/ScreenDeclaration.h"
#include "widgets/dialogs/BitmapImageDialogView.h"
#include "widgets/dialogs/DialogView.h"
#include "widgets/input/KeyboardCluster.h"

extern ScreenObject<CBitmapImageDialogView> MarkerImageDialog;
extern ScreenObject<TDialogView> MarkerPresetDialog;
extern ScreenObject<CBitmapImageDialogView> AdvancedAnalysisDialog;
extern ScreenObject<TKeyboardCluster> EventNoteKeyboard;

// The analysis pictures: Analysis 56 = the kind (1 multi trace, 3 two-way,
// 2 differential, 4 section), then the kind's menu opens.
void ChooseMultiTrace();
void ChooseTwoWayTrace();
void ChooseDiffTrace();
void ChooseSectionAnalysis();
// The line-mode two-point picture: the two-point select menu opens.
void OpenTwoPointFiveFamilyMenu();

// Built by BuildAnalysisMenuScreens before the menus that show them.
void BuildAnalysisMenuDialogs();
