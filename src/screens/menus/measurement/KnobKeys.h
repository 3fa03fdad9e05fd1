#pragma once
// The rotary knob's menu (KnobKeys: key 1 is the knob value control of the
// moment, keys 2 to 6 empty) and the knob value controls that the knob, the
// up/down and the left/right keys step. Every control is entered in the
// knob-control set in the order of KnobControl.

#include "menus/engine/MenuViewSets.h"
#include "screens/menus/framework/ScreenDeclaration.h"
#include "widgets/controls/ControlCluster.h"
#include "widgets/rotary/DeltaRotaryRB.h"

extern ScreenObject<TCluster2> KnobKeys;

// The control in a knob slot (null for Count).
TRotaryRadioButton* GetKnobValueControl(KnobControl knob);
// Knob 1's set callback: the step goes to the trace cursor (Analysis 1)
// directly in the trace screens' modes.
void StepTraceCursor(int32_t step);

// Builds the controls and the menu and fills the knob-control set; run by
// BuildTopMenuScreens.
void BuildKnobKeys();
