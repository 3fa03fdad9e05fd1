#pragma once
// The start-up step that prepares the support tasks' containers (copies of
// the master settings with the power-meter data bound in) and creates the
// mailboxes, event groups and tasks of the sequence, notify, display, optical
// power meter and power-meter-manager side.

#include "params/GramContainers.h"

#include <cstdint>

class CPowerMeterData;

// The application's one power-meter data object.
CPowerMeterData& GetPowerMeterData();

// The optical power meter task's container, made on first use.
CGramOfOpticalPowerMeterAcq& GetOpticalPowerMeterContainer();

// Steps 1 to 3: with copyFromRom the master copy takes the factory defaults
// first; the four support containers copy the master copy; the power-meter
// data is reset, bound and marked present.
void PrepareSupportContainers(bool copyFromRom);

// The whole step. True when the last task ("PowerMeterManagerTask") was
// created with result 0; the other results are not looked at.
bool CreateSupportTasks(bool copyFromRom);
