#pragma once
// Enable predicates, switcher, window-caption and page selectors of the
// analysis-setup dialogs and of the multi-fibre "Project Setup": while a
// numbered fibre of a multi-fibre project is open its conditions are fixed,
// and pages follow the unit model group and the analysis kind. Menu task only.

#include <cstdint>

// True unless the multi-fibre mode (Menu 21 = 7) has a fibre named in the
// numbered form open (the display-kind MultiFiber gram's test).
int32_t AnalysisSettingsEditable();

// Controls with no test beyond AnalysisSettingsEditable bind it directly;
// these add their own test.
int32_t IsProjectUnitCountEditable();    // MultiFiber 32 is 0
int32_t IsProjectTapeNoEditable();       // MultiFiber 56 is not 1
int32_t IsEventSearchEditable();         // Menu 143 is 1
int32_t IsFiberInUseAlarmEditable();     // Menu 75 is 1
int32_t IsProjectWavelength2Editable();  // Menu 63 is 1
int32_t IsProjectWavelength3Editable();  // Menu 64 is 1
int32_t IsProjectWavelength4Editable();  // Menu 65 is 1
int32_t IsProjectRangeEditable();        // Menu 69 is 1
int32_t IsProjectPulseWidthEditable();   // Menu 70 is 1
int32_t IsProjectAttenuationEditable();  // Menu 71 is 1
int32_t IsProjectPonCheckEditable();     // Menu 72 is 1
int32_t IsProjectEndPointEditable();     // Analysis 129 is not 1
int32_t IsProjectSecondEndPointEditable(); // Analysis 129 is not 0

// Predicates without the editable test.
int32_t IsEndOfFiberEditable();          // Analysis 129 is not 1
int32_t IsSplitterLossEditable();        // Analysis 129 is not 0
int32_t IsPassFailEndPointEditable();    // Analysis 129 and Menu 95 not 0
int32_t IsPonPulseWidthEditable();       // Menu 70 not 0 and Acquisition 96 not 1
int32_t HasSplitterStage();              // Acquisition 80 not 0
int32_t IsSplitterStageEditable();       // unit model not 9
int32_t IsLaunchFiberDistanceEditable(); // Analysis 158 is 1
int32_t IsLaunchFiberEventEditable();    // Analysis 158 is 0
// Not (range "Auto" with a measurement set or a splitter stage); reading the
// range refills the one-wavelength range lists.
int32_t IsPonAveragingEditable();

// Switchers.
uint8_t SelectTwoStageRatio();    // 1 when Acquisition 80 is not 2
uint8_t SelectSingleStageRatio(); // 1 when Acquisition 80 is not 1
uint8_t SelectSplitterOrEndRow(); // 1 when Analysis 129 is 0

// Caption of the "Pass Fail Judgement" window: 2 while that dialog is the
// active view, else 1 with judgement on (Analysis 40), else 0.
uint16_t SelectPassFailTitle();

// The unit model group (CalibrateOTDR 2): 0 for models 1, 2, 3, 4, 7, 9, 13;
// 1 for 5, 6, 12; 2 for 8, 10, 11 and any value outside 1 to 13.
uint8_t GetUnitModelGroup();
// Analysis scroll dialogs: 2 x group + kind for kind 0 or 1, else 0; the
// first reads Menu 25, the second the module copy of the kind.
uint8_t SelectDetailSetupPage();
uint8_t SelectProjectAnalysisPage();
uint16_t GetAnalysisKindCopy();
void SetAnalysisKindCopy(uint16_t kind);
// "Pass Fail Judgement" dialog: the model group.
uint8_t SelectPassFailPage();
