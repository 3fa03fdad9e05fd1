#pragma once
// The schedule measurement's screens: the "Schedule\nMeasurement" soft keys
// (logging and trace display pages), the zoom keys, the display-item and
// monitoring-point keys, the "Display Item" dialog choosing what each of the
// four series plots, the start and stop confirmations, the display-item hint,
// the "Schedule Measurement" settings dialog and the "Start Time Set" dialog
// of the schedule screen's condition panel. Every view is owned by the base
// window.

#include "screens/menus/framework/ScreenDeclaration.h"
#include "widgets/controls/ControlCluster.h"
#include "widgets/dialogs/DialogView.h"
#include "widgets/dialogs/ScrollDialogView.h"
#include "widgets/rotary/RadioButton.h"

#include <cstdint>

extern ScreenObject<TCluster2> ScheduleKeys;
extern ScreenObject<TCluster2> ScheduleAuxKeys;
extern ScreenObject<TCluster2> ScheduleItemKeys;
extern ScreenObject<TCluster2> SchedulePointKeys;
extern ScreenObject<TDialogView> ScheduleItemDialog;
extern ScreenObject<TDialogView> ScheduleStartDialog;
extern ScreenObject<TDialogView> ScheduleStopDialog;
extern ScreenObject<TDialogView> ScheduleItemHintDialog;
extern ScreenObject<TScrollDialogView> ScheduleSetupDialog;
extern ScreenObject<TDialogView> ScheduleStartTimeDialog;

// The "Display Item" wavelength lists: the codes the four wavelength slots
// hold, in the order GI 850, GI 1300, SM 1240, SM 1310, SM 1383, SM 1490,
// SM 1550, SM 1625, SM 1650; the count.
uint8_t BuildScheduleWavelengthList(const RadioItem* items);
// The item list of a series (0 to 3, `count` items): an item another series
// of the same wavelength already shows is not selectable; "Off" (0) always
// is. Returns the count.
uint8_t MarkUsedScheduleItemsOf(int32_t series, const RadioItem* items, uint8_t count);

void BuildScheduleScreens();
