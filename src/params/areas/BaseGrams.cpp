/*
 * Gathers the registration calls of the settings areas in one place, one include and one call per
 * area. The registration shown for CalibrateOTDR hands the registry a function that makes the
 * gram, so that call builds no gram itself. A new area needs both its include here and its call
 * below, otherwise its registration function is not reached from this list.
 */
#include "params/areas/BaseGrams.h"

#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/CalibrateOTDRBaseGram.h"
#include "params/areas/CalibratePowerMeterBaseGram.h"
#include "params/areas/DisplayBaseGram.h"
#include "params/areas/FiberScopeBaseGram.h"
#include "params/areas/FileBaseGram.h"
#include "params/areas/LabelBaseGram.h"
#include "params/areas/LightSourceBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/MiscBaseGram.h"
#include "params/areas/MultiFiberBaseGram.h"
#include "params/areas/MultiFiberLossTestBaseGram.h"
#include "params/areas/NetworkBaseGram.h"
#include "params/areas/NotifyBaseGram.h"
#include "params/areas/OpticalPowerMeterNotifyBaseGram.h"
#include "params/areas/PowerMeterBaseGram.h"
#include "params/areas/PowerMonitorBaseGram.h"
#include "params/areas/PrintBaseGram.h"
#include "params/areas/ReroutingBaseGram.h"
#include "params/areas/ScheduleBaseGram.h"
#include "params/areas/SelfTestBaseGram.h"
#include "params/areas/SystemBaseGram.h"

void RegisterBaseGrams()
{
    // The calls run straight through with no result checked, in the same alphabetical order as the
    // includes, which makes a gap between the two lists easy to spot.
    RegisterAcquisitionBaseGram();
    RegisterAnalysisBaseGram();
    RegisterCalibrateOTDRBaseGram();
    RegisterCalibratePowerMeterBaseGram();
    RegisterDisplayBaseGram();
    RegisterFiberScopeBaseGram();
    RegisterFileBaseGram();
    RegisterLabelBaseGram();
    RegisterLightSourceBaseGram();
    RegisterMenuBaseGram();
    RegisterMiscBaseGram();
    RegisterMultiFiberBaseGram();
    RegisterMultiFiberLossTestBaseGram();
    RegisterNetworkBaseGram();
    RegisterNotifyBaseGram();
    RegisterOpticalPowerMeterNotifyBaseGram();
    RegisterPowerMeterBaseGram();
    RegisterPowerMonitorBaseGram();
    RegisterPrintBaseGram();
    RegisterReroutingBaseGram();
    RegisterScheduleBaseGram();
    RegisterSelfTestBaseGram();
    RegisterSystemBaseGram();
}
