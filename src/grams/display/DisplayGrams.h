#pragma once
// The display kind's area grams, one per display slot of CGramOfDisplay
// (21 areas). Each derives from its area's Valid gram where that exists, else
// from the base gram, and keeps the display context. Their overriding slots
// come with each area's screen updates.

#include "grams/display/AcquisitionDisplayGram.h"
#include "grams/display/AnalysisDisplayGram.h"
#include "grams/display/CalibrateOTDRDisplayGram.h"
#include "grams/display/DisplayDisplayGram.h"
#include "grams/display/FiberScopeDisplayGram.h"
#include "grams/display/FileDisplayGram.h"
#include "grams/display/DisplayKindGram.h"
#include "grams/display/LabelDisplayGram.h"
#include "grams/display/LightSourceDisplayGram.h"
#include "grams/display/MenuDisplayGram.h"
#include "grams/display/MultiFiberDisplayGram.h"
#include "grams/display/MultiFiberLossTestDisplayGram.h"
#include "grams/display/NotifyDisplayGram.h"
#include "grams/display/NetworkDisplayGram.h"
#include "grams/display/OpticalPowerMeterNotifyDisplayGram.h"
#include "grams/display/PowerMeterDisplayGram.h"
#include "grams/display/PowerMonitorDisplayGram.h"
#include "grams/display/ReroutingDisplayGram.h"
#include "grams/display/ScheduleDisplayGram.h"
#include "grams/display/MiscDisplayGram.h"
#include "grams/display/PrintDisplayGram.h"
#include "grams/sync/AcquisitionValidGram.h"
#include "grams/sync/AnalysisValidGram.h"
#include "grams/sync/CalibrateOTDRValidGram.h"
#include "grams/sync/DisplayValidGram.h"
#include "grams/sync/FiberScopeValidGram.h"
#include "grams/sync/FileValidGram.h"
#include "grams/sync/LabelValidGram.h"
#include "grams/sync/LightSourceValidGram.h"
#include "grams/sync/MenuValidGram.h"
#include "grams/sync/MiscValidGram.h"
#include "grams/sync/MultiFiberLossTestValidGram.h"
#include "grams/sync/MultiFiberValidGram.h"
#include "grams/sync/NetworkValidGram.h"
#include "grams/sync/NotifyValidGram.h"
#include "grams/sync/PowerMeterValidGram.h"
#include "grams/sync/PowerMonitorValidGram.h"
#include "grams/sync/PrintValidGram.h"
#include "grams/sync/ReroutingValidGram.h"
#include "grams/sync/ScheduleValidGram.h"
#include "grams/sync/SystemValidGram.h"
#include "params/areas/OpticalPowerMeterNotifyBaseGram.h"

#define LUMIDOC_DISPLAY_GRAM(Name, Valid)                                                                      \
    class Name : public CDisplayKindGram<Valid> {                                                              \
    public:                                                                                                    \
        explicit Name(CGram* owner) : CDisplayKindGram<Valid>(owner) {}                                        \
    }

LUMIDOC_DISPLAY_GRAM(CSystemDisplayGram, CSystemValidGram);

#undef LUMIDOC_DISPLAY_GRAM
