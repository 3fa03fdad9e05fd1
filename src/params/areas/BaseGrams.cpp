#include "params/areas/BaseGrams.h"

#include "params/areas/AcquisitionBaseGram.h"
#include "params/areas/AnalysisBaseGram.h"
#include "params/areas/DisplayBaseGram.h"
#include "params/areas/FileBaseGram.h"
#include "params/areas/LabelBaseGram.h"
#include "params/areas/LightSourceBaseGram.h"
#include "params/areas/MenuBaseGram.h"
#include "params/areas/MiscBaseGram.h"
#include "params/areas/NetworkBaseGram.h"
#include "params/areas/PowerMeterBaseGram.h"
#include "params/areas/PowerMonitorBaseGram.h"
#include "params/areas/ReroutingBaseGram.h"
#include "params/areas/ScheduleBaseGram.h"
#include "params/areas/SelfTestBaseGram.h"
#include "params/areas/SystemBaseGram.h"

void RegisterBaseGrams()
{
    RegisterAcquisitionBaseGram();
    RegisterAnalysisBaseGram();
    RegisterDisplayBaseGram();
    RegisterFileBaseGram();
    RegisterLabelBaseGram();
    RegisterLightSourceBaseGram();
    RegisterMenuBaseGram();
    RegisterMiscBaseGram();
    RegisterNetworkBaseGram();
    RegisterPowerMeterBaseGram();
    RegisterPowerMonitorBaseGram();
    RegisterReroutingBaseGram();
    RegisterScheduleBaseGram();
    RegisterSelfTestBaseGram();
    RegisterSystemBaseGram();
}
