/*
 * Gathers the registration of the Valid grams in one function, which calls each area's own
 * Register function once, without conditions. The factories and kinds are chosen inside those
 * functions, not here. A call can cover more than the Valid kind: the System one also registers
 * Seq.
 */
#include "grams/valid/ValidGrams.h"

#include "grams/valid/AcquisitionValidGram.h"
#include "grams/valid/AnalysisValidGram.h"
#include "grams/valid/CalibratePowerMeterValidGram.h"
#include "grams/valid/CalibrateOTDRValidGram.h"
#include "grams/valid/DisplayValidGram.h"
#include "grams/valid/FiberScopeValidGram.h"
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

void RegisterValidGrams()
{
    // A new area needs both its header included above and its call in this list; with the include
    // alone, its registration function would not be run from here.
    RegisterAcquisitionValidGram();
    RegisterAnalysisValidGram();
    RegisterDisplayValidGram();
    RegisterLightSourceValidGram();
    RegisterNotifyValidGram();
    RegisterPowerMonitorValidGram();
    RegisterPrintValidGram();
    RegisterFiberScopeValidGram();
    RegisterCalibrateOTDRValidGram();
    RegisterCalibratePowerMeterValidGram();
    RegisterSystemValidGram();
    RegisterMiscValidGram();
    RegisterMenuValidGram();
    RegisterLabelValidGram();
    RegisterScheduleValidGram();
    RegisterMultiFiberValidGram();
    RegisterMultiFiberLossTestValidGram();
    RegisterNetworkValidGram();
    RegisterPowerMeterValidGram();
    RegisterReroutingValidGram();
}
