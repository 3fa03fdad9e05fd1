/*
 * Runs the registration function of each listed area in turn, so that the registry knows a Valid
 * class for it. The work is in those functions, and no gram is created here. The File area is
 * absent, because its Valid gram is registered by RegisterSyncKindGrams. A new Valid gram needs
 * its own call in this list.
 */
#include "grams/sync/ValidGrams.h"

#include "grams/sync/AcquisitionValidGram.h"
#include "grams/sync/AnalysisValidGram.h"
#include "grams/sync/CalibratePowerMeterValidGram.h"
#include "grams/sync/CalibrateOTDRValidGram.h"
#include "grams/sync/DisplayValidGram.h"
#include "grams/sync/FiberScopeValidGram.h"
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

void RegisterValidGrams()
{
    RegisterAcquisitionValidGram();
    RegisterAnalysisValidGram();
    RegisterDisplayValidGram();
    RegisterLightSourceValidGram();
    // This call, for one, binds kAreaNotify and GramKind::Valid to CNotifyValidGram; without it
    // containers would not get the handling of notification 25.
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
