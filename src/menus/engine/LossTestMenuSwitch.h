#pragma once
// The menu action of the multi-core loss-test menus that runs the loss test's
// function 2 and switches the loss-test cluster to its follow-up cluster. The
// loss-test menus install it; the menu kind runs it when a file load ends on
// the first multi-core loss-test cluster.

using LossTestMenuSwitch = void (*)();

// Null removes the action.
void SetLossTestMenuSwitch(LossTestMenuSwitch action);
// Runs the installed action; false when none is installed.
bool RunLossTestMenuSwitch();
