#pragma once
// The top menus: TopMenuKeys (four pages of mode keys, "Next" steps the
// page) and OpmTopMenuKeys (the one page of an instrument without an OTDR
// unit), and the "Average" menu beside an averaging measurement (marker,
// comment and label keys), and the "Advanced Measurement" keys (the
// work-completion notice settings). The AVERAGE key (OtdrExecKey) starts or stops
// the averaging measurement behind the operation lock through the START/STOP
// key object OtdrStartStopKey, whose record pair follows the mode. The build also fills the utility screen's mode launchers and the
// IP test's launcher with the actions of the matching keys.

#include "screens/menus/framework/ScreenDeclaration.h"
#include "menus/engine/OtdrExecKey.h"
#include "menus/engine/OtdrStartStopEventKey.h"
#include "screens/menus/framework/ScreenDeclaration.h"
#include "widgets/controls/ControlCluster.h"

extern ScreenObject<TCluster2> TopMenuKeys;
extern ScreenObject<TCluster2> OpmTopMenuKeys;
extern ScreenObject<TCluster2> AverageKeys;
extern ScreenObject<TCluster2> AdvancedMeasurementKeys;
extern ScreenObject<TOtdrExecKey> OtdrExecKey;
extern ScreenObject<TOtdrStartStopEventKey> OtdrStartStopKey;
