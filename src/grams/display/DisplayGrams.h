/*
 * Lets code that registers or builds display-kind grams name the concrete classes through one
 * include. Areas whose changes reach a screen have a class in their own header, while the System
 * area gets its class here from a macro, because it overrides no slot. That class runs the Valid
 * gram's handlers unchanged and adds only the display context from CDisplayKindGram, which stays
 * null until SetDisplayContext is called.
 */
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
#include "grams/valid/AcquisitionValidGram.h"
#include "grams/valid/AnalysisValidGram.h"
#include "grams/valid/CalibrateOTDRValidGram.h"
#include "grams/valid/DisplayValidGram.h"
#include "grams/valid/FiberScopeValidGram.h"
#include "grams/valid/FileValidGram.h"
#include "grams/valid/LabelValidGram.h"
#include "grams/valid/LightSourceValidGram.h"
#include "grams/valid/MenuValidGram.h"
#include "grams/valid/MiscValidGram.h"
#include "grams/valid/MultiFiberLossTestValidGram.h"
#include "grams/valid/MultiFiberValidGram.h"
#include "grams/valid/NetworkValidGram.h"
#include "grams/valid/NotifyValidGram.h"
#include "grams/valid/PowerMeterValidGram.h"
#include "grams/valid/PowerMonitorValidGram.h"
#include "grams/valid/PrintValidGram.h"
#include "grams/valid/ReroutingValidGram.h"
#include "grams/valid/ScheduleValidGram.h"
#include "grams/valid/SystemValidGram.h"
#include "params/areas/OpticalPowerMeterNotifyBaseGram.h"

// Builds a gram class with no overrides on top of the given Valid gram. The body ends without a
// semicolon, so the line that uses the macro must supply it. The macro is undefined again below,
// which keeps the name out of the files that include this header.
#define LUMIDOC_DISPLAY_GRAM(Name, Valid)                                                                      \
    class Name : public CDisplayKindGram<Valid> {                                                              \
    public:                                                                                                    \
        explicit Name(CGram* owner) : CDisplayKindGram<Valid>(owner) {}                                        \
    }

// A System change returns the Valid handler's result, and this class neither tells a screen nor
// requests a refresh. A slot that has to redraw needs an override that goes through
// RunDisplayRefresh.
LUMIDOC_DISPLAY_GRAM(CSystemDisplayGram, CSystemValidGram);

#undef LUMIDOC_DISPLAY_GRAM
