#pragma once
// The grams of the menu kind (the menu task's container). The Acquisition,
// Display, MultiFiber, Schedule and OpticalPowerMeterNotify grams follow their
// Valid grams (or base grams) until their menu reactions are built.

#include "grams/sync/AcquisitionValidGram.h"
#include "grams/sync/DisplayValidGram.h"
#include "grams/sync/ScheduleValidGram.h"
#include "params/areas/MultiFiberBaseGram.h"
#include "params/areas/OpticalPowerMeterNotifyBaseGram.h"

class COpticalPowerMeterNotifyMenuGram : public COpticalPowerMeterNotifyBaseGram {
public:
    using COpticalPowerMeterNotifyBaseGram::COpticalPowerMeterNotifyBaseGram;
};

class CAcquisitionMenuGram : public CAcquisitionValidGram {
public:
    using CAcquisitionValidGram::CAcquisitionValidGram;
};

class CDisplayMenuGram : public CDisplayValidGram {
public:
    using CDisplayValidGram::CDisplayValidGram;
};

class CMultiFiberMenuGram : public CMultiFiberBaseGram {
public:
    using CMultiFiberBaseGram::CMultiFiberBaseGram;
};

class CScheduleMenuGram : public CScheduleValidGram {
public:
    using CScheduleValidGram::CScheduleValidGram;
};

// Registers the seven menu grams (GramKind::Menu) and installs the menus'
// reset for remote-control requests.
void RegisterMenuKindGrams();
