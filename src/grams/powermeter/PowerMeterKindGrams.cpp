/*
 * Fills the gram registry with the power-meter classes. Each entry pairs an area and a container
 * kind with the address of a MakeGram factory, so no gram is built here.
 */
#include "grams/powermeter/PowerMeterKindGrams.h"

#include "grams/powermeter/CalibrateOpticalPowerMeterAcqGram.h"
#include "grams/powermeter/CalibrateOpticalPowerMeterManagerGram.h"
#include "grams/powermeter/LightSourcePowerMeterAcqGram.h"
#include "grams/powermeter/MenuOpticalPowerMeterAcqGram.h"
#include "grams/powermeter/MenuPowerMeterManagerGram.h"
#include "grams/powermeter/MultiFiberLossTestPowerMeterManagerGram.h"
#include "grams/powermeter/NotifyOpticalPowerMeterAcqGram.h"
#include "grams/powermeter/PowerMeterOpticalPowerMeterAcqGram.h"
#include "grams/powermeter/PowerMeterPowerMeterManagerGram.h"
#include "params/GramKindRegistry.h"
#include "params/GramAreaId.h"

void RegisterPowerMeterKindGrams()
{
    // CalibratePowerMeter, Menu and PowerMeter appear under both the manager and the acquisition
    // kind with different classes; the kind decides whether a setting is only stored or also
    // reaches the controller.
    RegisterGramKind(kAreaCalibratePowerMeter, GramKind::PowerMeterManager,
                     &MakeGram<CCalibrateOpticalPowerMeterManagerGram>);
    RegisterGramKind(kAreaMenu, GramKind::PowerMeterManager, &MakeGram<CMenuPowerMeterManagerGram>);
    RegisterGramKind(kAreaPowerMeter, GramKind::PowerMeterManager, &MakeGram<CPowerMeterPowerMeterManagerGram>);
    RegisterGramKind(kAreaMultiFiberLossTest, GramKind::PowerMeterManager,
                     &MakeGram<CMultiFiberLossTestPowerMeterManagerGram>);

    RegisterGramKind(kAreaNotify, GramKind::OpticalPowerMeterAcq, &MakeGram<CNotifyOpticalPowerMeterAcqGram>);
    RegisterGramKind(kAreaCalibratePowerMeter, GramKind::OpticalPowerMeterAcq,
                     &MakeGram<CCalibrateOpticalPowerMeterAcqGram>);
    RegisterGramKind(kAreaMenu, GramKind::OpticalPowerMeterAcq, &MakeGram<CMenuOpticalPowerMeterAcqGram>);
    // The light source is registered under PowerMeterAcq, unlike its neighbours; a lookup by
    // OpticalPowerMeterAcq would not find this entry.
    RegisterGramKind(kAreaLightSource, GramKind::PowerMeterAcq, &MakeGram<CLightSourcePowerMeterAcqGram>);
    RegisterGramKind(kAreaPowerMeter, GramKind::OpticalPowerMeterAcq,
                     &MakeGram<CPowerMeterOpticalPowerMeterAcqGram>);
}
