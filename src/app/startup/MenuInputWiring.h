#pragma once
// What start-up hands the menu engine for its input side: the menu task's
// container (the start request flag), the key filter's queries and the touch
// calibration road from the gesture task to the touch-screen test panel.

void InstallMenuInputHooks();
// The touch road alone: the test panel, while shown, takes the gesture
// task's calibration marks (part of InstallMenuInputHooks).
void InstallTouchPanelCalibration();
