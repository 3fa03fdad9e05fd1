#pragma once
// The grams of the menu kind (the menu task's container). The Acquisition,
// Display, MultiFiber, Schedule and OpticalPowerMeterNotify grams follow their
// Valid grams (or base grams) until their menu reactions are built.

#include "grams/sync/AcquisitionValidGram.h"
#include "grams/sync/DisplayValidGram.h"
#include "grams/sync/MultiFiberValidGram.h"
#include "params/areas/OpticalPowerMeterNotifyBaseGram.h"
#include "params/areas/ScheduleBaseGram.h"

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

class CMultiFiberMenuGram : public CMultiFiberValidGram {
public:
    using CMultiFiberValidGram::CMultiFiberValidGram;
};

class CScheduleMenuGram : public CScheduleBaseGram {
public:
    using CScheduleBaseGram::CScheduleBaseGram;
};

// Registers the seven menu grams (GramKind::Menu) and installs the menus'
// reset for remote-control requests.
void RegisterMenuKindGrams();
