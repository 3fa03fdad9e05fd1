#pragma once
// The grams of the menu kind (the menu task's container): the menu grams of
// the Notify, OpticalPowerMeterNotify, Acquisition, Display, MultiFiber, Menu
// and Schedule areas.

#include "grams/menu/AcquisitionMenuGram.h"
#include "grams/menu/DisplayMenuGram.h"
#include "grams/menu/MultiFiberMenuGram.h"
#include "grams/menu/OpticalPowerMeterNotifyMenuGram.h"
#include "grams/menu/ScheduleMenuGram.h"

// Registers the seven menu grams (GramKind::Menu) and installs the menus'
// reset for remote-control requests.
void RegisterMenuKindGrams();
